// The formulas behind both families of geometry classes: the exported
// Zorv::Point/Vector/Matrix and the toolkit layer's zorvtk::Point/Vector/
// Matrix. The two families are distinct types with distinct tolerances and
// error types; they share these formulas so that they cannot drift apart.
//
// Internal: never part of the public header. Each family supplies a policy:
//
//   struct Policy {
//       static double PointTolerance();    // equality, null test, Angle
//       static double MatrixTolerance();   // equality, IsIdent, RotGet
//       static bool IsNull(const Vec3&);   // exact or tolerant null test
//       [[noreturn]] static void Fail(std::int32_t code, const char* text);
//   };
#pragma once

#include <cmath>
#include <cstdint>

namespace zorvtk {
namespace geo {

struct Vec3 {
    double x, y, z;
};

struct Mat4 {
    double m[4][4];
};

// Fixed limit of the inversion's determinant test; it does not follow the
// matrix tolerance.
constexpr double kDetLimit = 2.220446049250313e-16;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kPi = 3.141592653589793;

constexpr const char* kNullVector = "NULLVEKTOR";
constexpr const char* kBadProjection = "falscher Projektionsvektor";
constexpr const char* kNoInverse = "keine inverse MAtrix moeglich";

// ---------------------------------------------------------------------------
// Formulas without tolerance or failure.

inline Vec3 Add(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 Sub(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 Scale(const Vec3& a, double s) { return {s * a.x, s * a.y, s * a.z}; }
inline double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(const Vec3& a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

// M p: rotation and translation (row 3 is not used).
inline Vec3 MulPoint(const Mat4& M, const Vec3& p) {
    const auto& m = M.m;
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// R v: the rotation part only.
inline Vec3 MulRot(const Mat4& M, const Vec3& v) {
    const auto& m = M.m;
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

inline void Init(Mat4& M) {
    for (auto& row : M.m)
        for (double& e : row) e = 0.0;
}

inline void Init(Mat4& M, const double src[4][4]) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) M.m[i][j] = src[i][j];
}

inline void Ident(Mat4& M) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) M.m[i][j] = i == j ? 1.0 : 0.0;
}

inline Mat4 Identity() {
    Mat4 M;
    Ident(M);
    return M;
}

inline Mat4 Multiply(const Mat4& A, const Mat4& B) {
    Mat4 R;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k) s += A.m[i][k] * B.m[k][j];
            R.m[i][j] = s;
        }
    return R;
}

inline void ScaleAll(Mat4& M, double s) {
    for (auto& row : M.m)
        for (double& e : row) e *= s;
}

inline void Transpose(Mat4& M) {
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) {
            double t = M.m[i][j];
            M.m[i][j] = M.m[j][i];
            M.m[j][i] = t;
        }
}

// Determinant of the full 4x4 matrix, expanded along row 0.
inline double Det(const Mat4& M) {
    const auto& m = M.m;
    double det = 0.0;
    double sign = 1.0;
    for (int col = 0; col < 4; ++col) {
        int c[3];
        for (int j = 0, n = 0; j < 4; ++j)
            if (j != col) c[n++] = j;
        double minor = m[1][c[0]] * (m[2][c[1]] * m[3][c[2]] - m[2][c[2]] * m[3][c[1]]) -
                       m[1][c[1]] * (m[2][c[0]] * m[3][c[2]] - m[2][c[2]] * m[3][c[0]]) +
                       m[1][c[2]] * (m[2][c[0]] * m[3][c[1]] - m[2][c[1]] * m[3][c[0]]);
        det += sign * m[0][col] * minor;
        sign = -sign;
    }
    return det;
}

inline void Trans(Mat4& M, double x, double y, double z) {
    Ident(M);
    M.m[0][3] = x;
    M.m[1][3] = y;
    M.m[2][3] = z;
}

// Replaces the translation; everything else is kept.
inline void TransAdd(Mat4& M, double x, double y, double z) {
    M.m[0][3] = x;
    M.m[1][3] = y;
    M.m[2][3] = z;
}

inline Vec3 TransGet(const Mat4& M) { return {M.m[0][3], M.m[1][3], M.m[2][3]}; }

inline void RemoveTrans(Mat4& M) { TransAdd(M, 0.0, 0.0, 0.0); }

inline void RemoveRot(Mat4& M) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) M.m[i][j] = i == j ? 1.0 : 0.0;
    M.m[3][0] = M.m[3][1] = M.m[3][2] = 0.0;
}

inline void RotX(Mat4& M, double a) {
    Ident(M);
    M.m[1][1] = M.m[2][2] = std::cos(a);
    M.m[2][1] = std::sin(a);
    M.m[1][2] = -std::sin(a);
}

inline void RotY(Mat4& M, double a) {
    Ident(M);
    M.m[0][0] = M.m[2][2] = std::cos(a);
    M.m[0][2] = std::sin(a);
    M.m[2][0] = -std::sin(a);
}

inline void RotZ(Mat4& M, double a) {
    Ident(M);
    M.m[0][0] = M.m[1][1] = std::cos(a);
    M.m[1][0] = std::sin(a);
    M.m[0][1] = -std::sin(a);
}

inline Mat4 RotZ(double a) {
    Mat4 M;
    RotZ(M, a);
    return M;
}

inline Mat4 RotY(double a) {
    Mat4 M;
    RotY(M, a);
    return M;
}

// Rotation part Rz(c) Ry(b) Rx(a), translation 0.
inline void RotXYZ(Mat4& M, double a, double b, double c) {
    const double ca = std::cos(a), sa = std::sin(a);
    const double cb = std::cos(b), sb = std::sin(b);
    const double cc = std::cos(c), sc = std::sin(c);
    Ident(M);
    M.m[0][0] = cc * cb;
    M.m[0][1] = cc * sb * sa - sc * ca;
    M.m[0][2] = sc * sa + cc * sb * ca;
    M.m[1][0] = sc * cb;
    M.m[1][1] = sc * sb * sa + cc * ca;
    M.m[1][2] = sc * sb * ca - cc * sa;
    M.m[2][0] = -sb;
    M.m[2][1] = cb * sa;
    M.m[2][2] = cb * ca;
}

// Right-hand rotation about u by a; u is used as given, not normalised.
inline void RotAxisPart(double r[3][3], const Vec3& u, double a) {
    const double c = std::cos(a), s = std::sin(a), k = 1.0 - c;
    r[0][0] = k * u.x * u.x + c;
    r[0][1] = k * u.x * u.y - u.z * s;
    r[0][2] = k * u.x * u.z + u.y * s;
    r[1][0] = k * u.x * u.y + u.z * s;
    r[1][1] = k * u.y * u.y + c;
    r[1][2] = k * u.y * u.z - u.x * s;
    r[2][0] = k * u.x * u.z - u.y * s;
    r[2][1] = k * u.y * u.z + u.x * s;
    r[2][2] = k * u.z * u.z + c;
}

inline void RotAxis(Mat4& M, const Vec3& u, double a) {
    Ident(M);
    double r[3][3];
    RotAxisPart(r, u, a);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) M.m[i][j] = r[i][j];
}

inline Vec3 Rotate(const Vec3& v, const Vec3& u, double a) {
    Mat4 M;
    RotAxis(M, u, a);
    return MulRot(M, v);
}

inline Vec3 Column(const Mat4& M, int j) { return {M.m[0][j], M.m[1][j], M.m[2][j]}; }

// Hands three angles out through pointers, a null pointer skipping its
// angle. The outputs are set to 0 first, so that they read 0 also when the
// computation throws.
template <typename Compute>
void AnglesOut(double* a, double* b, double* c, Compute&& compute) {
    double* out[3] = {a, b, c};
    for (double* o : out)
        if (o) *o = 0.0;
    double r[3] = {0.0, 0.0, 0.0};
    compute(r[0], r[1], r[2]);
    for (int i = 0; i < 3; ++i)
        if (out[i]) *out[i] = r[i];
}

// ---------------------------------------------------------------------------
// Adapters between a family's classes (fields x, y, z; or m[4][4]) and the
// core's values. Nothing here converts one family into the other.

template <typename T>
Vec3 ToVec(const T& p) {
    return {p.x, p.y, p.z};
}

template <typename T>
T FromVec(const Vec3& v) {
    return T(v.x, v.y, v.z);
}

template <typename T>
Mat4 ToMat(const T& A) {
    Mat4 r;
    Init(r, A.m);
    return r;
}

template <typename T>
T& FromMat(T& A, const Mat4& r) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) A.m[i][j] = r.m[i][j];
    return A;
}

// Builds all 16 entries anew with f (A is not read).
template <typename T, typename F>
T& Assign(T& A, F&& f) {
    Mat4 r;
    f(r);
    return FromMat(A, r);
}

// Applies f to a copy of A's entries and stores the copy back only when f
// returned (a throwing f leaves A as it was).
template <typename T, typename F>
T& Update(T& A, F&& f) {
    Mat4 r = ToMat(A);
    f(r);
    return FromMat(A, r);
}

// ---------------------------------------------------------------------------
// Formulas that depend on a family's tolerances and error type.

template <typename Policy>
struct Geometry {
    static bool Within(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }

    static bool Equal(const Vec3& a, const Vec3& b) {
        const double t = Policy::PointTolerance();
        return Within(a.x, b.x, t) && Within(a.y, b.y, t) && Within(a.z, b.z, t);
    }

    static bool IsNull(const Vec3& a) { return Policy::IsNull(a); }

    // An array handed in by the caller; a null one fails instead of being read.
    template <typename T>
    static T* Need(T* array) {
        if (!array) Policy::Fail(-1, kNullVector);
        return array;
    }

    // Divides by the length; a length of exactly 0 fails and changes nothing.
    static Vec3 Norm(const Vec3& a) {
        const double len = Length(a);
        if (len == 0.0) Policy::Fail(-1, kNullVector);
        return {a.x / len, a.y / len, a.z / len};
    }

    // Signed angle from a to b; the sign is that of n . (a x b).
    static double Angle(const Vec3& a, const Vec3& b, const Vec3& n) {
        const double lengths = Length(a) * Length(b);
        if (lengths == 0.0) Policy::Fail(-1, kNullVector);
        double c = Dot(a, b) / lengths;
        if (std::fabs(c) > 1.0) c = c / std::fabs(c);
        const double t = std::acos(c);
        const Vec3 k = Cross(a, b);
        const double s = Dot(n, k);
        if (s < 0.0) return -t;
        if (s > 0.0) return t;
        if (Policy::IsNull(k)) return t;  // a and b parallel
        Policy::Fail(-1, kBadProjection);
    }

    static double DistPointLine(const Vec3& a, const Vec3& d, const Vec3& p) {
        const double len = Length(d);
        if (len == 0.0) Policy::Fail(-1, kNullVector);
        return Length(Cross(d, Sub(p, a))) / len;
    }

    static bool Equal(const Mat4& A, const Mat4& B) {
        const double t = Policy::MatrixTolerance();
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if (!Within(A.m[i][j], B.m[i][j], t)) return false;
        return true;
    }

    // Every diagonal entry within the tolerance of 1, every other within the
    // tolerance of 0.
    static bool IsIdent(const Mat4& M) {
        const double t = Policy::MatrixTolerance();
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if (!Within(M.m[i][j], i == j ? 1.0 : 0.0, t)) return false;
        return true;
    }

    // Divides the nine rotation entries by the length of column 0 and, unless
    // keepTrans, clears the translation. A zero column 0 fails before anything
    // is changed.
    static void Normalize(Mat4& M, bool keepTrans) {
        const double len = Length(Column(M, 0));
        if (len == 0.0) Policy::Fail(-1, kNullVector);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) M.m[i][j] /= len;
        if (!keepTrans) RemoveTrans(M);
    }

    // Gauss-Jordan with row pivoting on a copy; the argument is untouched.
    static Mat4 Inverse(const Mat4& A) {
        if (std::fabs(Det(A)) < kDetLimit) Policy::Fail(-1, kNoInverse);
        Mat4 R = A;
        auto& m = R.m;
        int pivotRow[4];
        for (int k = 0; k < 4; ++k) {
            int p = k;
            double largest = std::fabs(m[k][k]);
            for (int i = k + 1; i < 4; ++i)
                if (std::fabs(m[i][k]) > largest) {
                    largest = std::fabs(m[i][k]);
                    p = i;
                }
            if (largest == 0.0) Policy::Fail(-1, kNoInverse);
            if (p != k)
                for (int j = 0; j < 4; ++j) {
                    double t = m[p][j];
                    m[p][j] = m[k][j];
                    m[k][j] = t;
                }
            pivotRow[k] = p;
            const double reciprocal = 1.0 / m[k][k];
            m[k][k] = 1.0;
            for (int j = 0; j < 4; ++j) m[k][j] *= reciprocal;
            for (int i = 0; i < 4; ++i) {
                if (i == k) continue;
                const double f = m[i][k];
                m[i][k] = 0.0;
                for (int j = 0; j < 4; ++j) m[i][j] -= f * m[k][j];
            }
        }
        for (int k = 3; k >= 0; --k) {
            const int p = pivotRow[k];
            if (p == k) continue;
            for (int i = 0; i < 4; ++i) {
                double t = m[i][k];
                m[i][k] = m[i][p];
                m[i][p] = t;
            }
        }
        return R;
    }

    // The angles (a, b, c) for which RotXYZ(a, b, c) gives M's rotation.
    static void RotGet(const Mat4& M, double& a, double& b, double& c) {
        a = b = c = 0.0;
        if (IsIdent(M)) return;

        const double t = Policy::MatrixTolerance();
        const auto& m = M.m;
        auto is = [t](double value, double target) { return std::fabs(value - target) < t; };

        // b = +-pi/2, where the general formula below has no unique answer.
        struct Row {
            int m02, m01, m11, m12, m20;  // 0: not tested
            double b, c;
        };
        static const Row table[] = {
            {1, 0, 1, 0, -1, kHalfPi, 0.0},         {-1, 0, 1, 0, 1, -kHalfPi, 0.0},
            {-1, 0, -1, 0, -1, kHalfPi, kPi},       {1, 0, -1, 0, 1, -kHalfPi, kPi},
            {0, 1, 0, 1, 1, -kHalfPi, -kHalfPi},    {0, 1, 0, -1, -1, kHalfPi, -kHalfPi},
            {0, -1, 0, 1, -1, kHalfPi, kHalfPi},    {0, -1, 0, -1, 1, -kHalfPi, kHalfPi},
        };
        for (const Row& r : table) {
            if (r.m02 != 0 && !is(m[0][2], r.m02)) continue;
            if (r.m01 != 0 && !is(m[0][1], r.m01)) continue;
            if (r.m11 != 0 && !is(m[1][1], r.m11)) continue;
            if (r.m12 != 0 && !is(m[1][2], r.m12)) continue;
            if (!is(m[2][0], r.m20)) continue;
            b = r.b;
            c = r.c;
            return;
        }

        const Vec3 X{1.0, 0.0, 0.0}, Y{0.0, 1.0, 0.0}, Z{0.0, 0.0, 1.0};
        Vec3 u = Column(M, 0);
        Vec3 w = Column(M, 2);
        const double rc = Angle(Cross(X, Z), Cross(u, Z), Z);
        const Mat4 unrotZ = RotZ(-rc);
        u = MulRot(unrotZ, u);
        w = MulRot(unrotZ, w);
        const double rb = Angle(Cross(X, Y), Cross(u, Y), Y);
        w = MulRot(RotY(-rb), w);
        const double ra = Angle(Cross(Z, X), Cross(w, X), X);
        a = ra;
        b = rb;
        c = rc;
    }

    // Three angles from the second and third columns (toolkit layer only).
    // When the third column is parallel to z (a rotation about z alone, or
    // one turned over by pi), w x Z has no direction; the node line is then
    // taken along the second column itself, so t = 0 and the steps below
    // give b = 0 (or -pi) and the whole turn about z in a.
    static void AnglesGet(const Mat4& M, double& a, double& b, double& c) {
        a = b = c = 0.0;
        if (IsIdent(M)) return;

        const Vec3 Y{0.0, 1.0, 0.0}, Z{0.0, 0.0, 1.0};
        Vec3 v = Column(M, 1);
        const Vec3 w = Column(M, 2);
        const Vec3 node = Cross(w, Z);
        double t = 0.0;
        // Only a third column along z leaves no node line to turn to (a
        // rotation about z alone): tested with a fixed limit, so that the
        // answer does not hang on the point tolerance the chains last set.
        if (Length(node) > kDetLimit) {
            t = Angle(v, node, w);
            v = MulRot(RotZ(t), v);
        }
        const double rc = -t;
        const double rb = -Angle(w, Z, v);
        const double ra = -Angle(v, Y, Z);
        a = ra;
        b = rb;
        c = rc;
    }
};

}  // namespace geo
}  // namespace zorvtk

// Points, vectors and 4x4 transforms.
//
// Plain value classes without virtual functions: they cross the library
// boundary by value. Point and Vector are three doubles (x, y, z); Vector
// adds no fields. Matrix is a row-major 4x4 array of doubles whose rows 0 to
// 2 hold the rotation in columns 0 to 2 and the translation in column 3; a
// point (x, y, z) maps to (m00 x + m01 y + m02 z + m03, ...). The kit's
// matrix is the transpose of this layout (Get4X4ProE).
//
// Comparisons are tolerant: each compared component may differ by at most
// the tolerance. Point and Vector share one process-wide tolerance, Matrix
// has its own; both start at 2.220446049250313e-16. All angles are radians.
// Failures throw Zorv::Error with code -1.
#pragma once

#include "plov2p/error.h"
#include "plov2p/export.h"

namespace Zorv {

class Vector;
class Matrix;

class PLOV2P_API Point {
public:
    Point();
    Point(double x, double y, double z);
    Point(const double xyz[3]);  // a null array throws (-1, "NULLVEKTOR")

    bool operator==(const Point& q) const;
    bool operator!=(const Point& q) const;

    Point operator*(const Matrix& M) const;  // M p, rotation and translation
    Point& operator*=(const Matrix& M);
    Point operator+(const Vector& v) const;
    Point operator-(const Vector& v) const;
    Point& operator+=(const Vector& v);
    Point& operator-=(const Vector& v);

    void Set(double x, double y, double z);
    void Set(const double xyz[3]);

    static void ToleranceSet(double tolerance);
    static double ToleranceGet();

    double x;
    double y;
    double z;

protected:
    // Shared by Point and Vector.
    static double tolerance;
};

class PLOV2P_API Vector : public Point {
public:
    Vector();
    Vector(double x, double y, double z);
    Vector(const double xyz[3]);  // a null array throws (-1, "NULLVEKTOR")

    // Takes the point's coordinates; returns a copy of this vector.
    Vector operator=(const Point& p);

    bool operator==(const Vector& b) const;
    bool operator!=(const Vector& b) const;

    Vector operator+(const Vector& b) const;
    Vector operator-(const Vector& b) const;
    Vector& operator+=(const Vector& b);
    Vector& operator-=(const Vector& b);
    Vector operator*(double s) const;
    Vector& operator*=(double s);
    Vector operator*(const Matrix& M) const;  // R a, rotation part only
    Vector& operator*=(const Matrix& M);
    double operator*(const Vector& b) const;  // dot product
    Vector operator%(const Vector& b) const;  // cross product
    Vector& operator!();                      // negates in place

    Vector& Set(double x, double y, double z);
    Vector& Set(const double xyz[3]);

    // All three components exactly 0.
    bool IsNull() const;
    double Length() const;
    // Unit length; a zero vector throws (-1, "NULLVEKTOR") and stays as it is.
    Vector& Norm();
    // Signed angle from this vector to b in [-pi, pi], its sign that of
    // n . (this x b). Throws (-1, "NULLVEKTOR") for a zero-length vector and
    // (-1, "falscher Projektionsvektor") when n is perpendicular to a
    // non-null this x b.
    double Angle(const Vector& b, const Vector& n) const;
};

class PLOV2P_API Matrix {
public:
    Matrix();  // identity
    Matrix(const double src[4][4]);  // a null array throws (-1, "NULLVEKTOR")

    void Init();                      // all 16 entries 0
    void Init(const double src[4][4]);
    void Ident();
    // Diagonal within the tolerance of 1, all else within the tolerance of 0.
    bool IsIdent() const;

    bool operator==(const Matrix& B) const;
    bool operator!=(const Matrix& B) const;

    Matrix& operator*=(double s);
    Point operator*(const Point& p) const;
    Vector operator*(const Vector& v) const;
    Matrix operator*(const Matrix& B) const;
    Matrix& operator*=(const Matrix& B);

    Matrix& operator~();  // transposes in place
    // Inverts in place. A singular matrix throws
    // (-1, "keine inverse MAtrix moeglich") and is left as it was.
    Matrix& operator!();
    Matrix Inverse() const;
    double Det() const;
    // Divides the rotation part by the length of column 0 and clears the
    // translation; a zero column 0 throws (-1, "NULLVEKTOR"), nothing changed.
    Matrix& Normalize();

    void Trans(double x, double y, double z);  // identity with translation
    void Trans(const Vector& t);
    void TransAdd(double x, double y, double z);  // replaces the translation
    Vector TransGet() const;
    double TransGetX() const;
    double TransGetY() const;
    double TransGetZ() const;
    void RemoveTrans();
    void RemoveRot();

    void RotX(double a);
    void RotY(double a);
    void RotZ(double a);
    void RotXYZ(double a, double b, double c);  // Rz(c) Ry(b) Rx(a)
    // The angles for which RotXYZ gives this rotation; a null output is skipped.
    void RotGet(double* a, double* b, double* c) const;

    // A null array throws (-1, "NULLVEKTOR").
    void Get4X4(double out[4][4]) const;
    void Get4X4ProE(double out[4][4]) const;  // out[i][j] = m[j][i]

    static void ToleranceSet(double tolerance);
    static double ToleranceGet();

    double m[4][4];

private:
    static double tolerance;
};

// Distance of p from the line through a with direction d. A zero d throws
// (-1, "NULLVEKTOR").
PLOV2P_API double DistPointLine(const Point& a, const Vector& d, const Point& p);
PLOV2P_API double DistPointLine(const Point& a, const Vector& d, const Vector& p);

}  // namespace Zorv

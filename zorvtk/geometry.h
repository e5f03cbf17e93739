// The toolkit layer's own points, vectors and 4x4 transforms.
//
// Same layout, members and formulas as the exported Zorv::Point, Zorv::Vector
// and Zorv::Matrix (plov2p/geometry.h), but separate types: nothing converts
// between the two families except copying the coordinates. What differs:
//   - the tolerances are the layer's own: one process-wide value shared by
//     Point and Vector (equality, IsNull, Angle, operator<), one of Matrix
//     (equality, IsIdent, RotGet, AnglesGet); both start at
//     2.220446049250313e-16; the chain functions set the point tolerance and
//     leave it set;
//   - Vector::IsNull is tolerant, and so is Angle's test of a null a x b;
//   - failures throw zorvtk::Error (code -1), never Zorv::Error;
//   - no Get4X4/Get4X4ProE: the entries are read from m directly;
//   - the members and free functions marked "toolkit only" below.
#pragma once

#include "plov2p/error.h"

namespace zorvtk {

class Vector;
class Matrix;

class Point {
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

    // The tolerance shared by Point and Vector.
    static void ToleranceSet(double tolerance);
    static double ToleranceGet();

    double x;
    double y;
    double z;

protected:
    static double tolerance;
};

class Vector : public Point {
public:
    Vector();
    Vector(double x, double y, double z);
    // Three doubles from memory (a kit vector or point, const or not).
    Vector(const double xyz[3]);  // a null array throws (-1, "NULLVEKTOR")

    Vector operator=(const Point& p);  // returns a copy of this vector

    bool operator==(const Vector& b) const;
    bool operator!=(const Vector& b) const;

    // Toolkit only. False when all components agree within the tolerance;
    // else x, then y, then z decide by d = this - b: d above the tolerance
    // answers false, |d| at least the tolerance true, a smaller |d| passes
    // on; at z anything not above the tolerance answers true. At exactly the
    // tolerance this is not a strict weak ordering: never use it as the
    // comparator of a sorted container or algorithm.
    bool operator<(const Vector& b) const;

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

    // All three components within the tolerance of 0.
    bool IsNull() const;
    double Length() const;
    // Unit length; a zero vector throws (-1, "NULLVEKTOR") and stays as it is.
    Vector& Norm();
    // Signed angle from this vector to b, as Zorv::Vector::Angle, but a x b
    // counts as null within the tolerance.
    double Angle(const Vector& b, const Vector& n) const;

    // Toolkit only: rotates in place about u by a (right hand); u is used as
    // given, not normalised.
    Vector& Rotate(const Vector& u, double a);
};

class Matrix {
public:
    Matrix();  // identity
    Matrix(const double src[4][4]);  // a null array throws (-1, "NULLVEKTOR")

    void Init();
    void Init(const double src[4][4]);
    void Ident();
    bool IsIdent() const;

    bool operator==(const Matrix& B) const;
    bool operator!=(const Matrix& B) const;

    Matrix& operator*=(double s);
    Point operator*(const Point& p) const;
    Vector operator*(const Vector& v) const;
    Matrix operator*(const Matrix& B) const;
    Matrix& operator*=(const Matrix& B);

    Matrix& operator~();
    // Inverts in place; a singular matrix throws and is left as it was.
    Matrix& operator!();
    Matrix Inverse() const;
    double Det() const;
    Matrix& Normalize();
    // Toolkit only: as Normalize, but the translation is kept.
    Matrix& NormalizeRot();

    void Trans(double x, double y, double z);
    void Trans(const Vector& t);
    void TransAdd(double x, double y, double z);
    // Toolkit only: the translation set from t, everything else kept.
    void TransSet(const Vector& t);
    Vector TransGet() const;
    double TransGetX() const;
    double TransGetY() const;
    double TransGetZ() const;
    void RemoveTrans();
    void RemoveRot();

    void RotX(double a);
    void RotY(double a);
    void RotZ(double a);
    void RotXYZ(double a, double b, double c);
    void RotGet(double* a, double* b, double* c) const;
    // Toolkit only: identity with the rotation about u by a (as Rotate).
    void RotAxis(const Vector& u, double a);
    // Toolkit only: three angles from the second column v and the third w:
    // t = v.Angle(w x Z, w), c = -t; v turned by RotZ(t); b = -w.Angle(Z, v);
    // a = -v.Angle(Y, Z). When w x Z is null (w along +-z, e.g. a rotation
    // about z alone) t is 0, giving (the turn about z, 0 or -pi, 0), which
    // RotZ(a) RotY(b) RotZ(c) rebuilds. Errors of Angle pass; the outputs
    // then read 0. A null output is skipped.
    void AnglesGet(double* a, double* b, double* c) const;

    static void ToleranceSet(double tolerance);
    static double ToleranceGet();

    double m[4][4];

private:
    static double tolerance;
};

// Toolkit only: p.z < q.z.
bool PointLessZ(Point p, Point q);
// Toolkit only: exchanges the two values; nothing for the same address or a
// null one.
void SwapDoubles(double* a, double* b);
// Distance of p from the line through a with direction d; a zero d throws
// (-1, "NULLVEKTOR").
double DistPointLine(const Point& a, const Vector& d, const Point& p);
double DistPointLine(const Point& a, const Vector& d, const Vector& p);

}  // namespace zorvtk

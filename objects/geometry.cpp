// The exported geometry classes: a thin face over the shared formulas
// (zorvtk/geometry_core.h), with the exported tolerances and Zorv::Error.
#include "plov2p/geometry.h"

#include <type_traits>

#include "zorvtk/geometry_core.h"

// These classes cross the library boundary by value: their layout is the
// contract with the host.
static_assert(sizeof(Zorv::Point) == 3 * sizeof(double), "Point is three doubles");
static_assert(sizeof(Zorv::Vector) == sizeof(Zorv::Point), "Vector adds no fields");
static_assert(sizeof(Zorv::Matrix) == 16 * sizeof(double), "Matrix is 4x4 doubles");
static_assert(std::is_standard_layout<Zorv::Point>::value, "Point layout");
static_assert(std::is_standard_layout<Zorv::Vector>::value, "Vector layout");
static_assert(std::is_standard_layout<Zorv::Matrix>::value, "Matrix layout");
static_assert(std::is_trivially_copyable<Zorv::Point>::value, "Point copies as bytes");
static_assert(std::is_trivially_copyable<Zorv::Vector>::value, "Vector copies as bytes");
static_assert(std::is_trivially_copyable<Zorv::Matrix>::value, "Matrix copies as bytes");

namespace Zorv {

double Point::tolerance = 2.220446049250313e-16;
double Matrix::tolerance = 2.220446049250313e-16;

namespace {

namespace geo = zorvtk::geo;

struct ExportedPolicy {
    static double PointTolerance() { return Point::ToleranceGet(); }
    static double MatrixTolerance() { return Matrix::ToleranceGet(); }
    // The exported null test is exact.
    static bool IsNull(const geo::Vec3& a) { return a.x == 0.0 && a.y == 0.0 && a.z == 0.0; }
    [[noreturn]] static void Fail(std::int32_t code, const char* text) { throw Error(code, text); }
};

using Geo = geo::Geometry<ExportedPolicy>;
using geo::Mat4;
using geo::ToMat;
using geo::ToVec;
using geo::Assign;
using geo::Update;

Point AsPoint(const geo::Vec3& v) { return geo::FromVec<Point>(v); }
Vector AsVector(const geo::Vec3& v) { return geo::FromVec<Vector>(v); }

}  // namespace

// --- Point -----------------------------------------------------------------

Point::Point() : x(0.0), y(0.0), z(0.0) {}
Point::Point(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
Point::Point(const double xyz[3]) : x(Geo::Need(xyz)[0]), y(xyz[1]), z(xyz[2]) {}

bool Point::operator==(const Point& q) const { return Geo::Equal(ToVec(*this), ToVec(q)); }
bool Point::operator!=(const Point& q) const { return !(*this == q); }

Point Point::operator*(const Matrix& M) const { return AsPoint(geo::MulPoint(ToMat(M), ToVec(*this))); }
Point& Point::operator*=(const Matrix& M) { return *this = *this * M; }
Point Point::operator+(const Vector& v) const { return AsPoint(geo::Add(ToVec(*this), ToVec(v))); }
Point Point::operator-(const Vector& v) const { return AsPoint(geo::Sub(ToVec(*this), ToVec(v))); }
Point& Point::operator+=(const Vector& v) { return *this = *this + v; }
Point& Point::operator-=(const Vector& v) { return *this = *this - v; }

void Point::Set(double x_, double y_, double z_) {
    x = x_;
    y = y_;
    z = z_;
}
void Point::Set(const double xyz[3]) {
    Geo::Need(xyz);
    Set(xyz[0], xyz[1], xyz[2]);
}

void Point::ToleranceSet(double t) { tolerance = t; }
double Point::ToleranceGet() { return tolerance; }

// --- Vector ----------------------------------------------------------------

Vector::Vector() : Point() {}
Vector::Vector(double x_, double y_, double z_) : Point(x_, y_, z_) {}
Vector::Vector(const double xyz[3]) : Point(xyz) {}

Vector Vector::operator=(const Point& p) {
    Point::Set(p.x, p.y, p.z);
    return *this;
}

bool Vector::operator==(const Vector& b) const { return Geo::Equal(ToVec(*this), ToVec(b)); }
bool Vector::operator!=(const Vector& b) const { return !(*this == b); }

Vector Vector::operator+(const Vector& b) const { return AsVector(geo::Add(ToVec(*this), ToVec(b))); }
Vector Vector::operator-(const Vector& b) const { return AsVector(geo::Sub(ToVec(*this), ToVec(b))); }
Vector& Vector::operator+=(const Vector& b) { return *this = *this + b; }
Vector& Vector::operator-=(const Vector& b) { return *this = *this - b; }
Vector Vector::operator*(double s) const { return AsVector(geo::Scale(ToVec(*this), s)); }
Vector& Vector::operator*=(double s) { return *this = *this * s; }
Vector Vector::operator*(const Matrix& M) const { return AsVector(geo::MulRot(ToMat(M), ToVec(*this))); }
Vector& Vector::operator*=(const Matrix& M) { return *this = *this * M; }
double Vector::operator*(const Vector& b) const { return geo::Dot(ToVec(*this), ToVec(b)); }
Vector Vector::operator%(const Vector& b) const { return AsVector(geo::Cross(ToVec(*this), ToVec(b))); }
Vector& Vector::operator!() { return *this = *this * -1.0; }

Vector& Vector::Set(double x_, double y_, double z_) {
    Point::Set(x_, y_, z_);
    return *this;
}
Vector& Vector::Set(const double xyz[3]) {
    Geo::Need(xyz);
    return Set(xyz[0], xyz[1], xyz[2]);
}

bool Vector::IsNull() const { return Geo::IsNull(ToVec(*this)); }
double Vector::Length() const { return geo::Length(ToVec(*this)); }
Vector& Vector::Norm() { return *this = AsVector(Geo::Norm(ToVec(*this))); }
double Vector::Angle(const Vector& b, const Vector& n) const {
    return Geo::Angle(ToVec(*this), ToVec(b), ToVec(n));
}

// --- Matrix ----------------------------------------------------------------

Matrix::Matrix() { Ident(); }
Matrix::Matrix(const double src[4][4]) { Init(src); }

void Matrix::Init() { Assign(*this, [](Mat4& r) { geo::Init(r); }); }
void Matrix::Init(const double src[4][4]) {
    Geo::Need(src);
    Assign(*this, [src](Mat4& r) { geo::Init(r, src); });
}
void Matrix::Ident() { Assign(*this, [](Mat4& r) { geo::Ident(r); }); }
bool Matrix::IsIdent() const { return Geo::IsIdent(ToMat(*this)); }

bool Matrix::operator==(const Matrix& B) const { return Geo::Equal(ToMat(*this), ToMat(B)); }
bool Matrix::operator!=(const Matrix& B) const { return !(*this == B); }

Matrix& Matrix::operator*=(double s) {
    return Update(*this, [s](Mat4& r) { geo::ScaleAll(r, s); });
}
Point Matrix::operator*(const Point& p) const { return AsPoint(geo::MulPoint(ToMat(*this), ToVec(p))); }
Vector Matrix::operator*(const Vector& v) const { return AsVector(geo::MulRot(ToMat(*this), ToVec(v))); }
Matrix Matrix::operator*(const Matrix& B) const {
    Matrix r;
    return geo::FromMat(r, geo::Multiply(ToMat(*this), ToMat(B)));
}
Matrix& Matrix::operator*=(const Matrix& B) { return *this = *this * B; }

Matrix& Matrix::operator~() { return Update(*this, [](Mat4& r) { geo::Transpose(r); }); }
Matrix& Matrix::operator!() { return Update(*this, [](Mat4& r) { r = Geo::Inverse(r); }); }
Matrix Matrix::Inverse() const {
    Matrix r;
    return geo::FromMat(r, Geo::Inverse(ToMat(*this)));
}
double Matrix::Det() const { return geo::Det(ToMat(*this)); }
Matrix& Matrix::Normalize() { return Update(*this, [](Mat4& r) { Geo::Normalize(r, false); }); }

void Matrix::Trans(double x, double y, double z) {
    Assign(*this, [=](Mat4& r) { geo::Trans(r, x, y, z); });
}
void Matrix::Trans(const Vector& t) { Trans(t.x, t.y, t.z); }
void Matrix::TransAdd(double x, double y, double z) {
    Update(*this, [=](Mat4& r) { geo::TransAdd(r, x, y, z); });
}
Vector Matrix::TransGet() const { return AsVector(geo::TransGet(ToMat(*this))); }
double Matrix::TransGetX() const { return m[0][3]; }
double Matrix::TransGetY() const { return m[1][3]; }
double Matrix::TransGetZ() const { return m[2][3]; }
void Matrix::RemoveTrans() { Update(*this, [](Mat4& r) { geo::RemoveTrans(r); }); }
void Matrix::RemoveRot() { Update(*this, [](Mat4& r) { geo::RemoveRot(r); }); }

void Matrix::RotX(double a) { Assign(*this, [a](Mat4& r) { geo::RotX(r, a); }); }
void Matrix::RotY(double a) { Assign(*this, [a](Mat4& r) { geo::RotY(r, a); }); }
void Matrix::RotZ(double a) { Assign(*this, [a](Mat4& r) { geo::RotZ(r, a); }); }
void Matrix::RotXYZ(double a, double b, double c) {
    Assign(*this, [=](Mat4& r) { geo::RotXYZ(r, a, b, c); });
}
void Matrix::RotGet(double* a, double* b, double* c) const {
    const Mat4 r = ToMat(*this);
    geo::AnglesOut(a, b, c, [&r](double& ra, double& rb, double& rc) { Geo::RotGet(r, ra, rb, rc); });
}

void Matrix::Get4X4(double out[4][4]) const {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out[i][j] = m[i][j];
}
void Matrix::Get4X4ProE(double out[4][4]) const {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out[i][j] = m[j][i];
}

void Matrix::ToleranceSet(double t) { tolerance = t; }
double Matrix::ToleranceGet() { return tolerance; }

// --- Free functions ----------------------------------------------------------

double DistPointLine(const Point& a, const Vector& d, const Point& p) {
    return Geo::DistPointLine(ToVec(a), ToVec(d), ToVec(p));
}
double DistPointLine(const Point& a, const Vector& d, const Vector& p) {
    return Geo::DistPointLine(ToVec(a), ToVec(d), ToVec(p));
}

}  // namespace Zorv

// The toolkit layer's geometry classes: a thin face over the shared formulas
// (geometry_core.h), with the layer's own tolerances and zorvtk::Error.
#include "zorvtk/geometry.h"

#include <cmath>

#include "zorvtk/geometry_core.h"

namespace zorvtk {

namespace {

// Supplies the shared formulas with this layer's tolerances, null test and error type. The
// tolerances are fetched on each call, not cached.
struct ToolkitPolicy {
    static double PointTolerance() { return Point::ToleranceGet(); }
    static double MatrixTolerance() { return Matrix::ToleranceGet(); }
    // The layer's null test is tolerant.
    static bool IsNull(const geo::Vec3& a) {
        // Each component is tested on its own, not the length: with t = 0.01, (0.009, 0.009,
        // 0.009) is null although its length is about 0.016.
        const double t = Point::ToleranceGet();
        return std::fabs(a.x) <= t && std::fabs(a.y) <= t && std::fabs(a.z) <= t;
    }
    [[noreturn]] static void Fail(std::int32_t code, const char* text) { throw Error(code, text); }
};

using Geo = geo::Geometry<ToolkitPolicy>;

}  // namespace

#include "zorvtk/geometry_members.inc"

// --- Toolkit only ------------------------------------------------------------

bool Vector::operator<(const Vector& b) const {
    // Needed because the last line answers true for a z difference of 0, which would make a vector
    // less than itself.
    if (*this == b) return false;
    const double t = ToleranceGet();
    const double d[3] = {x - b.x, y - b.y, z - b.z};
    for (int i = 0; i < 2; ++i) {
        // A difference inside the tolerance leaves the decision to the next coordinate: with t =
        // 0.01, x differences of 0.001 are passed over and y decides.
        if (d[i] > t) return false;
        if (std::fabs(d[i]) >= t) return true;
    }
    return !(d[2] > t);
}

Vector& Vector::Rotate(const Vector& u, double a) {
    return *this = AsVector(geo::Rotate(ToVec(*this), ToVec(u), a));
}

Matrix& Matrix::NormalizeRot() { return Update(*this, [](Mat4& r) { Geo::Normalize(r, true); }); }

void Matrix::TransSet(const Vector& t) { TransAdd(t.x, t.y, t.z); }

void Matrix::RotAxis(const Vector& u, double a) {
    const geo::Vec3 axis = ToVec(u);
    Assign(*this, [&axis, a](Mat4& r) { geo::RotAxis(r, axis, a); });
}

// Works on a converted copy, so the matrix stays as it is.
void Matrix::AnglesGet(double* a, double* b, double* c) const {
    const Mat4 r = ToMat(*this);
    geo::AnglesOut(a, b, c, [&r](double& ra, double& rb, double& rc) { Geo::AnglesGet(r, ra, rb, rc); });
}

// Exact comparison, without the tolerance operator< applies; x and y play no part.
bool PointLessZ(Point p, Point q) { return p.z < q.z; }

void SwapDoubles(double* a, double* b) {
    if (!a || !b || a == b) return;
    const double t = *a;
    *a = *b;
    *b = t;
}

}  // namespace zorvtk

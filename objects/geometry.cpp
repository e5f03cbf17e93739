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

}  // namespace

#include "zorvtk/geometry_members.inc"

// --- Exported only -----------------------------------------------------------

// A null array throws (-1, "NULLVEKTOR"), as the constructors do, before
// anything is written.
void Matrix::Get4X4(double out[4][4]) const {
    Geo::Need(out);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out[i][j] = m[i][j];
}
void Matrix::Get4X4ProE(double out[4][4]) const {
    Geo::Need(out);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out[i][j] = m[j][i];
}

}  // namespace Zorv

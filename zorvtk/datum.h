// Datum geometry placed by a coordinate system: a datum plane offset along
// one of its axes, a datum point feature of points given in it, the listing
// of a solid's datum points by name, and the surfaces of a quilt by type.
//
// Creations pass the option 1; a failing request throws Error(status, "").
// Names have at most 31 characters: a longer one is refused with
// Error(PRO_TK_LINE_TOO_LONG, "zorvtk::<function>") before any request.
#pragma once

#include <vector>

#include "kit/kit.h"
#include "zorvtk/geometry.h"

namespace zorvtk {

// Coordinate-system axes of DtmPlaneOffsetCsys.
constexpr int kCsysAxisX = 1;
constexpr int kCsysAxisY = 2;
constexpr int kCsysAxisZ = 3;

// A datum plane normal to the axis of the selected coordinate system at the
// offset along it; an empty name leaves it unnamed. The feature form takes
// the feature's first coordinate system, the pattern form the first that
// SolidCsysList finds; none: Error(0, "no csys found"); a failing selection
// of it: Error(status, "zorvtk::DtmPlaneOffsetCsys").
ProFeature DtmPlaneOffsetCsys(ProMdl solid, ProSelection csys, int axis, double offset, const wchar_t* name);
ProFeature DtmPlaneOffsetCsys(ProMdl solid, ProFeature feature, int axis, double offset, const wchar_t* name);
ProFeature DtmPlaneOffsetCsys(ProMdl solid, const wchar_t* csysPattern, int axis, double offset,
                              const wchar_t* name);

// One datum point feature with one point per entry (in the coordinate
// system's coordinates), the feature and every point named `name`;
// answers 0.
int DatumPointCreate(ProMdl solid, ProSelection csys, const std::vector<Point>& points, const wchar_t* name);

// The datum points shown in the solid whose whole name matches the pattern,
// in visit order; ".*" takes every point without reading names. A null
// pattern: Error(0, "null pattern"). A point whose item or name cannot be
// read throws Error(0, "") (a lost Creo its own status).
std::vector<ProPoint> AsmcomppathPointList(ProMdl solid, const wchar_t* pattern);

// Surface type of QuiltSurfaceList that takes every surface.
constexpr int kAllQuiltSurfaces = -3;

// The quilt's surfaces of one type (kAllQuiltSurfaces: all), or of the
// types in the list (empty: none); a surface whose type cannot be read is
// not taken. The item forms find the quilt first (a failure throws its
// status).
std::vector<ProSurface> QuiltSurfaceList(ProQuilt quilt, int type);
std::vector<ProSurface> QuiltSurfaceList(ProQuilt quilt, const std::vector<int>& types);
std::vector<ProSurface> QuiltSurfaceList(const ProGeomitem& quilt, int type);
std::vector<ProSurface> QuiltSurfaceList(const ProGeomitem& quilt, const std::vector<int>& types);

}  // namespace zorvtk

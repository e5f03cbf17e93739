// Geometry items of a model: the surfaces of a solid by surface type, the
// contours of a surface, the edges of a contour, the quilts of a solid, the
// notes of a model, the distance between two surfaces and the angle between
// two planes, and three surface predicates.
//
// Lists hold the kit's handles (notes: model items) in the order Creo visits
// them. Failures are zorvtk::Error with an empty text.
#pragma once

#include <vector>

#include "kit/kit.h"
#include "zorvtk/geometry.h"

namespace zorvtk {

// Surface type codes of the listings: every type, and the plane.
constexpr int kAllSurfaceTypes = -3;
constexpr int kPlane = 34;
// Edge type that takes every edge.
constexpr int kAllEdgeTypes = -1;

// The solid's surfaces of one type (kAllSurfaceTypes: all of them), or of
// any type in the list (there -3 is a type like any other). A failing
// visit yields what was collected; a surface whose type cannot be read is
// left out.
std::vector<ProSurface> SolidSurfaceList(ProMdl solid, int type);
std::vector<ProSurface> SolidSurfaceList(ProMdl solid, const std::vector<int>& types);

// The surface's contours: all of them, or only those of traversal 1 (a
// contour whose traversal cannot be read is left out). A failing visit
// yields what was collected.
std::vector<ProContour> SurfaceContourList(ProSurface surface, bool all);

// The edges of one contour of the surface of one type (kAllEdgeTypes: all
// of them). A contour without edges gives an empty list; any visit status
// other than 0 and -4 throws (status, ""), as does an edge whose type
// cannot be read.
std::vector<ProEdge> ContourEdgeList(ProSurface surface, ProContour contour, int type);
int EdgeTypeGet(const ProEdge& edge);

// The solid's quilts. A failing visit yields what was collected.
std::vector<ProQuilt> SolidQuiltList(ProMdl solid);

// The model's notes as model items; visit statuses other than 0 and -4
// throw (status, "").
std::vector<ProModelitem> MdlNoteList(const ProMdl& model);

// The distance between two surfaces of the solid.
double SurfaceDistanceEval(ProMdl solid, ProSurface first, ProSurface second);

// The angle in radians, 0 to pi, between the normals of two planes. A
// surface that is not a plane throws (0, ""), or the type query's status
// when that fails; a plane whose data cannot be read throws that status; a
// zero normal (-1, "NULLVEKTOR"). The solid is not consulted.
double PlaneAngleEval(ProMdl solid, ProSurface first, ProSurface second);

// Surface predicates. A surface is a plane with the stored normal (and
// origin) when its type is a plane and its data compare equal within the
// toolkit tolerance. A surface whose type or data cannot be read counts as
// no such plane.
class PlaneWithNormal {
public:
    PlaneWithNormal();  // normal (0, 0, 1)
    explicit PlaneWithNormal(const Vector& normal);
    bool operator()(ProSurface surface) const;

    Vector normal;
};

class NotPlaneWithNormal {
public:
    NotPlaneWithNormal();  // normal (0, 0, 1)
    explicit NotPlaneWithNormal(const Vector& normal);
    bool operator()(ProSurface surface) const;

    Vector normal;
};

class NotPlaneWithNormalAndOrigin {
public:
    NotPlaneWithNormalAndOrigin();  // normal (0, 0, 1), origin (0, 0, 0)
    NotPlaneWithNormalAndOrigin(const Vector& normal, const Point& origin);
    bool operator()(ProSurface surface) const;

    Vector normal;
    Point origin;
};

}  // namespace zorvtk

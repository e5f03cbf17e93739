// Geometry items of a model.
#include "zorvtk/geomitems.h"

#include <algorithm>
#include <cmath>

#include "zorvtk/check.h"
#include "zorvtk/filter.h"
#include "zorvtk/guard.h"

namespace zorvtk {

namespace {

// A plane's normal (the third axis of its shape) and origin from its
// surface data; the status of the plane-data read, PRO_TK_BAD_INPUTS for
// data that holds no surface.
KitStatus ReadPlane(const ProGeomitemdata* data, Vector& normal, Point& origin) {
    // Three tests guard the read, and the type comes before the surface pointer, so the shape is
    // reached only through data tagged as a surface. Failure is a status, not an exception, which
    // lets PlaneData answer false where UnitNormal throws.
    if (!data || data->obj_type != PRO_SURFACE || !data->data.p_surface_data) return PRO_TK_BAD_INPUTS;
    ProVector e1 = {}, e2 = {}, e3 = {}, o = {};
    // A non-zero status returns before either output is assigned, so normal and origin keep the
    // caller's values on failure.
    if (KitStatus st = ProPlanedataGet(&data->data.p_surface_data->srf_shape, e1, e2, e3, o)) return st;
    normal = Vector(e3);
    origin = Point(o);
    return PRO_TK_NO_ERROR;
}

// The plane data of a surface, read by the predicates: false when the
// surface is no plane or its type or data cannot be read.
bool PlaneData(ProSurface surface, Vector& normal, Point& origin) {
    int type = 0;
    // ReadPlane checks that the data is a surface, not that the surface is a plane, so the type
    // has to be settled here first. It also spares other surfaces the data read.
    if (ProSurfaceTypeGet(surface, &type) != PRO_TK_NO_ERROR || type != kPlane) return false;
    GeomdataGuard data;
    if (ProSurfacedataGet(surface, data.out()) != PRO_TK_NO_ERROR) return false;
    return ReadPlane(data.get(), normal, origin) == PRO_TK_NO_ERROR;
}

// The unit normal of a plane, for the angle between two planes.
Vector UnitNormal(ProSurface surface) {
    int type = 0;
    Check(ProSurfaceTypeGet(surface, &type));
    // The type query has succeeded by this point, so status 0 tells "not a plane" apart from a
    // query that failed and threw its own status.
    if (type != kPlane) throw Error(0, "");
    GeomdataGuard data;
    Check(ProSurfacedataGet(surface, data.out()));
    Vector normal;
    Point origin;
    Check(ReadPlane(data.get(), normal, origin));
    // PlaneAngleEval takes the product of two such normals as a cosine, which holds only at unit
    // length.
    normal.Norm();
    return normal;
}

ProGeomitem SurfaceItem(ProMdl solid, ProSurface surface) {
    ProGeomitem item{0, 0, nullptr};
    Check(ProSurfaceToGeomitem(solid, surface, &item));
    return item;
}

// The edge and note listings accept 0 and -4 (nothing visited) only.
void CheckVisitFound(KitStatus status) {
    if (status != PRO_TK_NO_ERROR && status != PRO_TK_E_NOT_FOUND) throw Error(status, "");
}

}  // namespace

// A single type is passed on as a one-element list; only kAllSurfaceTypes is handled here. That
// visit has no filter, so no type is queried and a surface with an unreadable type is listed too.
std::vector<ProSurface> SolidSurfaceList(ProMdl solid, int type) {
    if (type != kAllSurfaceTypes) return SolidSurfaceList(solid, std::vector<int>{type});
    std::vector<ProSurface> found;
    Visit visit([&](ProSurface surface, KitStatus) -> KitStatus {
        if (!surface) return PRO_TK_CONTINUE;
        found.push_back(surface);
        return PRO_TK_NO_ERROR;
    });
    ProSolidSurfaceVisit(solid, &decltype(visit)::Action, nullptr, visit.Data());
    visit.RethrowIfAny();
    return found;
}

// The filter tests membership only: an empty list selects nothing, and a type given twice does not
// list its surfaces twice. With types {34}, a surface of type 34 passes the filter and is
// collected, while one of type 36 is skipped.
std::vector<ProSurface> SolidSurfaceList(ProMdl solid, const std::vector<int>& types) {
    const std::vector<int> wanted(types);
    std::vector<ProSurface> found;
    Visit visit(
        [&](ProSurface surface) -> KitStatus {
            int type = 0;
            if (ProSurfaceTypeGet(surface, &type) != PRO_TK_NO_ERROR) return PRO_TK_CONTINUE;
            return std::find(wanted.begin(), wanted.end(), type) != wanted.end() ? PRO_TK_NO_ERROR
                                                                                  : PRO_TK_CONTINUE;
        },
        [&](ProSurface surface, KitStatus) -> KitStatus {
            if (!surface) return PRO_TK_CONTINUE;
            found.push_back(surface);
            return PRO_TK_NO_ERROR;
        });
    ProSolidSurfaceVisit(solid, &decltype(visit)::Action, &decltype(visit)::Filter, visit.Data());
    visit.RethrowIfAny();
    return found;
}

std::vector<ProContour> SurfaceContourList(ProSurface surface, bool all) {
    std::vector<ProContour> found;
    Visit visit(
        [&](ProContour contour) -> KitStatus {
            int traversal = 0;
            if (ProContourTraversalGet(contour, &traversal) != PRO_TK_NO_ERROR) return PRO_TK_CONTINUE;
            return traversal == 1 ? PRO_TK_NO_ERROR : PRO_TK_CONTINUE;
        },
        [&](ProContour contour, KitStatus) -> KitStatus {
            if (!contour) return PRO_TK_CONTINUE;
            found.push_back(contour);
            return PRO_TK_NO_ERROR;
        });
    ProContourFilterAction filter = nullptr;
    // Without the filter the traversal is never queried, so with all set, contours whose traversal
    // cannot be read are kept as well.
    if (!all) filter = &decltype(visit)::Filter;
    ProSurfaceContourVisit(surface, &decltype(visit)::Action, filter, visit.Data());
    visit.RethrowIfAny();
    return found;
}

int EdgeTypeGet(const ProEdge& edge) {
    int type = 0;
    Check(ProEdgeTypeGet(edge, &type));
    return type;
}

std::vector<ProEdge> ContourEdgeList(ProSurface surface, ProContour contour, int type) {
    std::vector<ProEdge> found;
    Visit visit(
        [&](ProEdge edge) -> KitStatus {
            // EdgeTypeGet throws for an unreadable type, so such an edge ends the listing with an
            // error instead of being skipped as in the surface filter. RethrowIfAny passes the
            // exception on to the caller.
            return EdgeTypeGet(edge) == type ? PRO_TK_NO_ERROR : PRO_TK_CONTINUE;
        },
        [&](ProEdge edge, KitStatus) -> KitStatus {
            if (!edge) return PRO_TK_CONTINUE;
            found.push_back(edge);
            return PRO_TK_NO_ERROR;
        });
    ProEdgeFilterAction filter = nullptr;
    if (type != kAllEdgeTypes) filter = &decltype(visit)::Filter;
    const KitStatus status =
        ProContourEdgeVisit(surface, contour, &decltype(visit)::Action, filter, visit.Data());
    // The callback's own exception goes first; testing the visit status before it could hide the
    // cause behind a less specific code.
    visit.RethrowIfAny();
    CheckVisitFound(status);
    return found;
}

std::vector<ProQuilt> SolidQuiltList(ProMdl solid) {
    std::vector<ProQuilt> found;
    Visit visit([&](ProQuilt quilt, KitStatus) -> KitStatus {
        if (!quilt) return PRO_TK_CONTINUE;
        found.push_back(quilt);
        return PRO_TK_NO_ERROR;
    });
    ProSolidQuiltVisit(solid, &decltype(visit)::Action, nullptr, visit.Data());
    visit.RethrowIfAny();
    return found;
}

std::vector<ProModelitem> MdlNoteList(const ProMdl& model) {
    std::vector<ProModelitem> found;
    Visit visit([&](ProModelitem* note, KitStatus) -> KitStatus {
        // The item is copied out of the pointer, so the returned list does not depend on how long
        // the kit keeps that note pointer valid.
        if (note) found.push_back(*note);
        return PRO_TK_NO_ERROR;
    });
    const KitStatus status = ProMdlNoteVisit(model, &decltype(visit)::Action, nullptr, visit.Data());
    visit.RethrowIfAny();
    CheckVisitFound(status);
    return found;
}

// Each surface becomes a model item, each item fills a selection, and the kit measures between the
// two selections. Any step that fails throws before a distance is returned.
double SurfaceDistanceEval(ProMdl solid, ProSurface first, ProSurface second) {
    const ProGeomitem item1 = SurfaceItem(solid, first);
    const ProGeomitem item2 = SurfaceItem(solid, second);
    // A selection that cannot be made or filled is an error of its own: the
    // distance of a null or empty selection would pass for a measure.
    SelectionGuard sel1, sel2;
    Check(ProSelectionAlloc(nullptr, nullptr, sel1.out()));
    Check(ProSelectionAlloc(nullptr, nullptr, sel2.out()));
    Check(ProSelectionSet(sel1.get(), nullptr, &item1));
    Check(ProSelectionSet(sel2.get(), nullptr, &item2));
    double distance = 0.0;
    const KitStatus status = ProGeomitemDistanceEval(sel1.get(), sel2.get(), &distance);
    // The status is kept in a variable so that both selections are freed before it is tested. If
    // an earlier Check throws, the guards' destructors free them instead.
    sel1.reset();
    sel2.reset();
    Check(status);
    return distance;
}

double PlaneAngleEval(ProMdl /*solid*/, ProSurface first, ProSurface second) {
    const Vector u = UnitNormal(first);
    const Vector w = UnitNormal(second);
    // Rounding can push the product of two unit vectors just past 1 or -1, where acos gives NaN,
    // hence the clamp. Parallel normals with a product of 1.0000000000000002 are cut to 1 and give
    // 0; opposite ones give pi, perpendicular ones pi/2.
    return std::acos(std::max(-1.0, std::min(1.0, u * w)));
}

PlaneWithNormal::PlaneWithNormal() : normal(0, 0, 1) {}
PlaneWithNormal::PlaneWithNormal(const Vector& n) : normal(n) {}

bool PlaneWithNormal::operator()(ProSurface surface) const {
    Vector n;
    Point o;
    // The comparison runs only once PlaneData has filled n. Neither normal is brought to unit
    // length here, unlike in PlaneAngleEval.
    return PlaneData(surface, n, o) && n == normal;
}

NotPlaneWithNormal::NotPlaneWithNormal() : normal(0, 0, 1) {}
NotPlaneWithNormal::NotPlaneWithNormal(const Vector& n) : normal(n) {}

bool NotPlaneWithNormal::operator()(ProSurface surface) const {
    Vector n;
    Point o;
    // The negation covers the whole test, so a surface that is no plane, or cannot be read,
    // answers true. For the same stored normal this is the exact opposite of PlaneWithNormal.
    return !(PlaneData(surface, n, o) && n == normal);
}

NotPlaneWithNormalAndOrigin::NotPlaneWithNormalAndOrigin() : normal(0, 0, 1), origin(0, 0, 0) {}
NotPlaneWithNormalAndOrigin::NotPlaneWithNormalAndOrigin(const Vector& n, const Point& o)
    : normal(n), origin(o) {}

bool NotPlaneWithNormalAndOrigin::operator()(ProSurface surface) const {
    Vector n;
    Point o;
    // Origins are compared as points, not as distances along the normal. With normal (0, 0, 1) and
    // origin (0, 0, 0) stored, a plane reported with origin (5, 0, 0) answers true although both
    // describe z = 0.
    return !(PlaneData(surface, n, o) && n == normal && o == origin);
}

}  // namespace zorvtk

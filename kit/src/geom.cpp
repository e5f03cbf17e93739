// Geometry items of a solid: surfaces, contours, edges, quilts, notes,
// surface data and the distance between two selected items.
#include <array>
#include <cstddef>
#include <cmath>
#include <cstdlib>

#include "asm.h"
#include "geom.h"
#include "visit.h"
#include "alloc.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

std::string HandleText(const void* handle) { return Num(static_cast<long long>(Value(handle))); }

// Where a surface, contour or edge lives in the answering session. Each
// lookup answers PRO_TK_COMM_ERROR without a session, PRO_TK_BAD_INPUTS for
// a null handle and PRO_TK_INVALID_PTR for one that names nothing (never
// issued, or its model is gone).
template <typename Match>
KitStatus Locate(const void* handle, Place& at, Match match) {
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    if (!handle) return PRO_TK_BAD_INPUTS;
    for (auto& entry : s->models) {
        at.model = entry.first;
        at.m = &entry.second;
        for (Surface& surface : entry.second.surfaces) {
            at.surface = &surface;
            if (match(at)) return PRO_TK_NO_ERROR;
        }
    }
    at = Place();
    return PRO_TK_INVALID_PTR;
}

KitStatus FindSurface(ProSurface handle, Place& at) {
    return Locate(handle, at, [&](Place& p) { return p.surface->handle == Value(handle); });
}

KitStatus FindContour(ProContour handle, Place& at) {
    return Locate(handle, at, [&](Place& p) {
        for (Contour& c : p.surface->contours) {
            if (c.handle != Value(handle)) continue;
            p.contour = &c;
            return true;
        }
        return false;
    });
}

KitStatus FindEdge(ProEdge handle, Place& at) {
    return Locate(handle, at, [&](Place& p) {
        for (Contour& c : p.surface->contours) {
            for (Edge& e : c.edges) {
                if (e.handle != Value(handle)) continue;
                p.contour = &c;
                p.edge = &e;
                return true;
            }
        }
        return false;
    });
}

// The handles of a list of records, for a visit.
template <typename Record>
std::vector<std::uintptr_t> Handles(const std::vector<Record>& records) {
    std::vector<std::uintptr_t> out;
    for (const Record& r : records) out.push_back(r.handle);
    return out;
}

// A visit of handles of type H with the application's callbacks.
template <typename H, typename Filter, typename Action>
KitStatus VisitHandles(const std::vector<std::uintptr_t>& handles, Action action, Filter filter,
                       void* data) {
    return RunVisit(
        handles,
        [&](std::uintptr_t h) {
            return filter ? filter(reinterpret_cast<H>(h), data) : PRO_TK_NO_ERROR;
        },
        [&](std::uintptr_t h, KitStatus status) { return action(reinterpret_cast<H>(h), status, data); });
}

std::map<std::string, std::string> VisitArgs(const char* ownerKey, const void* owner, bool filter) {
    return {{ownerKey, HandleText(owner)}, {"filter", filter ? "given" : "(null)"}};
}

// ------------------------------------------------------------ distances ----

typedef std::array<double, 3> Vec;

Vec Of(const double v[3]) { return {v[0], v[1], v[2]}; }
double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec Cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vec Minus(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

// The vector of unit length along v; zero for a zero vector.
Vec Unit(const Vec& v) {
    const double length = std::sqrt(Dot(v, v));
    if (length == 0.0) return {0, 0, 0};
    return {v[0] / length, v[1] / length, v[2] / length};
}

// A unit vector at right angles to the normal (zero for a zero normal):
// the first in-plane axis of a plane's shape.
Vec InPlaneAxis(const Vec& normal) {
    const Vec n = Unit(normal);
    if (Dot(n, n) == 0.0) return {0, 0, 0};
    const Vec helper = std::fabs(n[0]) < 0.9 ? Vec{1, 0, 0} : Vec{0, 1, 0};
    return Unit(Cross(helper, n));
}

// What a selection stands for, moved into the coordinates of its top
// model (the root of its path, else the item's own model): a point, or a
// plane with its normal of unit length.
struct Measured {
    std::uintptr_t top = 0;
    bool plane = false;
    Vec origin;
    Vec normal;
};

// The point p * transform and the direction d * transform (kit layout).
Vec MovePoint(const Vec& p, const double t[4][4]) {
    Vec q;
    for (int j = 0; j < 3; ++j) q[j] = p[0] * t[0][j] + p[1] * t[1][j] + p[2] * t[2][j] + t[3][j];
    return q;
}
Vec MoveDirection(const Vec& d, const double t[4][4]) {
    Vec q;
    for (int j = 0; j < 3; ++j) q[j] = d[0] * t[0][j] + d[1] * t[1][j] + d[2] * t[2][j];
    return q;
}

// The item a selection holds. A selection not live or without an item
// answers PRO_TK_BAD_INPUTS; an item whose identifier names no surface or
// point of its owner PRO_TK_E_NOT_FOUND; any other item type, or a surface
// that is not a plane, PRO_TK_NOT_IMPLEMENTED (only planes and points are
// measured). A path that no longer leads to the item's model answers what
// ProAsmcomppathMdlGet would.
KitStatus SelectedItem(ProSelection selection, Measured& out) {
    World& w = TheWorld();
    const std::uintptr_t h = Value(selection);
    if (!h || !LiveObject(h, "selection")) return PRO_TK_BAD_INPUTS;
    const SelectionRecord sel = w.selections[h];
    if (!sel.hasItem) return PRO_TK_BAD_INPUTS;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(sel.item.owner, s, m)) return st;
    if (sel.item.type == PRO_POINT) {
        const auto at = m->pointPositions.find(sel.item.id);
        if (at == m->pointPositions.end()) return PRO_TK_E_NOT_FOUND;
        out.origin = at->second;
    } else if (sel.item.type == PRO_SURFACE) {
        const Surface* found = nullptr;
        for (const Surface& surface : m->surfaces) {
            if (surface.id != sel.item.id) continue;
            found = &surface;
            break;
        }
        if (!found) return PRO_TK_E_NOT_FOUND;
        if (found->type != PRO_SRF_PLANE) return PRO_TK_NOT_IMPLEMENTED;
        const Vec n = Of(found->normal);
        const double length = std::sqrt(Dot(n, n));
        if (length == 0.0) return PRO_TK_GENERAL_ERROR;
        out.plane = true;
        out.normal = {n[0] / length, n[1] / length, n[2] / length};
        out.origin = Of(found->origin);
    } else {
        return PRO_TK_NOT_IMPLEMENTED;
    }
    out.top = Value(sel.item.owner);
    if (!sel.hasPath) return PRO_TK_NO_ERROR;
    std::uintptr_t end = 0;
    if (KitStatus st = PathEnd(&sel.path, end)) return st;
    if (end != out.top) return PRO_TK_BAD_INPUTS;
    double t[4][4];
    if (KitStatus st = PathTransform(&sel.path, t)) return st;
    out.origin = MovePoint(out.origin, t);
    if (out.plane) out.normal = Unit(MoveDirection(out.normal, t));
    out.top = Value(sel.path.owner);
    return PRO_TK_NO_ERROR;
}

// Points are apart by their distance, a point and a plane by the point's
// distance from the plane. Parallel planes are apart by the distance of one's
// origin from the other; planes that are not parallel meet, at distance 0.
double ItemDistance(const Measured& a, const Measured& b) {
    if (!a.plane && !b.plane) {
        const Vec d = Minus(b.origin, a.origin);
        return std::sqrt(Dot(d, d));
    }
    if (!a.plane) return std::fabs(Dot(Minus(a.origin, b.origin), b.normal));
    if (!b.plane) return std::fabs(Dot(Minus(b.origin, a.origin), a.normal));
    const Vec c = Cross(a.normal, b.normal);
    if (std::sqrt(Dot(c, c)) > 1e-12) return 0.0;
    return std::fabs(Dot(Minus(b.origin, a.origin), a.normal));
}

}  // namespace

extern "C" {

KIT_API KitStatus ProSolidSurfaceVisit(ProMdl solid, ProSurfaceVisitAction action,
                                       ProSurfaceFilterAction filter, void* data) {
    if (KitStatus st = Enter("ProSolidSurfaceVisit", VisitArgs("solid", solid, filter != nullptr)))
        return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(solid, s, m)) return st;
    if (!action) return PRO_TK_BAD_INPUTS;
    return VisitHandles<ProSurface>(Handles(m->surfaces), action, filter, data);
}

KIT_API KitStatus ProSurfaceTypeGet(ProSurface surface, int* type) {
    if (KitStatus st = Enter("ProSurfaceTypeGet", {{"surface", HandleText(surface)}})) return st;
    Place at;
    if (KitStatus st = FindSurface(surface, at)) return st;
    if (!type) return PRO_TK_BAD_INPUTS;
    *type = at.surface->type;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProSurfacedataGet(ProSurface surface, ProGeomitemdata** data) {
    if (KitStatus st = Enter("ProSurfacedataGet", {{"surface", HandleText(surface)}})) return st;
    Place at;
    if (KitStatus st = FindSurface(surface, at)) return st;
    if (!data) return PRO_TK_BAD_INPUTS;
    // One block for the record and the surface data it points at: counted
    // while live, released with a reset world, freed only by
    // ProGeomitemdataFree.
    auto* held = NewGeomdata<ProSurfacedata>(PRO_SURFACE);
    if (!held) return PRO_TK_OUT_OF_MEMORY;
    held->item.data.p_surface_data = &held->data;
    held->data.type = at.surface->type;
    ProSurfaceshapedata& shape = held->data.srf_shape;
    const Vec e3 = Of(at.surface->normal);
    const Vec e1 = InPlaneAxis(e3);
    const Vec e2 = Cross(Unit(e3), e1);
    for (std::size_t i = 0; i < 3; ++i) {
        shape.e1[i] = e1[i];
        shape.e2[i] = e2[i];
        shape.e3[i] = e3[i];
        shape.origin[i] = at.surface->origin[i];
    }
    *data = &held->item;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProPlanedataGet(const ProSurfaceshapedata* shape, ProVector e1, ProVector e2,
                                  ProVector e3, ProVector origin) {
    if (KitStatus st = Enter("ProPlanedataGet")) return st;
    if (!shape || !e1 || !e2 || !e3 || !origin) return PRO_TK_BAD_INPUTS;
    for (int i = 0; i < 3; ++i) {
        e1[i] = shape->e1[i];
        e2[i] = shape->e2[i];
        e3[i] = shape->e3[i];
        origin[i] = shape->origin[i];
    }
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProGeomitemdataFree(ProGeomitemdata** data) {
    if (KitStatus st = Enter("ProGeomitemdataFree")) return st;
    if (!data || !*data) return PRO_TK_BAD_INPUTS;
    if (KitStatus st = FreeBlock(*data, BlockKind::Geomdata)) return st;
    *data = nullptr;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProSurfaceToGeomitem(ProMdl solid, ProSurface surface, ProGeomitem* item) {
    if (KitStatus st = Enter("ProSurfaceToGeomitem",
                             {{"solid", HandleText(solid)}, {"surface", HandleText(surface)}}))
        return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(solid, s, m)) return st;
    Place at;
    if (KitStatus st = FindSurface(surface, at)) return st;
    if (at.m != m || !item) return PRO_TK_BAD_INPUTS;   // a surface of another model
    item->type = PRO_SURFACE;
    item->id = at.surface->id;
    item->owner = solid;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProSurfaceContourVisit(ProSurface surface, ProContourVisitAction action,
                                         ProContourFilterAction filter, void* data) {
    if (KitStatus st = Enter("ProSurfaceContourVisit", VisitArgs("surface", surface, filter != nullptr)))
        return st;
    Place at;
    if (KitStatus st = FindSurface(surface, at)) return st;
    if (!action) return PRO_TK_BAD_INPUTS;
    return VisitHandles<ProContour>(Handles(at.surface->contours), action, filter, data);
}

KIT_API KitStatus ProContourTraversalGet(ProContour contour, int* traversal) {
    if (KitStatus st = Enter("ProContourTraversalGet", {{"contour", HandleText(contour)}})) return st;
    Place at;
    if (KitStatus st = FindContour(contour, at)) return st;
    if (!traversal) return PRO_TK_BAD_INPUTS;
    *traversal = at.contour->traversal;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProContourEdgeVisit(ProSurface surface, ProContour contour,
                                      ProEdgeVisitAction action, ProEdgeFilterAction filter,
                                      void* data) {
    if (KitStatus st = Enter("ProContourEdgeVisit",
                             {{"surface", HandleText(surface)},
                              {"contour", HandleText(contour)},
                              {"filter", filter ? "given" : "(null)"}}))
        return st;
    Place onSurface;
    if (KitStatus st = FindSurface(surface, onSurface)) return st;
    Place at;
    if (KitStatus st = FindContour(contour, at)) return st;
    if (at.surface != onSurface.surface || !action) return PRO_TK_BAD_INPUTS;   // another surface's
    return VisitHandles<ProEdge>(Handles(at.contour->edges), action, filter, data);
}

KIT_API KitStatus ProEdgeTypeGet(ProEdge edge, int* type) {
    if (KitStatus st = Enter("ProEdgeTypeGet", {{"edge", HandleText(edge)}})) return st;
    Place at;
    if (KitStatus st = FindEdge(edge, at)) return st;
    if (!type) return PRO_TK_BAD_INPUTS;
    *type = at.edge->type;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProSolidQuiltVisit(ProMdl solid, ProQuiltVisitAction action,
                                     ProQuiltFilterAction filter, void* data) {
    if (KitStatus st = Enter("ProSolidQuiltVisit", VisitArgs("solid", solid, filter != nullptr)))
        return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(solid, s, m)) return st;
    if (!action) return PRO_TK_BAD_INPUTS;
    return VisitHandles<ProQuilt>(Handles(m->quilts), action, filter, data);
}

KIT_API KitStatus ProMdlNoteVisit(ProMdl model, ProNoteVisitAction action, ProNoteFilterAction filter,
                                  void* data) {
    if (KitStatus st = Enter("ProMdlNoteVisit", VisitArgs("model", model, filter != nullptr))) return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(model, s, m)) return st;
    if (!action) return PRO_TK_BAD_INPUTS;
    std::vector<ProModelitem> notes;
    for (const Note& n : m->notes) notes.push_back(ProModelitem{PRO_NOTE, n.id, model});
    // Each callback gets a copy of its own: what it writes there is lost.
    return RunVisit(
        notes,
        [&](ProModelitem note) { return filter ? filter(&note, data) : PRO_TK_NO_ERROR; },
        [&](ProModelitem note, KitStatus status) { return action(&note, status, data); });
}

KIT_API KitStatus ProGeomitemDistanceEval(ProSelection first, ProSelection second, double* distance) {
    if (KitStatus st = Enter("ProGeomitemDistanceEval",
                             {{"first", HandleText(first)}, {"second", HandleText(second)}}))
        return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    if (!distance) return PRO_TK_BAD_INPUTS;
    Measured a, b;
    if (KitStatus st = SelectedItem(first, a)) return st;
    if (KitStatus st = SelectedItem(second, b)) return st;
    // Items measured in different top models have no common frame.
    if (a.top != b.top) return PRO_TK_BAD_CONTEXT;
    *distance = ItemDistance(a, b);
    return PRO_TK_NO_ERROR;
}

}  // extern "C"

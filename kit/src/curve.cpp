// Curves and edges as geometry: curve data, length and points by
// parameter, and the controls that give curve items and edges their shape.
#include <cmath>
#include <cstdlib>

#include "alloc.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace kitsim {
namespace detail {

namespace {

// Treats curves and edges as shapes run through by a parameter from 0 to 1. The type in CurveGeom
// selects a line, an arc or a chain of points; CurveLength and CurvePoint do the geometry, and
// Evaluate adds derivatives. Most platform functions here go through WithShape, which journals the
// request, has FindCurve or FindEdge copy the shape, and passes it to a short answer function. The
// controls at the end store shapes in the model's curveGeom by id, for curve items and edges
// alike, and GeometryOf reads them from there.
double Distance(const Xyz& a, const Xyz& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

// At t = 0 this is a, at t = 1 it is b; t is not clamped. From 2 to 6 with t = 0.25 a component
// becomes 3.
Xyz Between(const double a[3], const double b[3], double t) {
    return {a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])};
}

}  // namespace

double CurveLength(const CurveGeom& g) {
    switch (g.type) {
    case PRO_ENT_LINE:
        // Between at 0 and 1 serves to turn the two plain arrays into Xyz values for Distance.
        return Distance(Between(g.line.end1, g.line.end2, 0), Between(g.line.end1, g.line.end2, 1));
    case PRO_ENT_ARC:
        // Angles are in radians, and the absolute value covers arcs that run backwards. Radius 2
        // from 0 to pi/2 gives about 3.14.
        return std::fabs(g.arc.radius * (g.arc.end_angle - g.arc.start_angle));
    default: {
        // Other types are measured along straight pieces between their points; with fewer than two
        // points the length is 0.
        double length = 0;
        for (std::size_t i = 1; i < g.points.size(); ++i) length += Distance(g.points[i - 1], g.points[i]);
        return length;
    }
    }
}

Xyz CurvePoint(const CurveGeom& g, double t) {
    switch (g.type) {
    case PRO_ENT_LINE:
        return Between(g.line.end1, g.line.end2, t);
    case PRO_ENT_ARC: {
        const ProArcdata& a = g.arc;
        // The angle grows evenly with t, from the start angle to the end angle.
        const double angle = a.start_angle + t * (a.end_angle - a.start_angle);
        const double c = std::cos(angle), s = std::sin(angle);
        Xyz p;
        // vector1 points to angle 0 and vector2 to a quarter turn. The result lies at the radius
        // from the origin only if both are unit vectors at right angles.
        for (int i = 0; i < 3; ++i) p[i] = a.origin[i] + a.radius * (c * a.vector1[i] + s * a.vector2[i]);
        return p;
    }
    default: {
        if (g.points.empty()) return Xyz{{0, 0, 0}};
        // Here t is a share of the length, not of the number of points. With points at x = 0, 1
        // and 4 and t = 0.5 the target is 2; the first piece ends at 1, so f = (2 - 1) / 3 and the
        // answer is x = 2.
        const double target = t * CurveLength(g);
        double run = 0;
        for (std::size_t i = 1; i < g.points.size(); ++i) {
            const double piece = Distance(g.points[i - 1], g.points[i]);
            // Pieces of zero length are skipped, which also keeps the division below from dividing
            // by zero.
            if (piece > 0 && run + piece >= target) {
                const double f = (target - run) / piece;
                return Between(g.points[i - 1].data(), g.points[i].data(), f);
            }
            run += piece;
        }
        // Reached with a single point, with points that all coincide, or when rounding leaves the
        // sum just short of the target at t = 1.
        return g.points.back();
    }
    }
}

}  // namespace detail
}  // namespace kitsim

namespace {

std::string HandleText(const void* handle) {
    return Num(static_cast<long long>(reinterpret_cast<std::uintptr_t>(handle)));
}

// The geometry of an item of the model; a curve item without a shape of
// its own is a line of zero length.
CurveGeom GeometryOf(const Model& m, int id, int type) {
    // The stored shape wins over the type passed in, which serves just as the fallback. The caller
    // gets a copy.
    auto it = m.curveGeom.find(id);
    if (it != m.curveGeom.end()) return it->second;
    CurveGeom g;
    g.type = type;
    return g;
}

// The edge behind a handle in the answering session, as in the geometry
// area: COMM_ERROR without a session, BAD_INPUTS for null, INVALID_PTR for
// one that names nothing.
KitStatus FindEdge(ProEdge handle, CurveGeom& geometry) {
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    if (!handle) return PRO_TK_BAD_INPUTS;
    const auto h = reinterpret_cast<std::uintptr_t>(handle);
    for (const auto& entry : s->models)
        for (const Surface& srf : entry.second.surfaces)
            for (const Contour& c : srf.contours)
                for (const Edge& e : c.edges)
                    if (e.handle == h) {
                        // An edge without a stored shape keeps the type it was created with,
                        // whereas a curve item falls back to a line.
                        geometry = GeometryOf(entry.second, e.id, e.type);
                        return PRO_TK_NO_ERROR;
                    }
    return PRO_TK_INVALID_PTR;
}

KitStatus FindCurve(ProCurve handle, CurveGeom& geometry) {
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    if (!handle) return PRO_TK_BAD_INPUTS;
    Model* m = nullptr;
    int id = 0;
    if (KitStatus st = FindItemHandle(handle, PRO_CURVE, m, id)) return st;
    geometry = GeometryOf(*m, id, PRO_ENT_LINE);
    return PRO_TK_NO_ERROR;
}

// The model of a curve item, checked as every model handle; an item of
// another type, or one the model does not hold, answers a status.
KitStatus FindCurveItem(const ProGeomitem* item, Model*& m) {
    // The item's type is judged after its owner is found, so an unknown model is reported ahead of
    // a wrong type.
    CreoSession* s = nullptr;
    if (!item) return Answering() ? PRO_TK_BAD_INPUTS : PRO_TK_COMM_ERROR;
    if (KitStatus st = FindModel(item->owner, s, m)) return st;
    if (item->type != PRO_CURVE) return PRO_TK_BAD_INPUTS;
    if (!HoldsItem(*m, PRO_CURVE, item->id)) return PRO_TK_E_NOT_FOUND;
    return PRO_TK_NO_ERROR;
}

// Curve data of an item of that type (PRO_CURVE, PRO_EDGE): the record and
// the curve data it points at in one block, freed by ProGeomitemdataFree.
KitStatus HandOut(const CurveGeom& g, int itemType, ProGeomitemdata** data) {
    if (!data) return PRO_TK_BAD_INPUTS;
    auto* held = NewGeomdata<ProCurvedata>(itemType);
    if (!held) return PRO_TK_OUT_OF_MEMORY;
    held->item.data.p_curve_data = &held->data;
    if (g.type == PRO_ENT_LINE) held->data.line = g.line;
    if (g.type == PRO_ENT_ARC) held->data.arc = g.arc;
    // This must follow the copies above: line and arc carry type fields that FromSpec does not
    // fill, and copying them would overwrite the type. For other types it is the one field filled
    // in here.
    held->data.line.type = g.type;   // every record starts with the type
    *data = &held->item;
    return PRO_TK_NO_ERROR;
}

KitStatus Evaluate(const CurveGeom& g, double t, ProVector point, ProVector deriv1, ProVector deriv2) {
    // Written as a negated range so that a NaN, for which both comparisons are false, is refused
    // too.
    if (!(t >= 0.0 && t <= 1.0) || !point) return PRO_TK_BAD_INPUTS;
    const Xyz p = CurvePoint(g, t);
    // Derivatives by central differences of the parameterisation.
    const double h = 1e-6;
    // The sample points are held inside 0 to 1. At t = 0.5 they lie on both sides; at t = 0 lo is
    // the curve's start and hi the point at 1e-6.
    const Xyz lo = CurvePoint(g, t - h < 0 ? 0 : t - h), hi = CurvePoint(g, t + h > 1 ? 1 : t + h);
    // The distance between the samples after clamping: about 2e-6 inside the range and 1e-6 at
    // either end, so deriv1 stays correctly scaled there.
    const double span = (t + h > 1 ? 1 : t + h) - (t - h < 0 ? 0 : t - h);
    for (int i = 0; i < 3; ++i) {
        point[i] = p[i];
        if (deriv1) deriv1[i] = (hi[i] - lo[i]) / span;
        if (deriv2) deriv2[i] = (hi[i] - 2 * p[i] + lo[i]) / (h * h);
    }
    return PRO_TK_NO_ERROR;
}

KitStatus LengthOf(const CurveGeom& g, double* length) {
    if (!length) return PRO_TK_BAD_INPUTS;
    *length = CurveLength(g);
    return PRO_TK_NO_ERROR;
}

// A request about the shape of a curve or an edge: journaled, the shape
// found, then answered.
template <typename H, typename Answer>
KitStatus WithShape(const char* fn, const char* key, H handle, KitStatus (*find)(H, CurveGeom&), Answer answer) {
    if (KitStatus st = Enter(fn, {{key, HandleText(handle)}})) return st;
    CurveGeom g;
    // The handle is resolved before the answer looks at its output pointers, so a bad handle is
    // reported ahead of a null output.
    if (KitStatus st = find(handle, g)) return st;
    return answer(g);
}

// Copies the fields of each kind of shape whatever the type is; the type decides later which of
// them are read.
CurveGeom FromSpec(const kitsim::CurveSpec& desc) {
    CurveGeom g;
    g.type = desc.type;
    for (int i = 0; i < 3; ++i) {
        g.line.end1[i] = desc.end1[static_cast<std::size_t>(i)];
        g.line.end2[i] = desc.end2[static_cast<std::size_t>(i)];
        g.arc.vector1[i] = desc.vector1[static_cast<std::size_t>(i)];
        g.arc.vector2[i] = desc.vector2[static_cast<std::size_t>(i)];
        g.arc.origin[i] = desc.origin[static_cast<std::size_t>(i)];
    }
    g.arc.start_angle = desc.startAngle;
    g.arc.end_angle = desc.endAngle;
    g.arc.radius = desc.radius;
    g.points = desc.points;
    return g;
}

}  // namespace

extern "C" {

KIT_API KitStatus ProGeomitemdataGet(const ProGeomitem* item, ProGeomitemdata** data) {
    if (KitStatus st = Enter("ProGeomitemdataGet", {{"type", Num(item ? item->type : 0)},
                                                    {"id", Num(item ? item->id : 0)}}))
        return st;
    Model* m = nullptr;
    if (KitStatus st = FindCurveItem(item, m)) return st;
    return HandOut(GeometryOf(*m, item->id, PRO_ENT_LINE), PRO_CURVE, data);
}

KIT_API KitStatus ProGeomitemToCurve(const ProGeomitem* item, ProCurve* curve) {
    if (KitStatus st = Enter("ProGeomitemToCurve", {{"id", Num(item ? item->id : 0)}})) return st;
    Model* m = nullptr;
    if (KitStatus st = FindCurveItem(item, m)) return st;
    if (!curve) return PRO_TK_BAD_INPUTS;
    *curve = reinterpret_cast<ProCurve>(IssueItemHandle(item->owner, PRO_CURVE, item->id));
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProCurveTypeGet(ProCurve curve, int* type) {
    return WithShape("ProCurveTypeGet", "curve", curve, FindCurve, [&](const CurveGeom& g) {
        if (!type) return PRO_TK_BAD_INPUTS;
        *type = g.type;
        return PRO_TK_NO_ERROR;
    });
}

KIT_API KitStatus ProCurveLengthEval(ProCurve curve, double* length) {
    return WithShape("ProCurveLengthEval", "curve", curve, FindCurve,
                     [&](const CurveGeom& g) { return LengthOf(g, length); });
}

KIT_API KitStatus ProCurveXyzdataEval(ProCurve curve, double t, ProVector point, ProVector deriv1,
                                      ProVector deriv2) {
    return WithShape("ProCurveXyzdataEval", "curve", curve, FindCurve,
                     [&](const CurveGeom& g) { return Evaluate(g, t, point, deriv1, deriv2); });
}

KIT_API KitStatus ProEdgedataGet(ProEdge edge, ProGeomitemdata** data) {
    return WithShape("ProEdgedataGet", "edge", edge, FindEdge, [&](const CurveGeom& g) { return HandOut(g, PRO_EDGE, data); });
}

KIT_API KitStatus ProEdgeLengthEval(ProEdge edge, double* length) {
    return WithShape("ProEdgeLengthEval", "edge", edge, FindEdge,
                     [&](const CurveGeom& g) { return LengthOf(g, length); });
}

KIT_API KitStatus ProEdgeXyzdataEval(ProEdge edge, double t, ProVector point, ProVector deriv1,
                                     ProVector deriv2, ProVector direction) {
    return WithShape("ProEdgeXyzdataEval", "edge", edge, FindEdge, [&](const CurveGeom& g) -> KitStatus {
        // A local derivative is needed because the direction depends on it even when the caller
        // passes no deriv1.
        ProVector first = {0, 0, 0};
        const KitStatus st = Evaluate(g, t, point, first, deriv2);
        if (st != PRO_TK_NO_ERROR) return st;
        // Dividing by the length gives the unit tangent: (3, 0, 4) has length 5 and becomes (0.6,
        // 0, 0.8). Where the derivative vanishes, as on an edge of zero length, the direction is
        // all zeros.
        const double length = std::sqrt(first[0] * first[0] + first[1] * first[1] + first[2] * first[2]);
        for (int i = 0; i < 3; ++i) {
            if (deriv1) deriv1[i] = first[i];
            // The edge's direction there: its unit tangent.
            if (direction) direction[i] = length > 0 ? first[i] / length : 0.0;
        }
        return PRO_TK_NO_ERROR;
    });
}

}  // extern "C"

namespace kitsim {

// The shape is stored under the id from AddFeatureItem, so the item has to be created first.
int AddCurve(ProMdl solid, int feature, const CurveSpec& geometry, const std::wstring& name) {
    const int id = AddFeatureItem(solid, feature, PRO_CURVE, name);
    NeedModel(solid).curveGeom[id] = FromSpec(geometry);
    return id;
}

ProEdge AddCurveEdge(ProContour contour, const CurveSpec& geometry) {
    const ProEdge edge = AddEdge(contour, geometry.type);
    const auto h = reinterpret_cast<std::uintptr_t>(edge);
    // AddEdge returns a handle, while shapes are kept by id; the search finds the edge again to
    // learn its id and model.
    for (auto& s : TheWorld().sessions)
        for (auto& entry : s->models)
            for (const Surface& srf : entry.second.surfaces)
                for (const Contour& c : srf.contours)
                    for (const Edge& e : c.edges)
                        if (e.handle == h) entry.second.curveGeom[e.id] = FromSpec(geometry);
    return edge;
}

CurveSpec CurveOf(ProMdl model, int item) {
    const Model& m = NeedModel(model);
    auto it = m.curveGeom.find(item);
    // Unlike GeometryOf, this does not fall back to a line of zero length: an item whose shape was
    // never stored ends the process.
    if (it == m.curveGeom.end()) std::abort();   // no curve of that identifier
    const CurveGeom& g = it->second;
    CurveSpec s;
    s.type = g.type;
    for (std::size_t i = 0; i < 3; ++i) {
        s.end1[i] = g.line.end1[i];
        s.end2[i] = g.line.end2[i];
        s.vector1[i] = g.arc.vector1[i];
        s.vector2[i] = g.arc.vector2[i];
        s.origin[i] = g.arc.origin[i];
    }
    s.startAngle = g.arc.start_angle;
    s.endAngle = g.arc.end_angle;
    s.radius = g.arc.radius;
    s.points = g.points;
    return s;
}

}  // namespace kitsim

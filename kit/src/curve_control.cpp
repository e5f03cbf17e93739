// Test controls of curve.cpp: what the tests set up and read back in this
// area, apart from its platform functions. Internal to the stand-in.
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

// Lets tests give curve items and edges a shape and read it back. FromSpec turns the test's
// CurveSpec into the model's CurveGeom, AddCurve and AddCurveEdge store it in curveGeom under the
// id of the new item or edge, and CurveOf converts it back.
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

namespace kitsim {

int AddCurve(ProMdl solid, int feature, const CurveSpec& geometry, const std::wstring& name) {
    const int id = AddFeatureItem(solid, feature, PRO_CURVE, name);
    // The index operator makes the entry or replaces one already stored for that id.
    NeedModel(solid).curveGeom[id] = FromSpec(geometry);
    return id;
}

ProEdge AddCurveEdge(ProContour contour, const CurveSpec& geometry) {
    // The edge gets its type here and its shape below; both come from the same spec, so they
    // agree.
    const ProEdge edge = AddEdge(contour, geometry.type);
    const auto h = reinterpret_cast<std::uintptr_t>(edge);
    // The owning model is not known from the contour handle, so the models of all sessions are
    // searched.
    for (auto& s : TheWorld().sessions)
        for (auto& entry : s->models)
            for (const Surface& srf : entry.second.surfaces)
                for (const Contour& c : srf.contours)
                    for (const Edge& e : c.edges)
                        if (e.handle == h) entry.second.curveGeom[e.id] = FromSpec(geometry);
    return edge;
}

// Takes an id, not a handle, and returns the stored fields unchanged, including those the type
// does not use.
CurveSpec CurveOf(ProMdl model, int item) {
    const Model& m = NeedModel(model);
    auto it = m.curveGeom.find(item);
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

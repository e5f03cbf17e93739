// Test controls of geom.cpp: what the tests set up and read back in this
// area, apart from its platform functions. Internal to the stand-in.
#include <array>
#include <cstddef>
#include <cstdlib>

#include "geom.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

// The controls work without an attached client: they search every session.
// The surface, or the contour and its surface, behind a handle.
Place NeedPlace(const void* handle) {
    for (auto& s : TheWorld().sessions) {
        for (auto& entry : s->models) {
            for (Surface& surface : entry.second.surfaces) {
                Place at;
                at.model = entry.first;
                at.m = &entry.second;
                at.surface = &surface;
                if (surface.handle == Value(handle)) return at;
                for (Contour& c : surface.contours) {
                    if (c.handle != Value(handle)) continue;
                    at.contour = &c;
                    return at;
                }
            }
        }
    }
    std::abort();   // a test named a surface or contour it never added
}

}  // namespace

namespace kitsim {

ProSurface AddSurface(ProMdl model, int type, const std::array<double, 3>& normal,
                      const std::array<double, 3>& origin, int feature) {
    Model& m = NeedModel(model);
    Surface s;
    s.handle = NewHandle();
    s.id = m.nextItemId++;
    s.type = type;
    for (int i = 0; i < 3; ++i) {
        s.normal[i] = normal[static_cast<std::size_t>(i)];
        s.origin[i] = origin[static_cast<std::size_t>(i)];
    }
    s.feature = feature;
    m.surfaces.push_back(s);
    return reinterpret_cast<ProSurface>(s.handle);
}

int SurfaceId(ProSurface surface) { return NeedPlace(surface).surface->id; }

ProContour AddContour(ProSurface surface, int traversal) {
    Place at = NeedPlace(surface);
    if (at.contour) std::abort();   // a contour, not a surface
    Contour c;
    c.handle = NewHandle();
    c.traversal = traversal;
    at.surface->contours.push_back(c);
    return reinterpret_cast<ProContour>(c.handle);
}

ProEdge AddEdge(ProContour contour, int type) {
    Place at = NeedPlace(contour);
    if (!at.contour) std::abort();   // a surface, not a contour
    Edge e;
    e.handle = NewHandle();
    e.id = at.m->nextItemId++;
    e.type = type;
    at.contour->edges.push_back(e);
    return reinterpret_cast<ProEdge>(e.handle);
}

ProQuilt AddQuilt(ProMdl model, int feature) {
    Model& m = NeedModel(model);
    Quilt q;
    q.handle = NewHandle();
    q.id = m.nextItemId++;
    q.feature = feature;
    m.quilts.push_back(q);
    return reinterpret_cast<ProQuilt>(q.handle);
}

int AddNote(ProMdl model) {
    Model& m = NeedModel(model);
    Note n;
    n.id = m.nextItemId++;
    m.notes.push_back(n);
    return n.id;
}

}  // namespace kitsim

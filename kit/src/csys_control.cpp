// Test controls of csys.cpp: what the tests set up and read back in this
// area, apart from its platform functions. Internal to the stand-in.
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace kitsim {

// Plants frames, point positions and quilt members for the tests and reads them back. AddCsys and
// AddPoint first create the item through AddFeatureItem, then store its geometry in the same model
// under the id that returned. A frame, point, quilt or surface that cannot be found ends the
// process through std::abort instead of giving a status.
int AddCsys(ProMdl solid, int feature, const Frame& frame, const std::wstring& name) {
    const int id = AddFeatureItem(solid, feature, PRO_CSYS, name);
    CsysFrame f;
    for (std::size_t i = 0; i < 3; ++i) {
        f.origin[i] = frame.origin[i];
        // The first index picks the axis (0 x, 1 y, 2 z), the second its component.
        f.axes[0][i] = frame.x[i];
        f.axes[1][i] = frame.y[i];
        f.axes[2][i] = frame.z[i];
    }
    NeedModel(solid).csysFrames[id] = f;
    return id;
}

int AddPoint(ProMdl solid, int feature, const std::array<double, 3>& xyz, const std::wstring& name) {
    const int id = AddFeatureItem(solid, feature, PRO_POINT, name);
    NeedModel(solid).pointPositions[id] = xyz;
    return id;
}

void AddQuiltSurface(ProQuilt quilt, ProSurface surface) {
    // Searches the models of all sessions, whether or not they answer.
    for (auto& s : TheWorld().sessions)
        for (auto& entry : s->models)
            for (const Quilt& q : entry.second.quilts) {
                if (q.handle != reinterpret_cast<std::uintptr_t>(quilt)) continue;
                for (const Surface& srf : entry.second.surfaces)
                    if (srf.handle == reinterpret_cast<std::uintptr_t>(surface)) {
                        // Repeats are kept: a surface added twice is visited twice.
                        entry.second.quiltSurfaces[q.id].push_back(srf.id);
                        return;
                    }
                std::abort();   // a surface of another model
            }
    std::abort();   // a quilt the world does not hold
}

Frame CsysFrameOf(ProMdl model, int csys) {
    const Model& m = NeedModel(model);
    auto it = m.csysFrames.find(csys);
    // Looked up with find, so asking for a missing frame does not create one.
    if (it == m.csysFrames.end()) std::abort();
    Frame f;
    for (std::size_t i = 0; i < 3; ++i) {
        f.origin[i] = it->second.origin[i];
        f.x[i] = it->second.axes[0][i];
        f.y[i] = it->second.axes[1][i];
        f.z[i] = it->second.axes[2][i];
    }
    return f;
}

std::array<double, 3> PointOf(ProMdl model, int point) {
    const Model& m = NeedModel(model);
    auto it = m.pointPositions.find(point);
    if (it == m.pointPositions.end()) std::abort();
    return it->second;
}

}  // namespace kitsim

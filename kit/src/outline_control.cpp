// Test controls of outline.cpp: what the tests set up and read back in this
// area, apart from its platform functions. Internal to the stand-in.
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace kitsim {

void SetOutline(ProMdl solid, const OutlineBox& box) {
    Model& m = NeedModel(solid);
    for (int k = 0; k < 3; ++k) {
        m.outlineMin[k] = box.min[k];
        m.outlineMax[k] = box.max[k];
    }
}

OutlineBox OutlineOf(ProMdl solid) {
    const Model& m = NeedModel(solid);
    OutlineBox box;
    for (int k = 0; k < 3; ++k) {
        box.min[k] = m.outlineMin[k];
        box.max[k] = m.outlineMax[k];
    }
    return box;
}

}  // namespace kitsim

// Test controls of clearance.cpp: what the tests set up and read back in this
// area, apart from its platform functions. Internal to the stand-in.
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace kitsim {

void SetClearanceBox(ProMdl part, const OutlineBox& box) {
    (void)NeedModel(part);
    TheWorld().clearanceBoxes[reinterpret_cast<std::uintptr_t>(part)] = box;
}

ClearanceCall LastClearanceRequest() { return TheWorld().lastClearance; }

}  // namespace kitsim

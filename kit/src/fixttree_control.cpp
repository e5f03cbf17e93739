// Test controls of fixttree.cpp: what the tests set up and read back in this
// area, apart from its platform functions. Internal to the stand-in.
#include "mfg.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace kitsim {

int ActiveFixture(ProMdl mfg) { return NeedMfgSolid(mfg).mfg.activeFixture; }

}  // namespace kitsim

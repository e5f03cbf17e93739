// Test controls of selection.cpp: what the tests set up and read back in this
// area, apart from its platform functions. Internal to the stand-in.
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace kitsim {

std::vector<SelectionShown> SelectionsShown() { return TheWorld().selectionsShown; }

}  // namespace kitsim

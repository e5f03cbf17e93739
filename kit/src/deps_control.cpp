// Test controls of deps.cpp: what the tests set up and read back in this
// area, apart from its platform functions. Internal to the stand-in.
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace kitsim {

void AddDependency(ProMdl model, const std::wstring& name, int type) {
    NeedModel(model).extraDependencies.emplace_back(name, type);
}

}  // namespace kitsim

// Test controls of asm.cpp: what the tests set up and read back in this area,
// apart from its platform functions. Internal to the stand-in.
#include "asm.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace kitsim {

int AddComponent(ProMdl assembly, ProMdl model, int componentType, const double placement[4][4]) {
    CreoSession* s = nullptr;
    Model& a = NeedModel(assembly, &s);
    if (a.type != PRO_MDL_ASSEMBLY && a.type != PRO_MDL_MFG) std::abort();
    if (!ModelByHandle(*s, reinterpret_cast<std::uintptr_t>(model))) std::abort();
    return PlaceComponent(a, reinterpret_cast<std::uintptr_t>(model), componentType, placement);
}

void SetComponentFlexible(ProMdl assembly, int feature, bool flexible) {
    CreoSession* s = nullptr;
    Model& a = NeedModel(assembly, &s);
    Feature* f = FeatureById(a, feature);
    if (!f || !f->component) std::abort();
    f->flexible = flexible;
}

}  // namespace kitsim

// Test controls of shrinkwrap.cpp: what the tests set up and read back in
// this area, apart from its platform functions. Internal to the stand-in.
#include "kitsim/shrinkwrap.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace kitsim {

std::vector<ShrinkwrapState> Shrinkwraps(ProMdl model) {
    CreoSession* session = nullptr;
    const Model& m = NeedModel(model, &session);
    std::vector<ShrinkwrapState> out;
    for (const Feature& f : m.features) {
        if (!f.isShrinkwrap) continue;
        const ShrinkwrapRecord& r = f.shrinkwrap;
        ShrinkwrapState state;
        state.feature = f.id;
        // The source by its handle while that names the same model, else by
        // name and type in the session.
        const Model* src = ModelByHandle(*session, r.source);
        std::uintptr_t handle = src && src->type == r.sourceType && SameName(src->name, r.sourceName)
                                    ? r.source
                                    : ModelByName(*session, r.sourceName, r.sourceType);
        state.source = reinterpret_cast<ProMdl>(handle);
        state.sourceName = r.sourceName;
        state.sourceType = r.sourceType;
        state.method = r.method;
        state.quality = r.quality;
        state.autoHoleFilling = r.autoHoleFilling;
        state.format = r.format;
        for (int k = 0; k < 3; ++k) {
            state.box.min[k] = r.boxMin[k];
            state.box.max[k] = r.boxMax[k];
        }
        out.push_back(state);
    }
    return out;
}

}  // namespace kitsim

// Test controls of layer.cpp: what the tests set up and read back in this
// area, apart from its platform functions. Internal to the stand-in.
#include "layer.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace kitsim {

std::vector<LayerState> Layers(int session, ProMdl model) {
    CreoSession* s = SessionByNumber(session);
    Model* m = s ? ModelByHandle(*s, reinterpret_cast<std::uintptr_t>(model)) : nullptr;
    if (!m) std::abort();   // a test asked for a model it never added
    std::vector<LayerState> out;
    for (const Layer& l : m->layers) {
        LayerState state{l.id, l.name, l.display, {}};
        for (const LayerItem& x : l.items)
            state.items.push_back(ProLayerItem{x.type, x.id, reinterpret_cast<ProMdl>(x.owner)});
        out.push_back(state);
    }
    return out;
}

ProLayer AddLayer(int session, ProMdl model, const std::wstring& name, ProLayerDisplay display) {
    CreoSession* s = SessionByNumber(session);
    Model* m = s ? ModelByHandle(*s, reinterpret_cast<std::uintptr_t>(model)) : nullptr;
    if (!m) std::abort();   // a test asked for a model it never added
    return NewLayer(*m, model, name, display);
}

}  // namespace kitsim

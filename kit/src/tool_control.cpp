// Test controls of tool.cpp: what the tests set up and read back in this
// area, apart from its platform functions. Internal to the stand-in.
#include "mfg.h"
#include "tool.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace kitsim {

// A bad description ends the process instead of returning a status. The identifier must be
// non-empty, fit its field and not be in the model yet; ToolById ignores case, so "t1" is refused
// beside "T1".
void AddTool(ProMdl mfg, const ToolState& desc) {
    CreoSession* s = nullptr;
    Model& m = NeedMfgModel(mfg, &s);
    if (desc.id.empty() || desc.id.size() > kMaxToolId || ToolById(m, desc.id)) std::abort();
    Tool t;
    t.id = desc.id;
    t.type = desc.type;
    t.attribute = desc.attribute;
    for (const ToolParamState& p : desc.params) t.params.push_back(ToolParam{p.name, p.value});
    if (desc.model) {
        const Model* tm = ModelByHandle(*s, reinterpret_cast<std::uintptr_t>(desc.model));
        if (!tm) std::abort();   // a tool model the session does not hold
        // The handle is kept together with a copy of the model's name and type, so the tool can
        // still report both when the handle no longer finds a model.
        t.model = reinterpret_cast<std::uintptr_t>(desc.model);
        t.modelName = tm->name;
        t.modelType = tm->type;
    }
    m.mfg.tools.push_back(t);
}

bool RemoveTool(ProMdl mfg, const std::wstring& id) {
    Model& m = NeedMfgModel(mfg, nullptr);
    for (auto t = m.mfg.tools.begin(); t != m.mfg.tools.end(); ++t)
        if (SameName(t->id, id)) {
            // Erasing makes the iterator unusable, so the loop must be left here; identifiers are
            // unique without regard to case, so nothing further could match.
            m.mfg.tools.erase(t);
            return true;
        }
    return false;
}

std::vector<ToolState> Tools(ProMdl mfg) {
    CreoSession* s = nullptr;
    const Model& m = NeedMfgModel(mfg, &s);
    std::vector<ToolState> out;
    for (const Tool& t : m.mfg.tools) {
        ToolState state;
        state.id = t.id;
        state.type = t.type;
        state.attribute = t.attribute;
        for (const ToolParam& p : t.params) state.params.push_back(ToolParamState{p.name, p.value});
        // A model still in the session gives its present name and type. Otherwise the copies in
        // the tool are reported, with a null model.
        const Model* tm = ModelByHandle(*s, t.model);
        state.model = tm ? reinterpret_cast<ProMdl>(t.model) : nullptr;
        state.modelName = tm ? tm->name : t.modelName;
        state.modelType = tm ? tm->type : t.modelType;
        out.push_back(state);
    }
    return out;
}

}  // namespace kitsim

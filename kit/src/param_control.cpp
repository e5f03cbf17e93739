// Test controls of param.cpp: what the tests set up and read back in this
// area, apart from its platform functions. Internal to the stand-in.
#include "paramvalue.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace kitsim {

ParamValueState DoubleParam(double value) {
    ParamValueState v;
    v.type = PRO_PARAM_DOUBLE;
    v.d = value;
    return v;
}

ParamValueState StringParam(const std::wstring& value) {
    ParamValueState v;
    v.type = PRO_PARAM_STRING;
    v.s = value;
    return v;
}

ParamValueState IntegerParam(int value) {
    ParamValueState v;
    v.type = PRO_PARAM_INTEGER;
    v.i = value;
    return v;
}

ParamValueState BooleanParam(short value) {
    ParamValueState v;
    v.type = PRO_PARAM_BOOLEAN;
    v.b = value;
    return v;
}

ProModelitem OwnItem(ProMdl model) {
    const Model& m = NeedModel(model);
    return ProModelitem{m.type, m.id, model};
}

void AddParam(const ProModelitem& owner, const std::wstring& name, const ParamValueState& value,
              const std::wstring& description) {
    Model& m = NeedModel(owner.owner);
    if (name.empty() || ParamByName(m, KeyOf(m, owner), name)) std::abort();   // a test's mistake
    Param p;
    p.name = name;
    p.value = value;
    p.description = description;
    m.params[KeyOf(m, owner)].push_back(p);
}

std::vector<ParamState> Params(const ProModelitem& owner) {
    Model& m = NeedModel(owner.owner);
    std::vector<ParamState> out;
    const std::vector<Param>* params = ParamsOf(m, owner);
    if (!params) return out;
    for (const Param& p : *params) {
        ParamState state;
        state.name = p.name;
        state.value = p.value;
        state.description = p.description;
        out.push_back(state);
    }
    return out;
}

int ParamCount(const ProModelitem& owner) { return static_cast<int>(Params(owner).size()); }

}  // namespace kitsim

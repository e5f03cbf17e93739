// Test controls of mdl.cpp: what the tests set up and read back in this area,
// apart from its platform functions. Internal to the stand-in.
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace kitsim {

void SetModelSubtype(ProMdl model, int subtype) { NeedModel(model).subtype = subtype; }
void SetModelSkeleton(ProMdl model, bool skeleton) { NeedModel(model).skeleton = skeleton; }
void SetModelGeneric(ProMdl instance, ProMdl generic) {
    NeedModel(instance).generic = reinterpret_cast<std::uintptr_t>(generic);
}
void SetModelUnits(ProMdl model, const std::wstring& system, const std::wstring& lengthUnit) {
    Model& m = NeedModel(model);
    m.unitSystem = system;
    m.lengthUnit = lengthUnit;
}
void SetModelModified(ProMdl model, bool modified) { NeedModel(model).modified = modified; }

bool InSession(int session, ProMdl model) {
    CreoSession* s = SessionByNumber(session);
    return s && ModelByHandle(*s, reinterpret_cast<std::uintptr_t>(model)) != nullptr;
}

ProMdl FindModelByName(int session, const std::wstring& name, int type) {
    CreoSession* s = SessionByNumber(session);
    if (!s) std::abort();
    return reinterpret_cast<ProMdl>(ModelByName(*s, name, type));
}

ModelState ModelOf(ProMdl model) {
    const Model& m = NeedModel(model);
    ModelState st;
    st.name = m.name;
    st.type = m.type;
    st.subtype = m.subtype;
    st.modified = m.modified;
    st.file = m.file;
    st.fileVersion = m.fileVersion;
    st.unitSystem = m.unitSystem;
    st.lengthUnit = m.lengthUnit;
    st.generic = reinterpret_cast<ProMdl>(m.generic);
    st.skeleton = m.skeleton;
    st.verstamp = m.verstamp;
    st.displayListInvalidations = m.displayListInvalidations;
    st.treeRefreshes = m.treeRefreshes;
    st.viewRefits = m.viewRefits;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) st.viewMatrix[i][j] = m.viewMatrix[i][j];
    for (const View& v : m.views) st.views.push_back(v.name);
    return st;
}

}  // namespace kitsim

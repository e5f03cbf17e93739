// Fixture setups (FEATURE_TYPE 1002) made and redefined from an element
// tree, and the active fixture of a manufacturing model. A tree holds
// together when it has at most one FIXT_COMPONENTS (332), whose values are
// integers naming component features placed directly in the manufacturing
// assembly; any other tree: PRO_TK_BAD_INPUTS, the element at fault
// reported, and nothing changes. The tree is stored as given.
#include "elemtree.h"
#include "mfg.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

const int kFixtureType = 1002;
const int kComponentFeature = 1000;

bool IsTopComponent(const Model& solid, const ValueSpec& v) {
    if (v.type != PRO_VALUE_TYPE_INT || v.null) return false;
    const Feature* f = FeatureById(solid, v.i);
    return f && f->type == kComponentFeature && f->component != 0;
}

KitStatus CheckFixture(FeatureRequest& r) {
    int lists = 0;
    for (const ElementSpec& e : r.tree.children) {
        if (e.id != PRO_E_FIXT_COMPONENTS) continue;
        if (++lists > 1 || !e.children.empty()) {
            r.Report(PRO_E_FIXT_COMPONENTS, PRO_TK_BAD_INPUTS);
            return PRO_TK_BAD_INPUTS;
        }
        for (const ValueSpec& v : e.values)
            if (!IsTopComponent(r.solid, v)) {
                r.Report(PRO_E_FIXT_COMPONENTS, PRO_TK_BAD_INPUTS);
                return PRO_TK_BAD_INPUTS;
            }
    }
    return PRO_TK_NO_ERROR;
}

KitStatus CreateFixture(FeatureRequest& r, int& made) {
    if (KitStatus st = CheckFixture(r)) return st;
    FeatureSpec desc;
    desc.type = kFixtureType;
    const ElementSpec* name = Child(r.tree, PRO_E_FEAT_NAME);
    if (name && name->values.size() == 1 && name->values[0].type == PRO_VALUE_TYPE_WSTRING)
        desc.name = name->values[0].w;
    made = PlaceFeature(r.solidHandle, desc, r.tree);
    return PRO_TK_NO_ERROR;
}

KitStatus RedefineFixture(FeatureRequest& r) {
    if (KitStatus st = CheckFixture(r)) return st;
    SetTree(*r.feature, r.tree);
    Touch(r.solid);
    return PRO_TK_NO_ERROR;
}

const FeatureKindRegistration kFixture{{"fixture", kFixtureType, nullptr, CreateFixture, RedefineFixture}};

}  // namespace

extern "C" {

KIT_API KitStatus ProMfgFixtActivate(ProMdl mfg, const ProFeature* fixture) {
    if (KitStatus st = Enter("ProMfgFixtActivate")) return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindMfgModel(mfg, s, m)) return st;
    Model* solid = ModelByHandle(*s, m->mfg.solid);
    if (!solid) return PRO_TK_E_NOT_FOUND;
    if (!fixture) {
        // Documented: no fixture deactivates every fixture.
        solid->mfg.activeFixture = 0;
        return PRO_TK_NO_ERROR;
    }
    if (fixture->type != PRO_FEATURE || reinterpret_cast<std::uintptr_t>(fixture->owner) != m->mfg.solid)
        return PRO_TK_BAD_INPUTS;
    const Feature* f = FeatureById(*solid, fixture->id);
    if (!f || f->type != kFixtureType) return PRO_TK_BAD_INPUTS;
    solid->mfg.activeFixture = fixture->id;
    return PRO_TK_NO_ERROR;
}

}  // extern "C"

namespace kitsim {

int ActiveFixture(ProMdl mfg) { return NeedMfgSolid(mfg).mfg.activeFixture; }

}  // namespace kitsim

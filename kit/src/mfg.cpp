// Manufacturing models: the manufacturing solid that holds their features,
// the active NC operation and the NC sequences' numbers (Model::mfg).
#include <cstdlib>

#include "mfg.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace kitsim {
namespace detail {

// A failed lookup returns before mfg is read, so the type is compared only on a model that was
// found. Callers may use mfg only after PRO_TK_NO_ERROR.
KitStatus FindMfgModel(ProMdl handle, CreoSession*& session, Model*& mfg) {
    if (KitStatus st = FindModel(handle, session, mfg)) return st;
    return mfg->type == PRO_MDL_MFG ? PRO_TK_NO_ERROR : PRO_TK_BAD_INPUTS;
}

Model& NeedMfgModel(ProMdl handle, CreoSession** session) {
    Model& m = NeedModel(handle, session);
    if (m.type != PRO_MDL_MFG) std::abort();   // a test's mistake
    return m;
}

// The solid is looked up in the session that NeedMfgModel reports, so the handle in mfg.solid must
// resolve in that same session.
Model& NeedMfgSolid(ProMdl handle) {
    CreoSession* s = nullptr;
    Model& m = NeedMfgModel(handle, &s);
    Model* solid = ModelByHandle(*s, m.mfg.solid);
    if (!solid) std::abort();   // a manufacturing model without a solid
    return *solid;
}

}  // namespace detail
}  // namespace kitsim

namespace {

// The model handle is checked before the output pointer, so a bad handle wins over a null output.
KitStatus SolidOf(ProMdl mfg, ProMdl* solid) {
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindMfgModel(mfg, s, m)) return st;
    if (!solid) return PRO_TK_BAD_INPUTS;
    // The stored handle is resolved again because the solid may not be in session; the output is
    // written only once that succeeds.
    if (!ModelByHandle(*s, m->mfg.solid)) return PRO_TK_E_NOT_FOUND;
    *solid = reinterpret_cast<ProMdl>(m->mfg.solid);
    return PRO_TK_NO_ERROR;
}

}  // namespace

extern "C" {

KIT_API KitStatus ProMfgSolidGet(ProMdl mfg, ProMdl* solid) {
    if (KitStatus st = Enter("ProMfgSolidGet")) return st;
    return SolidOf(mfg, solid);
}

KIT_API KitStatus ProMfgAssemGet(ProMdl mfg, ProMdl* assembly) {
    if (KitStatus st = Enter("ProMfgAssemGet")) return st;
    return SolidOf(mfg, assembly);
}

// Takes the solid, which keeps activeOperation; a manufacturing model's own handle answers
// PRO_TK_BAD_INPUTS.
KIT_API KitStatus ProMfgoperActiveGet(ProMdl solid, ProFeature* operation) {
    if (KitStatus st = Enter("ProMfgoperActiveGet")) return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(solid, s, m)) return st;
    if (m->type != PRO_MDL_ASSEMBLY || !operation) return PRO_TK_BAD_INPUTS;
    const int id = m->mfg.activeOperation;
    // 0 means none is active. An identifier such as 40 with no feature 40 in the solid also
    // answers PRO_TK_E_NOT_FOUND.
    if (!id || !HasFeature(*m, id)) return PRO_TK_E_NOT_FOUND;
    *operation = ProFeature{PRO_FEATURE, id, solid};
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProNcseqNumGet(const ProFeature* ncseq, int* number) {
    if (KitStatus st = Enter("ProNcseqNumGet")) return st;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    if (!ncseq || ncseq->type != PRO_FEATURE || !number) return PRO_TK_BAD_INPUTS;
    Model* m = nullptr;
    if (KitStatus st = FindModel(ncseq->owner, s, m)) return st;
    const Feature* f = FeatureById(*m, ncseq->id);
    if (!f) return PRO_TK_E_NOT_FOUND;
    // A feature of another kind is a bad input, while an NC sequence without a number is not
    // found.
    if (!f->ncseq) return PRO_TK_BAD_INPUTS;
    // Looked up with find, since operator[] would add a 0 entry that WriteMfg would then save.
    auto it = m->mfg.ncseqNumbers.find(ncseq->id);
    if (it == m->mfg.ncseqNumbers.end()) return PRO_TK_E_NOT_FOUND;
    *number = it->second;
    return PRO_TK_NO_ERROR;
}

}  // extern "C"

// External references kept by the features they point to: the reads of a
// feature's references, of each reference's paths and owning feature, and
// their free; the controls that add and read them.
#include <cstdlib>
#include <vector>

#include "alloc.h"
#include "asm.h"
#include "extref.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

std::string HandleText(const void* handle) { return Num(static_cast<long long>(Value(handle))); }

// The liveness test must come before the lookup, since operator[] would add an empty record for an
// unknown handle. The pointer answered refers to the table's own record, so it must not be used
// once ProExtRefInfoFree has erased that handle.
const ExternalRefRecord* Live(ProExtRef reference) {
    if (!LiveObject(Value(reference), "extref")) return nullptr;
    return &TheWorld().extRefHandles[Value(reference)];
}

}  // namespace

namespace kitsim {
namespace detail {

// Works on a copy: a root without a handle is looked up by its stored name and type, while the
// stored record stays as it was, so each read repeats the lookup against the models the session
// then has. A root that already has a handle is kept.
ExternalRefRecord ExternalRefRoots(const CreoSession& s, const ExternalRefRecord& e) {
    ExternalRefRecord found = e;
    if (!found.own.owner && !found.ownRoot.empty())
        found.own.owner = reinterpret_cast<ProMdl>(ModelByName(s, found.ownRoot, found.ownRootType));
    if (!found.referenced.owner && !found.referencedRoot.empty())
        found.referenced.owner =
            reinterpret_cast<ProMdl>(ModelByName(s, found.referencedRoot, found.referencedRootType));
    return found;
}

}  // namespace detail
}  // namespace kitsim

extern "C" {

KIT_API KitStatus ProFeatureExternChildrenGet(ProFeature* feature, int type, ProExtRefInfo** info, int* count) {
    if (KitStatus st = Enter("ProFeatureExternChildrenGet",
                             {{"id", feature ? Num(feature->id) : std::string("(null)")}, {"type", Num(type)}}))
        return st;
    if (!feature || !info || !count) return PRO_TK_BAD_INPUTS;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(feature->owner, s, m)) return st;
    if (feature->type != PRO_FEATURE || (type != PRO_ALL_REF_TYPES && type != PRO_EXTREF_UDF))
        return PRO_TK_BAD_INPUTS;
    if (!FeatureById(*m, feature->id)) return PRO_TK_E_NOT_FOUND;
    World& w = TheWorld();
    std::vector<ProExtRef> handles;
    for (const ExternalRefRecord& e : w.externalRefs[Value(feature->owner)]) {
        if (e.referencedFeature != feature->id) continue;
        const std::uintptr_t h = NewObject("extref");
        w.extRefHandles[h] = ExternalRefRoots(*s, e);
        handles.push_back(reinterpret_cast<ProExtRef>(h));
    }
    // Documented: no references is "not found", nothing handed out.
    if (handles.empty()) return PRO_TK_E_NOT_FOUND;
    ProExtRefInfo one{PRO_EXTREF_UDF, nullptr, static_cast<int>(handles.size())};
    one.ext_refs = static_cast<ProExtRef*>(NewArray(static_cast<int>(sizeof(ProExtRef)), one.n_refs, handles.data()));
    *info = static_cast<ProExtRefInfo*>(NewArray(static_cast<int>(sizeof(ProExtRefInfo)), 1, &one));
    *count = 1;
    return PRO_TK_NO_ERROR;
}

// Either output may be null, so a caller can ask for just one of the two paths.
KIT_API KitStatus ProExtRefAsmcompsGet(ProExtRef reference, ProAsmcomppath* own, ProAsmcomppath* referenced) {
    if (KitStatus st = Enter("ProExtRefAsmcompsGet", {{"reference", HandleText(reference)}})) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    const ExternalRefRecord* e = Live(reference);
    if (!e) return PRO_TK_BAD_INPUTS;
    if (own) *own = e->own;
    if (referenced) *referenced = e->referenced;
    return PRO_TK_NO_ERROR;
}

// The record holds only the identifier of the owning feature; its model is the one at the end of
// the own path. Both the model and the feature must still be found in the session, else the answer
// is PRO_TK_E_NOT_FOUND.
KIT_API KitStatus ProExtRefOwnFeatGet(ProExtRef reference, ProFeature* feature) {
    if (KitStatus st = Enter("ProExtRefOwnFeatGet", {{"reference", HandleText(reference)}})) return st;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    const ExternalRefRecord* e = Live(reference);
    if (!e || !feature) return PRO_TK_BAD_INPUTS;
    std::uintptr_t end = 0;
    if (PathEnd(&e->own, end) != PRO_TK_NO_ERROR) return PRO_TK_E_NOT_FOUND;
    Model* m = ModelByHandle(*s, end);
    if (!m || !FeatureById(*m, e->ownerFeature)) return PRO_TK_E_NOT_FOUND;
    *feature = ProFeature{PRO_FEATURE, e->ownerFeature, reinterpret_cast<ProMdl>(end)};
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProExtRefInfoFree(ProExtRefInfo** info) {
    if (KitStatus st = Enter("ProExtRefInfoFree")) return st;
    // The element size tells whether the pointer is an array of this kind before anything is read
    // through it.
    if (!info || ArrayElementSize(*info) != static_cast<int>(sizeof(ProExtRefInfo))) return PRO_TK_BAD_INPUTS;
    OwnCalls own;
    World& w = TheWorld();
    int n = 0;
    KitArraySizeGet(*info, &n);
    for (int i = 0; i < n; ++i) {
        ProExtRef* refs = (*info)[i].ext_refs;
        // An entry without a proper handle array is skipped, and the remaining entries are still
        // freed.
        if (ArrayElementSize(refs) != static_cast<int>(sizeof(ProExtRef))) continue;
        int k = 0;
        KitArraySizeGet(refs, &k);
        // A handle's record is erased only when FreeObject accepts the handle, so the two tables
        // stay in step.
        for (int j = 0; j < k; ++j)
            if (FreeObject(Value(refs[j]), "extref") == PRO_TK_NO_ERROR) w.extRefHandles.erase(Value(refs[j]));
        KitArray array = refs;
        KitArrayFree(&array);
    }
    // The outer array goes last because it holds the pointers to the inner ones.
    KitArray array = *info;
    KitArrayFree(&array);
    *info = nullptr;
    return PRO_TK_NO_ERROR;
}

}  // extern "C"

// Relation sets of a solid: its own set (made on first use), an optional
// post-regeneration set and the sets of its features, each a list of
// relation lines kept as written.
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "alloc.h"
#include "relation.h"
#include "visit.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

// The solid's own sets are kept with the model's type and the owner
// identifier 0 (own set) or PRO_RELSET_POST_REGEN_ID, so that they stay
// its own when the model is copied (the copy has an identifier of its
// own); their owner item is made when asked. A feature's set is kept with
// its owner item {PRO_FEATURE, feature}.
const int kOwnSetId = 0;

bool OwnedByModel(const RelationSet& r) { return r.ownerType != PRO_FEATURE; }

bool IsOwnSet(const RelationSet& r) { return OwnedByModel(r) && r.ownerId == kOwnSetId; }

// A set that still has its owner: a feature's set goes with its feature.
bool Present(const Model& m, const RelationSet& r) {
    return OwnedByModel(r) || HasFeature(m, r.ownerId);
}

// The set a record names. A null record or handle answers
// PRO_TK_BAD_INPUTS, its owner as FindModel does, a handle that names no
// set of the owner PRO_TK_E_NOT_FOUND.
KitStatus FindSet(const ProRelset* record, Model*& model, RelationSet*& set) {
    set = nullptr;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    if (!record || !record->handle) return PRO_TK_BAD_INPUTS;
    if (KitStatus st = FindModel(record->owner, s, model)) return st;
    RelationSet* r = RelsetByHandle(*model, record->handle);
    if (!r || !Present(*model, *r)) return PRO_TK_E_NOT_FOUND;
    set = r;
    return PRO_TK_NO_ERROR;
}

// Appends to an array of the application's as part of an answer: not a
// call of the application's, so neither journaled nor subject to the
// failures a test arms for the application's own calls.
KitStatus AppendToArray(KitArray* array, int count, const void* elements) {
    OwnCalls own;
    return KitArrayInsert(array, -1, count, elements);
}

}  // namespace

namespace kitsim {
namespace detail {

RelationSet* FeatureSet(Model& m, int feature) {
    for (RelationSet& r : m.relsets)
        if (r.ownerType == PRO_FEATURE && r.ownerId == feature) return &r;
    return nullptr;
}

RelationSet& OwnSet(Model& m) {
    for (RelationSet& r : m.relsets)
        if (IsOwnSet(r)) return r;
    RelationSet r;
    r.handle = NewHandle();
    r.ownerType = m.type;
    r.ownerId = kOwnSetId;
    m.relsets.insert(m.relsets.begin(), r);
    Relayout(m);
    return m.relsets.front();
}

RelationSet* PostRegenSet(Model& m) {
    for (RelationSet& r : m.relsets)
        if (OwnedByModel(r) && r.ownerId == PRO_RELSET_POST_REGEN_ID) return &r;
    return nullptr;
}

}  // namespace detail
}  // namespace kitsim

extern "C" {

KIT_API KitStatus ProSolidRelsetVisit(ProMdl solid, ProSolidRelsetVisitAction action, void* data) {
    if (KitStatus st = Enter("ProSolidRelsetVisit")) return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(solid, s, m)) return st;
    if (!action) return PRO_TK_BAD_INPUTS;
    if (!IsSolid(*m)) return PRO_TK_BAD_CONTEXT;
    OwnSet(*m);
    const auto owner = reinterpret_cast<std::uintptr_t>(solid);
    return RunLiveVisit(
        [s, owner]() -> const std::vector<RelationSet>* {
            Model* now = ModelByHandle(*s, owner);
            return now ? &now->relsets : nullptr;
        },
        [](const RelationSet& r) { return r.handle; },
        [s, owner](const RelationSet& r) {
            Model* now = ModelByHandle(*s, owner);
            return now && Present(*now, r);
        },
        [](std::uintptr_t) -> KitStatus { return PRO_TK_NO_ERROR; },
        [&](std::uintptr_t handle, KitStatus) -> KitStatus {
            ProRelset record{solid, handle};
            return action(&record, data);
        });
}

KIT_API KitStatus ProRelsetToModelitem(const ProRelset* set, ProModelitem* item) {
    if (KitStatus st = Enter("ProRelsetToModelitem")) return st;
    Model* m = nullptr;
    RelationSet* r = nullptr;
    if (KitStatus st = FindSet(set, m, r)) return st;
    if (!item) return PRO_TK_BAD_INPUTS;
    if (OwnedByModel(*r))
        *item = ProModelitem{m->type, IsOwnSet(*r) ? m->id : PRO_RELSET_POST_REGEN_ID, set->owner};
    else
        *item = ProModelitem{r->ownerType, r->ownerId, set->owner};
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProModelitemToRelset(const ProModelitem* item, ProRelset* set) {
    if (KitStatus st = Enter("ProModelitemToRelset",
                             {{"type", item ? Num(item->type) : "(null)"},
                              {"id", item ? Num(item->id) : "(null)"}}))
        return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    if (!item || !set) return PRO_TK_BAD_INPUTS;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(item->owner, s, m)) return st;
    RelationSet* r = nullptr;
    if (item->type == PRO_FEATURE) {
        r = FeatureSet(*m, item->id);
        if (r && !HasFeature(*m, item->id)) r = nullptr;
    } else if (item->type == m->type && IsSolid(*m)) {
        r = item->id == PRO_RELSET_POST_REGEN_ID ? PostRegenSet(*m) : &OwnSet(*m);
    }
    if (!r) return PRO_TK_E_NOT_FOUND;
    *set = ProRelset{item->owner, r->handle};
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProRelsetRelationsGet(const ProRelset* set, KitArray* lines) {
    if (KitStatus st = Enter("ProRelsetRelationsGet")) return st;
    Model* m = nullptr;
    RelationSet* r = nullptr;
    if (KitStatus st = FindSet(set, m, r)) return st;
    if (!lines || ArrayElementSize(*lines) != static_cast<int>(sizeof(wchar_t*))) return PRO_TK_BAD_INPUTS;
    if (r->lines.empty()) return PRO_TK_NO_ERROR;
    // Each line a wide text of the kit's own; lines longer than a relation
    // line (only a test can make them) are cut.
    std::vector<wchar_t*> texts;
    for (const std::wstring& line : r->lines) {
        wchar_t* text = NewWstring(line.substr(0, PRO_RELATION_LINE_SIZE - 1));
        if (!text) {
            for (wchar_t* t : texts) FreeBlock(t, BlockKind::Wstring);
            return PRO_TK_OUT_OF_MEMORY;
        }
        texts.push_back(text);
    }
    const KitStatus st = AppendToArray(lines, static_cast<int>(texts.size()), texts.data());
    if (st != PRO_TK_NO_ERROR)
        for (wchar_t* t : texts) FreeBlock(t, BlockKind::Wstring);
    return st;
}

KIT_API KitStatus ProRelsetRelationsSet(const ProRelset* set, const wchar_t* const* lines,
                                        int count) {
    if (KitStatus st = Enter("ProRelsetRelationsSet", {{"count", Num(count)}})) return st;
    Model* m = nullptr;
    RelationSet* r = nullptr;
    if (KitStatus st = FindSet(set, m, r)) return st;
    if (count < 0 || (count > 0 && !lines)) return PRO_TK_BAD_INPUTS;
    std::vector<std::wstring> text;
    for (int i = 0; i < count; ++i) {
        const wchar_t* line = lines[i];
        if (!line) return PRO_TK_BAD_INPUTS;
        const std::size_t n = std::wcslen(line);
        if (n >= PRO_RELATION_LINE_SIZE) return PRO_TK_LINE_TOO_LONG;
        text.emplace_back(line, n);
    }
    r->lines = std::move(text);
    Touch(*m);
    return PRO_TK_NO_ERROR;
}

}  // extern "C"

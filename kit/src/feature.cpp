// Features of a solid: the feature list with statuses, properties,
// parents and children, groups, insert mode, resuming and deleting, and the
// geometry items features make.
#include <algorithm>
#include <cstdlib>
#include <set>

#include "alloc.h"
#include "visit.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

// The list becomes comma-separated text for the call's recorded arguments: ids 7, 9 and 12 with
// count 3 give "7,9,12". A null pointer or a count of zero or less gives an empty string, which
// matters because FeatureRequest calls this before CheckRequest has looked at the pointers and
// counts.
std::string IdsText(const int* ids, int count) {
    if (!ids || count <= 0) return "";
    std::string out;
    for (int i = 0; i < count; ++i) {
        if (i) out += ",";
        out += Num(ids[i]);
    }
    return out;
}

// Zero-based position in the feature list, or -1. Deletion erases the record from the list, so a
// deleted identifier gives -1 just like one that was never issued. Positions shift when features
// are inserted or erased, so keep identifiers, not indexes, across such a change.
int IndexOf(const Model& m, int id) {
    for (std::size_t i = 0; i < m.features.size(); ++i)
        if (m.features[i].id == id) return static_cast<int>(i);
    return -1;
}

// The feature a feature record names. PRO_TK_COMM_ERROR without a session,
// PRO_TK_BAD_INPUTS for a null record or one of another item type, the
// owner as FindModel checks it, PRO_TK_E_NOT_FOUND for an identifier that
// names no feature of the owner (never issued, or deleted).
KitStatus FindFeature(const ProFeature* record, Model*& m, Feature*& f) {
    m = nullptr;
    f = nullptr;
    // Asked before the record is examined, so a null record without a session reports
    // PRO_TK_COMM_ERROR and not PRO_TK_BAD_INPUTS.
    if (!Answering()) return PRO_TK_COMM_ERROR;
    if (!record || record->type != PRO_FEATURE) return PRO_TK_BAD_INPUTS;
    CreoSession* s = nullptr;
    // The form `if (KitStatus st = ...) return st` relies on PRO_TK_NO_ERROR being zero: any other
    // status leaves the function at once.
    if (KitStatus st = FindModel(record->owner, s, m)) return st;
    f = FeatureById(*m, record->id);
    return f ? PRO_TK_NO_ERROR : PRO_TK_E_NOT_FOUND;
}

// A request about one feature: entered as `fn`, the feature found as
// FindFeature finds it, then answered by body(model, feature).
template <typename Body>
KitStatus WithFeature(const char* fn, const ProFeature* feature, Body body) {
    // Enter comes before the record is looked at, so a status it returns ends the call ahead of
    // any complaint about the arguments.
    if (KitStatus st = Enter(fn)) return st;
    Model* m = nullptr;
    Feature* f = nullptr;
    if (KitStatus st = FindFeature(feature, m, f)) return st;
    return body(*m, *f);
}

// A read of a feature's property: read(model, feature) handed out through
// `out`.
template <typename T, typename Read>
KitStatus FeatureRead(const char* fn, const ProFeature* feature, T* out, Read read) {
    // The feature is looked up before `out` is handed on, so a bad record is reported ahead of
    // anything wrong with the output pointer.
    return WithFeature(fn, feature, [&](const Model& m, const Feature& f) {
        return HandOutValue(out, [&] { return read(m, f); });
    });
}

// Where a geometry item lives: the feature that makes it (0: none), its
// activity and, for a surface, its handle.
struct GeomRef {
    // ProGeomitemFeatureGet answers PRO_TK_E_NOT_FOUND while this is 0.
    int feature = 0;
    // Set from feature items alone. Surfaces and quilts leave it false, so ProGeomitemIsInactive
    // answers 0 for them.
    bool inactive = false;
    std::uintptr_t surface = 0;
};

// Surfaces and quilts have lists of their own in the model and are searched there; other types go
// through the index of feature items. An identifier is matched within its type, so the same number
// under another type is no hit. `ref` is written only on success, and callers pass a fresh one.
bool LocateGeomitem(const Model& m, int type, int id, GeomRef& ref) {
    switch (type) {
    case PRO_SURFACE:
        for (const Surface& s : m.surfaces) {
            if (s.id != id) continue;
            ref.feature = s.feature;
            ref.surface = s.handle;
            return true;
        }
        return false;
    case PRO_QUILT:
        for (const Quilt& q : m.quilts) {
            if (q.id != id) continue;
            ref.feature = q.feature;
            return true;
        }
        return false;
    default: {
        // A type that no feature item carries ends here too and is reported as not found, not as
        // bad input.
        const FeatureItem* item = m.featureItems.Find(m, type, id);
        if (!item) return false;
        ref.feature = m.featureItems.OwnerOf(m, type, id);
        ref.inactive = item->inactive;
        return true;
    }
    }
}

// The model a geometry item record names, checked as every model handle.
KitStatus FindGeomitem(const ProGeomitem* item, Model*& m, GeomRef& ref) {
    m = nullptr;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    if (!item) return PRO_TK_BAD_INPUTS;
    CreoSession* s = nullptr;
    if (KitStatus st = FindModel(item->owner, s, m)) return st;
    return LocateGeomitem(*m, item->type, item->id, ref) ? PRO_TK_NO_ERROR : PRO_TK_E_NOT_FOUND;
}

// Runs a kit function of the application's for the stand-in's own use: it
// is neither journaled nor hit by a failure armed for the application.
template <typename Call>
KitStatus Quietly(Call call) {
    // The guard covers the whole of call() and ends when this function returns, so the
    // application's next call is treated as its own again.
    OwnCalls own;
    return call();
}

// Whether the pointer a caller passed holds a live kit array of ints.
bool IntArray(int* const* array) {
    // The tests run left to right: the outer pointer, then the array it points to, then the
    // element size. A null array is refused because AppendIntArray extends an existing array and
    // does not create one.
    return array && *array && ArrayElementSize(*array) == static_cast<int>(sizeof(int));
}

// Appends the values to a caller's kit array of ints: what it held stays.
KitStatus AppendIntArray(int** array, const std::vector<int>& values) {
    // Resizing may move the array, so it works on a copy of the handle, and the caller's pointer
    // is replaced only once both steps have succeeded. With 2 values held and 3 to add, the array
    // is resized to 5 and elements 2 to 4 are filled.
    KitArray a = *array;
    int held = 0;
    KitStatus st = Quietly([&] { return KitArraySizeGet(a, &held); });
    if (st == PRO_TK_NO_ERROR)
        st = Quietly([&] { return KitArraySizeSet(&a, held + static_cast<int>(values.size())); });
    if (st != PRO_TK_NO_ERROR) return st;
    // Taken after the resize, since an address read earlier could point at the old block.
    int* data = static_cast<int*>(a);
    std::copy(values.begin(), values.end(), data + held);
    *array = data;
    return PRO_TK_NO_ERROR;
}

// A new kit array of ints for the application.
KitStatus HandOut(const std::vector<int>& values, int** ids, int* count) {
    KitArray a = nullptr;
    // NewArray gives back a pointer and no status, so the lambda returns PRO_TK_NO_ERROR just to
    // fit Quietly. Failure shows in `a` staying null, and the caller's outputs are then left
    // unwritten.
    Quietly([&] {
        a = NewArray(static_cast<int>(sizeof(int)), static_cast<int>(values.size()),
                     values.empty() ? nullptr : values.data());
        return PRO_TK_NO_ERROR;
    });
    if (!a) return PRO_TK_OUT_OF_MEMORY;
    *ids = static_cast<int*>(a);
    *count = static_cast<int>(values.size());
    return PRO_TK_NO_ERROR;
}

// The identifiers of a list of features and of everything that follows
// from them through `next` (their children, or their parents), each once.
template <typename Next>
std::set<int> Closure(const std::vector<int>& start, Next next) {
    std::set<int> out(start.begin(), start.end());
    std::vector<int> todo(start);
    while (!todo.empty()) {
        const int id = todo.back();
        todo.pop_back();
        for (int more : next(id))
            if (out.insert(more).second) todo.push_back(more);
    }
    return out;
}

// Parentage is stored on the child alone, so finding children takes a scan of the whole list. The
// result holds direct children in list order, suppressed ones included, and a child that names the
// parent twice still appears once.
std::vector<int> ChildrenOf(const Model& m, int id) {
    std::vector<int> out;
    for (const Feature& f : m.features)
        if (std::find(f.parents.begin(), f.parents.end(), id) != f.parents.end()) out.push_back(f.id);
    return out;
}

// Direct parents that still exist. Deleting a feature without the clip option leaves its
// identifier in its children's `parents`, and the filter drops such leftovers. ProFeatureResume
// depends on this: it dereferences FeatureById for each identifier returned here without a null
// check.
std::vector<int> ParentsOf(const Model& m, int id) {
    std::vector<int> out;
    const int i = IndexOf(m, id);
    if (i < 0) return out;
    for (int p : m.features[static_cast<std::size_t>(i)].parents)
        if (IndexOf(m, p) >= 0) out.push_back(p);
    return out;
}

// The checks ProFeatureResume and ProFeatureDelete share: counts, the
// identifiers (all features of the solid) and the options (each allowed).
KitStatus CheckRequest(const Model& m, const int* ids, int count, const int* options, int nopts,
                       const std::set<int>& allowed, std::vector<int>& named, std::set<int>& given) {
    // A null array is accepted as long as its count is zero.
    if (count < 0 || nopts < 0 || (count > 0 && !ids) || (nopts > 0 && !options))
        return PRO_TK_BAD_INPUTS;
    for (int i = 0; i < nopts; ++i) {
        // Options are checked before identifiers, so a request with both a foreign option and an
        // unknown feature answers PRO_TK_BAD_INPUTS.
        if (!allowed.count(options[i])) return PRO_TK_BAD_INPUTS;
        given.insert(options[i]);
    }
    for (int i = 0; i < count; ++i) {
        // One unknown identifier refuses the whole request before the body runs, so nothing has
        // been changed by then. `named` keeps the caller's order and any duplicates; the bodies
        // turn it into a set where that matters.
        if (IndexOf(m, ids[i]) < 0) return PRO_TK_E_NOT_FOUND;
        named.push_back(ids[i]);
    }
    return PRO_TK_NO_ERROR;
}

// The frame of a request on features by identifier (resume, delete):
// entered as `fn` with the identifiers and options, the model found, the
// request checked with CheckRequest; then answered by body(model, the named
// identifiers, the options given).
template <typename Body>
KitStatus FeatureRequest(const char* fn, ProMdl solid, const int* ids, int count, const int* options,
                         int nopts, const std::set<int>& allowed, Body body) {
    // The count is recorded next to the text because IdsText shows a null array and a negative
    // count alike as empty.
    std::map<std::string, std::string> args = {
        {"ids", IdsText(ids, count)}, {"count", Num(count)}, {"options", IdsText(options, nopts)}};
    return WithModel(fn, std::move(args), solid, [&](CreoSession&, Model& m) -> KitStatus {
        std::vector<int> named;
        std::set<int> given;
        if (KitStatus st = CheckRequest(m, ids, count, options, nopts, allowed, named, given)) return st;
        return body(m, named, given);
    });
}

// Insert mode after the feature at that index; after the last feature it
// is off.
void SetInsertPoint(Model& m, int index) {
    // With 5 features, index 4 is the last (4 + 1 >= 5) and stores 0, while index 1 stores the
    // identifier of the second feature. A negative index also switches insert mode off, which
    // DeleteFeatures uses when no feature before the insert point is left. The model keeps an
    // identifier, so the setting survives shifts in the list.
    const bool last = index < 0 || index + 1 >= static_cast<int>(m.features.size());
    m.insertAfter = last ? 0 : m.features[static_cast<std::size_t>(index)].id;
}

// Removes the features and what they own.
void DeleteFeatures(Model& m, const std::set<int>& gone) {
    // Insert mode moves to the nearest feature before it that stays.
    int insertIndex = -1;
    // This walk needs the list as it was, so it runs before anything is erased. Take features 1,
    // 2, 3, 4 with insert mode after 3, and delete 2 and 3: the walk passes 3 and 2 and stops at
    // 1. The list becomes 1, 4, and insert mode stays on after 1.
    if (m.insertAfter) {
        for (int i = IndexOf(m, m.insertAfter); i >= 0; --i) {
            if (gone.count(m.features[static_cast<std::size_t>(i)].id)) continue;
            insertIndex = i;
            break;
        }
    }
    // Kept as an identifier because the erasing below shifts the indexes.
    const int insertId = insertIndex >= 0 ? m.features[static_cast<std::size_t>(insertIndex)].id : 0;

    // Relation sets, parameters and variant items refer to their owner by type and identifier, not
    // by feature, so these pairs must be gathered while the doomed features, surfaces and quilts
    // are still listed.
    std::set<std::pair<int, int>> items;   // (type, id) of what goes
    for (const Feature& f : m.features) {
        if (!gone.count(f.id)) continue;
        items.insert({PRO_FEATURE, f.id});
        for (const FeatureItem& item : f.items) items.insert({item.type, item.id});
    }
    for (const Surface& s : m.surfaces)
        if (gone.count(s.feature)) items.insert({PRO_SURFACE, s.id});
    for (const Quilt& q : m.quilts)
        if (gone.count(q.feature)) items.insert({PRO_QUILT, q.id});

    // Released while the records still exist; the erase below overwrites or destroys them.
    for (Feature& f : m.features)
        if (gone.count(f.id)) f.borrowed.Release();
    // remove_if keeps the order of what stays, and feature numbers and the insert point depend on
    // that order.
    auto erase = [](auto& list, auto pred) { list.erase(std::remove_if(list.begin(), list.end(), pred), list.end()); };
    erase(m.features, [&](const Feature& f) { return gone.count(f.id) != 0; });
    erase(m.surfaces, [&](const Surface& s) { return gone.count(s.feature) != 0; });
    erase(m.quilts, [&](const Quilt& q) { return gone.count(q.feature) != 0; });
    erase(m.dimensions, [&](const Dimension& d) { return gone.count(d.feature) != 0; });
    erase(m.relsets, [&](const RelationSet& r) { return items.count({r.ownerType, r.ownerId}) != 0; });
    // Erasing invalidates the iterator, so the loop goes on from the one erase() returns and
    // advances by itself only past entries that stay.
    for (auto it = m.params.begin(); it != m.params.end();)
        it = items.count(it->first) ? m.params.erase(it) : std::next(it);
    // A feature that stays may list items of one that goes. Those entries are dropped here,
    // whereas its `parents` are left as they are.
    for (Feature& f : m.features)
        erase(f.variantItems, [&](const std::pair<int, int>& item) { return items.count(item) != 0; });

    // Called once all lists agree with each other again. AddFeature does the same after inserting
    // in the middle, but not after appending.
    Relayout(m);
    // The position is looked up afresh in the shortened list. If the feature found is now the last
    // one, insert mode ends: with 1, 2, 3 and insert mode after 1, deleting 2 and 3 leaves index 0
    // of 1, so 0 is stored.
    SetInsertPoint(m, insertId ? IndexOf(m, insertId) : -1);
}

// ------------------------------------------------------------- controls ----

Feature& NeedFeature(Model& m, int id) {
    // The reference points into the model's feature vector and holds only until a feature is added
    // or removed, so use it before such a call.
    Feature* f = FeatureById(m, id);
    if (!f) std::abort();   // a test named a feature the solid does not have
    return *f;
}

}  // namespace

extern "C" {

// The record filled in is just type, identifier and owner, with no pointer to the feature. Later
// calls find the feature again through FindFeature, so a record kept past a deletion gives
// PRO_TK_E_NOT_FOUND. Model, output pointer and identifier are checked in that order.
KIT_API KitStatus ProFeatureInit(ProMdl solid, int id, ProFeature* feature) {
    if (KitStatus st = Enter("ProFeatureInit", {{"id", Num(id)}})) return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(solid, s, m)) return st;
    if (!feature) return PRO_TK_BAD_INPUTS;
    if (IndexOf(*m, id) < 0) return PRO_TK_E_NOT_FOUND;
    *feature = ProFeature{PRO_FEATURE, id, solid};
    return PRO_TK_NO_ERROR;
}

// Fills two parallel arrays, identifiers and statuses in list order. The caller must have
// allocated both; new values go after those already held, and `count` tells how many were added,
// not the array size. For arrays holding 2 values each and a solid of 3 features, both grow to 5
// and `count` is 3.
KIT_API KitStatus ProSolidFeatstatusGet(ProMdl solid, int** ids, int** statuses, int* count) {
    if (KitStatus st = Enter("ProSolidFeatstatusGet")) return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(solid, s, m)) return st;
    // The same array for both outputs is refused, since identifiers and statuses would end up
    // mixed in one list.
    if (!count || !IntArray(ids) || !IntArray(statuses) || *ids == *statuses) return PRO_TK_BAD_INPUTS;
    std::vector<int> idList, statusList;
    for (const Feature& f : m->features) {
        idList.push_back(f.id);
        statusList.push_back(f.status);
    }
    if (KitStatus st = AppendIntArray(ids, idList)) return st;
    if (KitStatus st = AppendIntArray(statuses, statusList)) return st;
    *count = static_cast<int>(idList.size());
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProSolidFeatVisit(ProMdl solid, ProFeatureVisitAction action,
                                    ProFeatureFilterAction filter, void* data) {
    if (KitStatus st = Enter("ProSolidFeatVisit", {{"filter", filter ? "given" : "(null)"}})) return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(solid, s, m)) return st;
    if (!action) return PRO_TK_BAD_INPUTS;
    // The callbacks belong to the application and may delete features or the model itself. So the
    // list is fetched by the solid's handle each time it is asked for, with null when the model is
    // gone, and the callbacks get identifiers and not references into the vector.
    return RunLiveVisit(
        [s, solid]() -> const std::vector<Feature>* {
            Model* now = ModelByHandle(*s, reinterpret_cast<std::uintptr_t>(solid));
            return now ? &now->features : nullptr;
        },
        [](const Feature& f) { return f.id; }, [](const Feature&) { return true; },
        [&](int id) {
            // The record is a local copy: its address is good for the length of the callback, and
            // changes made to it do not reach the model. Without a filter, each feature counts as
            // accepted.
            ProFeature f{PRO_FEATURE, id, solid};
            return filter ? filter(&f, data) : PRO_TK_NO_ERROR;
        },
        [&](int id, KitStatus status) {
            ProFeature f{PRO_FEATURE, id, solid};
            return action(&f, status, data);
        });
}

KIT_API KitStatus ProFeatureTypeGet(const ProFeature* feature, int* type) {
    return FeatureRead("ProFeatureTypeGet", feature, type,
                       [](const Model&, const Feature& f) { return f.type; });
}

KIT_API KitStatus ProFeatureStatusGet(const ProFeature* feature, int* status) {
    return FeatureRead("ProFeatureStatusGet", feature, status,
                       [](const Model&, const Feature& f) { return f.status; });
}

// The number is the one-based position in the list: the third feature has index 2 and number 3.
// Suppressed features count as well, and inserting or deleting an earlier feature changes it.
KIT_API KitStatus ProFeatureNumberGet(const ProFeature* feature, int* number) {
    return FeatureRead("ProFeatureNumberGet", feature, number,
                       [](const Model& m, const Feature& f) { return IndexOf(m, f.id) + 1; });
}

KIT_API KitStatus ProFeatureIsNcseq(const ProFeature* feature, int* flag) {
    return FeatureRead("ProFeatureIsNcseq", feature, flag,
                       [](const Model&, const Feature& f) { return f.ncseq ? 1 : 0; });
}

KIT_API KitStatus ProFeatureIsIncomplete(const ProFeature* feature, int* flag) {
    return FeatureRead("ProFeatureIsIncomplete", feature, flag,
                       [](const Model&, const Feature& f) { return f.incomplete ? 1 : 0; });
}

// Direct children only; the clip option of ProFeatureDelete is what follows them further down.
KIT_API KitStatus ProFeatureChildrenGet(const ProFeature* feature, int** ids, int* count) {
    return WithFeature("ProFeatureChildrenGet", feature, [&](const Model& m, const Feature& f) {
        return ids && count ? HandOut(ChildrenOf(m, f.id), ids, count) : PRO_TK_BAD_INPUTS;
    });
}

// The count can be smaller than the stored parent list, since ParentsOf leaves out parents that
// have been deleted.
KIT_API KitStatus ProFeatureParentsGet(const ProFeature* feature, int** ids, int* count) {
    return WithFeature("ProFeatureParentsGet", feature, [&](const Model& m, const Feature& f) {
        return ids && count ? HandOut(ParentsOf(m, f.id), ids, count) : PRO_TK_BAD_INPUTS;
    });
}

KIT_API KitStatus ProGroupFeatureVisit(const ProGroup* group, ProFeatureVisitAction action,
                                       ProFeatureFilterAction filter, void* data) {
    if (KitStatus st = Enter("ProGroupFeatureVisit",
                             {{"group", group ? Num(group->id) : "(null)"},
                              {"filter", filter ? "given" : "(null)"}}))
        return st;
    // Checked here because the tests of the group record below would otherwise answer
    // PRO_TK_BAD_INPUTS before FindModel is reached.
    if (!Answering()) return PRO_TK_COMM_ERROR;
    if (!group || group->type != PRO_GROUP || !action) return PRO_TK_BAD_INPUTS;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(group->owner, s, m)) return st;
    // The members are copied into records before the first callback, so a callback that changes
    // the feature list does not disturb the walk.
    std::vector<ProFeature> features;
    // A group identifier of 0 matches nothing; without that test it would collect the features
    // whose `group` is 0.
    for (const Feature& f : m->features)
        if (group->id && f.group == group->id) features.push_back(ProFeature{PRO_FEATURE, f.id, group->owner});
    return RunVisit(
        features,
        [&](ProFeature f) { return filter ? filter(&f, data) : PRO_TK_NO_ERROR; },
        [&](ProFeature f, KitStatus status) { return action(&f, status, data); });
}

KIT_API KitStatus ProFeatureInsertModeActivate(const ProFeature* feature) {
    if (KitStatus st = Enter("ProFeatureInsertModeActivate",
                             {{"id", feature ? Num(feature->id) : "(null)"}}))
        return st;
    Model* m = nullptr;
    Feature* f = nullptr;
    if (KitStatus st = FindFeature(feature, m, f)) return st;
    // The model is touched only if the insert point really moved. Naming the last feature while
    // insert mode is off leaves 0 as it was, so there is no Touch.
    const int before = m->insertAfter;
    SetInsertPoint(*m, IndexOf(*m, f->id));
    if (m->insertAfter != before) Touch(*m);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProInsertModeIsActive(ProMdl solid, int* flag) {
    return ModelRead("ProInsertModeIsActive", solid, flag,
                     [](const Model& m) { return m.insertAfter ? 1 : 0; });
}

KIT_API KitStatus ProInsertModeCancel(ProMdl solid, int resume) {
    if (KitStatus st = Enter("ProInsertModeCancel", {{"resume", Num(resume)}})) return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(solid, s, m)) return st;
    // Cancelling needs insert mode to be on: a second cancel in a row gets PRO_TK_BAD_CONTEXT and
    // leaves the model untouched.
    if (!m->insertAfter) return PRO_TK_BAD_CONTEXT;
    m->insertAfter = 0;
    Touch(*m);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProFeatureResume(ProMdl solid, const int* ids, int count, const int* options,
                                   int nopts) {
    const std::set<int> allowed = {PRO_FEAT_RESUME_NO_OPTS, PRO_FEAT_RESUME_INCLUDE_PARENTS};
    return FeatureRequest("ProFeatureResume", solid, ids, count, options, nopts, allowed,
                          [](Model& m, const std::vector<int>& named,
                             const std::set<int>& given) -> KitStatus {
        // Without the option to include parents this set stays as named, and the parent check
        // reads it to see which parents are resumed in the same request.
        std::set<int> resumed(named.begin(), named.end());
        // An active feature cannot be resumed; without its parents, neither
        // can a feature whose parent stays suppressed. Nothing is resumed then.
        for (int id : named)
            if (FeatureById(m, id)->status == PRO_FEAT_ACTIVE) return PRO_TK_GENERAL_ERROR;
        // Suppose 5 is suppressed and its parent 3 is too. Naming 5 alone gives
        // PRO_TK_SUPP_PARENTS; naming 3 and 5 passes, because 3 is in `resumed`; naming 5 with
        // this option resumes both. The closure climbs through all ancestors still in the solid.
        if (given.count(PRO_FEAT_RESUME_INCLUDE_PARENTS)) {
            resumed = Closure(named, [&](int id) { return ParentsOf(m, id); });
        } else {
            for (int id : named)
                for (int parent : ParentsOf(m, id))
                    if (!resumed.count(parent) && FeatureById(m, parent)->status == PRO_FEAT_SUPPRESSED)
                        return PRO_TK_SUPP_PARENTS;
        }
        // By now the checks that can refuse the request are done, so statuses change for the whole
        // request or not at all. Ancestors that are already active and incomplete features are
        // passed over without an error, and the model is touched only if some status changed.
        bool changed = false;
        for (Feature& f : m.features) {
            if (!resumed.count(f.id) || f.status != PRO_FEAT_SUPPRESSED || f.incomplete) continue;
            f.status = PRO_FEAT_ACTIVE;
            changed = true;
        }
        if (changed) Touch(m);
        return PRO_TK_NO_ERROR;
    });
}

KIT_API KitStatus ProFeatureDelete(ProMdl solid, const int* ids, int count, const int* options,
                                   int nopts) {
    const std::set<int> allowed = {PRO_FEAT_DELETE_NO_OPTS, PRO_FEAT_DELETE_CLIP};
    return FeatureRequest("ProFeatureDelete", solid, ids, count, options, nopts, allowed,
                          [](Model& m, const std::vector<int>& named,
                             const std::set<int>& given) -> KitStatus {
        // An empty request succeeds without touching the model. Past this point at least one
        // existing feature goes, since CheckRequest has confirmed each identifier, so the Touch
        // below needs no condition.
        if (named.empty()) return PRO_TK_NO_ERROR;
        // Without the clip option the children stay, naming a parent that is
        // gone; with it they go too, and theirs.
        if (given.count(PRO_FEAT_DELETE_CLIP))
            DeleteFeatures(m, Closure(named, [&](int id) { return ChildrenOf(m, id); }));
        else
            DeleteFeatures(m, std::set<int>(named.begin(), named.end()));
        Touch(m);
        return PRO_TK_NO_ERROR;
    });
}

KIT_API KitStatus ProFeatureGeomitemVisit(const ProFeature* feature, int type,
                                          ProGeomitemVisitAction action,
                                          ProGeomitemFilterAction filter, void* data) {
    if (KitStatus st = Enter("ProFeatureGeomitemVisit",
                             {{"type", Num(type)}, {"filter", filter ? "given" : "(null)"}}))
        return st;
    Model* m = nullptr;
    Feature* f = nullptr;
    if (KitStatus st = FindFeature(feature, m, f)) return st;
    if (!action) return PRO_TK_BAD_INPUTS;
    const ProMdl owner = feature->owner;
    // Collected before any callback runs: surfaces first, then quilts, then the feature's own
    // items. The application therefore sees them in that order, and its callbacks do not walk the
    // model's lists.
    std::vector<ProGeomitem> items;
    // A type of -1 selects every type; otherwise the type must match exactly.
    auto wanted = [type](int t) { return type == -1 || type == t; };
    for (const Surface& s : m->surfaces)
        if (s.feature == f->id && wanted(PRO_SURFACE)) items.push_back(ProGeomitem{PRO_SURFACE, s.id, owner});
    for (const Quilt& q : m->quilts)
        if (q.feature == f->id && wanted(PRO_QUILT)) items.push_back(ProGeomitem{PRO_QUILT, q.id, owner});
    for (const FeatureItem& item : f->items)
        if (wanted(item.type)) items.push_back(ProGeomitem{item.type, item.id, owner});
    return RunVisit(
        items,
        [&](ProGeomitem item) { return filter ? filter(&item, data) : PRO_TK_NO_ERROR; },
        [&](ProGeomitem item, KitStatus status) { return action(&item, status, data); });
}

KIT_API KitStatus ProGeomitemIsInactive(const ProGeomitem* item, int* flag) {
    if (KitStatus st = Enter("ProGeomitemIsInactive")) return st;
    Model* m = nullptr;
    GeomRef ref;
    // The item is looked up before `flag` is checked, so an unknown item with a null flag answers
    // PRO_TK_E_NOT_FOUND.
    if (KitStatus st = FindGeomitem(item, m, ref)) return st;
    if (!flag) return PRO_TK_BAD_INPUTS;
    *flag = ref.inactive ? 1 : 0;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProGeomitemFeatureGet(const ProGeomitem* item, ProFeature* feature) {
    if (KitStatus st = Enter("ProGeomitemFeatureGet")) return st;
    Model* m = nullptr;
    GeomRef ref;
    if (KitStatus st = FindGeomitem(item, m, ref)) return st;
    if (!feature) return PRO_TK_BAD_INPUTS;
    // Covers both an item that records no making feature and one whose feature is not in the
    // solid's list.
    if (!ref.feature || IndexOf(*m, ref.feature) < 0) return PRO_TK_E_NOT_FOUND;
    *feature = ProFeature{PRO_FEATURE, ref.feature, item->owner};
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProGeomitemToSurface(const ProGeomitem* item, ProSurface* surface) {
    if (KitStatus st = Enter("ProGeomitemToSurface")) return st;
    // FindGeomitem asks this too, but the argument checks below come before it and would hide the
    // missing session.
    if (!Answering()) return PRO_TK_COMM_ERROR;
    // Requiring the surface type here makes LocateGeomitem take its surface branch, the one that
    // fills in the handle.
    if (!item || item->type != PRO_SURFACE || !surface) return PRO_TK_BAD_INPUTS;
    Model* m = nullptr;
    GeomRef ref;
    if (KitStatus st = FindGeomitem(item, m, ref)) return st;
    *surface = reinterpret_cast<ProSurface>(ref.surface);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProVariantfeatItemsVisit(const ProFeature* variant, ProModelitemVisitAction action,
                                           ProModelitemFilterAction filter, void* data) {
    if (KitStatus st = Enter("ProVariantfeatItemsVisit", {{"filter", filter ? "given" : "(null)"}}))
        return st;
    Model* m = nullptr;
    Feature* f = nullptr;
    if (KitStatus st = FindFeature(variant, m, f)) return st;
    // A feature that is not flexible is refused even if it has variant items listed.
    if (!action || !f->flexible) return PRO_TK_BAD_INPUTS;
    // For a component the items belong to the component's model, not to the solid the feature sits
    // in, so the records carry that model as owner.
    const ProMdl owner = f->component ? reinterpret_cast<ProMdl>(f->component) : variant->owner;
    std::vector<ProModelitem> items;
    for (const auto& item : f->variantItems) items.push_back(ProModelitem{item.first, item.second, owner});
    return RunVisit(
        items,
        [&](ProModelitem item) { return filter ? filter(&item, data) : PRO_TK_NO_ERROR; },
        [&](ProModelitem item, KitStatus status) { return action(&item, status, data); });
}

}  // extern "C"

// ------------------------------------------------------------- controls ----

namespace kitsim {

int AddFeature(ProMdl solid, const FeatureSpec& desc) {
    Model& m = NeedModel(solid);
    Feature f;
    // Features, groups and feature items draw from one counter per model, so these identifiers do
    // not collide, and deleting does not give a number back.
    f.id = m.nextItemId++;
    f.type = desc.type;
    f.name = desc.name;
    f.status = desc.status;
    f.incomplete = desc.incomplete;
    f.parents = desc.parents;
    f.group = desc.group;
    f.ncseq = desc.ncseq;
    f.flexible = desc.flexible;
    // In insert mode the new feature goes right after the insert point, which then moves onto it,
    // so features added in turn keep their order. With 1, 2, 3 and insert mode after 2, adding 4
    // gives 1, 2, 4, 3, and the next one follows 4. Otherwise it goes at the end.
    const int at = m.insertAfter ? IndexOf(m, m.insertAfter) : -1;
    if (at >= 0) {
        m.features.insert(m.features.begin() + at + 1, f);
        Relayout(m);
        m.insertAfter = f.id;
    } else {
        m.features.push_back(f);
    }
    return f.id;
}

// A group has no record of its own: it is a number, and features join it by carrying that number
// in FeatureSpec::group.
int AddGroup(ProMdl solid) { return NeedModel(solid).nextItemId++; }

int AddFeatureItem(ProMdl solid, int feature, int type, const std::wstring& name, bool inactive) {
    // Surfaces and quilts are added with the geometry controls; features,
    // layers and notes are no geometry items of a feature.
    if (type == PRO_SURFACE || type == PRO_QUILT || type == PRO_FEATURE || type == PRO_LAYER ||
        type == PRO_NOTE || type == PRO_GROUP || type < 0)
        std::abort();
    Model& m = NeedModel(solid);
    Feature& f = NeedFeature(m, feature);
    FeatureItem item;
    item.type = type;
    item.id = m.nextItemId++;
    item.inactive = inactive;
    item.name = name;
    f.items.push_back(item);
    return item.id;
}

// Replaces the whole list. ProVariantfeatItemsVisit reads it only for a feature that was added as
// flexible.
void SetVariantItems(ProMdl solid, int feature, const std::vector<std::pair<int, int>>& items) {
    Model& m = NeedModel(solid);
    NeedFeature(m, feature).variantItems = items;
}

// Writes the status directly, without the parent checks and the Touch of ProFeatureResume, so a
// test can set up states such as an active feature under a suppressed parent.
void SetFeatureStatus(ProMdl solid, int feature, int status) {
    Model& m = NeedModel(solid);
    NeedFeature(m, feature).status = status;
}

// Copies, so a test can compare states from before and after a call. `parents` is the stored list
// and, unlike the answer of ProFeatureParentsGet, still shows deleted parents; items are given by
// identifier alone.
std::vector<FeatureState> Features(ProMdl solid) {
    std::vector<FeatureState> out;
    for (const Feature& f : NeedModel(solid).features) {
        FeatureState state;
        state.id = f.id;
        state.type = f.type;
        state.name = f.name;
        state.status = f.status;
        state.incomplete = f.incomplete;
        state.parents = f.parents;
        state.group = f.group;
        state.ncseq = f.ncseq;
        for (const FeatureItem& item : f.items) state.items.push_back(item.id);
        out.push_back(state);
    }
    return out;
}

// In list order, which after an insertion is not ascending: the case 1, 2, 4, 3 is returned just
// so.
std::vector<int> FeatureIds(ProMdl solid) {
    std::vector<int> out;
    for (const Feature& f : NeedModel(solid).features) out.push_back(f.id);
    return out;
}

// An identifier, not a position; 0 means insert mode is off.
int InsertPoint(ProMdl solid) { return NeedModel(solid).insertAfter; }

}  // namespace kitsim

// Element trees: readers through element paths and adders that append one
// element each.
#include "zorvtk/elemtree.h"

#include <initializer_list>
#include <list>
#include <utility>

#include "plov2p/error.h"
#include "zorvtk/check.h"
#include "zorvtk/filter.h"
#include "zorvtk/guard.h"

namespace zorvtk {

namespace {

// Makes the element path of one item by id per level.
void PathOf(ElempathGuard& path, std::initializer_list<int> ids) {
    std::vector<ProElempathItem> items;
    for (int id : ids) items.push_back(ProElempathItem{PRO_ELEM_PATH_ITEM_TYPE_ID, id});
    ElempathMake(path, items);
}

// A kit array of handles the kit may move (it fills and resizes it).
void HandleArrayAlloc(ArrayGuard& array) {
    Check(KitArrayAlloc(0, static_cast<int>(sizeof(void*)), 1, array.out()));
}

// Shared by the three yes-or-no readers, which differ only in the kit function they pass. The null
// path means the element itself, and only exactly 1 counts as yes.
bool FlagOf(KitStatus (*query)(ProElement, ProElempath, int*), ProElement element) {
    int flag = 0;
    Check(query(element, nullptr, &flag));
    return flag == 1;
}

ProElement ElementAt(ProElement tree, std::initializer_list<int> ids) {
    ElempathGuard path;
    PathOf(path, ids);
    ProElement found = nullptr;
    Check(ProElemtreeElementGet(tree, path.get(), &found));
    Check(path.Free());
    return found;
}

ProValueData FeatureValueAt(const ProFeature& feature, std::initializer_list<int> ids) {
    ElempathGuard path;
    PathOf(path, ids);
    ProValue value = nullptr;
    Check(ProFeatureElemValueGet(&feature, path.get(), &value));
    Check(path.Free());
    ProValueData data{};
    Check(ProValueDataGet(value, &data));
    return data;
}

// A new element with that id, set by `set`, appended to the parent last.
template <typename Set>
void AddElement(ProElement& parent, int id, Set set) {
    ElementGuard element;
    Check(ProElementAlloc(id, element.out()));
    set(element.get());
    Check(ProElemtreeElementAdd(parent, nullptr, element.get()));
    element.release();   // the parent's now
}

}  // namespace

// ------------------------------------------------------------ readers ----

void ElempathMake(ElempathGuard& path, const std::vector<ProElempathItem>& items) {
    Check(ProElempathAlloc(path.out()));
    Check(ProElempathDataSet(path.get(), items.data(), static_cast<int>(items.size())));
}

bool ElementIsMultival(ProElement element) { return FlagOf(ProElementIsMultival, element); }
bool ElementIsCompound(ProElement element) { return FlagOf(ProElementIsCompound, element); }
bool ElementIsArray(ProElement element) { return FlagOf(ProElementIsArray, element); }

int ElementIdGet(ProElement element) {
    int id = 0;
    Check(ProElementIdGet(element, &id));
    return id;
}

int ElementValuetypeGet(ProElement element) {
    int type = 0;
    Check(ProElementValuetypeGet(element, &type));
    return type;
}

bool ElemtreeElementExists(ProElement tree, int id) {
    ElempathGuard path;
    PathOf(path, {id});
    ProElement found = nullptr;
    const KitStatus status = ProElemtreeElementGet(tree, path.get(), &found);
    Check(path.Free());
    ThrowIfLost(status);   // a Creo that did not answer is no answer
    return status == PRO_TK_NO_ERROR;
}

bool ElemtreeElementRemove(ProElement tree, int id) {
    ElempathGuard path;
    PathOf(path, {id});
    const KitStatus status = ProElemtreeElementRemove(tree, path.get(), nullptr);
    Check(path.Free());
    if (status == PRO_TK_E_NOT_FOUND) return false;
    Check(status);
    return true;
}

ProElement ElemtreeElementFind(ProElement tree, int id) {
    ElempathGuard path;
    PathOf(path, {id});
    ProElement found = nullptr;
    const KitStatus status = ProElemtreeElementGet(tree, path.get(), &found);
    Check(path.Free());
    if (status == PRO_TK_E_NOT_FOUND) return nullptr;
    Check(status);
    return found;
}

ProElement ElemtreeElementGet(ProElement tree, int id) { return ElementAt(tree, {id}); }
ProElement ElemtreeElementGet(ProElement tree, int id1, int id2) { return ElementAt(tree, {id1, id2}); }

ProValueData ElementValueGet(ProElement element) {
    ProValue value = nullptr;
    Check(ProElementValueGet(element, &value));
    ProValueData data{};
    Check(ProValueDataGet(value, &data));
    return data;
}

ProValueData ElemtreeValueGet(ProElement tree, int id) { return ElementValueGet(ElemtreeElementGet(tree, id)); }
ProValueData ElemtreeValueGet(ProElement tree, int id1, int id2) {
    return ElementValueGet(ElemtreeElementGet(tree, id1, id2));
}

ProValueData FeatureElemValueGet(ProFeature feature, int id) { return FeatureValueAt(feature, {id}); }
ProValueData FeatureElemValueGet(ProFeature feature, int id1, int id2) {
    return FeatureValueAt(feature, {id1, id2});
}

std::vector<ProValueData> ElementValuesGet(ProElement element) {
    if (!ElementIsMultival(element)) throw Error(-2, "");
    ArrayGuard array;
    HandleArrayAlloc(array);
    Check(ProElementValuesGet(element, reinterpret_cast<ProValue**>(array.inout())));
    int count = 0;
    Check(KitArraySizeGet(array.get(), &count));
    std::vector<ProValueData> out;
    for (int i = 0; i < count; ++i) {
        ProValueData data{};
        Check(ProValueDataGet(array.as<ProValue>()[i], &data));
        out.push_back(data);
    }
    return out;
}

// ------------------------------------------------------------- adders ----

void ElementIntegerAdd(ProElement& parent, int id, int value) {
    AddElement(parent, id, [&](ProElement e) { Check(ProElementIntegerSet(e, value)); });
}

void ElementStringAdd(ProElement& parent, int id, const char* value) {
    // A null text is stored as the empty text; ElementWstringAdd does the same.
    AddElement(parent, id, [&](ProElement e) { Check(ProElementStringSet(e, value ? value : "")); });
}

void ElementWstringAdd(ProElement& parent, int id, const wchar_t* value) {
    AddElement(parent, id, [&](ProElement e) { Check(ProElementWstringSet(e, value ? value : L"")); });
}

void ElementDoubleAdd(ProElement& parent, int id, double value) {
    AddElement(parent, id, [&](ProElement e) { Check(ProElementDoubleSet(e, value)); });
}

void ElementSpecialvalueAdd(ProElement& parent, int id, void* value) {
    AddElement(parent, id, [&](ProElement e) { Check(ProElementSpecialvalueSet(e, value)); });
}

void ElementSelectionAdd(ProElement& parent, int id, ProSelection& selection) {
    AddElement(parent, id, [&](ProElement e) {
        ValueGuard held;
        Check(ProValueAlloc(held.out()));
        const ProValue value = held.get();
        ProValueData data{};
        data.type = PRO_VALUE_TYPE_SELECTION;
        data.v.r = selection;
        Check(ProValueDataSet(value, &data));
        Check(ProElementValueSet(e, value));
        held.release();   // the element's now
    });
}

// Adds an element without a value and hands it back, to serve as the parent of further adds: add
// 410 to the tree, then 411 to the element received.
void ElementCompoundAdd(ProElement& parent, int id, ProElement& element) {
    ProElement added = nullptr;
    AddElement(parent, id, [&](ProElement e) { added = e; });
    // Assigned only after the add succeeded, so on a throw the caller's variable keeps its old
    // content. The parent owns the element from then on; the caller must not free it.
    element = added;
}

void ElementValuesAdd(ProElement& parent, int id, const std::vector<int>& values) {
    if (values.empty()) return;
    ArrayGuard array;   // released after the add
    AddElement(parent, id, [&](ProElement e) {
        HandleArrayAlloc(array);
        std::list<ValueGuard> held;   // freed in order unless the element takes them
        for (int v : values) {
            ValueGuard& guard = held.emplace_back();
            Check(ProValueAlloc(guard.out()));
            const ProValue value = guard.get();
            ProValueData data{};
            data.type = PRO_VALUE_TYPE_INT;
            data.v.i = v;
            Check(ProValueDataSet(value, &data));
            Check(KitArrayInsert(array.inout(), -1, 1, &value));
        }
        Check(ProElementValuesSet(e, array.as<ProValue>(), static_cast<int>(values.size())));
        for (ValueGuard& guard : held) guard.release();   // the element's now
    });
}

}  // namespace zorvtk

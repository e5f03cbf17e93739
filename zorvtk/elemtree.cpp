// Element trees: readers through element paths and adders that append one
// element each.
#include "zorvtk/elemtree.h"

#include <initializer_list>
#include <optional>
#include <utility>

#include "plov2p/error.h"
#include "zorvtk/filter.h"
#include "zorvtk/guard.h"

namespace zorvtk {

namespace {

void Check(KitStatus status) {
    if (status != PRO_TK_NO_ERROR) throw Error(status, "");
}

// An element path of one item by id per level. Made in the constructor;
// Free() releases it and throws a failing release; on any other way out
// it is released without a word (again, when Free failed).
class ElempathGuard {
public:
    explicit ElempathGuard(std::initializer_list<int> ids) {
        Check(ProElempathAlloc(&path_));
        std::vector<ProElempathItem> items;
        for (int id : ids) items.push_back(ProElempathItem{PRO_ELEM_PATH_ITEM_TYPE_ID, id});
        const KitStatus status = ProElempathDataSet(path_, items.data(), static_cast<int>(items.size()));
        if (status != PRO_TK_NO_ERROR) {
            ProElempathFree(&path_);   // no destructor runs for a constructor that throws
            throw Error(status, "");
        }
    }
    ElempathGuard(const ElempathGuard&) = delete;
    ElempathGuard& operator=(const ElempathGuard&) = delete;
    ~ElempathGuard() {
        if (path_) ProElempathFree(&path_);
    }
    ProElempath get() const { return path_; }
    void Free() { Check(ProElempathFree(&path_)); }

private:
    ProElempath path_ = nullptr;
};

// Values no element holds yet: freed unless released.
class ValueGuard {
public:
    ValueGuard() = default;
    ValueGuard(const ValueGuard&) = delete;
    ValueGuard& operator=(const ValueGuard&) = delete;
    ~ValueGuard() {
        for (ProValue& v : values_)
            if (v) ProValueFree(&v);
    }
    ProValue Alloc() {
        ProValue value = nullptr;
        Check(ProValueAlloc(&value));
        values_.push_back(value);
        return value;
    }
    void Release() { values_.clear(); }

private:
    std::vector<ProValue> values_;
};

// A kit array of handles the kit may move (it fills and resizes it); freed
// on the way out.
class HandleArray {
public:
    HandleArray() { Check(KitArrayAlloc(0, static_cast<int>(sizeof(void*)), 1, &array_)); }
    HandleArray(const HandleArray&) = delete;
    HandleArray& operator=(const HandleArray&) = delete;
    ~HandleArray() {
        if (array_) KitArrayFree(&array_);
    }
    template <typename T> T** as() { return reinterpret_cast<T**>(&array_); }
    KitArray* address() { return &array_; }
    KitArray get() const { return array_; }

private:
    KitArray array_ = nullptr;
};

bool FlagOf(KitStatus (*query)(ProElement, ProElempath, int*), ProElement element) {
    int flag = 0;
    Check(query(element, nullptr, &flag));
    return flag == 1;
}

ProElement ElementAt(ProElement tree, std::initializer_list<int> ids) {
    ElempathGuard path(ids);
    ProElement found = nullptr;
    Check(ProElemtreeElementGet(tree, path.get(), &found));
    path.Free();
    return found;
}

ProValueData FeatureValueAt(const ProFeature& feature, std::initializer_list<int> ids) {
    ElempathGuard path(ids);
    ProValue value = nullptr;
    Check(ProFeatureElemValueGet(&feature, path.get(), &value));
    path.Free();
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
    element.Release();   // the parent's now
}

}  // namespace

// ------------------------------------------------------------ readers ----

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
    ElempathGuard path({id});
    ProElement found = nullptr;
    const KitStatus status = ProElemtreeElementGet(tree, path.get(), &found);
    path.Free();
    ThrowIfLost(status);   // a Creo that did not answer is no answer
    return status == PRO_TK_NO_ERROR;
}

bool ElemtreeElementRemove(ProElement tree, int id) {
    ElempathGuard path({id});
    const KitStatus status = ProElemtreeElementRemove(tree, path.get(), nullptr);
    path.Free();
    if (status == PRO_TK_E_NOT_FOUND) return false;
    Check(status);
    return true;
}

ProElement ElemtreeElementFind(ProElement tree, int id) {
    ElempathGuard path({id});
    ProElement found = nullptr;
    const KitStatus status = ProElemtreeElementGet(tree, path.get(), &found);
    path.Free();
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
    HandleArray array;
    Check(ProElementValuesGet(element, array.as<ProValue>()));
    int count = 0;
    Check(KitArraySizeGet(array.get(), &count));
    std::vector<ProValueData> out;
    for (int i = 0; i < count; ++i) {
        ProValueData data{};
        Check(ProValueDataGet((*array.as<ProValue>())[i], &data));
        out.push_back(data);
    }
    return out;
}

// ------------------------------------------------------------- adders ----

void ElementIntegerAdd(ProElement& parent, int id, int value) {
    AddElement(parent, id, [&](ProElement e) { Check(ProElementIntegerSet(e, value)); });
}

void ElementStringAdd(ProElement& parent, int id, const char* value) {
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
        ValueGuard values;
        const ProValue value = values.Alloc();
        ProValueData data{};
        data.type = PRO_VALUE_TYPE_SELECTION;
        data.v.r = selection;
        Check(ProValueDataSet(value, &data));
        Check(ProElementValueSet(e, value));
        values.Release();   // the element's now
    });
}

void ElementCompoundAdd(ProElement& parent, int id, ProElement& element) {
    ProElement added = nullptr;
    AddElement(parent, id, [&](ProElement e) { added = e; });
    element = added;
}

void ElementValuesAdd(ProElement& parent, int id, const std::vector<int>& values) {
    if (values.empty()) return;
    std::optional<HandleArray> handles;   // released after the add
    AddElement(parent, id, [&](ProElement e) {
        HandleArray& array = handles.emplace();
        ValueGuard held;
        for (int v : values) {
            const ProValue value = held.Alloc();
            ProValueData data{};
            data.type = PRO_VALUE_TYPE_INT;
            data.v.i = v;
            Check(ProValueDataSet(value, &data));
            Check(KitArrayInsert(array.address(), -1, 1, &value));
        }
        Check(ProElementValuesSet(e, *array.as<ProValue>(), static_cast<int>(values.size())));
        held.Release();   // the element's now
    });
}

}  // namespace zorvtk

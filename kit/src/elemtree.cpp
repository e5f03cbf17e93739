// Live element trees: elements, values, element paths and the visit of a
// tree. The descriptions (ElementSpec) the controls and features use are in
// elemtree_control.cpp.
#include "elemtree.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "alloc.h"
#include "visit.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

// A null handle becomes 0, the number that stands for "none" in parent links, reached elements and
// selections.
std::uintptr_t H(const void* handle) { return reinterpret_cast<std::uintptr_t>(handle); }
std::string HandleText(const void* handle) { return Num(static_cast<long long>(H(handle))); }

// Answers null for a null or unknown path. The pointer leads into the world's record, so it must
// not be used after the path is freed.
std::vector<ProElempathItem>* LivePath(ProElempath path) {
    auto& paths = TheWorld().paths;
    auto it = paths.find(H(path));
    return path && it != paths.end() ? &it->second : nullptr;
}

// The element a path reaches below `start` (null path: start itself).
KitStatus ReachLive(ProElement start, ProElempath path, std::uintptr_t& reached) {
    // `reached` is written on success alone. An empty path, like a null one, reaches the start
    // element itself.
    if (!LiveElement(start)) return PRO_TK_BAD_INPUTS;
    std::uintptr_t at = H(start);
    if (path) {
        const std::vector<ProElempathItem>* items = LivePath(path);
        if (!items) return PRO_TK_BAD_INPUTS;
        auto& elements = TheWorld().elements;
        for (const ProElempathItem& item : *items) {
            // Children copied from a shared tree have no handles until they are made live, so each
            // step first does that for one level. A lookup can therefore create records, though
            // the tree it describes stays the same.
            MakePending(at);
            const std::vector<std::uintptr_t>& children = elements[at].children;
            std::uintptr_t next = 0;
            // An index item works below any element, array or not. Outside the range `next` stays
            // 0: index 2 below an element with two children answers PRO_TK_E_NOT_FOUND.
            if (item.type == PRO_ELEM_PATH_ITEM_TYPE_INDEX) {
                if (item.value >= 0 && item.value < static_cast<int>(children.size()))
                    next = children[static_cast<std::size_t>(item.value)];
            } else {
                // The first child with the id wins; a later sibling with the same id is reached by
                // index.
                for (std::uintptr_t c : children)
                    if (elements[c].id == item.value) {
                        next = c;
                        break;
                    }
            }
            if (!next) return PRO_TK_E_NOT_FOUND;
            at = next;
        }
    }
    reached = at;
    return PRO_TK_NO_ERROR;
}

// Fills an array the caller allocated with handles (element size of a
// handle), resized to their count.
KitStatus FillHandles(void** array, const std::vector<std::uintptr_t>& handles) {
    // The array must already exist and have elements the size of a pointer, since handles are
    // copied into it as raw pointers.
    if (!array || ArrayElementSize(*array) != static_cast<int>(sizeof(void*))) return PRO_TK_BAD_INPUTS;
    OwnCalls own;
    // Resizing works on a copy of the array pointer. The caller's pointer is replaced after the
    // resize has succeeded, so a failure leaves it as it was.
    KitArray a = *array;
    if (KitArraySizeSet(&a, static_cast<int>(handles.size())) != PRO_TK_NO_ERROR) return PRO_TK_OUT_OF_MEMORY;
    std::vector<void*> pointers;
    for (std::uintptr_t h : handles) pointers.push_back(reinterpret_cast<void*>(h));
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!pointers.empty()) std::memcpy(a, pointers.data(), pointers.size() * sizeof(void*));
    *array = a;
    return PRO_TK_NO_ERROR;
}

// The copy of a selected item a value keeps: a selection of its own.
std::uintptr_t OwnSelection(const ValueSpec& data) {
    // 0 means the value has no selection record: DropSelection ignores it and ProValueDataGet
    // hands it out as a null selection. OwnRecords counts by the same condition, so the two must
    // stay in step.
    if (data.type != PRO_VALUE_TYPE_SELECTION || data.null) return 0;
    const std::uintptr_t h = NewObject("selection");
    SelectionRecord r;
    r.hasItem = data.item.owner != nullptr;
    r.item = data.item;
    r.hasPath = data.hasPath;
    r.path = data.path;
    TheWorld().selections[h] = r;
    return h;
}

void DropSelection(std::uintptr_t h) {
    if (!h) return;
    World& w = TheWorld();
    // A selection stands in two tables, as an object and as a record; both entries must go
    // together.
    w.objects.erase(h);
    w.selections.erase(h);
}

// Handles to these values that callers obtained earlier stop being live here.
void FreeValues(ElementRec& e) {
    for (std::uintptr_t v : e.values) FreeValue(v);
    e.values.clear();
}

// Replaces what an element holds by one new value.
// A null `data` is a null text: refused.
KitStatus SetOne(const char* fn, std::map<std::string, std::string> args, ProElement element,
                 const ValueSpec* data) {
    args["element"] = HandleText(element);
    // All requests share this order: Enter first, then the session where one is needed, then the
    // arguments. A null argument without a session thus answers PRO_TK_COMM_ERROR.
    if (KitStatus st = Enter(fn, std::move(args))) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    ElementRec* e = LiveElement(element);
    if (!e || !data) return PRO_TK_BAD_INPUTS;
    // An element holds values or children, not both. Pending children count too, although they are
    // not in `children` yet. ProElemtreeElementAdd keeps the other half of the rule.
    if (!e->children.empty() || e->pending) return PRO_TK_BAD_CONTEXT;
    FreeValues(*e);
    const std::uintptr_t v = NewValue(*data);
    // The owner is noted in the value, which is what makes ProValueFree and the set requests
    // refuse it from now on.
    TheWorld().values[v].element = H(element);
    e->values.push_back(v);
    return PRO_TK_NO_ERROR;
}

// The member pointer picks which of the three kind flags to read. The path is resolved before
// `flag` is checked, so a wrong path is reported ahead of a null `flag`.
KitStatus FlagOf(const char* fn, ProElement element, ProElempath path, int* flag, bool ElementRec::*kind) {
    if (KitStatus st = Enter(fn, {{"element", HandleText(element)}, {"path", path ? "given" : "(null)"}}))
        return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    std::uintptr_t at = 0;
    if (KitStatus st = ReachLive(element, path, at)) return st;
    if (!flag) return PRO_TK_BAD_INPUTS;
    *flag = TheWorld().elements[at].*kind ? 1 : 0;
    return PRO_TK_NO_ERROR;
}

// The element reached, which must be an array (for the entry requests).
KitStatus ReachArray(ProElement element, ProElempath path, std::uintptr_t& at) {
    if (KitStatus st = ReachLive(element, path, at)) return st;
    // The flag decides, not the children, so an array without entries passes.
    return TheWorld().elements[at].array ? PRO_TK_NO_ERROR : PRO_TK_BAD_CONTEXT;
}

// A stored element as a description with its kinds spelled out, as a live
// copy describes it; `changed`: array elements without their entries.
void SpelledOut(const ElementSpec& e, bool changed, ElementSpec& out) {
    // The kinds come from the same three functions that MakeLiveBelow and MakeShared use. A
    // pending child is therefore described just as it would be once live.
    out.id = e.id;
    out.array = IsArrayElement(e);
    out.compound = IsCompoundElement(e);
    out.multival = IsMultivalElement(e);
    out.values = e.values;
    // The children stay empty for an array here; its values and kinds are already filled in.
    if (changed && out.array) return;
    out.children.resize(e.children.size());
    for (std::size_t i = 0; i < e.children.size(); ++i) SpelledOut(e.children[i], changed, out.children[i]);
}

// A live element copying `source` of the share, below `parent`, with its
// children pending (the world's pending counts are the caller's).
std::uintptr_t MakeShared(const std::shared_ptr<TreeShare>& share, const ElementSpec& source, const TreeTally& tally,
                          std::uintptr_t parent) {
    World& w = TheWorld();
    const std::uintptr_t h = NewHandle();
    ElementRec& e = w.elements.emplace_hint(w.elements.end(), h, ElementRec())->second;
    e.id = source.id;
    e.array = IsArrayElement(source);
    e.compound = IsCompoundElement(source);
    e.multival = IsMultivalElement(source);
    e.parent = parent;
    e.values.reserve(source.values.size());
    for (const ValueSpec& v : source.values) {
        const std::uintptr_t value = NewValue(v);
        // The value is tied to its element at once, as in MakeLiveBelow, so it cannot be freed or
        // set elsewhere on its own.
        w.values.find(value)->second.element = h;
        e.values.push_back(value);
    }
    e.share = share;
    // `source` and `tally` are plain pointers into the share. Holding the shared_ptr keeps them
    // valid, provided nobody grows the share's child vectors while other elements point into them;
    // StoreIntoShare checks for that.
    e.source = &source;
    e.tally = &tally;
    // `pending` is the number of direct source children without live records. The next two fields
    // count everything below the element, itself excluded: a tally of 7 elements leaves 6 pending.
    e.pending = source.children.size();
    e.pendingElements = tally.elements - 1;
    e.pendingRecords = tally.records - OwnRecords(source);
    return h;
}

// Whether no element below `element` copies a shared tree (or has pending
// children).
bool Unshared(std::uintptr_t element) {
    // Such an element has its full content in live records, so it can be described and appended to
    // the share as new.
    const ElementRec& e = TheWorld().elements.find(element)->second;
    if (e.share || e.pending) return false;
    for (std::uintptr_t c : e.children)
        if (!Unshared(c)) return false;
    return true;
}

// Whether the live element copies `source` of the share where it stands,
// its children being the source's (pending or live, each where it stands)
// followed by new elements that copy no shared tree; counts the elements
// that hold the share.
bool SharesAlone(std::uintptr_t element, const TreeShare* share, const ElementSpec& source, std::size_t& holders) {
    const ElementRec& e = TheWorld().elements.find(element)->second;
    // The same share is not enough: the element must also point at this very node of it, or a
    // child moved to another place would pass.
    if (e.share.get() != share || e.source != &source || e.pending > source.children.size()) return false;
    ++holders;
    bool added = false;
    for (std::size_t j = 0; j < e.children.size(); ++j) {
        // Pending children come before the live ones, so live child j stands at place pending + j.
        // With 3 pending and one added child, j = 0 gives place 3, just past the source's last.
        const std::size_t k = e.pending + j;
        const ElementRec& c = TheWorld().elements.find(e.children[j])->second;
        if (!added && k < source.children.size() && c.share.get() == share && c.source == &source.children[k]) {
            if (!SharesAlone(e.children[j], share, source.children[k], holders)) return false;
            continue;
        }
        // The first new child must stand right after the last source child. A mismatch earlier
        // means that a source child was removed, replaced or moved: with the second of three gone,
        // place 1 holds the former third and the answer is false.
        if (!added && k != source.children.size()) return false;
        added = true;
        if (!Unshared(e.children[j])) return false;
    }
    // Without additions the counts must match, which catches a source child removed from the end:
    // two live children against three in the source is refused.
    return added || e.pending + e.children.size() == source.children.size();
}

// Writes a live element that SharesAlone accepted into its place in the
// share (`at`) and in the feature's own tree (`stored`, equal to it), and
// points it and everything below it there; answers by how much the counts
// below `at` grew.
std::pair<long long, long long> Store(std::uintptr_t element, const std::shared_ptr<TreeShare>& share, ElementSpec& at,
                                      ElementSpec& stored, TreeTally& tally) {
    World& w = TheWorld();
    ElementRec& e = w.elements.find(element)->second;
    long long elements = 0;
    // The old record count is taken off here and the new one added below, leaving the difference.
    // One integer replaced by one selection gives -1 + 2 = 1.
    long long records = -static_cast<long long>(OwnRecords(at));
    std::vector<ValueSpec> values;
    values.reserve(e.values.size());
    for (std::uintptr_t v : e.values) values.push_back(w.values[v].data);
    at.values = values;
    // Both trees get the same values: a copy goes to the share, then the vector itself moves to
    // the feature's tree.
    stored.values = std::move(values);
    at.array = stored.array = e.array;
    at.compound = stored.compound = e.compound;
    at.multival = stored.multival = e.multival;
    records += static_cast<long long>(OwnRecords(at));
    // The new elements at the end, then every live child in its place.
    const std::size_t before = at.children.size();
    for (std::size_t j = 0; j < e.children.size(); ++j) {
        if (e.pending + j < before) continue;
        ElementSpec added = Describe(e.children[j]);
        TreeTally counted = TallyOf(added);
        elements += static_cast<long long>(counted.elements);
        records += static_cast<long long>(counted.records);
        stored.children.push_back(added);
        at.children.push_back(std::move(added));
        tally.children.push_back(std::move(counted));
    }
    // This needs its own loop after all additions. Growing the vectors can move their elements,
    // and pointers stored in live children before that would be left dangling. A child added above
    // is visited too; it already equals its description, so it adds 0 to the counts and just
    // receives its pointers.
    for (std::size_t j = 0; j < e.children.size(); ++j) {
        const std::size_t k = e.pending + j;
        const auto grew = Store(e.children[j], share, at.children[k], stored.children[k], tally.children[k]);
        elements += grew.first;
        records += grew.second;
    }
    ElementRec& again = w.elements.find(element)->second;
    again.share = share;
    again.source = &at;
    again.tally = &tally;
    // The differences may be negative, so the sum is done signed and then turned back into an
    // unsigned count. The returned pair lets every level above correct its own totals.
    tally.elements = static_cast<std::size_t>(static_cast<long long>(tally.elements) + elements);
    tally.records = static_cast<std::size_t>(static_cast<long long>(tally.records) + records);
    return {elements, records};
}

struct Visited {
    std::uintptr_t element;
    // Counted from the tree given to the visit, including the caller's own path to the start
    // element.
    std::vector<ProElempathItem> path;
};

// Lists an element before its children, depth first. It makes the whole subtree live on the way,
// so visiting a large shared tree creates all its records.
void Collect(std::uintptr_t at, std::vector<ProElempathItem>& path, std::vector<Visited>& out) {
    out.push_back(Visited{at, path});
    MakePending(at);
    const ElementRec& e = TheWorld().elements[at];
    const std::vector<std::uintptr_t> children = e.children;
    const bool array = e.array;
    for (std::size_t i = 0; i < children.size(); ++i) {
        ProElempathItem item;
        // Array entries are named by index, since several may carry the same id; other children
        // are named by id.
        item.type = array ? PRO_ELEM_PATH_ITEM_TYPE_INDEX : PRO_ELEM_PATH_ITEM_TYPE_ID;
        item.value = array ? static_cast<int>(i) : TheWorld().elements[children[i]].id;
        path.push_back(item);
        Collect(children[i], path, out);
        // One path vector serves the whole walk, so each level must take its item off again before
        // the next sibling.
        path.pop_back();
    }
}

// A path the kit hands a visit callback, freed when the callback returns
// (or throws).
class CallbackPath {
public:
    // The callback gets a copy under a new handle, so changing that path does not touch the
    // visit's list. If the callback frees it, the destructor's erase finds nothing and does no
    // harm. Copying is disabled because two objects would erase one handle.
    explicit CallbackPath(const std::vector<ProElempathItem>& items) : handle_(NewHandle()) {
        TheWorld().paths[handle_] = items;
    }
    ~CallbackPath() { TheWorld().paths.erase(handle_); }
    CallbackPath(const CallbackPath&) = delete;
    CallbackPath& operator=(const CallbackPath&) = delete;
    ProElempath get() const { return reinterpret_cast<ProElempath>(handle_); }

private:
    std::uintptr_t handle_;
};

}  // namespace

namespace kitsim {
namespace detail {

// Handles are looked up, not dereferenced, so a freed or foreign handle gives null instead of a
// bad memory access. LiveValue works the same way.
ElementRec* LiveElement(ProElement element) {
    auto& elements = TheWorld().elements;
    auto it = elements.find(H(element));
    return element && it != elements.end() ? &it->second : nullptr;
}

ValueRec* LiveValue(ProValue value) {
    auto& values = TheWorld().values;
    auto it = values.find(H(value));
    return value && it != values.end() ? &it->second : nullptr;
}

std::uintptr_t NewValue(const ValueSpec& data) {
    const std::uintptr_t h = NewHandle();
    const std::uintptr_t selection = OwnSelection(data);
    // Handles only grow: the new record goes at the end of the map.
    auto& values = TheWorld().values;
    ValueRec& v = values.emplace_hint(values.end(), h, ValueRec())->second;
    // The value keeps its own copy of the data and, for a selected item, a selection of its own,
    // so the caller's data may go afterwards.
    v.data = data;
    v.selection = selection;
    return h;
}

// An unknown handle is ignored. The owner's list is not touched: FreeValues clears it itself, and
// ProValueFree comes here only with a value that no element owns.
void FreeValue(std::uintptr_t value) {
    auto& values = TheWorld().values;
    auto it = values.find(value);
    if (it == values.end()) return;
    DropSelection(it->second.selection);
    values.erase(it);
}

std::uintptr_t MakeLive(const ElementSpec& tree) { return MakeLiveBelow(tree, 0); }

std::uintptr_t MakeLiveBelow(const ElementSpec& tree, std::uintptr_t parent) {
    World& w = TheWorld();
    // Handles in the order they always had: the element, its values (and
    // their selections), then its children, depth first. Handles only
    // grow, so every record goes at the end of its map, and a map's
    // records stay where they are: the element is filled in place.
    const std::uintptr_t h = NewHandle();
    ElementRec& e = w.elements.emplace_hint(w.elements.end(), h, ElementRec())->second;
    e.id = tree.id;
    e.array = IsArrayElement(tree);
    e.compound = IsCompoundElement(tree);
    e.multival = IsMultivalElement(tree);
    // Parent 0 marks a root. ProElemtreeElementAdd accepts only such elements, and FreeLive skips
    // the unlinking for them.
    e.parent = parent;
    e.values.reserve(tree.values.size());
    for (const ValueSpec& v : tree.values) {
        const std::uintptr_t value = NewValue(v);
        w.values.find(value)->second.element = h;
        e.values.push_back(value);
    }
    e.children.reserve(tree.children.size());
    for (const ElementSpec& child : tree.children) e.children.push_back(MakeLiveBelow(child, h));
    return h;
}

ElementSpec Describe(std::uintptr_t element) {
    ElementSpec out;
    DescribeInto(element, out);
    return out;
}

// Expects an empty `out`, since values are appended to what is there.
void DescribeInto(std::uintptr_t element, ElementSpec& out) {
    World& w = TheWorld();
    const ElementRec& e = w.elements[element];
    out.id = e.id;
    out.array = e.array;
    out.compound = e.compound;
    out.multival = e.multival;
    out.values.reserve(e.values.size());
    for (std::uintptr_t v : e.values) out.values.push_back(w.values[v].data);
    // Pending children are described straight from the share, ahead of the live ones. The result
    // reads as if all were live, yet no record is created.
    out.children.resize(e.pending + e.children.size());
    for (std::size_t i = 0; i < e.pending; ++i) SpelledOut(e.source->children[i], false, out.children[i]);
    for (std::size_t i = 0; i < e.children.size(); ++i) DescribeInto(e.children[i], out.children[e.pending + i]);
}

TreeTally TallyOf(const ElementSpec& tree) {
    TreeTally t;
    TallyInto(tree, t);
    return t;
}

// The tally has the same shape as the tree, and each node counts itself and everything below it. A
// root with one integer and two children, each holding one selection, gives 3 elements and 1 + 2 +
// 2 = 5 records.
void TallyInto(const ElementSpec& tree, TreeTally& t) {
    t.elements = 1;
    t.records = OwnRecords(tree);
    t.children.resize(tree.children.size());
    for (std::size_t i = 0; i < tree.children.size(); ++i) {
        TallyInto(tree.children[i], t.children[i]);
        t.elements += t.children[i].elements;
        t.records += t.children[i].records;
    }
}

// A value is one record, and a selection that is not null brings a second one. An integer and a
// selection together count 3.
std::size_t OwnRecords(const ElementSpec& e) {
    std::size_t n = e.values.size();
    for (const ValueSpec& v : e.values)
        if (v.type == PRO_VALUE_TYPE_SELECTION && !v.null) ++n;
    return n;
}

// Creates one element record however large the tree is; MakePending later creates the children
// level by level as they are asked for.
std::uintptr_t MakeLiveShared(const std::shared_ptr<TreeShare>& share) {
    const std::uintptr_t h = MakeShared(share, share->tree, share->tally, 0);
    World& w = TheWorld();
    const ElementRec& e = w.elements.find(h)->second;
    // The root is live; what is below it is pending.
    w.pendingElements += e.pendingElements;
    w.pendingRecords += e.pendingRecords;
    return h;
}

void MakePending(std::uintptr_t element) {
    World& w = TheWorld();
    ElementRec& e = w.elements.find(element)->second;
    // Nothing pending means nothing to do, so callers can call this before any access to
    // `children`.
    if (!e.pending) return;
    std::vector<std::uintptr_t> children;
    children.reserve(e.pending + e.children.size());
    for (std::size_t i = 0; i < e.pending; ++i) {
        const ElementSpec& child = e.source->children[i];
        children.push_back(MakeShared(e.share, child, e.tally->children[i], element));
        // Each child moves itself and its own records from pending to live, while what lies below
        // it stays pending. Two children with 3 elements each below them: the element had 8
        // pending, and 6 remain in the world's count.
        w.pendingElements -= 1;
        w.pendingRecords -= OwnRecords(child);
    }
    // The share's children go in front of those added meanwhile. DescribeInto and SharesAlone
    // count on this order.
    children.insert(children.end(), e.children.begin(), e.children.end());
    e.children.swap(children);
    // The new children now carry the counts for what is below them. Left here as well, they would
    // be taken off the world's totals twice when FreeLive frees the tree.
    e.pending = 0;
    e.pendingElements = 0;
    e.pendingRecords = 0;
}

ElementSpec DescribeChanged(std::uintptr_t element) {
    World& w = TheWorld();
    const ElementRec& e = w.elements.find(element)->second;
    ElementSpec out;
    out.id = e.id;
    out.array = e.array;
    out.compound = e.compound;
    out.multival = e.multival;
    for (std::uintptr_t v : e.values) out.values.push_back(w.values[v].data);
    // Pending entries of an array are left out, because they still equal the share's; its live
    // children follow below. Entry positions in this description can therefore differ from those
    // in the full tree.
    if (!e.array)
        for (std::size_t i = 0; i < e.pending; ++i) {
            out.children.emplace_back();
            SpelledOut(e.source->children[i], true, out.children.back());
        }
    for (std::uintptr_t c : e.children) out.children.push_back(DescribeChanged(c));
    return out;
}

// False means that nothing was changed. On success the live copy, the share and `stored` hold the
// same tree.
bool StoreIntoShare(std::uintptr_t root, const std::shared_ptr<TreeShare>& share, ElementSpec& stored) {
    std::size_t holders = 0;
    if (!SharesAlone(root, share.get(), share->tree, holders)) return false;
    // The feature holds the share once, the copy's elements once each.
    if (static_cast<std::size_t>(share.use_count()) != holders + 1) return false;
    Store(root, share, share->tree, stored, share->tally);
    return true;
}

void FreeLive(std::uintptr_t element) {
    World& w = TheWorld();
    auto it = w.elements.find(element);
    if (it == w.elements.end()) return;
    // The element leaves its parent's list first, so the parent keeps no handle to a record that
    // is gone.
    if (it->second.parent) {
        auto p = w.elements.find(it->second.parent);
        if (p != w.elements.end()) {
            std::vector<std::uintptr_t>& siblings = p->second.children;
            for (auto s = siblings.begin(); s != siblings.end(); ++s)
                if (*s == element) {
                    siblings.erase(s);
                    break;
                }
        }
    }
    // Below the element, depth first, without recursion over the parent link.
    std::vector<std::uintptr_t> pending{element};
    while (!pending.empty()) {
        const std::uintptr_t at = pending.back();
        pending.pop_back();
        auto e = w.elements.find(at);
        if (e == w.elements.end()) continue;
        FreeValues(e->second);
        // What was still pending below this element will not be made live any more, so it leaves
        // the world's totals. Elements already live below it take off their own counts when their
        // turn comes.
        w.pendingElements -= e->second.pendingElements;
        w.pendingRecords -= e->second.pendingRecords;
        // The child handles are copied out before the erase, which destroys the list they stand
        // in. The last element to go also releases its hold on the share.
        pending.insert(pending.end(), e->second.children.begin(), e->second.children.end());
        w.elements.erase(e);
    }
}

}  // namespace detail
}  // namespace kitsim

// -------------------------------------------------------------- the kit ----

extern "C" {

KIT_API KitStatus ProElementAlloc(int id, ProElement* element) {
    if (KitStatus st = Enter("ProElementAlloc", {{"id", Num(id)}})) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    if (!element) return PRO_TK_BAD_INPUTS;
    // A bare element with an id, no values and no children. It is a root and belongs to the caller
    // until it is added to a tree or freed.
    ElementSpec e;
    e.id = id;
    *element = reinterpret_cast<ProElement>(MakeLive(e));
    return PRO_TK_NO_ERROR;
}

// A free needs no session: what the kit handed out can always be released.
KIT_API KitStatus ProElementFree(ProElement* element) {
    if (KitStatus st = Enter("ProElementFree", {{"element", element ? HandleText(*element) : "(null)"}}))
        return st;
    if (!element || !LiveElement(*element)) return PRO_TK_BAD_INPUTS;
    // A tool input owns what it stores (on the platform, a second free).
    if (LiveElement(*element)->heldBy) return PRO_TK_BAD_CONTEXT;
    // Everything below the element goes too, so handles to its children and values are dead
    // afterwards.
    FreeLive(H(*element));
    *element = nullptr;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProElementIdGet(ProElement element, int* id) {
    if (KitStatus st = Enter("ProElementIdGet", {{"element", HandleText(element)}})) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    const ElementRec* e = LiveElement(element);
    if (!e || !id) return PRO_TK_BAD_INPUTS;
    *id = e->id;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProElementValuetypeGet(ProElement element, int* type) {
    if (KitStatus st = Enter("ProElementValuetypeGet", {{"element", HandleText(element)}})) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    const ElementRec* e = LiveElement(element);
    if (!e || !type) return PRO_TK_BAD_INPUTS;
    // With several values the first one's type is answered; an element without values has no type
    // to give.
    if (e->values.empty()) return PRO_TK_E_NOT_FOUND;
    *type = TheWorld().values[e->values.front()].data.type;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProElementIsMultival(ProElement element, ProElempath path, int* flag) {
    return FlagOf("ProElementIsMultival", element, path, flag, &ElementRec::multival);
}
KIT_API KitStatus ProElementIsCompound(ProElement element, ProElempath path, int* flag) {
    return FlagOf("ProElementIsCompound", element, path, flag, &ElementRec::compound);
}
KIT_API KitStatus ProElementIsArray(ProElement element, ProElempath path, int* flag) {
    return FlagOf("ProElementIsArray", element, path, flag, &ElementRec::array);
}

KIT_API KitStatus ProElementChildrenGet(ProElement element, ProElempath path, ProElement** children) {
    if (KitStatus st = Enter("ProElementChildrenGet", {{"element", HandleText(element)}})) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    std::uintptr_t at = 0;
    if (KitStatus st = ReachLive(element, path, at)) return st;
    // Without this, pending children would be missing from the answer, as they have no handles
    // yet.
    MakePending(at);
    return FillHandles(reinterpret_cast<void**>(children), TheWorld().elements[at].children);
}

KIT_API KitStatus ProElementArrayGet(ProElement element, ProElempath path, ProElement** entries) {
    if (KitStatus st = Enter("ProElementArrayGet", {{"element", HandleText(element)}})) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    std::uintptr_t at = 0;
    if (KitStatus st = ReachArray(element, path, at)) return st;
    // The entries stay part of the tree; the caller receives handles, not copies.
    MakePending(at);
    return FillHandles(reinterpret_cast<void**>(entries), TheWorld().elements[at].children);
}

KIT_API KitStatus ProElementArrayCount(ProElement element, ProElempath path, int* count) {
    if (KitStatus st = Enter("ProElementArrayCount", {{"element", HandleText(element)}})) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    std::uintptr_t at = 0;
    if (KitStatus st = ReachArray(element, path, at)) return st;
    if (!count) return PRO_TK_BAD_INPUTS;
    const ElementRec& e = TheWorld().elements[at];
    *count = static_cast<int>(e.pending + e.children.size());
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProElementValueGet(ProElement element, ProValue* value) {
    if (KitStatus st = Enter("ProElementValueGet", {{"element", HandleText(element)}})) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    const ElementRec* e = LiveElement(element);
    if (!e || !value) return PRO_TK_BAD_INPUTS;
    // The kind decides, not the number of values: a multi-valued element is refused even with one
    // value, and ProElementValuesGet refuses one that is not multi-valued.
    if (e->multival) return PRO_TK_BAD_CONTEXT;
    if (e->values.empty()) return PRO_TK_E_NOT_FOUND;
    *value = reinterpret_cast<ProValue>(e->values.front());
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProElementValuesGet(ProElement element, ProValue** values) {
    if (KitStatus st = Enter("ProElementValuesGet", {{"element", HandleText(element)}})) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    const ElementRec* e = LiveElement(element);
    if (!e) return PRO_TK_BAD_INPUTS;
    if (!e->multival) return PRO_TK_BAD_CONTEXT;
    return FillHandles(reinterpret_cast<void**>(values), e->values);
}

KIT_API KitStatus ProElementValueSet(ProElement element, ProValue value) {
    if (KitStatus st = Enter("ProElementValueSet", {{"element", HandleText(element)}, {"value", HandleText(value)}}))
        return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    ElementRec* e = LiveElement(element);
    ValueRec* v = LiveValue(value);
    // A value belongs to at most one element. This also refuses the value the element already
    // holds, which FreeValues below would free before it is stored again.
    if (!e || !v || v->borrowed || v->element) return PRO_TK_BAD_INPUTS;
    if (!e->children.empty() || e->pending) return PRO_TK_BAD_CONTEXT;
    FreeValues(*e);
    v->element = H(element);
    // The value itself is taken over, not copied: the caller's handle stays live but can no longer
    // be freed by the caller.
    e->values.push_back(H(value));
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProElementValuesSet(ProElement element, ProValue* values, int count) {
    if (KitStatus st = Enter("ProElementValuesSet", {{"element", HandleText(element)}, {"count", Num(count)}}))
        return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    ElementRec* e = LiveElement(element);
    if (!e || count < 0 || (count > 0 && !values)) return PRO_TK_BAD_INPUTS;
    // All values are checked before anything changes, so a refused call leaves the old values in
    // place.
    std::vector<std::uintptr_t> taken;
    for (int i = 0; i < count; ++i) {
        const ValueRec* v = LiveValue(values[i]);
        if (!v || v->borrowed || v->element) return PRO_TK_BAD_INPUTS;
        // The owner test cannot catch a value listed twice, because owners are set after the loop;
        // hence the search through those already taken.
        for (std::uintptr_t t : taken)
            if (t == H(values[i])) return PRO_TK_BAD_INPUTS;
        taken.push_back(H(values[i]));
    }
    if (!e->children.empty() || e->pending) return PRO_TK_BAD_CONTEXT;
    FreeValues(*e);
    for (std::uintptr_t t : taken) TheWorld().values[t].element = H(element);
    e->values = taken;
    // The element becomes multi-valued whatever the count, even 0 or 1, and reads then go through
    // ProElementValuesGet.
    e->multival = true;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProElementIntegerSet(ProElement element, int value) {
    const ValueSpec data = ValueSpec::Int(value);
    return SetOne("ProElementIntegerSet", {{"value", Num(value)}}, element, &data);
}

KIT_API KitStatus ProElementDoubleSet(ProElement element, double value) {
    const ValueSpec data = ValueSpec::Double(value);
    return SetOne("ProElementDoubleSet", {{"value", std::to_string(value)}}, element, &data);
}

KIT_API KitStatus ProElementStringSet(ProElement element, const char* value) {
    // The empty text merely lets the description be built for a null `value`. The null pointer
    // passed on the next line makes SetOne refuse the call, after Enter and the session check as
    // usual.
    const ValueSpec data = ValueSpec::String(value ? value : "");
    return SetOne("ProElementStringSet", {{"value", Text(value)}}, element, value ? &data : nullptr);
}

KIT_API KitStatus ProElementWstringSet(ProElement element, const wchar_t* value) {
    const ValueSpec data = ValueSpec::Wstring(value ? value : L"");
    return SetOne("ProElementWstringSet", {{"value", Text(value)}}, element, value ? &data : nullptr);
}

KIT_API KitStatus ProElementSpecialvalueSet(ProElement element, void* value) {
    const ValueSpec data = ValueSpec::Pointer(value);
    return SetOne("ProElementSpecialvalueSet", {{"value", HandleText(value)}}, element, &data);
}

KIT_API KitStatus ProValueAlloc(ProValue* value) {
    if (KitStatus st = Enter("ProValueAlloc")) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    // The new value belongs to the caller until an element takes it through ProElementValueSet or
    // ProElementValuesSet.
    if (!value) return PRO_TK_BAD_INPUTS;
    *value = reinterpret_cast<ProValue>(NewValue(ValueSpec()));
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProValueFree(ProValue* value) {
    if (KitStatus st = Enter("ProValueFree", {{"value", value ? HandleText(*value) : "(null)"}})) return st;
    if (!value) return PRO_TK_BAD_INPUTS;
    const ValueRec* v = LiveValue(*value);
    // Values owned by an element are freed with it or by its next set request; borrowed ones
    // belong to a feature's tree. Neither may be freed here.
    if (!v || v->borrowed || v->element) return PRO_TK_BAD_INPUTS;
    FreeValue(H(*value));
    *value = nullptr;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProValueDataSet(ProValue value, const ProValueData* data) {
    if (KitStatus st = Enter("ProValueDataSet", {{"value", HandleText(value)},
                                                 {"type", data ? Num(data->type) : "(null)"}}))
        return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    ValueRec* v = LiveValue(value);
    if (!v || v->borrowed || !data) return PRO_TK_BAD_INPUTS;
    // The new data is gathered apart and stored at the end, so a refusal in any case below leaves
    // the old data whole. A value that already sits in an element may be changed this way too.
    ValueSpec s;
    s.type = data->type;
    switch (data->type) {
    case PRO_VALUE_TYPE_INT: s.i = data->v.i; break;
    case PRO_VALUE_TYPE_DOUBLE: s.d = data->v.d; break;
    case PRO_VALUE_TYPE_POINTER: s.p = data->v.p; break;
    case PRO_VALUE_TYPE_STRING:
        // A null text is kept apart from an empty one: ProValueDataGet returns a null pointer for
        // the first and an empty text for the second.
        s.null = !data->v.s;
        if (data->v.s) s.s = data->v.s;
        break;
    case PRO_VALUE_TYPE_WSTRING:
        s.null = !data->v.w;
        if (data->v.w) s.w = data->v.w;
        break;
    case PRO_VALUE_TYPE_SELECTION: {
        s.null = !data->v.r;
        if (!data->v.r) break;
        const std::uintptr_t h = H(data->v.r);
        if (!LiveObject(h, "selection")) return PRO_TK_BAD_INPUTS;
        const SelectionRecord& r = TheWorld().selections[h];
        // Item and path are copied out of the caller's selection, so the value does not depend on
        // how long that selection lives.
        if (r.hasItem) s.item = r.item;
        s.hasPath = r.hasPath;
        if (r.hasPath) s.path = r.path;
        break;
    }
    case PRO_VALUE_TYPE_TRANSFORM:
        s.null = !data->v.t;
        // The matrix arrives as four row pointers, each of which must be given. For a null matrix
        // the loop does not run and the value is marked null.
        for (int r = 0; data->v.t && r < 4; ++r) {
            if (!data->v.t[r]) return PRO_TK_BAD_INPUTS;
            for (int c = 0; c < 4; ++c) s.m[r][c] = data->v.t[r][c];
        }
        break;
    default:
        return PRO_TK_BAD_INPUTS;
    }
    // The old selection record goes before the new one is made, so a selection handle read from
    // this value earlier is dead after a successful set.
    DropSelection(v->selection);
    v->data = s;
    v->selection = OwnSelection(s);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProValueDataGet(ProValue value, ProValueData* data) {
    if (KitStatus st = Enter("ProValueDataGet", {{"value", HandleText(value)}})) return st;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    ValueRec* v = LiveValue(value);
    if (!v || !data) return PRO_TK_BAD_INPUTS;
    if (v->borrowed) {
        // Valid while the feature's tree is the one it was read from.
        Model* m = ModelByHandle(*s, v->model);
        const Feature* f = m ? FeatureById(*m, v->feature) : nullptr;
        if (!f || f->treeStamp != v->stamp) return PRO_TK_BAD_INPUTS;
    }
    ProValueData d;
    // Zeroing first means that a type without a case below, or a smaller member of the union,
    // leaves no stray bytes in the answer.
    std::memset(&d, 0, sizeof d);
    d.type = v->data.type;
    switch (v->data.type) {
    case PRO_VALUE_TYPE_INT: d.v.i = v->data.i; break;
    case PRO_VALUE_TYPE_DOUBLE: d.v.d = v->data.d; break;
    case PRO_VALUE_TYPE_POINTER: d.v.p = v->data.p; break;
    // The pointer leads into the value's own text, not a copy. It holds until the value is set
    // again or freed.
    case PRO_VALUE_TYPE_STRING: d.v.s = v->data.null ? nullptr : &v->data.s[0]; break;
    case PRO_VALUE_TYPE_WSTRING: d.v.w = v->data.null ? nullptr : &v->data.w[0]; break;
    case PRO_VALUE_TYPE_SELECTION: d.v.r = reinterpret_cast<ProSelection>(v->selection); break;
    case PRO_VALUE_TYPE_TRANSFORM:
        // The row pointers are kept in the value record because the caller gets a pointer to them;
        // a local array would be gone on return.
        for (int r = 0; r < 4; ++r) v->rows[r] = v->data.m[r];
        d.v.t = v->data.null ? nullptr : v->rows;
        break;
    default: break;
    }
    *data = d;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProElemtreeElementAdd(ProElement parent, ProElempath path, ProElement element) {
    if (KitStatus st = Enter("ProElemtreeElementAdd", {{"parent", HandleText(parent)},
                                                       {"path", path ? "given" : "(null)"},
                                                       {"element", HandleText(element)}}))
        return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    std::uintptr_t at = 0;
    if (KitStatus st = ReachLive(parent, path, at)) return st;
    ElementRec* e = LiveElement(element);
    // An element stands in one tree at a time. To move it, take it out with
    // ProElemtreeElementRemove and a `removed` pointer first, which clears its parent.
    if (!e || e->parent) return PRO_TK_BAD_INPUTS;
    if (e->heldBy) return PRO_TK_BAD_CONTEXT;   // a tool input owns it
    // The walk runs from the target up to the root. Adding root A below its own child B meets B,
    // then A, and is refused; such a cycle would send the recursive walks round without end.
    World& w = TheWorld();
    // Not into its own subtree.
    for (std::uintptr_t up = at; up; up = w.elements[up].parent)
        if (up == H(element)) return PRO_TK_BAD_INPUTS;
    ElementRec& target = w.elements[at];
    if (!target.values.empty()) return PRO_TK_BAD_CONTEXT;
    // The new child is appended without making pending ones live, because those are treated as
    // standing in front of `children` everywhere.
    target.children.push_back(H(element));
    // The first child turns a plain element into a compound one; an array keeps its kind and gains
    // an entry.
    if (!target.array) target.compound = true;
    e->parent = at;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProElemtreeElementGet(ProElement tree, ProElempath path, ProElement* element) {
    if (KitStatus st = Enter("ProElemtreeElementGet", {{"tree", HandleText(tree)}, {"path", path ? "given" : "(null)"}}))
        return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    std::uintptr_t at = 0;
    if (KitStatus st = ReachLive(tree, path, at)) return st;
    // The answer is the element in its place, not a copy, so changes through this handle change
    // the tree.
    if (!element) return PRO_TK_BAD_INPUTS;
    *element = reinterpret_cast<ProElement>(at);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProElemtreeElementRemove(ProElement tree, ProElempath path, ProElement* removed) {
    if (KitStatus st = Enter("ProElemtreeElementRemove", {{"tree", HandleText(tree)}})) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    const std::vector<ProElempathItem>* items = LivePath(path);
    // At least one item is required, so the element found lies below `tree` and has a parent to be
    // taken out of.
    if (!items || items->empty()) return PRO_TK_BAD_INPUTS;
    std::uintptr_t at = 0;
    if (KitStatus st = ReachLive(tree, path, at)) return st;
    World& w = TheWorld();
    std::vector<std::uintptr_t>& siblings = w.elements[w.elements[at].parent].children;
    for (auto s = siblings.begin(); s != siblings.end(); ++s)
        if (*s == at) {
            siblings.erase(s);
            break;
        }
    // Cleared in both cases: a removed element becomes a root that can be added again, and
    // FreeLive finds no parent and skips a second search.
    w.elements[at].parent = 0;
    // With `removed` given, the subtree passes to the caller, who must free it or add it
    // elsewhere; otherwise it is freed at once.
    if (removed)
        *removed = reinterpret_cast<ProElement>(at);
    else
        FreeLive(at);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProElemtreeElementVisit(ProElement tree, ProElempath path, ProElemtreeVisitFilter filter,
                                          ProElemtreeVisitAction action, void* data) {
    if (KitStatus st = Enter("ProElemtreeElementVisit", {{"tree", HandleText(tree)},
                                                         {"path", path ? "given" : "(null)"},
                                                         {"filter", filter ? "given" : "(null)"}}))
        return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    std::uintptr_t start = 0;
    if (KitStatus st = ReachLive(tree, path, start)) return st;
    if (!action) return PRO_TK_BAD_INPUTS;
    // The sub-elements of the start element, each with its path from the
    // tree.
    std::vector<Visited> items;
    std::vector<ProElempathItem> trail;
    // The caller's path is copied as the beginning of every reported path, so the callbacks
    // receive paths from `tree` and not from the start element.
    if (path) trail = *LivePath(path);
    // The list is complete before the first callback runs, so elements that a callback adds are
    // not visited.
    Collect(start, trail, items);
    // The first item is the start element itself, which is not among its own sub-elements. Collect
    // always lists it, so there is an item to erase.
    items.erase(items.begin());
    return RunVisit(
        items,
        [&](const Visited& v) -> KitStatus {
            if (!filter) return PRO_TK_NO_ERROR;
            // Filter and action each get a path of their own, so what the filter does to its path
            // does not reach the action.
            CallbackPath p(v.path);
            return filter(tree, reinterpret_cast<ProElement>(v.element), p.get(), data);
        },
        [&](const Visited& v, KitStatus) -> KitStatus {
            CallbackPath p(v.path);
            return action(tree, reinterpret_cast<ProElement>(v.element), p.get(), data);
        });
}

KIT_API KitStatus ProElempathAlloc(ProElempath* path) {
    if (KitStatus st = Enter("ProElempathAlloc")) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    if (!path) return PRO_TK_BAD_INPUTS;
    const std::uintptr_t h = NewHandle();
    // A new path has no items and so reaches the start element, but ProElemtreeElementRemove
    // refuses it.
    TheWorld().paths[h] = {};
    *path = reinterpret_cast<ProElempath>(h);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProElempathDataSet(ProElempath path, const ProElempathItem* items, int count) {
    std::string text;
    // The text for Enter is built before the arguments are checked, so the loop itself has to
    // stand a null `items`.
    for (int i = 0; items && i < count; ++i)
        text += (i ? "," : "") + Num(items[i].type) + ":" + Num(items[i].value);
    if (KitStatus st = Enter("ProElempathDataSet", {{"path", HandleText(path)}, {"items", text}, {"count", Num(count)}}))
        return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    std::vector<ProElempathItem>* p = LivePath(path);
    if (!p || count < 0 || (count > 0 && !items)) return PRO_TK_BAD_INPUTS;
    // Every item's type is checked before the path changes, so a bad item leaves the old path
    // whole.
    for (int i = 0; i < count; ++i)
        if (items[i].type != PRO_ELEM_PATH_ITEM_TYPE_ID && items[i].type != PRO_ELEM_PATH_ITEM_TYPE_INDEX)
            return PRO_TK_BAD_INPUTS;
    // Replaces the former items; a count of 0 empties the path.
    p->assign(items, items + count);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProElempathSizeGet(ProElempath path, int* size) {
    if (KitStatus st = Enter("ProElempathSizeGet", {{"path", HandleText(path)}})) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    const std::vector<ProElempathItem>* p = LivePath(path);
    if (!p || !size) return PRO_TK_BAD_INPUTS;
    *size = static_cast<int>(p->size());
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProElempathFree(ProElempath* path) {
    if (KitStatus st = Enter("ProElempathFree", {{"path", path ? HandleText(*path) : "(null)"}})) return st;
    // No session is needed, as with the other frees. Clearing the caller's pointer afterwards
    // makes a second free through it a refused call.
    if (!path || !LivePath(*path)) return PRO_TK_BAD_INPUTS;
    TheWorld().paths.erase(H(*path));
    *path = nullptr;
    return PRO_TK_NO_ERROR;
}

}  // extern "C"

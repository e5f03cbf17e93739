// The features of a model: their items, element trees, borrowed values and
// shrinkwrap records, and the index of the items they make. Internal to the
// stand-in; world.h keeps them in each model, session or world.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kit/kit.h"
#include "kitsim/control.h"
#include "items_state.h"

namespace kitsim {
namespace detail {

// The values ProFeatureElemValueGet handed out from one feature's tree, one
// per element read (records of World::values): the stand-in's, as the
// platform's borrowed values are Creo's. They are released when the tree
// is replaced, the feature deleted or its model erased (and with the
// world). A copy of the feature starts without any; an assignment
// releases what the assigned feature held.
struct BorrowedValues {
    struct Entry {
        std::vector<ProElempathItem> path;
        std::uintptr_t value = 0;
    };
    std::vector<Entry> entries;

    BorrowedValues() = default;
    BorrowedValues(const BorrowedValues&) {}
    BorrowedValues(BorrowedValues&& other) noexcept : entries(std::move(other.entries)) {
        other.entries.clear();
    }
    BorrowedValues& operator=(const BorrowedValues& other) {
        if (this != &other) Release();
        return *this;
    }
    BorrowedValues& operator=(BorrowedValues&& other) noexcept {
        if (this != &other) {
            Release();
            entries = std::move(other.entries);
            other.entries.clear();
        }
        return *this;
    }
    ~BorrowedValues() = default;
    // Frees every value handed out (feattree.cpp).
    void Release() noexcept;
};

// The tree a feature shares with the copies of it handed out
// (ProFeatureElemtreeCreate, elemtree.cpp): a copy is made live only where
// the application reaches, the rest read from the shared tree. A copy of
// the feature starts without one; an assignment drops what the assigned
// feature held (the copies handed out keep it).
struct TreeShare;
struct SharedTree {
    std::shared_ptr<TreeShare> share;

    SharedTree() = default;
    SharedTree(const SharedTree&) {}
    SharedTree(SharedTree&&) noexcept = default;
    SharedTree& operator=(const SharedTree& other) {
        if (this != &other) share.reset();
        return *this;
    }
    SharedTree& operator=(SharedTree&&) noexcept = default;
    ~SharedTree() = default;
};

// What a shrinkwrap feature was made from (ProSolidShrinkwrapCreate into
// its model): the source model (its handle while known, and its name and
// type, which a file keeps), the options and the source's outline box then.
struct ShrinkwrapRecord {
    std::uintptr_t source = 0;
    std::wstring sourceName;
    int sourceType = 0;
    int method = 0;
    int quality = 1;
    bool autoHoleFilling = true;
    int format = 0;
    double boxMin[3] = {0, 0, 0};
    double boxMax[3] = {0, 0, 0};
};

// A feature of a solid, in the order of the solid's feature list.
struct Feature {
    int id = 0;
    int type = 0;                 // feature type code
    std::wstring name;
    int status = 0;               // 0 active, 5 suppressed, ... (kit codes)
    bool incomplete = false;
    std::vector<int> parents;     // feature ids; children follow from these
    int group = 0;                // group id, 0: none
    bool ncseq = false;
    std::vector<FeatureItem> items;
    // Component features: the model placed, its component type, its
    // placement (kit layout, translation in row 3), flexible or not.
    std::uintptr_t component = 0;
    int componentType = 0;
    double placement[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    bool flexible = false;
    // A flexible feature: the items of its solid it varies, as (item type,
    // identifier), in the order given.
    std::vector<std::pair<int, int>> variantItems;
    // A component whose placed model is not in session (not found when the
    // assembly was read, or erased since): the placed model's name and
    // model type, so that a save still names it. `component` then holds a
    // handle that names no model.
    std::wstring componentName;
    int componentModelType = 0;
    // Its element tree, when one was given or made (else the tree of its
    // root and type, see FeatureTreeOf); the stamp advances whenever the
    // tree is replaced.
    bool hasTree = false;
    ElementSpec tree;
    long treeStamp = 0;
    BorrowedValues borrowed;
    SharedTree shared;
    // A shrinkwrap feature: what it was made from.
    bool isShrinkwrap = false;
    ShrinkwrapRecord shrinkwrap;
};

struct Model;

// The geometry items the features of a model make (curves, points, axes,
// coordinate systems ...), by type and identifier, kept beside the
// features so that a lookup does not walk them: each key answers the
// first feature (in feature order) that holds such an item. Every answer
// is confirmed against that feature's own items; a lookup that misses, or
// whose answer no longer holds, rebuilds the index once when the model
// changed since it was built (its layout, its number of features, or the
// identifiers it issued).
class FeatureItemIndex {
public:
    FeatureItem* Find(Model& m, int type, int id) const;
    const FeatureItem* Find(const Model& m, int type, int id) const;
    // The identifier of the feature that holds the item; 0 when none.
    int OwnerOf(const Model& m, int type, int id) const;

private:
    static std::uint64_t Key(int type, int id);
    void Build(const Model& m) const;
    bool Current(const Model& m) const;
    mutable std::unordered_map<std::uint64_t, int> owner_;   // key -> feature id
    mutable long layout_ = -1;
    mutable std::size_t features_ = 0;
    mutable int nextId_ = -1;
};

}  // namespace detail
}  // namespace kitsim

// Element trees inside the stand-in: live trees the application holds,
// trees features keep (as ElementSpec), and the registry of the kinds of
// feature that ProFeatureCreate and ProFeatureRedefine build.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "world.h"

namespace kitsim {
namespace detail {

// ------------------------------------------------------------ live trees ----

// The live element behind a handle, null for anything else.
ElementRec* LiveElement(ProElement element);
ValueRec* LiveValue(ProValue value);
// A live tree made from a description (flags as the description's kinds);
// answers the root's handle.
std::uintptr_t MakeLive(const ElementSpec& tree);
// The same below a live parent (0: a root); the caller adds the answer to
// the parent's children.
std::uintptr_t MakeLiveBelow(const ElementSpec& tree, std::uintptr_t parent);
// A live element and what is below it, as a description with its kinds
// spelled out (DescribeInto: into an empty description).
ElementSpec Describe(std::uintptr_t element);
void DescribeInto(std::uintptr_t element, ElementSpec& out);
// Frees a live element with everything below it (taken out of its parent
// first).
void FreeLive(std::uintptr_t element);
// A new live value holding a copy of `data` (and of its selection).
std::uintptr_t NewValue(const ValueSpec& data);
void FreeValue(std::uintptr_t value);

// ------------------------------------------------------ shared trees ----

// What a stored element holds with everything below it: its elements, and
// its values with their selections (the records a live copy makes).
struct TreeTally {
    std::size_t elements = 0;
    std::size_t records = 0;
    std::vector<TreeTally> children;
};
struct FeatureKind;
// A feature's tree as its copies share it: equal to the feature's own
// while `stamp` is the feature's tree stamp; the kind that claims it and
// the first element at fault its check found (0: sound, -1: not checked).
struct TreeShare {
    ElementSpec tree;
    TreeTally tally;
    long stamp = 0;
    const FeatureKind* kind = nullptr;
    int fault = -1;
};
// The records one stored element makes itself (its values and selections),
// and the counts of a stored tree.
std::size_t OwnRecords(const ElementSpec& e);
TreeTally TallyOf(const ElementSpec& tree);
// The same into counts already there, reusing what they hold.
void TallyInto(const ElementSpec& tree, TreeTally& tally);
// Makes the feature's tree the one its copies share (feattree.cpp).
void ShareTree(Feature& feature);
// A live copy of a shared tree: its root made live, the rest pending.
std::uintptr_t MakeLiveShared(const std::shared_ptr<TreeShare>& share);
// Makes the pending children of a live element live (not what is below
// them).
void MakePending(std::uintptr_t element);
// A live element and what is below it, as a description in which array
// elements leave out the entries still pending (never changed since
// they were shared).
ElementSpec DescribeChanged(std::uintptr_t element);
// Whether a live root is a copy of the share that nothing else holds and
// that only adds entries at the end of elements it shares; if so, writes
// what it holds into the share's tree and into `stored` (the feature's
// own, equal to it) and keeps pointing at them.
bool StoreIntoShare(std::uintptr_t root, const std::shared_ptr<TreeShare>& share, ElementSpec& stored);

// ---------------------------------------------------------- stored trees ----

// The tree a feature has: its own, else FEATURE_TREE holding FEATURE_TYPE.
ElementSpec FeatureTreeOf(const Feature& feature);
// Replaces a feature's tree (its stamp advances).
void SetTree(Feature& feature, const ElementSpec& tree);
void SetTree(Feature& feature, ElementSpec&& tree);
// The element a path reaches below `root`, null when none.
const ElementSpec* Reach(const ElementSpec& root, const std::vector<ProElempathItem>& path);
// The integer value of the first child with that id, false when there is
// none (or it holds no integer).
bool ChildInt(const ElementSpec& parent, int id, int& value);
const ElementSpec* Child(const ElementSpec& parent, int id);

// The models named in a model's feature trees (selected items' owners,
// path roots, model pointers) that are `from` become `to`: a copy's own
// model follows it to its new handle, a loaded file's named models become
// the models found.
void ReownTrees(Model& m, std::uintptr_t from, std::uintptr_t to);

// -------------------------------------------------------- feature kinds ----

// What a handler of a kind of feature gets: the solid, the copy of the
// tree, the options, and (for a redefinition) the feature. A handler that
// refuses the tree reports the elements at fault with Report and answers a
// status; the solid must then be unchanged.
struct FeatureRequest {
    CreoSession& session;
    std::uintptr_t solidHandle;
    Model& solid;
    const ElementSpec& tree;
    std::vector<int> options;
    Feature* feature;            // the feature redefined; null for a creation
    ProErrorlist* errors;        // may be null
    // The frame's own copy behind `tree`, which a handler that keeps the
    // tree as it stands may take (SetTree(..., std::move(*takeable))) as
    // its last use of the tree; null: copy it.
    ElementSpec* takeable = nullptr;
    void Report(int element, KitStatus status) const;
};

// Empties the error list a creation or redefinition writes (and the
// entries the kit keeps for it); `errors` may be null.
void ClearErrors(ProErrorlist* errors);

struct FeatureKind {
    const char* name;
    // The feature type (FEATURE_TYPE, 387) the kind claims; -1: `claims`
    // decides.
    int featureType;
    bool (*claims)(const ElementSpec& tree);
    // Makes the feature; answers its identifier in `made`. Null: the kind
    // is not built on creation (PRO_TK_NOT_IMPLEMENTED).
    KitStatus (*create)(FeatureRequest& request, int& made);
    // Changes request.feature. Null: PRO_TK_NOT_IMPLEMENTED.
    KitStatus (*redefine)(FeatureRequest& request);
    // Optional, for a kind whose redefinition keeps the tree as it stands
    // once `fault` finds nothing: the first element at fault (0: none),
    // checking each entry of an array on its own. A redefinition from a
    // copy of the feature's own sound tree then checks only what the copy
    // made live (DescribeChanged) and stores it without a copy.
    int (*fault)(const ElementSpec& tree) = nullptr;
};

// Registers a kind; a source defines one static registration per kind:
//     const FeatureKindRegistration kCsys{{"csys", 979, nullptr, CreateCsys, nullptr}};
class FeatureKindRegistration {
public:
    explicit FeatureKindRegistration(const FeatureKind& kind);
};

// The kind that claims a tree, null when none does.
const FeatureKind* KindOf(const ElementSpec& tree);

// Components: the placement (kit layout) of `model` in the solid of the
// request that the first coordinate-system constraint of the request
// tree's COMPONENT_CONSTRAINTS (605) gives; untouched when there is none.
// Answers the element at fault (608 or 609), 0 when solved or none.
int SolveCsysConstraint(const FeatureRequest& r, std::uintptr_t model, double placement[4][4]);

// For handlers: a new feature at the insert point (or at the end) with the
// tree as its own, as a change of the solid; answers its identifier.
int PlaceFeature(std::uintptr_t solid, const FeatureSpec& desc, const ElementSpec& tree);

}  // namespace detail
}  // namespace kitsim

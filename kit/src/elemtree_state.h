// Live elements, values and tool inputs of the kit. Internal to the
// stand-in; world.h keeps them in each model, session or world.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/kit.h"
#include "kitsim/control.h"
#include "mfg_state.h"

namespace kitsim {
namespace detail {

// The tree a feature shares with its copies (features_state.h).
struct TreeShare;

// A live element, value and path of the kit (handles by value). An
// element holds values or children; `parent` is 0 for a root.
struct ElementRec {
    int id = 0;
    bool multival = false;
    bool compound = false;
    bool array = false;
    std::vector<std::uintptr_t> values;
    std::vector<std::uintptr_t> children;
    std::uintptr_t parent = 0;
    // The tool input that stores the element, 0: none.
    std::uintptr_t heldBy = 0;
    // A tool-parameter (154) element: its parameters in the order added
    // and the place of each by its case-folded name (ProToolElemParamAdd).
    std::vector<ToolParam> toolParams;
    std::unordered_map<std::wstring, std::size_t> toolParamAt;
    // An element of a copy of a feature's tree (elemtree.cpp): the shared
    // tree, the element there it copies and its counts; its first `pending`
    // children are still those of `source` (not made live, `children`
    // follows them), holding pendingElements elements and pendingRecords
    // values and selections.
    std::shared_ptr<TreeShare> share;
    const ElementSpec* source = nullptr;
    const struct TreeTally* tally = nullptr;
    std::size_t pending = 0;
    std::size_t pendingElements = 0;
    std::size_t pendingRecords = 0;
};
struct ValueRec {
    ValueSpec data;
    std::uintptr_t selection = 0;   // its own copy of a selected item
    std::uintptr_t element = 0;     // the element that holds it, 0: none
    // A value read straight from a feature's tree: valid while that tree
    // is unchanged, not counted, never freed by the application.
    bool borrowed = false;
    std::uintptr_t model = 0;
    int feature = 0;
    long stamp = 0;
    // A transform handed out by ProValueDataGet: its rows, as the record's
    // double** points at them.
    double* rows[4] = {nullptr, nullptr, nullptr, nullptr};
};

// A tool input (the kit object "toolinput"): its type once set and the
// elements stored in it (live elements it owns), in order.
struct ToolInput {
    bool typeSet = false;
    int type = 0;
    std::vector<std::uintptr_t> elements;
};

}  // namespace detail
}  // namespace kitsim

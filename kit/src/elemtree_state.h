// Live elements, values and tool inputs of the kit. Internal to the
// stand-in; world.h keeps them in each model, session or world.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/kit.h"
#include "kitsim/control.h"
#include "mfg_state.h"

namespace kitsim {
namespace detail {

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

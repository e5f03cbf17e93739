// The contents of the selections and component constraints the kit hands
// out. Internal to the stand-in; world.h keeps them in each model, session
// or world.
#pragma once

#include <cstdint>

#include "kit/kit.h"

namespace kitsim {
namespace detail {

// What a selection holds (the kit object "selection"): a model item, or
// none for an empty selection, and the component path that reaches the
// item's model from an assembly, when one was given.
struct SelectionRecord {
    bool hasItem = false;
    ProModelitem item{0, 0, nullptr};
    bool hasPath = false;
    ProAsmcomppath path{nullptr, {}, 0};
};

// A component constraint the kit handed out: its type and its two
// references, selections it owns (0: none).
struct ConstraintRecord {
    int type = 0;
    std::uintptr_t comp = 0;
    std::uintptr_t assembly = 0;
};

}  // namespace detail
}  // namespace kitsim

// Test controls of the session utilities: the macros queued, and what
// user-defined-feature data and selections hold. Included from
// kitsim/control.h.
//
// The controls need no attached client and make no request.
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"

namespace kitsim {

// The macros queued in the session and not run yet, in order.
KIT_API std::vector<std::wstring> Macros(int session);
// The macros ProMacroExecute ran in the session, in order.
KIT_API std::vector<std::wstring> MacrosRun(int session);

// What a selection holds; all false and zero for one that is not live.
struct SelectionContents {
    bool hasItem = false;
    ProModelitem item{0, 0, nullptr};
    bool hasPath = false;
    ProAsmcomppath path{nullptr, {}, 0};
};
KIT_API SelectionContents SelectionOf(ProSelection selection);

// A placement reference as the data keeps it.
struct UdfReference {
    std::wstring prompt;
    SelectionContents selection;
    int external = 0;
};
// The references added to live data, in order; empty for data not live.
KIT_API std::vector<UdfReference> UdfReferences(ProUdfdata data);

}  // namespace kitsim

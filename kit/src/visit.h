// The one implementation of the visit rules; every visit of the kit runs
// through it (see README.md, "Visits").
#pragma once

#include <vector>

#include "world.h"

namespace kitsim {
namespace detail {

// Visits a snapshot of `items`: the callbacks may start visits of their own
// or change the world without disturbing this one.
//   filter(item) -> status: PRO_TK_CONTINUE skips the item, anything else
//                            takes it (and is passed on to the action);
//   action(item, filterStatus) -> status: PRO_TK_NO_ERROR goes on, anything
//                            else stops the visit, which answers it.
// A visit that took no item answers PRO_TK_E_NOT_FOUND. An exception that
// leaves a callback is stopped here, counted, and ends the visit with
// PRO_TK_GENERAL_ERROR.
template <typename Item, typename Filter, typename Action>
KitStatus RunVisit(const std::vector<Item>& items, Filter filter, Action action) {
    const std::vector<Item> snapshot(items);
    bool visited = false;
    for (const Item& item : snapshot) {
        KitStatus taken = PRO_TK_NO_ERROR;
        bool threw = true;
        Guarded([&] {
            taken = filter(item);
            threw = false;
        });
        if (threw) return PRO_TK_GENERAL_ERROR;
        if (taken == PRO_TK_CONTINUE) continue;
        visited = true;
        KitStatus answer = PRO_TK_NO_ERROR;
        threw = true;
        Guarded([&] {
            answer = action(item, taken);
            threw = false;
        });
        if (threw) return PRO_TK_GENERAL_ERROR;
        if (answer != PRO_TK_NO_ERROR) return answer;
    }
    return visited ? PRO_TK_NO_ERROR : PRO_TK_E_NOT_FOUND;
}

}  // namespace detail
}  // namespace kitsim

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

// Visits the elements of a live list that `include` takes, by the key
// key(element) gives (an identifier, a handle: what the callbacks need to
// make their records). `list()` gives the list, asked again after every
// callback (null: its owner is gone, and the visit ends). Nothing is copied
// up front, so a visit that stops early costs what it visited. The
// callbacks may change the world: when the list has changed under the
// visit, it goes on after the element it handed out last (or at its place
// when that element is gone); elements added behind it are visited too.
// Statuses and exceptions as RunVisit.
template <typename ListOf, typename KeyOf, typename Include, typename Filter, typename Action>
KitStatus RunLiveVisit(ListOf list, KeyOf keyOf, Include include, Filter filter, Action action) {
    bool visited = false;
    const auto* items = list();
    for (std::size_t i = 0; items && i < items->size(); ++i) {
        if (!include((*items)[i])) continue;
        const auto key = keyOf((*items)[i]);
        const std::size_t size = items->size();
        const void* storage = items->data();
        KitStatus taken = PRO_TK_NO_ERROR;
        bool threw = true;
        Guarded([&] {
            taken = filter(key);
            threw = false;
        });
        if (threw) return PRO_TK_GENERAL_ERROR;
        if (taken != PRO_TK_CONTINUE) {
            visited = true;
            KitStatus answer = PRO_TK_NO_ERROR;
            threw = true;
            Guarded([&] {
                answer = action(key, taken);
                threw = false;
            });
            if (threw) return PRO_TK_GENERAL_ERROR;
            if (answer != PRO_TK_NO_ERROR) return answer;
        }
        const auto* now = list();
        if (now == items && now && now->size() == size && now->data() == storage) continue;
        items = now;
        if (!items) break;
        std::size_t at = 0;
        while (at < items->size() && !(keyOf((*items)[at]) == key)) ++at;
        if (at < items->size()) {
            i = at;
        } else {
            i = i == 0 ? static_cast<std::size_t>(-1) : i - 1;   // the next one took its place
        }
    }
    return visited ? PRO_TK_NO_ERROR : PRO_TK_E_NOT_FOUND;
}

}  // namespace detail
}  // namespace kitsim

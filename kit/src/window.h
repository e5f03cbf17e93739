// What window.cpp offers its controls. Internal to the stand-in.
#pragma once

#include <cstdint>

#include "world.h"

namespace kitsim {
namespace detail {

// The open window of that identifier, null when none.
Window* WindowById(CreoSession& s, int id);
// Shows the model as ProMdlDisplay does: in its window, else the current one
// when that is empty, else a new one; the window and the model become
// current.
void ShowInWindow(CreoSession& s, std::uintptr_t model);

}  // namespace detail
}  // namespace kitsim

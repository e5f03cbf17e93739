// What window.cpp offers its controls. Internal to the stand-in.
#pragma once

#include "world.h"

namespace kitsim {
namespace detail {

// The open window of that identifier, null when none.
Window* WindowById(CreoSession& s, int id);

}  // namespace detail
}  // namespace kitsim

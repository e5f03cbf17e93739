// External references found in session (extref.cpp). Internal to the stand-in.
#pragma once

#include "world.h"

namespace kitsim {
namespace detail {

// The reference with the roots it names found in session (extref.cpp).
ExternalRefRecord ExternalRefRoots(const CreoSession& s, const ExternalRefRecord& e);

}  // namespace detail
}  // namespace kitsim

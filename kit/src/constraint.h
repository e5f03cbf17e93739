// What kit arrays of constraints own (constraint.cpp). Internal to the stand-in.
#pragma once

#include "world.h"

namespace kitsim {
namespace detail {

// Releases what a kit array owns (the constraints of a constraint array,
// with their references) before the array goes (constraint.cpp).
void ReleaseArrayContents(const void* array);
// Forgets what the array holds without freeing it (a plain array free of
// an array whose contents have a free of their own: they stay live).
void ForgetArrayContents(const void* array);

}  // namespace detail
}  // namespace kitsim

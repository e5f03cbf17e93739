// What feature.cpp offers its controls. Internal to the stand-in.
#pragma once

#include "world.h"

namespace kitsim {
namespace detail {

// The position of the feature in the model's feature list, -1 when none.
int IndexOf(const Model& m, int id);

}  // namespace detail
}  // namespace kitsim

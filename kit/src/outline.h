// Boxes through transforms (outline.cpp). Internal to the stand-in.
#pragma once

#include "world.h"

namespace kitsim {
namespace detail {

// The box around the eight corners of the box (min, max: two corners, the
// smaller and larger coordinates taken from them) moved by the transform
// (kit layout: a point p goes to p * transform) (outline.cpp).
void TransformBox(const double min[3], const double max[3], const double transform[4][4], double lo[3],
                  double hi[3]);

}  // namespace detail
}  // namespace kitsim

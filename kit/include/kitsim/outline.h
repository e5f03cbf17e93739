// Test controls of the outline box of a solid. Included from
// kitsim/control.h.
//
// The controls need no attached client, make no request and are no change
// of the model. They abort the test program when the world holds no such
// model.
#pragma once

#include "kit/kit.h"

namespace kitsim {

// A solid's box in its own coordinates: the two corners as given (the
// smaller and the larger x, y, z are taken from them when an outline is
// computed). A new model's box is all zeros.
struct OutlineBox {
    double min[3] = {0, 0, 0};
    double max[3] = {0, 0, 0};
};
KIT_API void SetOutline(ProMdl solid, const OutlineBox& box);
KIT_API OutlineBox OutlineOf(ProMdl solid);

}  // namespace kitsim

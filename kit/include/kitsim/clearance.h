// Test controls of the clearance computation: the body a part is measured
// by, and what the last request held. Included from kitsim/control.h.
//
// The controls need no attached client, make no request and are no change
// of the model; given a model the world does not hold they abort the test
// program.
#pragma once

#include "kit/kit.h"
#include "kit/clearance.h"
#include "kitsim/outline.h"

namespace kitsim {

// The part's body for clearances: an axis-aligned box in the part's own
// coordinates, two corners as an outline box gives them (the smaller and
// the larger x, y, z are taken from them). A part without one cannot be
// measured.
KIT_API void SetClearanceBox(ProMdl part, const OutlineBox& box);

// The last request pro_compute_clearance was given (an injected failure
// too): a byte copy of the record and the type; `made` is false before the
// first request since Reset.
struct ClearanceCall {
    bool made = false;
    ProClearanceRequest request{};
    int type = 0;
};
KIT_API ClearanceCall LastClearanceRequest();

}  // namespace kitsim

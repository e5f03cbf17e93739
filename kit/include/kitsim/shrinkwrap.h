// Test controls of shrinkwrap features. The controls need no attached
// client, make no request and are no change of the model; they abort the
// test program when the world holds no such model.
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"
#include "kitsim/outline.h"

namespace kitsim {

// The feature type of the shrinkwrap features the stand-in makes (its own
// number).
const int kShrinkwrapFeatureType = 1081;

// A shrinkwrap feature of a model: the feature's identifier, its source
// (the handle when that model is in session, else null; its name and
// type), the options it was made with and the source's outline box then.
struct ShrinkwrapState {
    int feature = 0;
    ProMdl source = nullptr;
    std::wstring sourceName;
    int sourceType = 0;
    int method = 0;
    int quality = 0;
    bool autoHoleFilling = false;
    int format = 0;
    OutlineBox box;
};
// The model's shrinkwrap features in feature order.
KIT_API std::vector<ShrinkwrapState> Shrinkwraps(ProMdl model);

}  // namespace kitsim

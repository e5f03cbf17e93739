// Test controls of the dimensions and relation sets of simulated solids.
// Included from kitsim/control.h.
//
// The controls need no attached client and make no request; they are no
// change of the model (its modified flag and version stamp stay). Those
// that take a model abort the test program when the world holds no such
// model, those that take a feature when the solid has no feature of that
// identifier, and those that take a dimension or a relation set when the
// world holds none such.
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"

namespace kitsim {

struct DimensionSpec {
    std::wstring symbol;                   // any text; symbols may repeat here
    double value = 0;                      // as stored
    int type = PRO_DIMTYPE_LINEAR;         // any code
    int tolType = PRO_TOL_NOMINAL;         // any code
    int bound = PRO_DIM_BOUND_NOMINAL;
    bool regenNegative = false;            // negated at regeneration
    bool relDriven = false;                // driven by a relation
    std::vector<std::wstring> text;        // text lines, empty: none
    std::vector<std::wstring> symtext;     // symbol text lines, empty: none
};

// Adds a dimension to a feature of the solid, after the solid's other
// dimensions (visit order). Answers its record {PRO_DIMENSION, identifier
// from the solid's item identifiers, solid}.
KIT_API ProDimension AddDimension(ProMdl solid, int feature, const DimensionSpec& desc);

struct DimensionState {
    int feature = 0;
    DimensionSpec desc;                    // as it is now
    bool shown = false;                    // ProDimensionShow was asked
};
KIT_API DimensionState DimensionOf(const ProDimension& dimension);
// The dimensions of one feature of the solid, in the solid's order.
KIT_API std::vector<ProDimension> FeatureDimensions(ProMdl solid, int feature);

// Whose relation set: the solid's own, its post-regeneration set, or a
// feature's.
enum class RelsetOwner { Solid, PostRegeneration, Feature };

// Gives the owner a relation set with these lines (a set it has already
// gets them instead) and answers the set. `feature` is the feature's
// identifier for RelsetOwner::Feature and ignored otherwise. Lines are kept
// as given, of any length.
KIT_API ProRelset AddRelset(ProMdl solid, RelsetOwner owner, const std::vector<std::wstring>& lines,
                            int feature = 0);
// The set's lines in order.
KIT_API std::vector<std::wstring> RelsetLines(const ProRelset& set);

}  // namespace kitsim

// Test controls of the features of simulated solids. Included from
// kitsim/control.h.
//
// The controls need no attached client and make no request; they are no
// change of the model (its modified flag and version stamp stay). Those
// that take a model abort the test program when the world holds no such
// model, and those that take a feature when the solid has no feature of
// that identifier. Surfaces and quilts a feature makes are added with the
// geometry controls (kitsim::AddSurface, kitsim::AddQuilt with the
// feature's identifier).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "kit/kit.h"

namespace kitsim {

struct FeatureSpec {
    int type = 0;                  // feature type code
    std::wstring name;             // empty: the feature has no name
    int status = PRO_FEAT_ACTIVE;  // any code; see kit/feature.h
    bool incomplete = false;
    std::vector<int> parents;      // identifiers of features of the solid
    int group = 0;                 // a group of the solid (AddGroup), 0: none
    bool ncseq = false;
    bool flexible = false;         // a flexible (variant) feature
};

// Adds a feature to the solid: after the insert point while insert mode is
// on (the insert point then moves to the new feature), else at the end.
// Answers its identifier, from the solid's item identifiers.
KIT_API int AddFeature(ProMdl solid, const FeatureSpec& desc);

// A new group identifier of the solid, for FeatureSpec::group.
KIT_API int AddGroup(ProMdl solid);

// A geometry item the feature makes (an edge, a point, a coordinate
// system ... of that model item type), after those it has; an empty name:
// the item has none. Answers its identifier, from the solid's item
// identifiers.
KIT_API int AddFeatureItem(ProMdl solid, int feature, int type, const std::wstring& name = L"",
                           bool inactive = false);

// The items a flexible feature varies, as (model item type, identifier):
// items of the model a component feature places, else of the solid itself.
// They are not checked to exist.
KIT_API void SetVariantItems(ProMdl solid, int feature,
                             const std::vector<std::pair<int, int>>& items);

// Sets a feature's status (any code).
KIT_API void SetFeatureStatus(ProMdl solid, int feature, int status);

struct FeatureState {
    int id = 0;
    int type = 0;
    std::wstring name;
    int status = 0;
    bool incomplete = false;
    std::vector<int> parents;
    int group = 0;
    bool ncseq = false;
    std::vector<int> items;        // identifiers of its items (AddFeatureItem)
};
// The solid's features in feature order.
KIT_API std::vector<FeatureState> Features(ProMdl solid);
// The identifiers of the solid's features in feature order.
KIT_API std::vector<int> FeatureIds(ProMdl solid);
// The feature insert mode puts new features after; 0 while it is off.
KIT_API int InsertPoint(ProMdl solid);

}  // namespace kitsim

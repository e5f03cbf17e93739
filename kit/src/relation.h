// What relation.cpp offers its controls. Internal to the stand-in.
#pragma once

#include "world.h"

namespace kitsim {
namespace detail {

// The set a feature owns, null when none.
RelationSet* FeatureSet(Model& m, int feature);
// The solid's own set; every solid has one, made (empty) on first use and
// visited first.
RelationSet& OwnSet(Model& m);
// The model's post-regeneration set, null when none.
RelationSet* PostRegenSet(Model& m);

}  // namespace detail
}  // namespace kitsim

// What the areas of the manufacturing side share. Internal to the stand-in.
#pragma once

#include "world.h"

namespace kitsim {
namespace detail {

// A manufacturing model's handle checked as every model handle; another
// model type answers PRO_TK_BAD_INPUTS.
KitStatus FindMfgModel(ProMdl handle, CreoSession*& session, Model*& mfg);

// For the controls: a manufacturing model in any session, and its solid.
// The process aborts for another model type or a model without a solid.
Model& NeedMfgModel(ProMdl handle, CreoSession** session = nullptr);
Model& NeedMfgSolid(ProMdl handle);

}  // namespace detail
}  // namespace kitsim

// Assembly helpers shared by the areas that follow component paths and place
// components (asm.cpp). Internal to the stand-in.
#pragma once

#include "world.h"

namespace kitsim {
namespace detail {

// Follows a component path from its root (asm.cpp); answers the handle of
// the model at its end, or the status ProAsmcomppathMdlGet answers.
KitStatus PathEnd(const ProAsmcomppath* path, std::uintptr_t& end);
// The path's transform from the end model's coordinates into the root's
// (kit layout, as ProAsmcomppathTrfGet bottom-up), without a request.
KitStatus PathTransform(const ProAsmcomppath* path, double out[4][4]);
// Kit-layout products and inverses (asm.cpp); out may be an input.
bool InvertTransform(const double in[4][4], double out[4][4]);
void MultiplyTransforms(const double a[4][4], const double b[4][4], double out[4][4]);
// A new component feature (PRO_FEAT_COMPONENT) in the assembly, placing the model
// (kit layout, null: the identity), inserted as every new feature; answers
// its identifier. No request, no change of the model.
int PlaceComponent(Model& assembly, std::uintptr_t model, int componentType,
                   const double placement[4][4]);
// Whether the model may be placed into the assembly: both of the session
// (PRO_TK_INVALID_PTR), an assembly or manufacturing model to place into
// (PRO_TK_BAD_CONTEXT), a part or assembly to place that does not hold the
// assembly at any depth (PRO_TK_BAD_INPUTS).
KitStatus CheckPlacement(CreoSession& s, std::uintptr_t assembly, std::uintptr_t model);

}  // namespace detail
}  // namespace kitsim

// Test controls of the simulated solids and assemblies. Included from
// kitsim/control.h.
//
// The controls need no attached client and make no request; they are no
// change of the model (its modified flag and version stamp stay). Those
// that take a model abort the test program when the world holds no such
// model, and those that take a component when the assembly has no
// component feature of that identifier.
#pragma once

#include <string>

#include "kit/kit.h"

namespace kitsim {

// Adds a component feature to an assembly (or a manufacturing model) as
// AddFeature adds a feature (after the insert point while insert mode is
// on, else at the end), placing `model` (of the same session) with a
// component type (0: an ordinary component) and a placement in the kit's
// layout (row vectors, translation in row 3; null: the identity): a point
// p of the component is p * placement in the assembly. Answers the feature's identifier, from the assembly's item
// identifiers. The feature is active and has no name.
KIT_API int AddComponent(ProMdl assembly, ProMdl model, int componentType = 0,
                         const double placement[4][4] = nullptr);

// Makes a component flexible, or not. A path that ends at a flexible
// component leads to the component's variant model (ProAsmcomppathMdlGet):
// a handle of its own, for which ProMdlIsVariantfeatMdl answers 1 while the
// component is flexible; every other request given it answers
// PRO_TK_INVALID_PTR.
KIT_API void SetComponentFlexible(ProMdl assembly, int feature, bool flexible);

struct SolidState {
    int accuracyType = 0;            // 1 relative, 2 absolute
    double accuracy = 0;
    int regenerations = 0;           // by ProSolidRegenerate
    int lastRegenerationFlags = 0;
    std::wstring importedFrom;       // the file an import read, empty: none
    int importType = 0;
};
KIT_API SolidState SolidOf(ProMdl model);

}  // namespace kitsim

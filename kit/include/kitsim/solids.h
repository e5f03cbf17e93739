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
#include <vector>

#include "kit/kit.h"
#include "kitsim/elemtree.h"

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

// ------------------------------------------ constraint redefinition ----
//
// What the user does in Creo's constraint redefinition dialog
// (ProAsmcompConstrRedefUI): one answer per dialog, in the order scripted.
// A dialog opened with no answer left is closed by the user: a cancel.
struct RedefinitionAnswer {
    // false: the user cancels (PRO_TK_USER_ABORT) and nothing changes.
    bool accept = false;
    // Accepting: the constraints replace the component's (else they stay
    // as they are), each a COMPONENT_CONSTRAINT (606) element as a
    // placement tree holds it; an empty list leaves the component without.
    bool replace = false;
    std::vector<ElementSpec> constraints;
    // Accepting: the component moves to the placement (kit layout). Else
    // new constraints are solved as a placement tree's are (the first
    // coordinate-system constraint; none: the component stays where it is),
    // and constraints that do not solve make the dialog answer
    // PRO_TK_BAD_INPUTS with nothing changed.
    bool move = false;
    double placement[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};
// The answers the tests build most: a cancel, an accept that changes
// nothing, an accept with new constraints.
KIT_API RedefinitionAnswer CancelRedefinition();
KIT_API RedefinitionAnswer AcceptRedefinition();
KIT_API RedefinitionAnswer AcceptRedefinition(const std::vector<ElementSpec>& constraints);
// Queues the user's answer to the next dialog of the session.
KIT_API void ScriptRedefinition(int session, const RedefinitionAnswer& answer);
// The answers not yet used.
KIT_API int RedefinitionsLeft(int session);
// A coordinate-system constraint (606 of type 6): the component's system
// (608, no path) onto the assembly's system reached through the path (609).
KIT_API ElementSpec CsysConstraint(const ProModelitem& componentCsys, const ProModelitem& assemblyCsys,
                                   const ProAsmcomppath& path);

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

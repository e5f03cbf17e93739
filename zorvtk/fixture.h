// Fixture setups of a manufacturing model: features of type 1002 on the
// manufacturing assembly naming the components that form the fixture, a
// setup time and, optionally, the NC operation they belong to.
//
// A fixture keeps one id per component: the first id of each path, the
// component directly below the manufacturing assembly. A component read
// back is the one-level path {the fixture's owner, that id, 1}.
//
// Every tree, selection and kit array obtained is freed on every path.
// Failing requests throw Error(status, ""); a feature of another type than
// 1002 given to read, replace or extend: Error(0, "wrong feature type")
// before any tree is read.
#pragma once

#include <vector>

#include "kit/kit.h"

namespace zorvtk {

// Creates the fixture on the model's manufacturing assembly: no FEAT_NAME
// for an empty name, no OPERATION for an id of 0 or less, no
// FIXT_COMPONENTS without components.
ProFeature FixtureCreate(ProMdl model, const wchar_t* name, const std::vector<ProAsmcomppath>& components,
                         int operation, double setupTime);

// The fixture's components in the order it holds them; none without a
// FIXT_COMPONENTS element (its lookup answering "not found"). Every other
// failing read throws.
std::vector<ProAsmcomppath> FixtureComponentsGet(const ProFeature& fixture);

// Replaces the fixture's components by the given ones and answers a copy of
// them. An empty list redefines the fixture with its tree as read.
std::vector<ProAsmcomppath> FixtureComponentsSet(const ProFeature& fixture,
                                                 const std::vector<ProAsmcomppath>& components);

// Adds the given components after the fixture's former ones, each id at
// most once (a component the fixture holds already adds nothing); the
// caller's vector is extended by the former components it does not hold
// (after the redefinition succeeded) and a copy of it is answered. A read
// of the former components that fails throws before any change.
std::vector<ProAsmcomppath> FixtureComponentsAdd(const ProFeature& fixture,
                                                 std::vector<ProAsmcomppath>& components);

}  // namespace zorvtk

// Assembling and the component listings: models placed into an assembly as
// new components, and an assembly's components walked through every level
// as component paths from the root.
//
// The listings visit every present component (feature type 1000, status
// active or unregenerated) in feature order, depth-first, a sub-assembly
// before its content; a sub-assembly that is not taken hides its content.
// Nothing deeper than the 25 identifiers a path holds is listed or visited.
// A property of a component that cannot be read passes the component over
// (with its content); a lost connection (PRO_TK_COMM_ERROR) is thrown.
// Component types are asked of the assembly that holds the component.
#pragma once

#include <map>
#include <vector>

#include "kit/kit.h"

namespace zorvtk {

// A leaf component of the map listing: its path from the root and the
// component type it carries.
struct AsmcompEntry {
    ProAsmcomppath path;
    int type;
};

// The model at the end of the path; a failure throws
// (status, "zorvtk::AsmcomppathMdlGet").
ProMdl AsmcomppathMdlGet(const ProAsmcomppath* path);

// Every component of the component type, at every level: only
// sub-assemblies of that type are walked. A read of a feature's type, status
// or component type, or of a component's model or model type, that fails
// throws Error(status, "") instead of passing the component over.
std::vector<ProAsmcomppath> AsmcomppathList(ProMdl assembly, int componentType);

// Every component whose model name matches the pattern as a whole (ECMAScript;
// ".*" takes all without reading names), at every level: only matching
// sub-assemblies are walked. A malformed pattern throws (-1, the pattern
// error's text), a null one (-1, "null pattern"). In this listing and the
// one by type, a failing read of a component (type, status, model, name,
// model type) or a failing visit throws Error(status, ""): no component
// is left out on a failure.
std::vector<ProAsmcomppath> AsmcompList(ProMdl assembly, const wchar_t* pattern);

// The parts (leaf components) whose names match, by their model, each with
// the component type of the outermost sub-assembly on its way from the root
// (its own type when it lies in the root). With keepSubtype6 a matching
// sub-assembly of model subtype 6 is one entry, and its content is not
// walked. Entries of one model keep the visiting order.
std::multimap<ProMdl, AsmcompEntry> AsmcompList(ProMdl assembly, const wchar_t* pattern,
                                                bool keepSubtype6);

// Places the component model into the assembly as a new component with
// one constraint (type 10), from an element tree; answers the new
// component's path {assembly, {id}, 1}. A model that is no assembly throws
// (-8, "zorvtk::Assemble") before anything is built; a failing creation,
// or an assembly item or selection that cannot be had,
// (status, "zorvtk::Assemble"). Tree and selection are freed.
ProAsmcomppath Assemble(ProMdl assembly, ProMdl component);

// Places the component model into the assembly at the placement (kit
// layout); answers the new component's path {assembly, {id}, 1}. A model that
// is no assembly throws (-8, "zorvtk::Assemble") before any other request;
// a failing placement (status, "zorvtk::Assemble").
ProAsmcomppath Assemble(ProMdl assembly, ProMdl component, const ProMatrix placement);

}  // namespace zorvtk

// A tool of a manufacturing model made from a tool model: its identifier
// is the tool model's name, its type the text parameter "TOOL_TYPE" of the
// tool model or of one of its components.
#pragma once

#include "kit/kit.h"

namespace zorvtk {

// The tool of the tool model's name in the manufacturing model, created
// when the model has none (a tool there already is answered as it is, and
// nothing is read). `attribute` chooses the ATTRIBUTES value: 0 when set,
// 1 when not. The type comes from the first component (every level, in
// listing order) whose model has "TOOL_TYPE", else from the tool model
// itself; a carrier without a text "TOOL_TYPE" throws
// (code, "Parameter TOOL_TYPE not defined"). A failing request throws
// (status, "zorvtk::ToolCreate"), the attribute's included; so does a
// tool Creo made under another identifier than the one asked for
// (PRO_TK_E_FOUND: the identifier clashed), which stays made.
ProTool ToolCreate(const ProMdl& model, const ProMdl& toolModel, bool attribute);

}  // namespace zorvtk

// What tool.cpp offers its controls. Internal to the stand-in.
#pragma once

#include "world.h"

namespace kitsim {
namespace detail {

// The longest tool identifier, in characters.
const std::size_t kMaxToolId = PRO_TOOL_ID_SIZE - 1;

// The tool of that identifier (without regard to case), null when none.
Tool* ToolById(Model& mfg, const std::wstring& id);

}  // namespace detail
}  // namespace kitsim

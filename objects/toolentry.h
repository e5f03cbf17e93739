// The pending tool-table entries that workcells and manufacturing models
// collect before writing them into a workcell. Internal to the object
// layer.
#pragma once

#include <vector>

#include "zorvtk/tooltable.h"

namespace Zorv {

class Mfg;
class Tool;

namespace toolentry {

// Appends to `pending` an entry of one tip for the tool, which is created
// in the manufacturing model unless it exists: the head and pocket, the
// number and the text in slot 0 (tipCount 1, every other slot empty). A
// text over 255 characters is refused with Error(PRO_TK_LINE_TOO_LONG,
// function) before any request; null is the empty text.
void AddOneTip(std::vector<zorvtk::ToolTableEntry>& pending, const Mfg& mfg, Tool& tool, int head, int pocket,
               int number, const char* text, const char* function);

}  // namespace toolentry
}  // namespace Zorv

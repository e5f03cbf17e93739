// Conversion between a tool-table entry and the host's machine-tool record.
#pragma once

#include "plov2p/wcell.h"
#include "zorvtk/tooltable.h"

namespace Zorv {

// The record of one listed entry: a fresh record with the constructor's
// values; the identifier, pocket, head, tip count (clamped to 0..8) and
// used flag of the entry, and the tip number, text and gauge lengths of
// the first tipCount slots. Texts are cut to the record's fields.
plov2pMachTool MachToolFromEntry(const zorvtk::ToolTableEntry& entry);

// The entry a record asks for: the entry's defaults with the record's
// pocket, head and tip count, and the tip numbers, texts and gauge lengths
// of all 8 slots. The identifier and used flag are not read. A tip text
// without a terminator in its field throws (PRO_TK_LINE_TOO_LONG, name).
zorvtk::ToolTableEntry EntryFromMachTool(const plov2pMachTool& record, const char* name);

}  // namespace Zorv

// Workcell tool tables: the record of one row, the readers that turn a
// workcell's tables into records (and mark the rows NC sequences use), and
// the writers of rows and tables.
//
// A workcell's tree holds TOOL_TABLES (491), an array of tables
// (MFG_TOOL_TABLE 510: MACH_HEAD 492, the head; MFG_TABLE 493, an array of
// rows). A row (MFG_TABLE_ROW 494) is an array of cells (MFG_TABLE_CELL
// 495: MFG_TABLE_CELL_TYPE 496, the cell number 1 to 36;
// MFG_TABLE_CELL_VALUE 497, a value of the type the number fixes).
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"

namespace zorvtk {

// Element identifiers of the tool tables, by the layer's names.
constexpr int kToolTables = PRO_E_TOOL_TABLES;
constexpr int kMachHead = PRO_E_MACH_HEAD;
constexpr int kMfgTable = PRO_E_MFG_TABLE;
constexpr int kTableRow = PRO_E_MFG_TABLE_ROW;
constexpr int kTableCell = PRO_E_MFG_TABLE_CELL;
constexpr int kCellType = PRO_E_MFG_TABLE_CELL_TYPE;
constexpr int kCellValue = PRO_E_MFG_TABLE_CELL_VALUE;
constexpr int kToolTable = PRO_E_MFG_TOOL_TABLE;

// Tip slots of a row and the length of a tip text.
constexpr int kTipSlots = 8;
constexpr int kTipTextSize = 256;   // 255 characters and the terminator

// One row of a tool table. Every field starts zero (texts empty), the head
// at 1.
struct ToolTableEntry {
    ToolTableEntry();

    ProTool tool;                          // identifier: cell 2
    int toolType;                          // the tool's type, -1 when it cannot be read
    int pocket;                            // cell 1
    int head;                              // the table's head, 1 or 2
    bool used;                             // an NC sequence uses the row
    int tipCount;                          // cell 8
    int tipNumber[kTipSlots];              // slot 0: cells 3 and 5; slots 1-7: cells 9-15
    wchar_t tipText[kTipSlots][kTipTextSize];   // slot 0: cell 4; slots 1-7: cells 16-22
    double tipGauge[kTipSlots][3];         // X, Y, Z; slot 0 from the tool, slots 1-7 X: 30-36, Z: 23-29
    double tipDiameter[kTipSlots];         // the tool's "TIP1_DIAMETER" ... "TIP8_DIAMETER"
    std::wstring pocketText;               // cell 1 as decimal text
    std::wstring toolIdText;               // cell 2
};

// Every row of every table of the workcell, in table and row order, each
// completed with its tool's gauge lengths, tip diameters and type. The
// model becomes the owner of each record's tool. A length parameter the
// tool does not have reads 0.0 and a tool that is not found has the type
// -1; every other failing read (of a row, its tool or the marking below)
// throws.
std::vector<ToolTableEntry> ToolListWcell(ProMdl model, ProFeature workcell);

// The rows of the operation's workcell; `used` set on the rows its NC
// sequences use. A sequence without an integer OPERATION is passed over
// with skipUnreadable, else throws Error(0, "invalid nc sequence"); one
// without TOOL marks nothing.
std::vector<ToolTableEntry> ToolListOperation(ProMdl model, ProFeature operation, bool skipUnreadable);

// The rows of the workcell; with markUsed `used` set on the rows any active
// NC sequence of the model uses. A sequence without TOOL, MACH_HEAD or
// POCKET_NUMBER marks nothing.
std::vector<ToolTableEntry> ToolListWcellUsage(ProMdl model, ProFeature workcell, bool markUsed);

// Writes the entries as rows into the workcell's tables (adding the tables
// of heads 1 and 2 it lacks), each into the first table of its head (an
// entry of a head without a table is passed over), and redefines the
// workcell. The entries are emptied once the workcell took them; a write
// that throws leaves them.
void ToolTableWrite(const ProFeature& workcell, std::vector<ToolTableEntry>& entries);

// Appends an empty table of the head to the parent (TOOL_TABLES).
void ToolTableElemAdd(int head, ProElement& parent);

// Appends the entry's 33 cells to the row: 1, 2, 3, 4, 8, 9 to 36.
void ToolTableRowAdd(ToolTableEntry entry, ProElement& row);

// Replaces the workcell's tables by an empty TOOL_TABLES and redefines it;
// answers the redefinition's status.
int DeleteToolTable(const ProFeature& workcell);

}  // namespace zorvtk

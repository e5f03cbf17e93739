// The host's handles on the workcells and NC operations of a manufacturing
// model, and the record of one tool-table row as the host sees it.
//
// Both handles own one internal object of their own: copies and
// assignments copy that object's contents (model handle, feature, text
// buffer, pending tool-table entries, comment lines), so no two handles
// share one. Each is one pointer wide. Texts returned as const char* point
// into the handle's own buffer and stay valid until its next text query.
//
// Failures throw Zorv::Error or the toolkit layer's error unchanged; a tip
// text that does not fit its slot is refused before any request (see
// ToolAdd2ToolList).
#pragma once

#include <cstdint>

#include "plov2p/error.h"
#include "plov2p/export.h"
#include "plov2p/tool.h"

namespace Zorv {

class Wcell;
class Operation;
class plov2pOperation;

// ----------------------------------------------------------------- enums --
//
// Creo's values, passed through unchanged; the library gives meaning only
// to the values listed.

// Workcell types; only these two have a lathe direction.
enum plov2pWcellType : std::int32_t {
    PLOV2P_WCELL_LATHE = 2,
    PLOV2P_WCELL_MILL_TURN = 8
};

// The tool tables a workcell has.
enum plov2pWcellMachHeads : std::int32_t {
    PLOV2P_WCELL_HEADS_OTHER = -1,   // none, three or more, or one of another head
    PLOV2P_WCELL_HEAD_1 = 0,         // one table, of head 1
    PLOV2P_WCELL_HEAD_2 = 1,         // one table, of head 2
    PLOV2P_WCELL_HEADS_BOTH = 2      // two tables
};

// The lathe direction of a workcell.
enum plov2pWcellLatheDir : std::int32_t {
    PLOV2P_LATHE_DIR_NONE = -1   // the workcell is of a type without one
};

// A machine head.
enum plov2pMachHead : std::int32_t {
    PLOV2P_MACH_HEAD_1 = 1,
    PLOV2P_MACH_HEAD_2 = 2
};

// --------------------------------------------------------------- records --

// One tool-table row. A plain record: its fields, order and widths are
// part of the interface (checked in the library). Narrow texts are
// zero-terminated in the host's code page.
struct PLOV2P_API plov2pMachTool {
    // An empty identifier, pocket 1, head 1, one tip slot in use, every
    // tip number and gauge length 0, every tip text empty, not used.
    plov2pMachTool();
    plov2pMachTool(const plov2pMachTool& other) = default;
    // Copies every field.
    plov2pMachTool& operator=(const plov2pMachTool& other);

    char toolId[84];                    // the tool's identifier (at most 81 characters)
    std::int32_t pocket;                // table cell 1
    std::int32_t head;                  // 1 or 2 (plov2pMachHead)
    std::int32_t tipCount;              // tip slots in use, 0 to 8 (cell 8)
    std::int32_t tipNumber[8];          // slot 0: cell 3; slots 1-7: cells 9-15
    char tipText[8][256];               // slot 0: cell 4; slots 1-7: cells 16-22
    double tipGauge[8][3];              // X, Y, Z; slot 0 the tool's own; slots 1-7 X: 30-36, Z: 23-29
    std::int32_t used;                  // 1 when an NC sequence uses the row, else 0
};

// --------------------------------------------------------------- handles --

class PLOV2P_API plov2pWcell {
public:
    plov2pWcell();
    plov2pWcell(Wcell wcell);
    plov2pWcell(const plov2pWcell& other);
    plov2pWcell& operator=(const plov2pWcell& other);
    ~plov2pWcell();

    const char* Name();
    // Reads the comment lines; answers their number.
    int Comment();
    // Line i of the last Comment(); the empty text beyond them.
    const char* Comment(unsigned int i);
    // The string parameters "CONTROLLER" and "LOCATION".
    const char* Controller();
    const char* Location();
    plov2pWcellType Type();
    int Axis();
    plov2pWcellMachHeads Heads();
    // PLOV2P_LATHE_DIR_NONE for a workcell without a lathe direction.
    plov2pWcellLatheDir LatheDir();

    // The pending tool-table entries of this handle: emptied by the Init
    // operation, one entry added per tool (the tool is made in the
    // manufacturing model unless it is there), all written into this
    // workcell's tables by ToolAdd in one redefinition, which empties the
    // list; a write that throws keeps it. The tool is taken as a copy.
    void ToolAdd2ToolListInit();
    // An entry of one tip; a text of 256 characters or more is refused
    // with (PRO_TK_LINE_TOO_LONG, "Zorv::Wcell::ToolAdd2ToolList") before
    // any request, a null text is the empty one.
    void ToolAdd2ToolList(plov2pTool tool, plov2pMachHead head, int pocket, int number, const char* text);
    // An entry of the record's pocket, head, tip count and all 8 tip
    // slots; its identifier and used flag are not read (the row's tool is
    // the tool argument). A tip text without its terminator is refused
    // with (PRO_TK_LINE_TOO_LONG, "Zorv::plov2pWcell::ToolAdd2ToolList")
    // before any request.
    void ToolAdd2ToolList(plov2pTool tool, plov2pMachTool record);
    void ToolAdd();
    // Replaces the workcell's tool tables by an empty set and redefines it.
    void DeleteToolTable();

    // The rows of the workcell's tool tables into the library-wide list
    // of machine-tool records; answers its length. Without an operation no
    // row is marked used; with operation id 0 the rows any NC sequence of
    // the model uses are marked, with another id those the sequences of
    // that operation use. Slots from tipCount on keep the record's
    // constructor values; a table's tip count above 8 is listed as 8. A
    // failing read leaves the list as it was. The list is shared by all
    // workcell handles.
    int ToolList();
    int ToolList(int operation);
    int ToolList(const plov2pOperation& operation);
    // A copy of record i of the list; an index outside it (a negative one
    // too) throws std::out_of_range.
    const plov2pMachTool ToolListAt(int i);

private:
    friend class plov2pMfg;
    Wcell* wcell_;
};

class PLOV2P_API plov2pOperation {
public:
    plov2pOperation();
    plov2pOperation(Operation operation);
    plov2pOperation(const plov2pOperation& other);
    plov2pOperation& operator=(const plov2pOperation& other);
    ~plov2pOperation();

    const char* Name();
    // The string parameters "STOCK_MATERIAL", "NCL_FILE" and "PARTNO".
    const char* Material();
    const char* NclFile();
    const char* PartNo();
    // The operation's feature id.
    int ID() const;
    // Reads the comment lines; answers their number.
    int Comment();
    // Line i of the last Comment(); the empty text beyond them.
    const char* Comment(unsigned int i);
    // The id of the feature that owns the machine coordinate system.
    int Origin();
    // The operation's workcell, in a handle of its own.
    plov2pWcell WcellGet();

private:
    friend class plov2pMfg;
    friend class plov2pWcell;
    Operation* operation_;
};

}  // namespace Zorv

// One workcell of a Creo manufacturing model.
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"
#include "zorvtk/tooltable.h"

namespace Zorv {

class Operation;
class Tool;

// The manufacturing model's handle and the workcell feature; queries read
// the feature's element tree, its parameters or its comment lines. Text
// results are narrow, cut to the object's buffer, and valid until the next
// text query of the same object. Keeps no kit status. An object starts
// with no handle, a zero feature and an empty text.
class Wcell {
public:
    Wcell();
    explicit Wcell(const ProFeature& feature);
    Wcell(const ProFeature& feature, ProMdl mfg);
    Wcell(const Wcell&) = default;
    Wcell& operator=(const Wcell&) = default;
    ~Wcell();

    // FEAT_NAME, read from the feature.
    const char* Name();
    // String parameters "CONTROLLER" and "LOCATION".
    const char* Controller();
    const char* Location();
    // WCELL_TYPE.
    int Type();
    // NUM_AXES of the element tree; a failing tree read or release:
    // Error(status, "Zorv::Wcell::Axis").
    int Axis();
    // 2 for two tool tables, 0 for one of head 1, 1 for one of head 2,
    // -1 otherwise.
    int Heads();
    // LATHE_DIR for the workcell types 2 and 8, else -1 (LATHE_DIR not
    // read); a failing tree read or release: Error(status, "Zorv::Wcell::LatheDir").
    int LatheDir();
    // As for the operation, with the text "Zorv::Wcell::Comment".
    int Comment();
    const char* Comment(unsigned int i);

    // The rows of the workcell's tool tables, none marked as used.
    std::vector<zorvtk::ToolTableEntry> ToolList();
    // Id 0: the rows, marked when any active NC sequence of the model uses
    // them. Another id: the rows of that operation's workcell, marked when
    // an NC sequence of that operation uses them (sequences whose
    // OPERATION cannot be read are passed over).
    std::vector<zorvtk::ToolTableEntry> ToolList(int operation);
    std::vector<zorvtk::ToolTableEntry> ToolList(const Operation& operation);

    // The pending tool-table entries: emptied by the Init operation, one
    // entry added per tool (the tool is created in the manufacturing model
    // unless it exists), all written into this workcell by ToolAdd in one
    // redefinition, which empties the list. A write that throws keeps it.
    void ToolAdd2ToolListInit();
    // An entry of one tip: the number (0 or less is written as -1) and the
    // text (at most 255 characters, else (PRO_TK_LINE_TOO_LONG,
    // "Zorv::Wcell::ToolAdd2ToolList") before any request; null is empty).
    void ToolAdd2ToolList(Tool& tool, int head, int pocket, int number, const char* text);
    // The caller's entry, with the tool's handle put in.
    void ToolAdd2ToolList(Tool tool, zorvtk::ToolTableEntry entry);
    void ToolAdd();

    // Replaces the tool tables by an empty TOOL_TABLES and redefines the
    // workcell.
    void DeleteToolTable();
    // Removes every row of the head's tables that holds the tool in the
    // pocket, and redefines the workcell.
    void DeleteTool(const wchar_t* id, int pocket, int head);
    // Removes the first row of the last table and redefines the workcell;
    // the arguments are not read. Without a table or row nothing changes.
    void DeleteTool2(const wchar_t* id, int pocket, int head);

    ProMdl MfgGet() const { return mfg_; }
    const ProFeature& FeatureGet() const { return feature_; }

private:
    ProMdl mfg_;
    ProFeature feature_;
    char text_[4100];
    // Pending tool-table entries, written by the tool-table writers.
    std::vector<zorvtk::ToolTableEntry> toolEntries_;
    std::vector<std::wstring> comments_;
};

// Writes the entries as rows into the workcell's tool tables (completing
// the tables of heads 1 and 2 it lacks), each into the first table of its
// head (an entry whose head has no table is passed over), redefines the
// workcell and empties the entries. A write that throws leaves them.
void WcellToolTableWrite(const ProFeature& workcell, std::vector<zorvtk::ToolTableEntry>& entries);
// Appends an empty table of the head to the parent (TOOL_TABLES).
void WcellToolTableElemAdd(int head, ProElement& parent);
// Appends the entry's cells to the row: 1 to 4 (cell 3 -1 for a number of
// 0 or less), and 8 to 36 only for more than one tip.
void WcellToolTableEntryBuild(zorvtk::ToolTableEntry entry, ProElement& row);

}  // namespace Zorv

// The host's handle on one Creo manufacturing model: its manufacturing
// solid, tools, NC sequences, operations, workcells and fixtures, and the
// tool-table entries written into the workcell of the active operation.
//
// Lists: OperList, WcellList, ToolList and NcSeqList without an index fill
// a list of their kind and answer its length; the forms with an index read
// element i of it (an index outside the list, a negative one too, throws
// std::out_of_range). The fixture components the host collects with
// FixtureCompAdd (or reads with FixtureCompList) are what FixtureCreate
// and FixtureAdd use. The lists are library-wide: every handle shares
// them, and filling one through a handle replaces what another filled.
//
// Failures throw Zorv::Error or the toolkit layer's error unchanged:
// (PRO_TK_LINE_TOO_LONG, "Zorv::plov2pMfg::<operation>") for a text over
// its limit, before any request; (PRO_TK_EMPTY, the internal operation's
// name) when the handle holds no model; Creo's status with the name of the
// operation that failed. A null text counts as the empty text.
#pragma once

#include "plov2p/comppath.h"
#include "plov2p/error.h"
#include "plov2p/export.h"
#include "plov2p/mdl.h"
#include "plov2p/tool.h"
#include "plov2p/wcell.h"

namespace Zorv {

class Mfg;

// Owns one internal manufacturing-model object of its own; assignment
// copies that object (the model and the pending tool-table entries). It is
// never copy-constructed. One pointer wide.
class PLOV2P_API plov2pMfg {
public:
    // A handle without a model.
    plov2pMfg();
    plov2pMfg(const plov2pMfg&) = delete;
    plov2pMfg& operator=(const plov2pMfg& other);
    ~plov2pMfg();

    // ------------------------------------------------------ the model --

    // Creo's current model; one that is no manufacturing model clears the
    // handle and throws (last status, "KEIN MFG-MODELL!").
    void Current();
    // The manufacturing model of that file name (at most 259 characters).
    plov2pMfg& Load(const char* name);
    plov2pMdlType TypeGet();
    // Without a model this throws, as TypeGet does.
    bool IsMfg();
    // Valid until the next NameGet of this handle.
    const char* NameGet();
    // A new name of at most 31 characters.
    void Rename(const char* name);
    void Save();
    void Erase();
    void EraseAll();
    void Display();
    // The manufacturing solid, in a handle of its own.
    plov2pMdl GetMdl();

    // ---------------------------------------------------------- tools --
    //
    // Tool identifiers have at most 81 characters.

    bool ToolExist(const char* id);
    bool ToolHasModelGet(const char* id);
    // The tool's model; one that cannot be loaded comes back with its
    // name and type only. No tool or no model: (status, "no tool model").
    plov2pMdl ToolModelGet(const char* id);
    // Creates the tool unless it exists.
    void ToolAdd(plov2pTool& tool);
    // Gives the existing tool this definition; a missing tool is
    // (-4, "Zorv::Mfg::ToolRedefine").
    void ToolRedefine(plov2pTool& tool);
    // Cutting data: nothing is written.
    void ToolSetCutData(plov2pTool& tool);

    // The tool-table road for the workcell of the active operation: empty
    // the pending list, add one entry per tool (the tool is created unless
    // it exists; a text of 256 characters or more is refused with
    // (PRO_TK_LINE_TOO_LONG, "Zorv::Mfg::ToolAdd2WcellToolList") before
    // any request), then write them all in one redefinition of the
    // workcell. ToolAdd2Wcell first leaves a comment line in Creo's trail
    // file.
    void ToolAdd2WcellToolListInit();
    void ToolAdd2WcellToolList(plov2pTool& tool, plov2pMachHead head, int pocket, int number, const char* text);
    void ToolAdd2Wcell();

    // The model's tools by identifier.
    int ToolList();
    const char* ToolList(int i);

    // ---------------------------------------------------- NC sequences --

    // The NC sequence's "TOOL_ID" (at most 80 characters), valid until
    // the next NcseqToolid of this handle.
    const char* NcseqToolid(int ncseq);
    // Sets the NC sequence's existing "TOOL_ID" (at most 32 characters).
    void NcseqToolid(int ncseq, const char* value);
    // Active NC sequences; element i is answered by its feature id.
    int NcSeqList();
    int NcSeqList(int i);

    // -------------------------------------------- operations, workcells --

    // Active operations (workcells) whose whole name matches the pattern;
    // a copy of element i, in a handle of its own.
    int OperList(const char* pattern);
    plov2pOperation OperList(int i);
    int WcellList(const char* pattern);
    plov2pWcell WcellList(int i);
    plov2pOperation OperCurrent();

    // -------------------------------------------------------- fixtures --

    // The components collected for the fixture operations below: appending
    // answers the new size.
    int FixtureCompAdd(plov2pCompPath& component);
    plov2pCompPath FixtureCompsList(int i);
    int FixtureCompsListSize();
    void FixtureCompsListClear();
    // The fixture's components become the collected ones; answers their
    // number.
    int FixtureCompList(int fixture);
    // Adds the collected components to the fixture; they stay collected.
    // Answers their number.
    int FixtureAdd(int fixture);
    // A fixture setup of the collected components (a name of at most 31
    // characters), made the active fixture; answers its feature id.
    int FixtureCreate(const char* name, int operation, double setupTime);

private:
    Mfg* mfg_;
};

}  // namespace Zorv

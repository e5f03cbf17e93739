// A Creo manufacturing model: the model part shared with solids and
// drawings, and what the host needs around machining.
#pragma once

#include <vector>

#include "kit/kit.h"
#include "objects/comppath.h"
#include "objects/mdl.h"
#include "objects/operation.h"
#include "objects/solid.h"
#include "objects/tool.h"
#include "objects/wcell.h"
#include "zorvtk/tooltable.h"

namespace Zorv {

// Built on the model part (handle, last status, name text, type), whose
// operations it uses on itself; no virtual functions, copied member by
// member. The handle is what tools are created in: Tool::Create and the
// tool-table writers take a const Mfg& and use HandleGet().
//
// Operations with the handle check throw (PRO_TK_EMPTY,
// "Zorv::Mdl::IsInit") without a handle, those with their own check
// (PRO_TK_EMPTY, their qualified name). Kit requests made here keep their
// status in the model part; a failing one is thrown with the operation's
// qualified name. The toolkit layer's errors pass through.
class Mfg : public Mdl {
public:
    Mfg();
    explicit Mfg(ProMdl handle);
    Mfg(const Mfg&) = default;
    Mfg& operator=(const Mfg&) = default;
    ~Mfg();

    // The manufacturing model of that file name (type 37).
    void Load(const char* name);
    // The current Creo model; one that is no manufacturing model clears
    // the handle and throws Error(last status, "KEIN MFG-MODELL!").
    bool Current();
    // The manufacturing solid.
    Solid GetSolid();

    // Whether the model has the tool: "not found" answers false, any other
    // failure is thrown (status, "Zorv::Mfg::ToolExist").
    bool ToolExist(const wchar_t* id);
    // Every tool of the model; none: zorvtk::Error(-4, "zorvtk::ToolList").
    std::vector<ProTool> ToolList();

    // A tool's model and the tool's creation and redefinition. Identifiers
    // of more than 81 characters are refused with (PRO_TK_LINE_TOO_LONG,
    // the qualified name) before any request; null is the empty text.
    //
    // Whether the tool has a tool model; a missing tool has none ("not
    // found"), any other failing read is thrown (status, the name).
    bool ToolHasModelGet(const char* id);
    // The tool model, loaded when it can be; one that cannot be loaded
    // comes back with its name and type and no handle. No tool or no
    // model: Error(status, "no tool model").
    Solid ToolModelGet(const char* id);
    // The tool in this model, created unless it exists.
    ProTool ToolAdd(Tool& tool);
    // The existing tool given the definition: the attribute and the model
    // when the tool's model is set, else its parameters. A missing tool:
    // Error(-4, "Zorv::Mfg::ToolRedefine").
    void ToolRedefine(Tool& tool);
    // Cutting data: nothing is written.
    void ToolSetCutData(Tool& tool);

    // The NC sequence's string parameter "TOOL_ID", narrow, from a buffer
    // of this object (80 characters, a longer value cut), valid until the
    // next call.
    const char* NcseqToolid(const ProFeature& ncseq);
    // Sets the existing "TOOL_ID"; a value of 33 characters or more:
    // Error(-6, "Zorv::Mfg::NcseqToolid") before any request.
    void NcseqToolid(const ProFeature& ncseq, const char* value);

    // Active NC sequences and fixture setups of the manufacturing solid.
    std::vector<ProFeature> NcSeqList();
    std::vector<ProFeature> FixtureList();
    // Active operations and workcells whose whole name matches the
    // pattern, in the solid's order, each with this model's handle.
    std::vector<Operation> OperList(const char* pattern);
    std::vector<Wcell> WcellList(const char* pattern);
    // The active operation.
    Operation OperCurrent();

    // Creates a fixture setup of the components' top-level components,
    // makes it the active fixture and answers its feature id.
    int FixtureCreate(const wchar_t* name, std::vector<CompPath> components, int operation, double setupTime);
    // The fixture's components as one-level paths.
    std::vector<CompPath> FixtureCompList(const ProFeature& fixture);
    // Adds the components to the fixture; answers them followed by the
    // fixture's former ones.
    std::vector<CompPath> FixtureAdd(const ProFeature& fixture, std::vector<CompPath>& components);

    // The pending tool-table entries for the workcell of the active
    // operation, independent of any workcell object's: emptied by the
    // Init operation, one entry added per tool as by the workcell's
    // ToolAdd2ToolList (texts over 255 characters: (PRO_TK_LINE_TOO_LONG,
    // "Zorv::Mfg::ToolAdd2WcellToolList")), and written by ToolAdd2Wcell,
    // which first notes itself in Creo's trail file.
    void ToolAdd2WcellToolListInit();
    void ToolAdd2WcellToolList(Tool& tool, int head, int pocket, int number, const char* text);
    void ToolAdd2Wcell();

private:
    bool ToolExists(const wchar_t* id, const char* text);
    ProTool ToolOf(const char* id, const char* text);
    ProMdl SolidOf(const char* text);
    std::vector<ProFeature> Features(int type, const char* pattern, const char* text);

    // Pending tool-table entries for the workcell of the active operation,
    // written by the tool-table writers.
    std::vector<zorvtk::ToolTableEntry> toolEntries_;
    char toolId_[81];
};

}  // namespace Zorv

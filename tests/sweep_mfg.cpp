// Fault-sweep scenarios of the exported manufacturing model.
#include <filesystem>
#include <string>
#include <system_error>

#include "kitsim/control.h"
#include "plov2p.h"
#include "support.h"
#include "sweep.h"

namespace {

namespace fs = std::filesystem;
using sweep::Answers;
using sweep::Becomes;
using sweep::Lets;
using Zorv::plov2pCompPath;
using Zorv::plov2pMdl;
using Zorv::plov2pMfg;
using Zorv::plov2pTool;

// The path is fixed once at program start, so a later change of the current folder does not move
// it. It must stay defined above `removeWork`: objects are destroyed in reverse order, and that
// destructor still reads it.
const fs::path kWork = fs::current_path() / "sweep_mfg_work";

// The working folder goes when the program ends.
struct RemoveWork {
    // The overload with an error code is used because a filesystem exception leaving a destructor
    // would end the program. A folder that is already gone is no error.
    ~RemoveWork() {
        std::error_code ec;
        fs::remove_all(kWork, ec);
    }
} removeWork;

// The manufacturing model MILL01, current and in the handle `mdl`: the
// workcell MILL3X (heads 1 and 2) of the active operation OP010, the NC
// sequence `ncseq` with "TOOL_ID", the fixture `fixture` of plate 0, plates
// 1 and 2 collected as fixture components, the tool T1 and the tool BALL
// with its model (a part saying "BALL MILL", saved).
struct Shop {
    // Builds from the outside in, since later steps need the ids of earlier ones: workcell, then
    // the operation that names it, then the NC sequence that names the operation.
    Shop() {
        const int creo = testsupport::AttachClient();
        std::error_code ec;
        // Files left by an earlier run are cleared first, so each Shop starts with an empty
        // folder.
        fs::remove_all(kWork, ec);
        fs::create_directories(kWork);
        kitsim::SetWorkingFolder(creo, kWork.wstring());
        model = kitsim::AddMfgModel(creo, L"MILL01");
        solid = kitsim::MfgSolidOf(model);
        kitsim::WcellSpec wc;
        wc.name = L"MILL3X";
        wc.heads = {1, 2};
        const int cell = kitsim::AddWorkcell(model, wc);
        // The operation refers to the workcell by the id just answered, and is then made the
        // active one for OperCurrent.
        oper = kitsim::AddOperation(model, kitsim::OperationSpec{L"OP010", cell, 0});
        kitsim::SetActiveOperation(model, oper);
        kitsim::NcseqSpec seq;
        seq.name = L"VOL_MILL";
        seq.type = 1100;
        seq.operation = oper;
        ncseq = kitsim::AddNcseq(model, seq);
        // The parameter belongs to the sequence as a feature of the solid, not of the
        // manufacturing model. It starts as "T0", so the case that sets "T1" makes a real change.
        kitsim::AddParam(ProFeature{PRO_FEATURE, ncseq, solid}, L"TOOL_ID", kitsim::StringParam(L"T0"));
        const ProMdl plate = kitsim::AddModel(creo, L"PLATE", PRO_MDL_PART);
        int plates[3] = {};
        // The same part is placed three times; the ids tell the components apart. The first goes
        // into the fixture, the other two are collected further down.
        for (int& p : plates) p = kitsim::AddComponent(solid, plate);
        kitsim::FixtureSpec fx;
        fx.name = L"VISE";
        fx.components = {plates[0]};
        fixture = kitsim::AddFixture(model, fx);
        ball = kitsim::AddModel(creo, L"BALL", PRO_MDL_PART);
        kitsim::AddParam(kitsim::OwnItem(ball), L"TOOL_TYPE", kitsim::StringParam(L"BALL MILL"));
        (void)ProMdlSave(ball);
        kitsim::ToolState t1;
        t1.id = L"T1";
        kitsim::AddTool(model, t1);
        testsupport::AddBallTool(model, ball);
        // The model has to be current before the handle's Current() below, and the handle has to
        // hold it before GetMdl() can start the component paths.
        kitsim::SetCurrentModel(creo, model);
        mdl.Current();
        // Clearing first leaves exactly the two paths added by the loop in the collection.
        mdl.FixtureCompsListClear();
        // Starts at 1 because plates[0] already belongs to the fixture; i = 1 and 2 each give a
        // path of one component id below the model.
        for (int i = 1; i < 3; ++i) {
            plov2pCompPath path(mdl.GetMdl());
            path.Add(plates[i]);
            mdl.FixtureCompAdd(path);
        }
        ballModel.Load("BALL", Zorv::PLOV2P_MDL_PART, false);
    }

    plov2pMfg mdl;
    plov2pMdl ballModel;
    // Plain handles and ids for the cases to use; this struct does not release them.
    ProMdl model = nullptr, solid = nullptr, ball = nullptr;
    int oper = 0, ncseq = 0, fixture = 0;
};

// In the snippets `p` is the Shop and `m` its manufacturing handle. `setup` prepares the case and
// `body` is the operation under test; {} stands for no preparation. Statements are joined with
// semicolons, as a comma outside parentheses would start the next macro argument.
#define MFG_CASE(id, setup, body, ...) SWEEP_FIXTURE_CASE(Shop, id, setup, body, __VA_ARGS__)

// A listing passes over the features whose properties cannot be read, and
// a visit that finds nothing lists nothing.
#define LISTING_RULES                                                                          \
    Lets("ProSolidFeatVisit", "a visit that finds nothing lists nothing"),                    \
        Lets("ProFeatureStatusGet", "a feature whose status cannot be read is passed over")
// Kept apart from LISTING_RULES, as is the name rule below, because the listings differ in what
// they are excused: NcSeqList takes neither, OperList the type rule, WcellList both.
#define TYPE_RULE Lets("ProFeatureTypeGet", "a feature whose type cannot be read is passed over")
#define NAME_RULE Lets("ProModelitemNameGet", "a feature whose name cannot be read is passed over")

// Reading a fixture's components, only the lookup of FIXT_COMPONENTS
// answering "not found" means none.
#define FIXTURE_READ_RULES \
    Lets("ProElemtreeElementGet", "no FIXT_COMPONENTS: no components").On({PRO_TK_E_NOT_FOUND})

// ------------------------------------------------------------ the model --

MFG_CASE(plov2pMfg_Current, plov2pMfg fresh, fresh.Current());
// Saved before it is erased, so that the model can be loaded again by its name.
MFG_CASE(plov2pMfg_Load, m.Save(); m.Erase(), m.Load("MILL01"));
MFG_CASE(plov2pMfg_IsMfg, {}, if (!m.IsMfg()) throw sweep::Answer("no manufacturing model"));
MFG_CASE(plov2pMfg_NameGet, {}, m.NameGet());
MFG_CASE(plov2pMfg_Rename, {}, m.Rename("MILL02"));
MFG_CASE(plov2pMfg_Save, {}, m.Save());
MFG_CASE(plov2pMfg_Erase, {}, m.Erase());
MFG_CASE(plov2pMfg_EraseAll, {}, m.EraseAll());
MFG_CASE(plov2pMfg_Display, {}, m.Display());
MFG_CASE(plov2pMfg_GetMdl, {}, m.GetMdl());

// ---------------------------------------------------------------- tools --

MFG_CASE(plov2pMfg_ToolExist, {}, if (!m.ToolExist("T1")) throw sweep::Answer("no tool"),
         Answers("ProToolVerify", "no tool", "a tool Creo does not find does not exist").On({PRO_TK_E_NOT_FOUND}));
// Asks about BALL because Shop gives that tool a model; T1 is added with nothing but an id.
MFG_CASE(plov2pMfg_ToolHasModelGet, {}, if (!m.ToolHasModelGet("BALL")) throw sweep::Answer("no model"),
         Answers("ProToolModelGet", "no model", "a tool model Creo does not find is none").On({PRO_TK_E_NOT_FOUND}));
MFG_CASE(plov2pMfg_ToolModelGet, {}, m.ToolModelGet("BALL"),
         Lets("ProMdlLoad", "a tool model that cannot be loaded comes back by name and type"));
// T2 is not among Shop's tools, so "not found" is the true answer here and the tool is created
// with one numeric and one text parameter.
MFG_CASE(plov2pMfg_ToolAdd_params, plov2pTool tool; tool.IdSet("T2"); tool.ToolParamAdd("LENGTH", 40.0);
         tool.ToolParamAdd("COMMENTS", "drill"), m.ToolAdd(tool),
         Lets("ProToolVerify", "a tool Creo does not find is made, and T2 is missing").On({PRO_TK_E_NOT_FOUND}));
// The identifier is set after the model, so the tool is added as B2 beside the existing BALL that
// uses the same part.
MFG_CASE(plov2pMfg_ToolAdd_model, plov2pTool tool; tool.ModelSet(p.ballModel, 1, false); tool.IdSet("B2"),
         m.ToolAdd(tool),
         Lets("ProToolVerify", "a tool Creo does not find is made, and B2 is missing").On({PRO_TK_E_NOT_FOUND}));
// T1 exists already. If the check wrongly answers "not found", the add goes on to create it and
// the run must end with PRO_TK_E_FOUND from the creation.
MFG_CASE(plov2pMfg_ToolAdd_existing, plov2pTool tool; tool.IdSet("T1"), m.ToolAdd(tool),
         Becomes("ProToolVerify", PRO_TK_E_FOUND, "Zorv::Tool::Create",
                 "a tool Creo does not find is made; Creo makes T1 under another identifier, which is reported")
             .On({PRO_TK_E_NOT_FOUND}));
// Unlike an add, a redefine does not create a tool that is not found: the run must end with code
// -4.
MFG_CASE(plov2pMfg_ToolRedefine_params, plov2pTool tool; tool.IdSet("T1"); tool.ToolParamAdd("LENGTH", 50.0);
         tool.ToolParamAdd("WIDTH", 2.0), m.ToolRedefine(tool),
         Becomes("ProToolVerify", -4, "Zorv::Mfg::ToolRedefine", "a tool Creo does not find is not redefined")
             .On({PRO_TK_E_NOT_FOUND}));
// No IdSet is called, so the tool to redefine is known just by what ModelSet put into the handle.
MFG_CASE(plov2pMfg_ToolRedefine_model, plov2pTool tool; tool.ModelSet(p.ballModel, 0, true), m.ToolRedefine(tool),
         Becomes("ProToolVerify", -4, "Zorv::Mfg::ToolRedefine", "a tool Creo does not find is not redefined")
             .On({PRO_TK_E_NOT_FOUND}));
MFG_CASE(plov2pMfg_ToolList, {}, m.ToolList(); m.ToolList(1));

// The operations that ask nothing of Creo.
MFG_CASE(plov2pMfg_Collect, plov2pTool tool; plov2pCompPath path(m.GetMdl()); path.Add(p.fixture),
         m.ToolSetCutData(tool); m.ToolAdd2WcellToolListInit(); m.FixtureCompsListClear(); m.FixtureCompAdd(path);
         m.FixtureCompsList(0); if (m.FixtureCompsListSize() != 1) throw sweep::Answer("not collected");
         plov2pMfg other; other = m);

// ------------------------------------------------------ the tool tables --

MFG_CASE(plov2pMfg_ToolAdd2WcellToolList_new, plov2pTool tool; tool.IdSet("T3"); tool.ToolParamAdd("LENGTH", 3.0);
         m.ToolAdd2WcellToolListInit(),
         m.ToolAdd2WcellToolList(tool, Zorv::PLOV2P_MACH_HEAD_2, 4, 5, "new"),
         Lets("ProToolVerify", "not found: a tool Creo does not find is made anew").On({PRO_TK_E_NOT_FOUND}));
// T1 is given by its identifier alone, without parameters, because it is already in the model.
MFG_CASE(plov2pMfg_ToolAdd2WcellToolList_existing, plov2pTool tool; tool.IdSet("T1"),
         m.ToolAdd2WcellToolList(tool, Zorv::PLOV2P_MACH_HEAD_1, 1, 1, "old"),
         Becomes("ProToolVerify", PRO_TK_E_FOUND, "Zorv::Tool::Create",
                 "not found: the tool is made anew; Creo refuses T1 a second time, which is reported")
             .On({PRO_TK_E_NOT_FOUND}));
// The table is emptied and filled with T1 on head 1 and BALL on head 2 during setup, so the body
// covers just the transfer to the workcell. Both heads exist in MILL3X.
MFG_CASE(plov2pMfg_ToolAdd2Wcell, plov2pTool t1; t1.IdSet("T1"); plov2pTool ballTool; ballTool.IdSet("BALL");
         m.ToolAdd2WcellToolListInit(); m.ToolAdd2WcellToolList(t1, Zorv::PLOV2P_MACH_HEAD_1, 1, 5, "drill");
         m.ToolAdd2WcellToolList(ballTool, Zorv::PLOV2P_MACH_HEAD_2, 2, 0, ""),
         m.ToolAdd2Wcell(),
         Lets("ProTrailfileCommentWrite", "the trail comments are notes for the reader; their status is not tested"));

// --------------------------------------------------------- NC sequences --

MFG_CASE(plov2pMfg_NcseqToolid_get, {}, m.NcseqToolid(p.ncseq));
// The same method with a second argument writes the tool id instead of reading it.
MFG_CASE(plov2pMfg_NcseqToolid_set, {}, m.NcseqToolid(p.ncseq, "T1"));
// Shop makes one sequence, so the count must be 1. The listing runs before NcSeqList(0), which
// reads its first entry.
MFG_CASE(plov2pMfg_NcSeqList, {}, if (m.NcSeqList() != 1) throw sweep::Answer("none"); m.NcSeqList(0),
         LISTING_RULES);

// ------------------------------------------------ operations, workcells --

MFG_CASE(plov2pMfg_OperList, {}, if (m.OperList(".*") != 1) throw sweep::Answer("none"); m.OperList(0),
         LISTING_RULES, TYPE_RULE);
// The pattern "MILL.*" fits the workcell name MILL3X, so one hit is expected. Features are matched
// by name here, hence the added name rule.
MFG_CASE(plov2pMfg_WcellList, {}, if (m.WcellList("MILL.*") != 1) throw sweep::Answer("none"); m.WcellList(0),
         LISTING_RULES, TYPE_RULE, NAME_RULE);
MFG_CASE(plov2pMfg_OperCurrent, {}, m.OperCurrent());

// ------------------------------------------------------------- fixtures --

MFG_CASE(plov2pMfg_FixtureCompList, {}, m.FixtureCompList(p.fixture), FIXTURE_READ_RULES);
// The fixture holds plate 0 while plates 1 and 2 are collected. "Not found" means no components
// when the element is read, but at its removal it contradicts that read and must be reported as
// -2.
MFG_CASE(plov2pMfg_FixtureAdd, {}, m.FixtureAdd(p.fixture), FIXTURE_READ_RULES,
         Becomes("ProElemtreeElementRemove", -2, "Zorv::Mfg::FixtureAdd", "a FIXT_COMPONENTS not found to replace: the tree is not as read")
             .On({PRO_TK_E_NOT_FOUND}));
// Passes no rules, so no call is excused here. The new fixture is made for Shop's operation while
// plates 1 and 2 are collected.
MFG_CASE(plov2pMfg_FixtureCreate, {}, m.FixtureCreate("CLAMP", p.oper, 1.5));

}  // namespace

// Fault-sweep scenarios of the exported workcell and NC operation: one per
// operation, on the workcell and the active operation of a manufacturing
// model as a Creo user left it, reached through the exported model.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "kitsim/control.h"
#include "mfg_support.h"
#include "plov2p.h"
#include "support.h"
#include "sweep.h"

namespace fs = std::filesystem;
using kitsim::ElementSpec;
using kitsim::ValueSpec;
using sweep::Answers;
using sweep::Lets;
using testsupport::Comments;
using Zorv::plov2pMachTool;
using Zorv::plov2pOperation;
using Zorv::plov2pTool;
using Zorv::plov2pWcell;

namespace {

// The removal of the tables dumps the tree into "elemtree.inf" of the
// current folder: the scenarios run in a folder of their own, which goes
// when the program ends.
const fs::path kWork = fs::current_path() / "sweep_wcell_work";
struct Work {
    Work() {
        fs::create_directories(kWork);
        home = fs::current_path();
        fs::current_path(kWork);
    }
    ~Work() {
        std::error_code ec;
        fs::current_path(home, ec);
    }
    fs::path home;
};
struct RemoveWork {
    ~RemoveWork() {
        std::error_code ec;
        fs::remove_all(kWork, ec);
    }
} removeWork;

void Append(ProMdl solid, int feature, const ElementSpec& element) {
    ElementSpec tree = kitsim::FeatureTree(solid, feature);
    tree.children.push_back(element);
    kitsim::SetFeatureTree(solid, feature, tree);
}

// The manufacturing model MILL01, current in the attached session: the
// lathe workcell TURN2 of head 1 (type 2, a lathe direction, comments,
// controller and location) holding a row of T1 at pocket 1, the active
// operation OP010 on it (texts, comments, a machine zero), and the NC
// sequence S1 using that row. `wcell` and `operation` are their exported
// handles, from the exported model `mfg`.
struct Shop {
    Shop() {
        const int creo = testsupport::AttachClient();
        model = kitsim::AddMfgModel(creo, L"MILL01");
        kitsim::SetCurrentModel(creo, model);
        solid = kitsim::MfgSolidOf(model);
        kitsim::ToolState t1;
        t1.id = L"T1";
        t1.type = 10;
        t1.params = {{L"GAUGE_Z_LENGTH", kitsim::DoubleParam(100)}};
        kitsim::AddTool(model, t1);

        kitsim::WcellSpec wc;
        wc.name = L"TURN2";
        wc.type = 2;
        wc.heads = {1};
        cell = kitsim::AddWorkcell(model, wc);
        Append(solid, cell, ElementSpec::Int(PRO_E_LATHE_DIR, 1));
        Append(solid, cell, Comments({L"front", L"rear"}));
        kitsim::AddParam(ProModelitem{PRO_FEATURE, cell, solid}, L"CONTROLLER", kitsim::StringParam(L"FANUC"));
        kitsim::AddParam(ProModelitem{PRO_FEATURE, cell, solid}, L"LOCATION", kitsim::StringParam(L"HALL 2"));

        kitsim::FeatureSpec csys;
        csys.type = PRO_FEAT_CSYS;
        csys.name = L"MACH_ZERO";
        const int zero = kitsim::AddFeature(solid, csys);
        const int item = kitsim::AddFeatureItem(solid, zero, PRO_CSYS, L"MACH_ZERO");
        oper = kitsim::AddOperation(model, kitsim::OperationSpec{L"OP010", cell, 0});
        Append(solid, oper,
               ElementSpec::Of(PRO_E_MACH_CSYS, ValueSpec::Selection(ProModelitem{PRO_CSYS, item, solid})));
        Append(solid, oper, Comments({L"roughing"}));
        for (const wchar_t* name : {L"STOCK_MATERIAL", L"NCL_FILE", L"PARTNO"})
            kitsim::AddParam(ProModelitem{PRO_FEATURE, oper, solid}, name, kitsim::StringParam(L"X"));
        kitsim::SetActiveOperation(model, oper);
        kitsim::AddNcseq(model, kitsim::NcseqSpec{L"S1", 1100, oper, L"T1", 1, 1, 0});

        mfg.Current();
        mfg.WcellList(".*");
        wcell = mfg.WcellList(0);
        operation = mfg.OperCurrent();
        tool.IdSet("T1");
        wcell.ToolAdd2ToolList(tool, Zorv::PLOV2P_MACH_HEAD_1, 1, 5, "finish");
        wcell.ToolAdd();
    }

    Work work;
    ProMdl model = nullptr, solid = nullptr;
    int cell = 0, oper = 0;
    Zorv::plov2pMfg mfg;
    plov2pWcell wcell;
    plov2pOperation operation;
    plov2pTool tool;
};

// A case on a fresh Shop `p`, its workcell `w` and operation `op`: `setup`
// runs before Ready(), `body` after it.
#define SHOP_CASE(id, setup, body, ...)                \
    sweep::Register id(                                \
        #id,                                           \
        [](sweep::Stage& stage) {                      \
            Shop p;                                    \
            auto& w = p.wcell;                         \
            auto& op = p.operation;                    \
            (void)w;                                   \
            (void)op;                                  \
            setup;                                     \
            stage.Ready();                             \
            body;                                      \
        },                                             \
        sweep::Rules{__VA_ARGS__})

// Throws the answer when the text is not the expected one.
void Expect(const char* text, const char* expected, const char* answer) {
    if (std::string(text) != expected) throw sweep::Answer(answer);
}

// ------------------------------------------------------------ workcell --

SHOP_CASE(plov2pWcell_Name, {}, Expect(w.Name(), "TURN2", "wrong name"));
SHOP_CASE(plov2pWcell_Controller, {}, Expect(w.Controller(), "FANUC", "wrong controller"));
SHOP_CASE(plov2pWcell_Location, {}, Expect(w.Location(), "HALL 2", "wrong location"));
SHOP_CASE(plov2pWcell_Comment, {}, {
    if (w.Comment() != 2) throw sweep::Answer("lines lost");
    Expect(w.Comment(1u), "rear", "wrong line");
});
SHOP_CASE(plov2pWcell_Type, {}, {
    if (w.Type() != Zorv::PLOV2P_WCELL_LATHE) throw sweep::Answer("wrong type");
});
SHOP_CASE(plov2pWcell_Axis, {}, {
    if (w.Axis() != 3) throw sweep::Answer("wrong axes");
});
SHOP_CASE(plov2pWcell_Heads, {}, {
    if (w.Heads() != Zorv::PLOV2P_WCELL_HEADS_BOTH) throw sweep::Answer("wrong heads");
});
SHOP_CASE(plov2pWcell_LatheDir, {}, {
    if (w.LatheDir() != 1) throw sweep::Answer("wrong direction");
});

// What the listing reads of a row's tool: a gauge length or tip diameter
// the tool does not have is 0.0, a tool that is not found has no type.
std::vector<sweep::Rule> RowRules() {
    return {Lets("ProToolParamGet", "a gauge length or tip diameter the tool does not have is 0.0")
                .On({PRO_TK_E_NOT_FOUND}),
            Lets("ProToolTypeGet", "a tool that is not found has no type").On({PRO_TK_E_NOT_FOUND})};
}

// The listing reads the workcell's rows, then, with an operation id, the
// model's active NC sequences (S1 the only one) to mark the rows they use.
// The listing of the sequences throws every failing visit or read but a
// visit that visits nothing (no sequence listed, no row marked).
std::vector<sweep::Rule> SequenceListing() {
    std::vector<sweep::Rule> rules = RowRules();
    rules.push_back(Answers("ProSolidFeatVisit", "rows lost", "not found: no sequence visited, none marks a row")
                        .On({PRO_TK_E_NOT_FOUND}));
    return rules;
}

// The lookups of elements of S1 that may answer "not found" (the sequence
// has no such element: it marks nothing), by their place among the
// scenario's lookups; every other failing read of S1 is thrown.
std::vector<sweep::Rule> SequenceElementReads(std::vector<sweep::Rule> rules, int firstGet, int elements,
                                              const std::string& why) {
    for (int i = 0; i < elements; ++i)
        rules.push_back(
            Answers("ProElemtreeElementGet", "rows lost", why).Nth(firstGet + i).On({PRO_TK_E_NOT_FOUND}));
    return rules;
}

// The list holds the row, marked as expected.
void CheckList(plov2pWcell& w, int size, int used) {
    if (size != 1 || w.ToolListAt(0).used != used) throw sweep::Answer("rows lost");
}

// Lists the row unmarked before the run: a listing that fails leaves that
// list as it was.
void ListedBefore(sweep::Stage& stage, plov2pWcell& w) {
    w.ToolList();
    stage.After([](const sweep::Run& run) {
        if (!run.failed) return;
        plov2pWcell any;   // the list is shared by every handle
        EXPECT_EQ(any.ToolListAt(0).used, 0) << run.broken;
        EXPECT_THROW(any.ToolListAt(1), std::out_of_range) << run.broken;
    });
}

SHOP_CASE(plov2pWcell_ToolList, {}, CheckList(w, w.ToolList(), 0), RowRules());
// Marking by every sequence: a sequence without one of its elements (TOOL,
// MACH_HEAD, POCKET_NUMBER) marks nothing.
SHOP_CASE(plov2pWcell_ToolList_all, ListedBefore(stage, w), CheckList(w, w.ToolList(0), 1),
          SequenceElementReads(SequenceListing(), 14, 3,
                               "a sequence without TOOL, MACH_HEAD or POCKET_NUMBER marks nothing (S1: no row "
                               "marked)"));
// Marking by the operation's sequences: a sequence without OPERATION or
// TOOL is passed over; MACH_HEAD and POCKET_NUMBER must be read.
SHOP_CASE(plov2pWcell_ToolList_operation, ListedBefore(stage, w), CheckList(w, w.ToolList(op), 1),
          SequenceElementReads(SequenceListing(), 14, 2,
                               "a sequence without OPERATION or TOOL is passed over (S1: no row marked)"));
SHOP_CASE(plov2pWcell_ToolListAt, { w.ToolList(); }, {
    const plov2pMachTool r = w.ToolListAt(0);
    if (std::string(r.toolId) != "T1" || r.tipNumber[0] != 5) throw sweep::Answer("wrong record");
});

// A tool Creo does not find ("not found") is missing: Creo then refuses to
// make T1 a second time. Any other failing verification arrives.
const sweep::Rule kVerifyExisting =
    sweep::Becomes("ProToolVerify", PRO_TK_E_FOUND, "Zorv::Tool::Create",
                   "not found: the tool counts as missing; making it again is refused as a duplicate")
        .On({PRO_TK_E_NOT_FOUND});

SHOP_CASE(plov2pWcell_ToolAdd2ToolList, {}, {
    w.ToolAdd2ToolListInit();
    w.ToolAdd2ToolList(p.tool, Zorv::PLOV2P_MACH_HEAD_2, 2, 1, "rough");
}, kVerifyExisting);
SHOP_CASE(plov2pWcell_ToolAdd2ToolList_new, { p.tool.IdSet("T9"); }, {
    w.ToolAdd2ToolList(p.tool, Zorv::PLOV2P_MACH_HEAD_2, 2, 1, "rough");
}, Lets("ProToolVerify", "not found: the tool is missing, and T9 is missing").On({PRO_TK_E_NOT_FOUND}));
SHOP_CASE(plov2pWcell_ToolAdd2ToolList_record, {}, {
    plov2pMachTool r;
    r.head = Zorv::PLOV2P_MACH_HEAD_2;
    r.tipCount = 2;
    w.ToolAdd2ToolList(p.tool, r);
}, kVerifyExisting);
SHOP_CASE(plov2pWcell_ToolAdd, { w.ToolAdd2ToolList(p.tool, Zorv::PLOV2P_MACH_HEAD_2, 2, 1, "rough"); },
          w.ToolAdd());

// The three dumps of the tree write what they can read.
std::vector<sweep::Rule> DumpRules() {
    std::vector<sweep::Rule> rules;
    for (const char* fn :
         {"ProElemtreeElementVisit", "ProElementIdGet", "ProElempathSizeGet", "ProElementIsCompound",
          "ProElementIsArray", "ProElementIsMultival", "ProElementChildrenGet", "ProElementArrayGet",
          "ProElementArrayCount", "ProElementValueGet", "ProElementValuesGet", "ProValueDataGet", "KitArrayAlloc",
          "KitArraySizeGet"})
        rules.push_back(Lets(fn, "the tree dump writes a line for what it cannot read and goes on"));
    return rules;
}

SHOP_CASE(plov2pWcell_DeleteToolTable, {}, w.DeleteToolTable(), DumpRules());

// ----------------------------------------------------------- operation --

SHOP_CASE(plov2pOperation_Name, {}, Expect(op.Name(), "OP010", "wrong name"));
SHOP_CASE(plov2pOperation_Material, {}, Expect(op.Material(), "X", "wrong material"));
SHOP_CASE(plov2pOperation_NclFile, {}, Expect(op.NclFile(), "X", "wrong file"));
SHOP_CASE(plov2pOperation_PartNo, {}, Expect(op.PartNo(), "X", "wrong number"));
SHOP_CASE(plov2pOperation_Comment, {}, {
    if (op.Comment() != 1) throw sweep::Answer("lines lost");
    Expect(op.Comment(0u), "roughing", "wrong line");
});
SHOP_CASE(plov2pOperation_Origin, {}, {
    if (op.Origin() <= 0) throw sweep::Answer("no origin");
});
SHOP_CASE(plov2pOperation_WcellGet, {}, {
    plov2pWcell got = op.WcellGet();
    if (op.ID() != p.oper) throw sweep::Answer("wrong operation");
    plov2pWcell copy;
    copy = got;
});

}  // namespace

// The exported manufacturing model against the simulated Creo session:
// handle life cycle, the library-wide lists, the fixture components, the
// checks made before any request, and the tool-table road to the workcell
// of the active operation.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "mfg_support.h"
#include "plov2p.h"

namespace {

using Calls = std::vector<std::string>;
using Zorv::plov2pCompPath;
using Zorv::plov2pMachTool;
using Zorv::plov2pMdl;
using Zorv::plov2pMfg;
using Zorv::plov2pTool;
using Zorv::plov2pWcell;

// The three assertions hold the handle to one shape: it is made empty and then assigned or filled.
// Code that passed or returned plov2pMfg by value would need the copy constructor that is ruled
// out here, which is why the tests hand it on by reference.
static_assert(!std::is_copy_constructible<plov2pMfg>::value, "the handle is never copy-constructed");
static_assert(std::is_copy_assignable<plov2pMfg>::value, "assignment copies the internal object");
static_assert(sizeof(plov2pMfg) == sizeof(void*), "one pointer wide");

// The manufacturing model MILL01 as Creo's current model: workcells MILL3X
// (heads 1 and 2) and LATHE (head 1), operations OP010 and OP020 on MILL3X,
// OP010 active; the tool model BALL saying "BALL MILL"; three plates placed
// in the manufacturing solid.
class MfgExport : public testsupport::MfgTest {
protected:
    void SetUp() override {
        MfgTest::SetUp();
        cell_ = Workcell(L"MILL3X", {1, 2});
        (void)Workcell(L"LATHE", {1});
        oper_ = kitsim::AddOperation(mfg_, kitsim::OperationSpec{L"OP010", cell_, 0});
        (void)kitsim::AddOperation(mfg_, kitsim::OperationSpec{L"OP020", cell_, 0});
        kitsim::SetActiveOperation(mfg_, oper_);
        ball_ = kitsim::AddModel(session_, L"BALL", PRO_MDL_PART);
        kitsim::AddParam(kitsim::OwnItem(ball_), L"TOOL_TYPE", kitsim::StringParam(L"BALL MILL"));
        const ProMdl plate = kitsim::AddModel(session_, L"PLATE", PRO_MDL_PART);
        for (int i = 0; i < 3; ++i) plates_.push_back(kitsim::AddComponent(solid_, plate));
        kitsim::SetCurrentModel(session_, mfg_);
        m_.Current();
        m_.FixtureCompsListClear();
        kitsim::ClearJournal();
    }

    // The component path of plate i.
    plov2pCompPath Plate(int i) {
        plov2pCompPath path(m_.GetMdl());
        path.Add(plates_.at(i));
        return path;
    }
    std::vector<int> CollectedIds() {
        std::vector<int> ids;
        for (int i = 0; i < m_.FixtureCompsListSize(); ++i) ids.push_back(m_.FixtureCompsList(i).IdGetAt(0));
        return ids;
    }

    ProMdl ball_ = nullptr;
    int cell_ = 0, oper_ = 0;
    std::vector<int> plates_;
    plov2pMfg m_;
};

TEST_F(MfgExport, AssignedHandlesAreSeparateAndDestroyedSafely) {
    const ProMdl other = kitsim::AddMfgModel(session_, L"MILL02");
    (void)other;
    {
        plov2pMfg a;
        a.Current();
        plov2pMfg b;
        b = a;
        const auto& self = b;   // assigned to itself
        b = self;
        EXPECT_STREQ(b.NameGet(), "MILL01");
        a.Load("MILL02");
        EXPECT_STREQ(a.NameGet(), "MILL02");
        EXPECT_STREQ(b.NameGet(), "MILL01");
        // The pending entries are copied too, then each handle has its own.
        a.ToolAdd2WcellToolListInit();
        b.ToolAdd2WcellToolListInit();
    }
    EXPECT_TRUE(m_.IsMfg());
    EXPECT_EQ(m_.TypeGet(), Zorv::PLOV2P_MDL_MFG);
}

TEST_F(MfgExport, IsMfgNeedsAModel) {
    plov2pMfg none;
    EXPECT_THROW_CODE_TEXT(none.IsMfg(), Zorv::Error, PRO_TK_EMPTY, "Zorv::Mdl::TypeGet");
    // The empty handle is noticed without asking Creo, so the journal is still as SetUp left it.
    EXPECT_TRUE(kitsim::Journal().empty());
    // A part as the current model is refused and clears the handle.
    kitsim::SetCurrentModel(session_, ball_);
    // The error carries PRO_TK_NO_ERROR, so a caller that looks only at the code would take this
    // refusal for a success. The exception and its text are what tell them apart.
    EXPECT_THROW_CODE_TEXT(none.Current(), Zorv::Error, PRO_TK_NO_ERROR, "KEIN MFG-MODELL!");
    EXPECT_THROW_CODE_TEXT(none.IsMfg(), Zorv::Error, PRO_TK_EMPTY, "Zorv::Mdl::TypeGet");
}

TEST_F(MfgExport, OperationAndWorkcellListsAreRefilled) {
    // OperList with a pattern refills the handle's list and returns its size; with a number it
    // reads one element of that list. The pattern call must come first, and ".*" gives OP010 at 0
    // and OP020 at 1.
    ASSERT_EQ(m_.OperList(".*"), 2);
    EXPECT_STREQ(m_.OperList(1).Name(), "OP020");
    EXPECT_EQ(m_.OperList(0).ID(), oper_);
    EXPECT_EQ(m_.OperCurrent().ID(), oper_);
    // No match: the list is empty afterwards.
    EXPECT_EQ(m_.OperList("NOPE"), 0);
    EXPECT_THROW(m_.OperList(0), std::out_of_range);
    // "MILL.*" takes MILL3X and leaves out LATHE, so 0 is the one valid index and the neighbours
    // on both sides, -1 and 1, must throw.
    ASSERT_EQ(m_.WcellList("MILL.*"), 1);
    EXPECT_STREQ(m_.WcellList(0).Name(), "MILL3X");
    EXPECT_THROW(m_.WcellList(-1), std::out_of_range);
    EXPECT_THROW(m_.WcellList(1), std::out_of_range);
    // A handle of its own: the list's element stays as it was.
    plov2pWcell copy = m_.WcellList(0);
    // SetUp gave MILL3X the heads 1 and 2, which read back as the single value for both.
    EXPECT_EQ(copy.Heads(), Zorv::PLOV2P_WCELL_HEADS_BOTH);
    EXPECT_STREQ(m_.WcellList(0).Name(), "MILL3X");
    EXPECT_STREQ(m_.GetMdl().NameGet(), "MILL01");
}

// Texts over their limits are refused before any request.
TEST_F(MfgExport, TextsOverTheirLimitsAreRefusedBeforeAnyRequest) {
    const std::string s82(82, 'T'), s32(32, 'N'), s260(260, 'p'), s256(256, 'x');
    plov2pTool tool;
    tool.IdSet("T1");
    struct Case {
        const char* op;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"Zorv::plov2pMfg::ToolExist", [&] { m_.ToolExist(s82.c_str()); }},
        {"Zorv::plov2pMfg::ToolHasModelGet", [&] { m_.ToolHasModelGet(s82.c_str()); }},
        {"Zorv::plov2pMfg::ToolModelGet", [&] { m_.ToolModelGet(s82.c_str()); }},
        {"Zorv::plov2pMfg::FixtureCreate", [&] { m_.FixtureCreate(s32.c_str(), 0, 0.0); }},
        {"Zorv::plov2pMfg::Load", [&] { m_.Load(s260.c_str()); }},
        {"Zorv::plov2pMfg::Rename", [&] { m_.Rename(s32.c_str()); }},
        {"Zorv::plov2pMfg::OperList", [&] { m_.OperList(s32.c_str()); }},
        {"Zorv::plov2pMfg::WcellList", [&] { m_.WcellList(s32.c_str()); }},
        {"Zorv::plov2pMfg::NcseqToolid", [&] { m_.NcseqToolid(oper_, std::string(33, 'T').c_str()); }},
        {"Zorv::Mfg::ToolAdd2WcellToolList",
         [&] { m_.ToolAdd2WcellToolList(tool, Zorv::PLOV2P_MACH_HEAD_1, 1, 1, s256.c_str()); }},
    };
    for (const Case& c : cases) {
        kitsim::ClearJournal();
        EXPECT_THROW_CODE_TEXT(c.call(), Zorv::Error, PRO_TK_LINE_TOO_LONG, c.op);
        EXPECT_TRUE(kitsim::Journal().empty()) << c.op;
    }
    EXPECT_TRUE(kitsim::Tools(mfg_).empty());
    EXPECT_STREQ(m_.NameGet(), "MILL01");
    // At the limits they are taken.
    EXPECT_FALSE(m_.ToolExist(std::string(81, 'T').c_str()));
    EXPECT_FALSE(m_.ToolHasModelGet(std::string(81, 'T').c_str()));
    m_.Rename(std::string(31, 'R').c_str());
    EXPECT_EQ(std::string(m_.NameGet()), std::string(31, 'R'));
}

TEST_F(MfgExport, ToolsThroughTheHandle) {
    // A model without tools makes ToolList throw instead of returning 0, so this has to be asked
    // before the first ToolAdd.
    EXPECT_THROW_CODE_TEXT(m_.ToolList(), zorvtk::Error, PRO_TK_E_NOT_FOUND, "zorvtk::ToolList");
    plov2pTool drill;
    drill.IdSet("T1");
    drill.ToolParamAdd("LENGTH", 40.0);
    m_.ToolAdd(drill);
    plov2pTool ball;
    plov2pMdl ballModel;
    ballModel.Load("BALL", Zorv::PLOV2P_MDL_PART, false);
    // No IdSet is called for this tool. It takes the name of its model as its id, and the lookups
    // below find it as BALL.
    ball.ModelSet(ballModel, 1, true);
    m_.ToolAdd(ball);
    // The id was set as T1, so finding it as t1 shows that upper and lower case are not told
    // apart.
    EXPECT_TRUE(m_.ToolExist("t1"));
    EXPECT_FALSE(m_.ToolHasModelGet("T1"));
    EXPECT_TRUE(m_.ToolHasModelGet("BALL"));
    EXPECT_STREQ(m_.ToolModelGet("BALL").NameGet(), "BALL");
    // For a tool built from parameters, ToolHasModelGet answers false while ToolModelGet throws.
    // Ask the first before calling the second.
    EXPECT_THROW_CODE_TEXT(m_.ToolModelGet("T1"), Zorv::Error, PRO_TK_E_NOT_FOUND, "no tool model");
    ASSERT_EQ(m_.ToolList(), 2);
    EXPECT_STREQ(m_.ToolList(0), "T1");
    EXPECT_STREQ(m_.ToolList(1), "BALL");
    EXPECT_THROW(m_.ToolList(2), std::out_of_range);

    plov2pTool longer;
    longer.IdSet("T1");
    longer.ToolParamAdd("LENGTH", 55.0);
    // The tool to change is found by its id. LENGTH goes from 40 to 55 in the tool that is already
    // there; an id the model does not have, such as T9 below, throws.
    m_.ToolRedefine(longer);
    EXPECT_EQ(testsupport::ToolNamed(mfg_, L"T1").params.at(0).value.d, 55.0);
    plov2pTool missing;
    missing.IdSet("T9");
    EXPECT_THROW_CODE_TEXT(m_.ToolRedefine(missing), Zorv::Error, -4, "Zorv::Mfg::ToolRedefine");
    kitsim::ClearJournal();
    // The call makes no request to Creo. The journal is cleared just before it, because the
    // redefinitions above left entries.
    m_.ToolSetCutData(drill);
    EXPECT_TRUE(kitsim::Journal().empty());
}

TEST_F(MfgExport, NcSequenceToolIdsRoundTrip) {
    kitsim::NcseqSpec seq;
    seq.name = L"VOL_MILL";
    seq.type = 1100;
    seq.operation = oper_;
    const int nc = kitsim::AddNcseq(mfg_, seq);
    kitsim::AddParam(ProFeature{PRO_FEATURE, nc, solid_}, L"TOOL_ID", kitsim::StringParam(L"T0"));
    ASSERT_EQ(m_.NcSeqList(), 1);
    EXPECT_EQ(m_.NcSeqList(0), nc);
    EXPECT_THROW(m_.NcSeqList(1), std::out_of_range);
    for (const std::string& value : {std::string("T1"), std::string(32, 'A'), std::string()}) {
        m_.NcseqToolid(nc, value.c_str());
        EXPECT_EQ(std::string(m_.NcseqToolid(nc)), value);
    }
    // Refused before any request, with the export's name.
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(m_.NcseqToolid(nc, std::string(33, 'B').c_str()), Zorv::Error, PRO_TK_LINE_TOO_LONG,
                           "Zorv::plov2pMfg::NcseqToolid");
    EXPECT_TRUE(kitsim::Journal().empty());
    EXPECT_STREQ(m_.NameGet(), "MILL01");
    // An id that names no feature is reported, never passed on unset.
    kitsim::FailCall("ProFeatureInit", PRO_TK_E_NOT_FOUND);
    EXPECT_THROW_CODE_TEXT(m_.NcseqToolid(nc), Zorv::Error, PRO_TK_E_NOT_FOUND, "Zorv::plov2pMfg::NcseqToolid");
    kitsim::FailCall("ProFeatureInit", PRO_TK_BAD_INPUTS);
    EXPECT_THROW_CODE_TEXT(m_.NcseqToolid(nc, "T2"), Zorv::Error, PRO_TK_BAD_INPUTS, "Zorv::plov2pMfg::NcseqToolid");
    EXPECT_STREQ(m_.NcseqToolid(nc), "");
}

// The collected components: FixtureCreate and FixtureAdd use them and leave
// them; FixtureCompList replaces them.
TEST_F(MfgExport, FixtureComponentsAreCollectedUsedAndReplaced) {
    plov2pCompPath a = Plate(0), b = Plate(1), c = Plate(2);
    // FixtureCompAdd returns the size of the list after adding, not the index of the new entry: 1
    // for the first plate, 2 for the second.
    EXPECT_EQ(m_.FixtureCompAdd(a), 1);
    EXPECT_EQ(m_.FixtureCompAdd(b), 2);
    // The components are not an argument; they are taken from the collected list. The new fixture
    // also becomes the active one, and its id is returned.
    const int fixture = m_.FixtureCreate("VISE", oper_, 2.5);
    EXPECT_EQ(kitsim::ActiveFixture(mfg_), fixture);
    EXPECT_EQ(CollectedIds(), (std::vector<int>{plates_[0], plates_[1]}));
    EXPECT_TRUE(m_.FixtureCompsList(0) == a);

    m_.FixtureCompsListClear();
    EXPECT_EQ(m_.FixtureCompsListSize(), 0);
    EXPECT_THROW(m_.FixtureCompsList(0), std::out_of_range);
    EXPECT_EQ(m_.FixtureCompAdd(c), 1);
    // Only plate 2 is collected at this point, so it is the one added to the two plates the
    // fixture was created with.
    EXPECT_EQ(m_.FixtureAdd(fixture), 1);
    EXPECT_EQ(CollectedIds(), std::vector<int>{plates_[2]});

    // The list held plate 2 alone and now holds the fixture's three components. Appending to it
    // instead of replacing it would have given four.
    EXPECT_EQ(m_.FixtureCompList(fixture), 3);
    EXPECT_EQ(CollectedIds(), (std::vector<int>{plates_[0], plates_[1], plates_[2]}));
    EXPECT_EQ(std::string(m_.FixtureCompsList(2).MdlGet().NameGet()), "PLATE");

    // A fixture id that names no feature: reported, the list as it was.
    kitsim::FailCall("ProFeatureInit", PRO_TK_E_NOT_FOUND);
    EXPECT_THROW_CODE_TEXT(m_.FixtureCompList(fixture), Zorv::Error, PRO_TK_E_NOT_FOUND,
                           "Zorv::plov2pMfg::FixtureCompList");
    kitsim::FailCall("ProFeatureInit", PRO_TK_E_NOT_FOUND);
    EXPECT_THROW_CODE_TEXT(m_.FixtureAdd(fixture), Zorv::Error, PRO_TK_E_NOT_FOUND, "Zorv::plov2pMfg::FixtureAdd");
    EXPECT_EQ(m_.FixtureCompsListSize(), 3);
    // The list is the library's, shared by every handle.
    plov2pMfg other;
    EXPECT_EQ(other.FixtureCompsListSize(), 3);
}

// A read of the former components that fails is reported with the
// operation's name and leaves the fixture as it was: it never ends with
// only the new components.
TEST_F(MfgExport, AFixtureWhoseComponentsCannotBeReadIsNotExtended) {
    plov2pCompPath a = Plate(0), b = Plate(1), c = Plate(2);
    m_.FixtureCompAdd(a);
    m_.FixtureCompAdd(b);
    const int fixture = m_.FixtureCreate("VISE", oper_, 2.5);
    m_.FixtureCompsListClear();
    m_.FixtureCompAdd(c);
    for (const char* fn : {"ProElementValuesGet", "ProValueDataGet"}) {
        kitsim::FailCall(fn, PRO_TK_E_NOT_FOUND);
        EXPECT_THROW_CODE_TEXT(m_.FixtureAdd(fixture), Zorv::Error, PRO_TK_E_NOT_FOUND, "Zorv::Mfg::FixtureAdd");
        kitsim::FailCall(fn, PRO_TK_GENERAL_ERROR);
        EXPECT_THROW_CODE_TEXT(m_.FixtureCompList(fixture), Zorv::Error, PRO_TK_GENERAL_ERROR,
                               "Zorv::Mfg::FixtureCompList");
        EXPECT_EQ(CollectedIds(), std::vector<int>{plates_[2]});
    }
    EXPECT_EQ(m_.FixtureCompList(fixture), 2);
    EXPECT_EQ(CollectedIds(), (std::vector<int>{plates_[0], plates_[1]}));
    // The retry of an extension adds a held component once.
    m_.FixtureCompAdd(c);
    m_.FixtureCompAdd(a);
    m_.FixtureAdd(fixture);
    EXPECT_EQ(m_.FixtureCompList(fixture), 3);
    EXPECT_EQ(CollectedIds(), (std::vector<int>{plates_[0], plates_[1], plates_[2]}));
}

TEST_F(MfgExport, ToolAdd2WcellLeavesTwoTrailComments) {
    m_.ToolAdd2WcellToolListInit();
    m_.ToolAdd2Wcell();
    // The outer method leaves its mark before it calls the inner one, so the order in the trail
    // file shows the path of the call.
    EXPECT_EQ(kitsim::TrailComments(session_),
              (std::vector<std::wstring>{L"_ZN4Zorv9plov2pMfg13ToolAdd2WcellEv", L"_ZN4Zorv3Mfg13ToolAdd2WcellEv"}));
    // A Creo that does not answer the first is reported at once.
    kitsim::FailCall("ProTrailfileCommentWrite", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(m_.ToolAdd2Wcell(), Zorv::Error, PRO_TK_COMM_ERROR, "Zorv::plov2pMfg::ToolAdd2Wcell");
    // The count stays at two: the failed first mark wrote nothing, and the exception came before
    // the inner method could leave its own.
    EXPECT_EQ(kitsim::TrailComments(session_).size(), 2u);
}

// What the host entered through the manufacturing model reads back through
// the workcell's tool list, field by field, also from the model file.
TEST_F(MfgExport, TheRoadReadsBackThroughTheWorkcell) {
    const std::filesystem::path folder = testsupport::OwnTempFolder("plov2p_test_mfg_export");
    kitsim::SetWorkingFolder(session_, folder.wstring());
    // BALL is saved to the folder as well, so that a file of the tool model is there when MILL01
    // is loaded back.
    ASSERT_EQ(ProMdlSave(ball_), PRO_TK_NO_ERROR);

    plov2pTool drill, mill, ball;
    drill.IdSet("T1");
    drill.ToolParamAdd("CUTTER_DIAM", 6.0);
    mill.IdSet("T2");
    mill.ToolParamAdd("CUTTER_DIAM", 12.0);
    mill.ToolParamAdd("COMMENTS", "roughing");
    plov2pMdl ballModel;
    ballModel.Load("BALL", Zorv::PLOV2P_MDL_PART, false);
    ball.ModelSet(ballModel, 1, true);
    // number is what the host enters and readNumber what comes back. They differ when the entered
    // number is not positive: 5 reads as 5, but 0 and -3 both read as -1.
    struct Row {
        plov2pTool* tool;
        const char* id;
        Zorv::plov2pMachHead head;
        int pocket, number;
        const char* text;
        int readNumber;
    };
    const Row rows[] = {{&drill, "T1", Zorv::PLOV2P_MACH_HEAD_1, 1, 5, "drill", 5},
                        {&mill, "T2", Zorv::PLOV2P_MACH_HEAD_2, 7, 0, "", -1},
                        {&ball, "BALL", Zorv::PLOV2P_MACH_HEAD_1, 3, 2, "finish", 2},
                        {&drill, "T1", Zorv::PLOV2P_MACH_HEAD_2, 9, -3, "again", -1}};
    m_.ToolAdd2WcellToolListInit();
    for (const Row& r : rows) m_.ToolAdd2WcellToolList(*r.tool, r.head, r.pocket, r.number, r.text);
    // The tools are in the model as soon as the rows are collected, before ToolAdd2Wcell writes
    // the tables.
    EXPECT_EQ(kitsim::Tools(mfg_).size(), 3u);   // the same tool twice is made once
    kitsim::ClearJournal();
    m_.ToolAdd2Wcell();
    // Four rows for two heads go into the workcell with a single redefinition, not with one for
    // each row or table.
    EXPECT_EQ(kitsim::CountOf("ProFeatureRedefine"), 1);

    // Rows come table by table: head 1, then head 2.
    const Row* const order[] = {&rows[0], &rows[2], &rows[1], &rows[3]};
    // Takes the handle as an argument so that the model in the session and the one loaded from
    // file pass the same checks. A failed ASSERT leaves only this lambda, and the test goes on.
    auto check = [&](plov2pMfg& mfg, const char* when) {
        ASSERT_EQ(mfg.WcellList("MILL3X"), 1) << when;
        plov2pWcell cell = mfg.WcellList(0);
        ASSERT_EQ(cell.ToolList(), 4) << when;
        for (int i = 0; i < 4; ++i) {
            const Row& r = *order[i];
            const plov2pMachTool got = cell.ToolListAt(i);
            EXPECT_STREQ(got.toolId, r.id) << when << " row " << i;
            EXPECT_EQ(got.head, r.head) << when << " row " << i;
            EXPECT_EQ(got.pocket, r.pocket) << when << " row " << i;
            EXPECT_EQ(got.tipCount, 1) << when << " row " << i;
            EXPECT_EQ(got.tipNumber[0], r.readNumber) << when << " row " << i;
            EXPECT_STREQ(got.tipText[0], r.text) << when << " row " << i;
            EXPECT_EQ(got.used, 0) << when << " row " << i;
        }
    };
    check(m_, "written");
    m_.Save();
    // Erasing after the save takes the model out of the session, so Load has to bring the tables
    // back from the file and cannot simply find the old model.
    m_.Erase();
    plov2pMfg loaded;
    loaded.Load("MILL01");
    check(loaded, "loaded");
    EXPECT_TRUE(loaded.ToolHasModelGet("BALL"));
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

}  // namespace

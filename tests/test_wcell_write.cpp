// Writing pending tool-table entries into a workcell, removing tables and
// rows, and the trail-file comment of the manufacturing model's write.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "mfg_support.h"
#include "objects/mfg.h"
#include "objects/tool.h"
#include "objects/wcell.h"
#include "plov2p/error.h"
#include "zorvtk/elemtree.h"
#include "zorvtk/text.h"
#include "zorvtk/tooltable.h"

namespace fs = std::filesystem;

namespace {

using kitsim::ElementSpec;
using testsupport::SimTest;
using zorvtk::ToolTableEntry;

// The text is compared whole in TheModelsWriteLeavesItsTrailComment, so it has to change together
// with the comment that Mfg::ToolAdd2Wcell writes.
const wchar_t kTrailComment[] = L"_ZN4Zorv3Mfg13ToolAdd2WcellEv";

// ---------------------------------------------------------------- trail ----

using TrailFile = SimTest;

// The simulated trail keeps one ordered list per session. The client is attached to `creo`, so a
// query without an argument gives that session's list, and `other` stays empty. An empty comment
// is kept as a line of its own, while a null one is refused and adds nothing.
TEST_F(TrailFile, CommentsKeptInOrderPerSession) {
    const int creo = testsupport::AttachClient();
    const int other = kitsim::AddSession();
    EXPECT_TRUE(kitsim::TrailComments().empty());
    EXPECT_EQ(ProTrailfileCommentWrite(L"first"), PRO_TK_NO_ERROR);
    EXPECT_EQ(ProTrailfileCommentWrite(L""), PRO_TK_NO_ERROR);
    EXPECT_EQ(ProTrailfileCommentWrite(nullptr), PRO_TK_BAD_INPUTS);
    const std::vector<std::wstring> expected{L"first", L""};
    EXPECT_EQ(kitsim::TrailComments(creo), expected);
    EXPECT_EQ(kitsim::TrailComments(), expected);
    EXPECT_TRUE(kitsim::TrailComments(other).empty());
    // The journal counts requests, not successes: the refused null comment makes three calls,
    // although only two comments were kept.
    ASSERT_EQ(kitsim::CallsOf("ProTrailfileCommentWrite").size(), 3u);
    EXPECT_EQ(kitsim::CallsOf("ProTrailfileCommentWrite")[0].args.at("comment"), "first");

    // A comment refused while the session does not answer is not queued: "lost" does not turn up
    // once the session answers again, and a call made to fail leaves nothing either, so the list
    // still equals `expected`.
    kitsim::SetAnswering(creo, false);
    EXPECT_EQ(ProTrailfileCommentWrite(L"lost"), PRO_TK_COMM_ERROR);
    kitsim::SetAnswering(creo, true);
    kitsim::FailCall("ProTrailfileCommentWrite", PRO_TK_GENERAL_ERROR);
    EXPECT_EQ(ProTrailfileCommentWrite(L"refused"), PRO_TK_GENERAL_ERROR);
    EXPECT_EQ(kitsim::TrailComments(creo), expected);
}

// ------------------------------------------------------------- fixture ----

// A manufacturing model MILL in a session of its own, run in a temporary
// current folder (the removals dump trees into "elemtree.inf" there).
class WcellWrite : public testsupport::MfgTest {
protected:
    WcellWrite() : MfgTest(L"MILL") {}
    // The base class comes first because it provides mfg_, from which `mfg` is built at the end.
    // `home` has to be read before the current folder changes, or TearDown could not return to it.
    void SetUp() override {
        MfgTest::SetUp();
        home = fs::current_path();
        folder = testsupport::OwnTempFolder("plov2p_test_wcell_write");
        fs::current_path(folder);
        mfg = Zorv::Mfg(mfg_);
    }
    // The current folder is left before it is deleted, since some platforms refuse to remove a
    // folder that is in use. The error_code form of remove_all keeps a failed clean-up from
    // throwing out of TearDown.
    void TearDown() override {
        fs::current_path(home);
        std::error_code ec;
        fs::remove_all(folder, ec);
        SimTest::TearDown();
    }

    // A workcell with an empty table for each head, in order.
    Zorv::Wcell Workcell(const std::vector<int>& heads) {
        // The order of `heads` becomes the order of the tables, and a head may occur twice. An
        // empty list gives a workcell without tables, the starting point for the tests that expect
        // a write to add them.
        kitsim::WcellSpec desc;
        desc.heads = heads;
        const int id = kitsim::AddWorkcell(mfg_, desc);
        return Zorv::Wcell(ProFeature{PRO_FEATURE, id, solid_}, mfg_);
    }
    // Makes the workcell that of the active operation.
    void Activate(const Zorv::Wcell& cell) {
        // Mfg::ToolAdd2Wcell takes no workcell: it finds its target through the active operation
        // and throws when there is none. Tests that write through `mfg` therefore call this first,
        // whereas Wcell::ToolAdd works without it.
        kitsim::OperationSpec op;
        op.workcell = cell.FeatureGet().id;
        kitsim::SetActiveOperation(mfg_, kitsim::AddOperation(mfg_, op));
    }

    // This sets an identifier only and makes nothing in the model. The model's tool is created
    // later, when ToolAdd2ToolList is called with the object.
    static Zorv::Tool ToolNamed(const wchar_t* id) {
        Zorv::Tool tool;
        tool.IdSet(id);
        return tool;
    }

    // Reads the stored rows afresh from the feature through the toolkit layer, so entries still
    // pending in a Wcell object do not show up here.
    std::vector<ToolTableEntry> Rows(const Zorv::Wcell& cell) const {
        return zorvtk::ToolListWcell(mfg_, cell.FeatureGet());
    }
    // Returns a copy of the element as it is at the time of the call, so tests have to call again
    // after a write or a removal to see its effect.
    ElementSpec Tables(const Zorv::Wcell& cell) const {
        for (const ElementSpec& e : kitsim::FeatureTree(solid_, cell.FeatureGet().id).children)
            if (e.id == zorvtk::kToolTables) return e;
        // A function with a return value cannot use the fatal ASSERT macros, so the failure is
        // recorded and an empty element returned. Heads then gives an empty list, while Cells
        // throws from at().
        ADD_FAILURE() << "no TOOL_TABLES";
        return {};
    }
    std::vector<int> Heads(const Zorv::Wcell& cell) const {
        std::vector<int> heads;
        // Child 0 of a table is its head and child 1 holds the rows. The loop may run over a
        // member of the temporary because binding a data member extends the temporary's life; a
        // call such as .at() in the range expression would not do that.
        for (const ElementSpec& t : Tables(cell).children) heads.push_back(t.children.at(0).values.at(0).i);
        return heads;
    }
    // Row r of table t as stored: its cells' numbers and values.
    std::vector<ElementSpec> Cells(const Zorv::Wcell& cell, std::size_t t, std::size_t r) const {
        // The steps are table t, its child 1 with the rows, then row r. Cells(cell, 1, 0) is thus
        // the first row of the second table. A missing table or row throws from at() and fails the
        // test instead of reading past the end.
        return Tables(cell).children.at(t).children.at(1).children.at(r).children;
    }
    // Child 0 of a cell is its number and child 1 its value. Only the numbers are collected, which
    // is enough to check which cells a row has and in what order.
    static std::vector<int> Numbers(const std::vector<ElementSpec>& cells) {
        std::vector<int> numbers;
        for (const ElementSpec& c : cells) numbers.push_back(c.children.at(0).values.at(0).i);
        return numbers;
    }
    // (pocket, tool) of each row read back, in table and row order.
    std::vector<std::pair<int, std::wstring>> Placed(const Zorv::Wcell& cell) const {
        // The order is that of the tables and not that of the entries: with tables for heads 2 and
        // 1, the rows of head 2 come first even if they were added last.
        std::vector<std::pair<int, std::wstring>> out;
        for (const ToolTableEntry& r : Rows(cell)) out.emplace_back(r.pocket, r.tool.tool_id);
        return out;
    }
    std::size_t ToolCount() const { return kitsim::Tools(mfg_).size(); }

    fs::path home, folder;
    Zorv::Mfg mfg;
};

using Placement = std::vector<std::pair<int, std::wstring>>;

// -------------------------------------------------------------- writing ----

TEST_F(WcellWrite, AnEmptyListCompletesAWorkcellWithoutTables) {
    // A write is not skipped when nothing is pending. It still adds the missing tables for heads 1
    // and 2, both in a single redefinition.
    Zorv::Wcell cell = Workcell({});
    kitsim::ClearJournal();
    cell.ToolAdd();
    EXPECT_EQ(Heads(cell), (std::vector<int>{1, 2}));
    EXPECT_TRUE(Rows(cell).empty());
    EXPECT_EQ(kitsim::CountOf("ProFeatureRedefine"), 1);
    // Complete already: a second write finds both tables.
    cell.ToolAdd();
    EXPECT_EQ(Heads(cell), (std::vector<int>{1, 2}));
}

// Every entry goes to the first table of its head; a head without a table
// is passed over, and leaves the list with the others.
TEST_F(WcellWrite, EntriesGoToTheFirstTableOfTheirHead) {
    struct Case {
        std::vector<int> heads;       // the workcell's tables before
        std::vector<int> headsAfter;  // ... and after the write
        Placement placed;
    };
    // A lone table of head 1 or 2 gets its missing partner appended behind it, so {2} becomes {2,
    // 1} and pocket 2 is listed before pockets 1 and 4. With {2, 1, 1} both T1 entries land in the
    // first head-1 table. With {5} no table is added, so all four entries are passed over.
    const Case cases[] = {
        {{1, 2}, {1, 2}, {{1, L"T1"}, {4, L"T1"}, {2, L"T2"}}},
        {{2}, {2, 1}, {{2, L"T2"}, {1, L"T1"}, {4, L"T1"}}},   // a lone head-2 table keeps its rows
        {{1}, {1, 2}, {{1, L"T1"}, {4, L"T1"}, {2, L"T2"}}},
        {{2, 1, 1}, {2, 1, 1}, {{2, L"T2"}, {1, L"T1"}, {4, L"T1"}}},
        {{5}, {5}, {}},                                         // a head of its own: no table added
    };
    // None of the cases has or gains a table for head 3, so T3 appears in none of the expected
    // placements.
    Zorv::Tool t1 = ToolNamed(L"T1"), t2 = ToolNamed(L"T2"), t3 = ToolNamed(L"T3");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.heads));
        Zorv::Wcell cell = Workcell(c.heads);
        cell.ToolAdd2ToolListInit();
        cell.ToolAdd2ToolList(t1, 1, 1, 10, "one");
        cell.ToolAdd2ToolList(t2, 2, 2, 20, "two");
        cell.ToolAdd2ToolList(t3, 3, 3, 30, "three");
        cell.ToolAdd2ToolList(t1, 1, 4, 40, "four");
        cell.ToolAdd();
        EXPECT_EQ(Heads(cell), c.headsAfter);
        EXPECT_EQ(Placed(cell), c.placed);
        // The list was emptied, the head-3 entry with it.
        cell.ToolAdd();
        EXPECT_EQ(Placed(cell), c.placed);
    }
}

TEST_F(WcellWrite, CellThreeIsTheNumberOrMinusOne) {
    // Each pair is the number given and the value stored: positive numbers pass unchanged, while 0
    // and everything below become -1. All entries share head 1 and pocket 1, so they stay in order
    // and row r belongs to case r.
    const std::pair<int, int> cases[] = {{5, 5}, {1, 1}, {0, -1}, {-1, -1}, {-7, -1}};
    Zorv::Wcell cell = Workcell({1, 2});
    Zorv::Tool tool = ToolNamed(L"T1");
    for (const auto& c : cases) cell.ToolAdd2ToolList(tool, 1, 1, c.first, "tip");
    cell.ToolAdd();
    for (std::size_t r = 0; r < std::size(cases); ++r) {
        SCOPED_TRACE(cases[r].first);
        const std::vector<ElementSpec> cells = Cells(cell, 0, r);
        EXPECT_EQ(Numbers(cells), (std::vector<int>{1, 2, 3, 4}));
        // The whole value element is compared, so its identifier and integer type are checked
        // along with the number. Index 2 is cell number 3, as the line before has established.
        EXPECT_EQ(cells.at(2).children.at(1), ElementSpec::Int(zorvtk::kCellValue, cases[r].second));
    }
}

// The argument form: four cells. A filled entry of three tips: cells 1 to
// 4 and 8 to 36, read back slot by slot.
TEST_F(WcellWrite, RowsHoldFourCellsOrAllTipsOfAMultiTipEntry) {
    Zorv::Wcell cell = Workcell({1, 2});
    Zorv::Tool tool = ToolNamed(L"DRILL_8");
    cell.ToolAdd2ToolList(tool, 2, 7, 3, "main tip");
    ToolTableEntry multi;
    // This entry is added second but goes to head 1, so it is read back as the first row, ahead of
    // the drill in the table of head 2.
    multi.head = 1;
    multi.pocket = 12;
    multi.tipCount = 3;
    zorvtk::CopyCut(multi.tool.tool_id, L"not the tool's");   // replaced by the tool's
    for (int i = 0; i < zorvtk::kTipSlots; ++i) {
        multi.tipNumber[i] = 20 + i;
        zorvtk::CopyCut(multi.tipText[i], (L"tip" + std::to_wstring(i)).c_str());
        multi.tipGauge[i][0] = 1.0 + i;
        multi.tipGauge[i][1] = 50.0 + i;   // Y has no cell
        multi.tipGauge[i][2] = 10.0 + i;
    }
    Zorv::Tool step = ToolNamed(L"STEP_3");
    cell.ToolAdd2ToolList(step, multi);
    cell.ToolAdd();

    // The expected row has 4 + 29 = 33 cells, with numbers 5 to 7 absent. It is the full set
    // although the entry has only three tips, because a multi-tip entry writes all its slots.
    std::vector<int> all{1, 2, 3, 4};
    for (int n = 8; n <= 36; ++n) all.push_back(n);
    EXPECT_EQ(Numbers(Cells(cell, 0, 0)), all);
    EXPECT_EQ(Numbers(Cells(cell, 1, 0)), (std::vector<int>{1, 2, 3, 4}));

    const std::vector<ToolTableEntry> rows = Rows(cell);
    ASSERT_EQ(rows.size(), 2u);
    const ToolTableEntry& m = rows[0];
    EXPECT_EQ(m.head, 1);
    EXPECT_EQ(m.pocket, 12);
    EXPECT_STREQ(m.tool.tool_id, L"STEP_3");
    EXPECT_EQ(m.tipCount, 3);
    // The loop goes past the tip count of 3 on purpose: slots 3 to 7 were written too and have to
    // come back with their own values.
    for (int i = 0; i < zorvtk::kTipSlots; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m.tipNumber[i], 20 + i);
        EXPECT_STREQ(m.tipText[i], (L"tip" + std::to_wstring(i)).c_str());
        // The gauge lengths of slot 0 are left out, since a listing reports the tool's own there
        // and not those of the entry.
        if (i == 0) continue;
        EXPECT_EQ(m.tipGauge[i][0], 1.0 + i);
        EXPECT_EQ(m.tipGauge[i][1], 0.0);
        EXPECT_EQ(m.tipGauge[i][2], 10.0 + i);
    }
    const ToolTableEntry& one = rows[1];
    EXPECT_EQ(one.head, 2);
    EXPECT_EQ(one.pocket, 7);
    EXPECT_STREQ(one.tool.tool_id, L"DRILL_8");
    EXPECT_EQ(one.tipCount, 1);
    EXPECT_EQ(one.tipNumber[0], 3);
    EXPECT_STREQ(one.tipText[0], L"main tip");
}

TEST_F(WcellWrite, TheSameToolTwiceIsMadeOnceAndGivesTwoRows) {
    Zorv::Wcell cell = Workcell({1, 2});
    Zorv::Tool tool = ToolNamed(L"T1");
    tool.ToolParamAdd("CUTTER_DIAM", 8.0);
    // Counting starts before the two adds and ends before the write, so the counts belong to
    // ToolAdd2ToolList alone: it verifies the tool at each call but creates it only at the first.
    // The pending entries are not merged, so equal pocket, head and text still give two rows.
    kitsim::ClearJournal();
    cell.ToolAdd2ToolList(tool, 1, 3, 1, "a");
    cell.ToolAdd2ToolList(tool, 1, 3, 1, "a");
    EXPECT_EQ(kitsim::CountOf("ProToolCreate"), 1);
    EXPECT_EQ(kitsim::CountOf("ProToolVerify"), 2);
    EXPECT_EQ(ToolCount(), 1u);
    cell.ToolAdd();
    EXPECT_EQ(Placed(cell), (Placement{{3, L"T1"}, {3, L"T1"}}));
}

// The model's list and a workcell object's are unrelated; a copy of a
// workcell has the entries it had.
TEST_F(WcellWrite, PendingListsAreIndependent) {
    Zorv::Wcell active = Workcell({1, 2});
    Activate(active);
    Zorv::Wcell other = Workcell({1, 2});
    Zorv::Tool t1 = ToolNamed(L"T1"), t2 = ToolNamed(L"T2");
    mfg.ToolAdd2WcellToolListInit();
    mfg.ToolAdd2WcellToolList(t1, 1, 1, 1, "model");
    active.ToolAdd2ToolListInit();
    active.ToolAdd2ToolList(t2, 2, 2, 2, "workcell");
    other.ToolAdd2ToolList(t2, 1, 5, 5, "other");
    // The copy is taken while the pocket 5 entry is still pending, so it holds an entry of its own
    // that the write of `other` does not clear.
    const Zorv::Wcell copy = other;

    // Both objects aim at the same workcell, yet this writes only the model's T1. The T2 held by
    // `active` stays pending until its own ToolAdd.
    mfg.ToolAdd2Wcell();
    EXPECT_EQ(Placed(active), (Placement{{1, L"T1"}}));
    active.ToolAdd();
    EXPECT_EQ(Placed(active), (Placement{{1, L"T1"}, {2, L"T2"}}));
    // The model's list was emptied by its write, the workcell's by its own.
    mfg.ToolAdd2Wcell();
    active.ToolAdd();
    EXPECT_EQ(Rows(active).size(), 2u);

    other.ToolAdd();
    // ToolAdd empties the list it writes, so it needs an object that is not const. It writes to
    // the same feature as `other`, hence two equal rows in pocket 5.
    Zorv::Wcell again = copy;
    again.ToolAdd();
    EXPECT_EQ(Placed(other), (Placement{{5, L"T2"}, {5, L"T2"}}));
}

// A write that throws keeps the list for a later one.
TEST_F(WcellWrite, AFailingWriteKeepsThePendingList) {
    Zorv::Wcell cell = Workcell({1, 2});
    Zorv::Tool tool = ToolNamed(L"T1");
    // Adding an entry needs no active operation; it is looked up only at the write. That is why
    // this call succeeds before Activate while the write below throws.
    mfg.ToolAdd2WcellToolList(tool, 1, 1, 1, "kept");
    cell.ToolAdd2ToolList(tool, 2, 2, 2, "kept too");

    EXPECT_THROW_CODE_TEXT(mfg.ToolAdd2Wcell(), zorvtk::Error, PRO_TK_E_NOT_FOUND, "no active operation found");
    Activate(cell);
    kitsim::FailCall("ProFeatureRedefine", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(mfg.ToolAdd2Wcell(), Zorv::Error, PRO_TK_GENERAL_ERROR, "Zorv::WcellToolTableWrite");
    // The workcell's own write reports a tree that cannot be read with the same text as a missing
    // active operation; the error code tells the two apart.
    kitsim::FailCall("ProFeatureElemtreeCreate", PRO_TK_BAD_CONTEXT);
    EXPECT_THROW_CODE_TEXT(cell.ToolAdd(), Zorv::Error, PRO_TK_BAD_CONTEXT, "no active operation found");
    // The third element added to the tree fails, so the tree is only partly built at that point.
    // It was never handed to a redefinition, so the workcell itself has not changed.
    kitsim::FailCall("ProElemtreeElementAdd", PRO_TK_GENERAL_ERROR, 3);
    EXPECT_THROW_CODE_TEXT(cell.ToolAdd(), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
    kitsim::FailCall("ProFeatureRedefine", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(cell.ToolAdd(), Zorv::Error, PRO_TK_COMM_ERROR, "Zorv::WcellToolTableWrite");
    EXPECT_TRUE(Rows(cell).empty());

    // After two failed writes through the model and three through the workcell, each entry is
    // written exactly once: none was lost and none doubled by the retries.
    mfg.ToolAdd2Wcell();
    cell.ToolAdd();
    EXPECT_EQ(Placed(cell), (Placement{{1, L"T1"}, {2, L"T1"}}));
}

// A table layout Creo refuses: the redefinition's error, the list kept.
TEST_F(WcellWrite, ARefusedLayoutKeepsThePendingList) {
    // Cell number 2 is given an integer where it takes a text, which makes the redefinition fail
    // with PRO_TK_BAD_INPUTS.
    const ElementSpec textHoldingANumber = ElementSpec::Node(
        PRO_E_MFG_TABLE_CELL, {ElementSpec::Int(zorvtk::kCellType, 2), ElementSpec::Int(zorvtk::kCellValue, 5)});
    const ElementSpec broken = ElementSpec::Node(
        PRO_E_MFG_TOOL_TABLE, {ElementSpec::Int(zorvtk::kMachHead, 1),
                               ElementSpec::Node(PRO_E_MFG_TABLE, {ElementSpec::Node(PRO_E_MFG_TABLE_ROW, {textHoldingANumber})})});
    // The feature is built from a complete tree because the fixture's Workcell makes empty tables
    // only and could not carry the bad cell.
    kitsim::FeatureSpec desc;
    desc.type = PRO_FEAT_WORKCELL;
    const int id = kitsim::AddTreeFeature(
        solid_, desc,
        ElementSpec::Node(PRO_E_FEATURE_TREE, {ElementSpec::Int(PRO_E_FEATURE_TYPE, PRO_FEAT_WORKCELL),
                                               ElementSpec::Node(PRO_E_TOOL_TABLES, {broken})}));
    Zorv::Wcell cell(ProFeature{PRO_FEATURE, id, solid_}, mfg_);
    Zorv::Tool tool = ToolNamed(L"T1");
    cell.ToolAdd2ToolList(tool, 1, 1, 1, "x");
    EXPECT_THROW_CODE_TEXT(cell.ToolAdd(), Zorv::Error, PRO_TK_BAD_INPUTS, "Zorv::WcellToolTableWrite");
    // A successful write would have added a table for head 2 beside the one for head 1. A count of
    // 1 therefore shows that nothing of the refused tree was stored.
    EXPECT_EQ(Tables(cell).children.size(), 1u);
}

TEST_F(WcellWrite, AddingChecksTheModelAndTheTextFirst) {
    // The two lengths lie on either side of the limit: 255 characters are accepted and stored in
    // full, 256 are refused.
    const std::string text255(255, 'x'), text256(256, 'x');
    Zorv::Wcell cell = Workcell({1, 2});
    Zorv::Tool tool = ToolNamed(L"T1");
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(cell.ToolAdd2ToolList(tool, 1, 1, 1, text256.c_str()), Zorv::Error,
                           PRO_TK_LINE_TOO_LONG, "Zorv::Wcell::ToolAdd2ToolList");
    EXPECT_THROW_CODE_TEXT(mfg.ToolAdd2WcellToolList(tool, 1, 1, 1, text256.c_str()), Zorv::Error,
                           PRO_TK_LINE_TOO_LONG, "Zorv::Mfg::ToolAdd2WcellToolList");
    Zorv::Wcell unset;
    EXPECT_THROW_CODE_TEXT(unset.ToolAdd2ToolList(tool, 1, 1, 1, "x"), Zorv::Error, PRO_TK_EMPTY,
                           "Zorv::Mdl::IsInit");
    EXPECT_THROW_CODE_TEXT(unset.ToolAdd2ToolList(tool, ToolTableEntry()), Zorv::Error, PRO_TK_EMPTY,
                           "Zorv::Mdl::IsInit");
    Zorv::Mfg none;
    EXPECT_THROW_CODE_TEXT(none.ToolAdd2WcellToolList(tool, 1, 1, 1, "x"), Zorv::Error, PRO_TK_EMPTY,
                           "Zorv::Mfg::ToolAdd2WcellToolList");
    EXPECT_THROW_CODE_TEXT(none.ToolAdd2Wcell(), Zorv::Error, PRO_TK_EMPTY, "Zorv::Mfg::ToolAdd2Wcell");
    // The journal has been empty since before the first refused call, so the checks of model and
    // text come before any request, and no tool was created for an entry that was then refused.
    EXPECT_TRUE(kitsim::Journal().empty());
    EXPECT_EQ(ToolCount(), 0u);

    // A failing creation adds nothing.
    kitsim::FailCall("ProToolCreate", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(cell.ToolAdd2ToolList(tool, 1, 1, 1, "x"), Zorv::Error, PRO_TK_GENERAL_ERROR,
                           "Zorv::Tool::Create");

    cell.ToolAdd2ToolList(tool, 1, 1, 1, text255.c_str());
    mfg.ToolAdd2WcellToolList(tool, 2, 2, 2, nullptr);
    cell.ToolAdd();
    // The workcell's list holds only the entry added after the failed creation; had the failed
    // call left one behind, there would be two rows here.
    const std::vector<ToolTableEntry> rows = Rows(cell);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::wstring(rows[0].tipText[0]), std::wstring(255, L'x'));
    // The model's entry is for head 2, so its row follows the 255-character one and is found at
    // index 1. Its null text reads back as an empty one.
    Activate(cell);
    mfg.ToolAdd2Wcell();
    EXPECT_STREQ(Rows(cell).at(1).tipText[0], L"");
}

// The model's write notes itself in the trail file first; only a lost
// Creo stops it there.
TEST_F(WcellWrite, TheModelsWriteLeavesItsTrailComment) {
    Zorv::Wcell cell = Workcell({1, 2});
    Activate(cell);
    kitsim::ClearJournal();
    // Nothing is pending here, yet the comment is written, and as the very first request of the
    // write.
    mfg.ToolAdd2Wcell();
    EXPECT_EQ(kitsim::TrailComments(session_), (std::vector<std::wstring>{kTrailComment}));
    EXPECT_EQ(kitsim::CallNames().front(), "ProTrailfileCommentWrite");

    Zorv::Tool tool = ToolNamed(L"T1");
    mfg.ToolAdd2WcellToolList(tool, 1, 1, 1, "x");
    kitsim::FailCall("ProTrailfileCommentWrite", PRO_TK_GENERAL_ERROR);
    mfg.ToolAdd2Wcell();
    // A general failure of the comment is only kept in Status(), and the write goes on: the row is
    // there although the trail has no new comment.
    EXPECT_EQ(mfg.Status(), PRO_TK_GENERAL_ERROR);
    EXPECT_EQ(Rows(cell).size(), 1u);
    mfg.ToolAdd2WcellToolList(tool, 1, 2, 1, "x");
    kitsim::FailCall("ProTrailfileCommentWrite", PRO_TK_COMM_ERROR);
    // A communication error ends the call before the tables are touched and keeps the pending
    // entry. The next call therefore writes pocket 2 and brings the rows to two.
    EXPECT_THROW_CODE_TEXT(mfg.ToolAdd2Wcell(), Zorv::Error, PRO_TK_COMM_ERROR, "Zorv::Mfg::ToolAdd2Wcell");
    EXPECT_EQ(Rows(cell).size(), 1u);
    mfg.ToolAdd2Wcell();
    EXPECT_EQ(Rows(cell).size(), 2u);
    // Four writes were attempted, but only the first and the last left a comment.
    EXPECT_EQ(kitsim::TrailComments(session_), (std::vector<std::wstring>(2, kTrailComment)));
}

// Requests per write: each table's head and MFG_TABLE read at most once,
// the same number per entry whatever the tables hold already.
TEST_F(WcellWrite, RequestsPerWriteGrowOnlyWithTheEntries) {
    Zorv::Tool t1 = ToolNamed(L"T1"), t2 = ToolNamed(L"T2");
    auto requests = [&](Zorv::Wcell& cell, int entries) {
        // Even entries go to head 1 with t1, odd ones to head 2 with t2. One entry thus uses one
        // table, and eight entries use both with four rows each.
        for (int i = 0; i < entries; ++i) cell.ToolAdd2ToolList(i % 2 ? t2 : t1, 1 + i % 2, i, i, "tip");
        // The journal and the count start after the entries were added, so the requests that
        // verify or create the tools do not enter the cost of the write.
        kitsim::ClearJournal();
        const long long before = kitsim::CallCount();
        cell.ToolAdd();
        return kitsim::CallCount() - before;
    };
    Zorv::Wcell empty = Workcell({1, 2}), full = Workcell({1, 2});
    (void)requests(full, 200);
    const long long none = requests(empty, 0);
    const long long one = requests(empty, 1);
    EXPECT_EQ(kitsim::CountOf("ProElemtreeElementGet"), 3);   // TOOL_TABLES; head and MFG_TABLE of table 1
    const long long eight = requests(empty, 8);
    EXPECT_EQ(kitsim::CountOf("ProElemtreeElementGet"), 5);   // TOOL_TABLES, both heads, both MFG_TABLEs
    EXPECT_EQ(kitsim::CountOf("ProFeatureRedefine"), 1);
    const long long sixteen = requests(empty, 16);
    // Writes of 8 and of 16 entries both use two tables, so their fixed costs cancel and the
    // difference is the price of 8 entries. The remainder has to be 0, or the cost per entry would
    // not be constant.
    const long long perEntry = (sixteen - eight) / 8;
    EXPECT_EQ((sixteen - eight) % 8, 0);
    EXPECT_EQ(requests(full, 8), eight) << "rows already there cost nothing";
    // Finding a table (its head and MFG_TABLE) is paid once per write.
    const long long perTable = one - none - perEntry;
    // The cost is put together from its parts: the write without entries, two tables used, and
    // eight entries.
    EXPECT_EQ(eight, none + 2 * perTable + 8 * perEntry);
    std::printf("requests per write: %lld without entries, %lld per table used, %lld per one-tip entry\n", none,
                perTable, perEntry);
    // The 200 rows of the first filling and the 8 of the measured write.
    EXPECT_EQ(Rows(full).size(), 208u);
}

// ------------------------------------------------------------- removing ----

TEST_F(WcellWrite, DeleteToolTableThenAWriteStartsAfresh) {
    // Starting from head 2 alone makes the fresh start visible: the first write leaves the order
    // {2, 1}, and only tables created anew after the removal come in the order {1, 2}.
    Zorv::Wcell cell = Workcell({2});
    Zorv::Tool tool = ToolNamed(L"T1");
    cell.ToolAdd2ToolList(tool, 2, 1, 1, "x");
    cell.ToolAdd();
    kitsim::ClearJournal();
    cell.DeleteToolTable();
    // The TOOL_TABLES element itself stays, without children; if it were gone, Tables would record
    // a failure.
    EXPECT_TRUE(Tables(cell).children.empty());
    EXPECT_EQ(kitsim::CountOf("ProElemtreeElementVisit"), 3) << "three dumps";
    EXPECT_TRUE(fs::exists("elemtree.inf"));
    EXPECT_EQ(kitsim::CountOf("ProFeatureRedefine"), 1);
    cell.ToolAdd2ToolList(tool, 1, 4, 1, "y");
    cell.ToolAdd();
    EXPECT_EQ(Heads(cell), (std::vector<int>{1, 2}));
    EXPECT_EQ(Placed(cell), (Placement{{4, L"T1"}}));
}

TEST_F(WcellWrite, DeleteToolTableFailures) {
    Zorv::Wcell cell = Workcell({1, 2});
    const char* const name = "Zorv::Wcell::DeleteToolTable";
    kitsim::FailCall("ProFeatureElemtreeCreate", PRO_TK_E_NOT_FOUND);
    EXPECT_THROW_CODE_TEXT(cell.DeleteToolTable(), Zorv::Error, PRO_TK_E_NOT_FOUND, name);
    kitsim::FailCall("ProElempathDataSet", PRO_TK_BAD_INPUTS);
    EXPECT_THROW_CODE_TEXT(cell.DeleteToolTable(), zorvtk::Error, PRO_TK_BAD_INPUTS, "");
    kitsim::ClearJournal();
    // When removing an element fails, the redefinition is not attempted, so the tree changed so
    // far is never applied to the workcell.
    kitsim::FailCall("ProElemtreeElementRemove", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(cell.DeleteToolTable(), Zorv::Error, PRO_TK_GENERAL_ERROR, name);
    EXPECT_EQ(kitsim::CountOf("ProFeatureRedefine"), 0);
    kitsim::FailCall("ProFeatureRedefine", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(cell.DeleteToolTable(), Zorv::Error, PRO_TK_GENERAL_ERROR, name);
    EXPECT_EQ(Heads(cell), (std::vector<int>{1, 2}));
}

// Every matching row goes, the others stay; a table of another head is
// not touched.
TEST_F(WcellWrite, DeleteToolRemovesEveryMatchingRow) {
    Zorv::Wcell cell = Workcell({1, 2});
    Zorv::Tool t1 = ToolNamed(L"T1"), t2 = ToolNamed(L"T2");
    cell.ToolAdd2ToolList(t1, 1, 3, 1, "a");
    cell.ToolAdd2ToolList(t2, 1, 3, 1, "b");
    cell.ToolAdd2ToolList(t1, 1, 3, 1, "c");
    cell.ToolAdd2ToolList(t1, 1, 4, 1, "d");
    cell.ToolAdd2ToolList(t1, 1, 3, 1, "e");
    cell.ToolAdd2ToolList(t1, 2, 3, 1, "f");
    cell.ToolAdd();
    kitsim::ClearJournal();
    // The arguments are tool, pocket and head, and all three must match: "b" has another tool, "d"
    // another pocket and "f" another head. The matches "a", "c" and "e" are spread over the table
    // with other rows between them, and one redefinition covers all three removals.
    cell.DeleteTool(L"T1", 3, 1);
    EXPECT_EQ(kitsim::CountOf("ProElemtreeElementRemove"), 3);
    EXPECT_EQ(kitsim::CountOf("ProFeatureRedefine"), 1);
    std::vector<std::wstring> texts;
    for (const ToolTableEntry& r : Rows(cell)) texts.push_back(r.tipText[0]);
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"b", L"d", L"f"}));

    // Nothing matches: the workcell stays as it is.
    kitsim::ClearJournal();
    cell.DeleteTool(L"T1", 3, 1);
    // A null identifier matches no row; it is not a wildcard.
    cell.DeleteTool(nullptr, 3, 1);
    // Identifiers are compared with regard to case: the T2 row in pocket 3 of head 1 stays.
    cell.DeleteTool(L"t2", 3, 1);
    EXPECT_EQ(kitsim::CountOf("ProFeatureRedefine"), 0);
    EXPECT_EQ(Rows(cell).size(), 3u);
}

TEST_F(WcellWrite, DeleteToolFailures) {
    Zorv::Wcell cell = Workcell({1, 2});
    Zorv::Tool tool = ToolNamed(L"T1");
    // One row per table gives both removals something to delete: DeleteTool looks in the table of
    // head 1, DeleteTool2 in the last table.
    cell.ToolAdd2ToolList(tool, 1, 1, 1, "a");
    cell.ToolAdd2ToolList(tool, 2, 1, 1, "b");
    cell.ToolAdd();
    struct Case {
        const char* fn;
        const char* text;
    };
    // The removals dump the tree first: the call of interest is the first
    // one after what a dump makes.
    auto afterDump = [&](const char* fn) {
        ProElement tree = nullptr;
        EXPECT_EQ(ProFeatureElemtreeCreate(&cell.FeatureGet(), &tree), PRO_TK_NO_ERROR);
        // Cleared after the tree has been created, so only the calls of the dump are counted. If a
        // dump calls `fn` twice, the result is 3, the removal's first own call.
        kitsim::ClearJournal();
        (void)zorvtk::ElemtreeDump(tree);
        const int made = kitsim::CountOf(fn);
        EXPECT_EQ(ProElementFree(&tree), PRO_TK_NO_ERROR);
        return made + 1;
    };
    for (const Case& removal : {Case{"DeleteTool", "Zorv::Wcell::DeleteTool"},
                                Case{"DeleteTool2", "Zorv::Wcell::DeleteTool2"}}) {
        const Case failures[] = {{"ProFeatureElemtreeCreate", removal.text},
                                 {"ProElementIsArray", "NO PRO_E_TOOL_TABLES"},
                                 {"ProElempathDataSet", ""},
                                 {"ProFeatureRedefine", removal.text}};
        for (const Case& c : failures) {
            SCOPED_TRACE(std::string(removal.fn) + " " + c.fn);
            // The argument afterDump() is evaluated before FailCall runs, so its trial dump
            // finishes undisturbed and the failure is set only for the removal that follows.
            kitsim::FailCall(c.fn, PRO_TK_GENERAL_ERROR, afterDump(c.fn));
            if (removal.fn == std::string("DeleteTool"))
                EXPECT_THROW_CODE_TEXT(cell.DeleteTool(L"T1", 1, 1), zorvtk::Error, PRO_TK_GENERAL_ERROR, c.text);
            else
                EXPECT_THROW_CODE_TEXT(cell.DeleteTool2(nullptr, 0, 0), zorvtk::Error, PRO_TK_GENERAL_ERROR, c.text);
            // Checked after each failure, so every case starts with both rows in place.
            EXPECT_EQ(Rows(cell).size(), 2u);
        }
    }
}

// The first row of the last table goes; without tables or rows nothing
// changes.
TEST_F(WcellWrite, DeleteTool2TakesTheFirstRowOfTheLastTable) {
    Zorv::Wcell bare = Workcell({});
    kitsim::ClearJournal();
    bare.DeleteTool2(L"T1", 1, 1);
    EXPECT_EQ(kitsim::CountOf("ProFeatureRedefine"), 0);
    EXPECT_TRUE(Tables(bare).children.empty());

    Zorv::Wcell cell = Workcell({1, 2});
    // Here the tables exist but have no rows, which also ends without a redefinition.
    cell.DeleteTool2(L"T1", 1, 1);
    EXPECT_EQ(kitsim::CountOf("ProFeatureRedefine"), 0);
    Zorv::Tool tool = ToolNamed(L"T1");
    cell.ToolAdd2ToolList(tool, 1, 1, 1, "a");
    cell.ToolAdd2ToolList(tool, 2, 2, 1, "b");
    cell.ToolAdd2ToolList(tool, 2, 3, 1, "c");
    cell.ToolAdd();
    // The arguments have no influence: although no row matches them, pocket 2, the first row of
    // the last table, is removed.
    cell.DeleteTool2(L"ignored", 99, 99);
    EXPECT_EQ(Placed(cell), (Placement{{1, L"T1"}, {3, L"T1"}}));
    cell.DeleteTool2(nullptr, 0, 0);
    // The call before took pocket 3 and emptied the last table. This one changes nothing, as it
    // does not move on to the table before, so pocket 1 of head 1 remains.
    cell.DeleteTool2(nullptr, 0, 0);
    EXPECT_EQ(Placed(cell), (Placement{{1, L"T1"}}));
}

}  // namespace

// Workcell tool tables through the toolkit layer: reading rows into
// records, marking the rows NC sequences use, writing rows and tables.
#include <functional>
#include <string>
#include <vector>

#include "mfg_support.h"
#include "plov2p/error.h"
#include "zorvtk/text.h"
#include "zorvtk/tooltable.h"

namespace {

using kitsim::ElementSpec;
using kitsim::ValueSpec;
using zorvtk::ToolTableEntry;

// Each of these numbers is given twice for a feature, in its description and in the
// PRO_E_FEATURE_TYPE element of its tree. The builders below keep the two equal.
const int kWorkcellType = 1102;
const int kOperationType = 1101;
const int kNcseqType = 1113;

ElementSpec Cell(int number, const ValueSpec& value) {
    return ElementSpec::Node(PRO_E_MFG_TABLE_CELL, {ElementSpec::Int(PRO_E_MFG_TABLE_CELL_TYPE, number),
                                                    ElementSpec::Of(PRO_E_MFG_TABLE_CELL_VALUE, value)});
}
ElementSpec IntCell(int number, int v) { return Cell(number, ValueSpec::Int(v)); }
ElementSpec TextCell(int number, const std::wstring& v) { return Cell(number, ValueSpec::Wstring(v)); }
ElementSpec RealCell(int number, double v) { return Cell(number, ValueSpec::Double(v)); }
ElementSpec Row(const std::vector<ElementSpec>& cells) { return ElementSpec::Node(PRO_E_MFG_TABLE_ROW, cells); }
ElementSpec Table(int head, const std::vector<ElementSpec>& rows) {
    return ElementSpec::Node(PRO_E_MFG_TOOL_TABLE,
                             {ElementSpec::Int(PRO_E_MACH_HEAD, head), ElementSpec::Node(PRO_E_MFG_TABLE, rows)});
}
ElementSpec WorkcellTree(const std::vector<ElementSpec>& tables) {
    return ElementSpec::Node(PRO_E_FEATURE_TREE, {ElementSpec::Int(PRO_E_FEATURE_TYPE, kWorkcellType),
                                                  ElementSpec::Node(PRO_E_TOOL_TABLES, tables)});
}

// A manufacturing model MILL with tools T1 (gauge lengths and two tip
// diameters) and T2 (none), and builders of workcells, operations and NC
// sequences in its manufacturing solid.
class ToolTables : public testsupport::MfgTest {
protected:
    ToolTables() : MfgTest(L"MILL") {}
    void SetUp() override {
        MfgTest::SetUp();
        testsupport::AddGaugedTools(mfg_, {{L"TIP1_DIAMETER", kitsim::DoubleParam(8)},
                                           {L"TIP2_DIAMETER", kitsim::DoubleParam(6)}});
    }

    ProFeature Workcell(const std::vector<ElementSpec>& tables) {
        kitsim::FeatureSpec desc;
        desc.type = kWorkcellType;
        return ProFeature{PRO_FEATURE, kitsim::AddTreeFeature(solid_, desc, WorkcellTree(tables)), solid_};
    }
    ProFeature Operation(const ProFeature& workcell) {
        kitsim::FeatureSpec desc;
        desc.type = kOperationType;
        const ElementSpec tree = ElementSpec::Node(
            PRO_E_FEATURE_TREE,
            {ElementSpec::Int(PRO_E_FEATURE_TYPE, kOperationType), ElementSpec::Int(PRO_E_WCELL, workcell.id)});
        return ProFeature{PRO_FEATURE, kitsim::AddTreeFeature(solid_, desc, tree), solid_};
    }
    // An NC sequence of the operation using the tool at head and pocket;
    // an element given as 0 is left out.
    int Ncseq(int operation, const std::wstring& tool, int head, int pocket, int status = PRO_FEAT_ACTIVE) {
        kitsim::FeatureSpec desc;
        desc.type = kNcseqType;
        desc.ncseq = true;
        desc.status = status;
        std::vector<ElementSpec> children{ElementSpec::Int(PRO_E_FEATURE_TYPE, kNcseqType)};
        if (operation) children.push_back(ElementSpec::Int(PRO_E_OPERATION, operation));
        if (!tool.empty()) children.push_back(ElementSpec::Wstring(PRO_E_TOOL, tool));
        if (head) children.push_back(ElementSpec::Int(PRO_E_MACH_HEAD, head));
        if (pocket) children.push_back(ElementSpec::Int(PRO_E_POCKET_NUMBER, pocket));
        return kitsim::AddTreeFeature(solid_, desc, ElementSpec::Node(PRO_E_FEATURE_TREE, children));
    }

    ElementSpec Tables(const ProFeature& workcell) {
        for (const ElementSpec& e : kitsim::FeatureTree(solid_, workcell.id).children)
            if (e.id == PRO_E_TOOL_TABLES) return e;
        ADD_FAILURE() << "no TOOL_TABLES";
        return {};
    }

    ToolTableEntry Entry(const std::wstring& tool, int head, int pocket) {
        ToolTableEntry e;
        zorvtk::CopyCut(e.tool.tool_id, tool.c_str());
        e.tool.owner_mfg = mfg_;
        e.head = head;
        e.pocket = pocket;
        return e;
    }
};

// The marks in row order, so that a whole listing can be compared in one step.
std::vector<bool> Used(const std::vector<ToolTableEntry>& rows) {
    std::vector<bool> out;
    for (const auto& r : rows) out.push_back(r.used);
    return out;
}

TEST_F(ToolTables, ARowIsReadIntoTheRecordAndCompletedFromItsTool) {
    const ProFeature cell = Workcell({Table(1, {Row({IntCell(1, 7), TextCell(2, L"T1"), IntCell(3, 11), TextCell(4, L"main"),
                                                     IntCell(8, 2), IntCell(9, 12), TextCell(16, L"second"),
                                                     RealCell(23, 40.5), RealCell(30, 3.25), RealCell(6, 999),
                                                     RealCell(7, 999)})})});
    const auto rows = zorvtk::ToolListWcell(mfg_, cell);
    ASSERT_EQ(rows.size(), 1u);
    const ToolTableEntry& r = rows[0];
    EXPECT_EQ(r.pocket, 7);
    EXPECT_EQ(r.pocketText, L"7");
    EXPECT_STREQ(r.tool.tool_id, L"T1");
    EXPECT_EQ(r.toolIdText, L"T1");
    EXPECT_EQ(r.tool.owner_mfg, mfg_);
    EXPECT_EQ(r.head, 1);
    EXPECT_FALSE(r.used);
    EXPECT_EQ(r.tipCount, 2);
    EXPECT_EQ(r.tipNumber[0], 11);
    EXPECT_EQ(r.tipNumber[1], 12);
    EXPECT_EQ(r.tipNumber[2], -1);
    EXPECT_STREQ(r.tipText[0], L"main");
    EXPECT_STREQ(r.tipText[1], L"second");
    EXPECT_EQ(r.tipGauge[1][2], 40.5);
    EXPECT_EQ(r.tipGauge[1][0], 3.25);
    // Slot 0's gauges come from the tool, never from cells 6 and 7.
    EXPECT_EQ(r.tipGauge[0][0], 1.5);
    EXPECT_EQ(r.tipGauge[0][1], 2.5);
    EXPECT_EQ(r.tipGauge[0][2], 100);
    EXPECT_EQ(r.tipDiameter[0], 8);
    EXPECT_EQ(r.tipDiameter[1], 6);
    EXPECT_EQ(r.tipDiameter[2], 0);
    EXPECT_EQ(r.toolType, 10);
}

// Rows of one tool share its reads: the tool is asked once per listing.
TEST_F(ToolTables, EachToolIsReadOncePerListing) {
    const ProFeature cell = Workcell({Table(1, {Row({IntCell(1, 1), TextCell(2, L"T1")}),
                                                Row({IntCell(1, 2), TextCell(2, L"T2")}),
                                                Row({IntCell(1, 3), TextCell(2, L"T1")})}),
                                      Table(2, {Row({IntCell(1, 4), TextCell(2, L"T1")})})});
    kitsim::ClearJournal();
    const auto rows = zorvtk::ToolListWcell(mfg_, cell);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(kitsim::CountOf("ProToolTypeGet"), 2);
    EXPECT_EQ(kitsim::CountOf("ProToolParamGet"), 2 * 11);
    for (int i : {0, 2, 3}) {
        EXPECT_EQ(rows[i].toolType, 10);
        EXPECT_EQ(rows[i].tipGauge[0][2], 100);
        EXPECT_EQ(rows[i].tipDiameter[1], 6);
    }
    EXPECT_EQ(rows[1].toolType, 1);
    EXPECT_EQ(rows[1].tipGauge[0][2], 0);
}

// One record serves every row: a cell a row lacks keeps the earlier row's
// value; tip numbers start at -1 in each table, texts carry over tables.
TEST_F(ToolTables, ARowLackingACellKeepsTheEarlierRowsValue) {
    const ProFeature cell = Workcell(
        {Table(1, {Row({IntCell(1, 1), TextCell(2, L"T1"), IntCell(9, 5), TextCell(16, L"kept"), IntCell(8, 3)}),
                   Row({IntCell(1, 2), TextCell(2, L"T2"), IntCell(5, 4), IntCell(3, 6)})}),
         Table(2, {}),
         Table(2, {Row({IntCell(1, 3), IntCell(3, 6), IntCell(5, 4)})})});
    const auto rows = zorvtk::ToolListWcell(mfg_, cell);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].tipNumber[1], 5);        // no cell 9: the first row's
    EXPECT_STREQ(rows[1].tipText[1], L"kept");
    EXPECT_EQ(rows[1].tipCount, 1);            // no cell 8
    EXPECT_EQ(rows[1].tipNumber[0], 6);        // cell 3 after cell 5
    EXPECT_EQ(rows[2].head, 2);
    EXPECT_EQ(rows[2].tipNumber[1], -1);       // reset for the third table
    EXPECT_STREQ(rows[2].tipText[1], L"kept"); // from the first table
    EXPECT_EQ(rows[2].tipNumber[0], 4);        // cell 5 after cell 3
    EXPECT_STREQ(rows[2].tool.tool_id, L"T2"); // no cell 2: kept too
    EXPECT_EQ(rows[0].toolType, 10);
    EXPECT_EQ(rows[1].tipGauge[0][0], 0);      // T2 has no gauge lengths
}

TEST_F(ToolTables, CellsOfTheWrongTypeAreNotStoredLongTextsAreCut) {
    const std::wstring longTip(300, L't');
    const std::wstring longId(90, L'I');
    const ProFeature cell = Workcell({Table(1, {Row({IntCell(1, 1), TextCell(2, L"T1"), IntCell(3, 9)}),
                                                Row({TextCell(1, L"7"), IntCell(2, 5), RealCell(3, 2.0),
                                                     TextCell(4, longTip)}),
                                                Row({TextCell(2, longId)})})});
    const auto rows = zorvtk::ToolListWcell(mfg_, cell);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].pocket, 1);
    EXPECT_STREQ(rows[1].tool.tool_id, L"T1");
    EXPECT_EQ(rows[1].tipNumber[0], 9);
    EXPECT_EQ(std::wstring(rows[1].tipText[0]), longTip.substr(0, 255));
    EXPECT_EQ(std::wstring(rows[2].tool.tool_id), longId.substr(0, 81));
    EXPECT_EQ(rows[2].toolIdText, longId.substr(0, 81));
    // A tool that does not exist has no type.
    EXPECT_EQ(rows[2].toolType, -1);
}

TEST_F(ToolTables, ReadingFailuresAreThrown) {
    const ProFeature cell = Workcell({Table(1, {Row({IntCell(1, 1), TextCell(2, L"T1")})})});
    kitsim::FailCall("ProFeatureElemtreeCreate", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::ToolListWcell(mfg_, cell), zorvtk::Error, PRO_TK_GENERAL_ERROR,
                           "zorvtk::ToolListWcell");
    kitsim::FailCall("ProElementIsArray", PRO_TK_BAD_CONTEXT);
    EXPECT_THROW_CODE_TEXT(zorvtk::ToolListWcell(mfg_, cell), zorvtk::Error, PRO_TK_BAD_CONTEXT,
                           "NO PRO_E_TOOL_TABLES");
    kitsim::FailCall("ProToolTypeGet", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::ToolListWcell(mfg_, cell), zorvtk::Error, PRO_TK_COMM_ERROR, "");
    const ProFeature headless = Workcell({ElementSpec::Node(PRO_E_MFG_TOOL_TABLE, {ElementSpec::Node(PRO_E_MFG_TABLE, {})})});
    EXPECT_THROW_CODE_TEXT(zorvtk::ToolListWcell(mfg_, headless), zorvtk::Error, PRO_TK_E_NOT_FOUND, "");
}

// A length the tool does not have reads 0.0 and a tool that is not found
// has no type; any other failing read of the row's tool is thrown, never a
// silent 0.0 gauge the host would write back.
TEST_F(ToolTables, FailingReadsOfARowsToolAreThrown) {
    const ProFeature cell = Workcell({Table(1, {Row({IntCell(1, 1), TextCell(2, L"T1")})})});
    for (const char* fn : {"ProToolParamGet", "ProToolTypeGet"}) {
        for (KitStatus status : {PRO_TK_GENERAL_ERROR, PRO_TK_BAD_INPUTS, PRO_TK_COMM_ERROR}) {
            kitsim::FailCall(fn, status);
            EXPECT_THROW_CODE_TEXT(zorvtk::ToolListWcell(mfg_, cell), zorvtk::Error, status, "");
        }
        kitsim::FailCall(fn, PRO_TK_E_NOT_FOUND);
        const auto rows = zorvtk::ToolListWcell(mfg_, cell);
        ASSERT_EQ(rows.size(), 1u);
        if (std::string(fn) == "ProToolParamGet") {
            EXPECT_EQ(rows[0].tipGauge[0][0], 0.0);   // GAUGE_X_LENGTH, read first
            EXPECT_EQ(rows[0].tipGauge[0][1], zorvtk::ToolListWcell(mfg_, cell)[0].tipGauge[0][1]);
        } else {
            EXPECT_EQ(rows[0].toolType, -1);
        }
    }
    EXPECT_EQ(zorvtk::ToolListWcell(mfg_, cell)[0].tipGauge[0][0], 1.5);
    // A row without a tool identifier asks nothing of a tool.
    const ProFeature anonymous = Workcell({Table(1, {Row({IntCell(1, 1)})})});
    kitsim::ClearJournal();
    const auto rows = zorvtk::ToolListWcell(mfg_, anonymous);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].toolType, -1);
    EXPECT_EQ(kitsim::CountOf("ProToolParamGet") + kitsim::CountOf("ProToolTypeGet"), 0);
}

TEST_F(ToolTables, AWrittenRowReadsBack) {
    const ProFeature cell = Workcell({});
    ToolTableEntry e = Entry(L"T1", 1, 12);
    e.tipCount = 3;
    for (int i = 0; i < zorvtk::kTipSlots; ++i) {
        e.tipNumber[i] = 20 + i;
        zorvtk::CopyCut(e.tipText[i], (L"tip" + std::to_wstring(i)).c_str());
        e.tipGauge[i][0] = 1.0 + i;
        e.tipGauge[i][1] = 50.0 + i;
        e.tipGauge[i][2] = 10.0 + i;
    }
    std::vector<ToolTableEntry> entries{e, Entry(L"T2", 2, 4), Entry(L"T2", 3, 5)};
    zorvtk::ToolTableWrite(cell, entries);
    EXPECT_TRUE(entries.empty());
    // An empty workcell gets the tables of heads 1 and 2, in that order;
    // the head-3 entry is passed over.
    const ElementSpec tables = Tables(cell);
    ASSERT_EQ(tables.children.size(), 2u);
    EXPECT_EQ(tables.children[0].children[0], ElementSpec::Int(PRO_E_MACH_HEAD, 1));
    EXPECT_EQ(tables.children[1].children[0], ElementSpec::Int(PRO_E_MACH_HEAD, 2));
    const ElementSpec& row = tables.children[0].children[1].children.at(0);
    std::vector<int> numbers;
    for (const ElementSpec& c : row.children) numbers.push_back(c.children[0].values[0].i);
    EXPECT_EQ(numbers, (std::vector<int>{1,  2,  3,  4,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                         21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36}));
    const auto rows = zorvtk::ToolListWcell(mfg_, cell);
    ASSERT_EQ(rows.size(), 2u);
    const ToolTableEntry& r = rows[0];
    EXPECT_EQ(r.pocket, 12);
    EXPECT_STREQ(r.tool.tool_id, L"T1");
    EXPECT_EQ(r.tipCount, 3);
    for (int i = 0; i < zorvtk::kTipSlots; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.tipNumber[i], 20 + i);
        EXPECT_STREQ(r.tipText[i], (L"tip" + std::to_wstring(i)).c_str());
        if (i == 0) continue;
        EXPECT_EQ(r.tipGauge[i][0], 1.0 + i);
        EXPECT_EQ(r.tipGauge[i][1], 0.0);
        EXPECT_EQ(r.tipGauge[i][2], 10.0 + i);
    }
    EXPECT_EQ(rows[1].head, 2);
    EXPECT_EQ(rows[1].pocket, 4);
}

// Entries go to the first table of their head; a lone head-2 table keeps
// its own and gets a head-1 table after it.
TEST_F(ToolTables, EntriesGoToTheTableOfTheirHead) {
    const ProFeature lone = Workcell({Table(2, {})});
    std::vector<ToolTableEntry> entries{Entry(L"T1", 1, 1), Entry(L"T2", 2, 2)};
    zorvtk::ToolTableWrite(lone, entries);
    const auto rows = zorvtk::ToolListWcell(mfg_, lone);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].head, 2);
    EXPECT_STREQ(rows[0].tool.tool_id, L"T2");
    EXPECT_EQ(rows[1].head, 1);
    EXPECT_STREQ(rows[1].tool.tool_id, L"T1");
    // Two tables already: nothing is added.
    entries = {Entry(L"T1", 1, 3)};
    zorvtk::ToolTableWrite(lone, entries);
    EXPECT_EQ(Tables(lone).children.size(), 2u);
    EXPECT_EQ(zorvtk::ToolListWcell(mfg_, lone).back().pocket, 3);
}

TEST_F(ToolTables, AFailingRedefinitionKeepsTheEntries) {
    const ProFeature cell = Workcell({Table(1, {})});
    std::vector<ToolTableEntry> entries{Entry(L"T1", 1, 1)};
    kitsim::FailCall("ProFeatureRedefine", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::ToolTableWrite(cell, entries), zorvtk::Error, PRO_TK_GENERAL_ERROR,
                           "zorvtk::ToolTableWrite");
    // The entries are removed only once the redefinition has succeeded, so the caller can try
    // again with the same vector.
    EXPECT_EQ(entries.size(), 1u);
    // A workcell whose tables Creo cannot take: a text cell holding a number.
    const ProFeature broken = Workcell({Table(1, {Row({IntCell(2, 5)})})});
    EXPECT_THROW_CODE_TEXT(zorvtk::ToolTableWrite(broken, entries), zorvtk::Error, PRO_TK_BAD_INPUTS,
                           "zorvtk::ToolTableWrite");
    EXPECT_EQ(entries.size(), 1u);
    // The head-2 table that a lone head-1 table would be given is not there, so a refused
    // redefinition leaves the workcell's own tree as it was.
    EXPECT_EQ(Tables(broken).children.size(), 1u);
    // When the element tree cannot be had because nothing was found, the error has a text of its
    // own and not the function's name.
    kitsim::FailCall("ProFeatureElemtreeCreate", PRO_TK_E_NOT_FOUND);
    EXPECT_THROW_CODE_TEXT(zorvtk::ToolTableWrite(cell, entries), zorvtk::Error, PRO_TK_E_NOT_FOUND,
                           "no active operation found");
    // The injected failures are used up, and the entry that was kept through three failed attempts
    // is now written.
    zorvtk::ToolTableWrite(cell, entries);
    EXPECT_TRUE(entries.empty());
}

TEST_F(ToolTables, DeleteToolTableEmptiesTheTables) {
    const ProFeature cell = Workcell({Table(1, {Row({IntCell(1, 1)})}), Table(2, {})});
    kitsim::FailCall("ProElemtreeElementRemove", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::DeleteToolTable(cell), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
    EXPECT_EQ(kitsim::CountOf("ProFeatureRedefine"), 0);
    EXPECT_EQ(Tables(cell).children.size(), 2u);
    EXPECT_EQ(zorvtk::DeleteToolTable(cell), PRO_TK_NO_ERROR);
    EXPECT_TRUE(Tables(cell).children.empty());
    EXPECT_TRUE(zorvtk::ToolListWcell(mfg_, cell).empty());
    kitsim::FailCall("ProFeatureRedefine", PRO_TK_BAD_CONTEXT);
    EXPECT_EQ(zorvtk::DeleteToolTable(cell), PRO_TK_BAD_CONTEXT);
}

TEST_F(ToolTables, AnOperationMarksTheRowsItsSequencesUse) {
    const ProFeature cell = Workcell({Table(1, {Row({IntCell(1, 1), TextCell(2, L"T1")}),
                                                Row({IntCell(1, 2), TextCell(2, L"T2")}),
                                                Row({IntCell(1, 2), TextCell(2, L"T2")})}),
                                      Table(2, {Row({IntCell(1, 1), TextCell(2, L"T1")})})});
    const ProFeature op = Operation(cell);
    const ProFeature other = Operation(cell);
    Ncseq(op.id, L"T2", 1, 2);
    Ncseq(op.id, L"T2", 1, 2);
    Ncseq(op.id, L"T1", 2, 1);
    Ncseq(other.id, L"T1", 1, 1);                          // another operation's
    Ncseq(op.id, L"T1", 1, 1, PRO_FEAT_SUPPRESSED);         // not active
    EXPECT_EQ(Used(zorvtk::ToolListOperation(mfg_, op, false)), (std::vector<bool>{false, true, true, true}));
    // The workcell's marking counts every active sequence.
    EXPECT_EQ(Used(zorvtk::ToolListWcellUsage(mfg_, cell, true)), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(Used(zorvtk::ToolListWcellUsage(mfg_, cell, false)), (std::vector<bool>(4, false)));
}

// The reads of the marking: an element the sequence does not have marks
// nothing, any other failing read is thrown (a row left unmarked would
// lose its "used" mark when the host writes it back).
TEST_F(ToolTables, FailingReadsOfTheMarkingAreThrown) {
    const ProFeature cell = Workcell({Table(1, {Row({IntCell(1, 1), TextCell(2, L"T1")})})});
    const ProFeature op = Operation(cell);
    Ncseq(op.id, L"T1", 1, 1);
    const auto listings = {
        std::function<std::vector<ToolTableEntry>()>([&] { return zorvtk::ToolListOperation(mfg_, op, true); }),
        std::function<std::vector<ToolTableEntry>()>([&] { return zorvtk::ToolListWcellUsage(mfg_, cell, true); }),
    };
    for (const auto& list : listings) {
        kitsim::ClearJournal();
        ASSERT_EQ(Used(list()), std::vector<bool>{true});
        // The sequence's reads come after its tree is made, the listing's last.
        const std::vector<std::string> names = kitsim::CallNames();
        std::size_t from = 0;
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == "ProFeatureElemtreeCreate") from = i;
        for (const char* fn : {"ProElemtreeElementGet", "ProElementValueGet", "ProValueDataGet"}) {
            int before = 0, inSequence = 0;
            for (std::size_t i = 0; i < names.size(); ++i)
                if (names[i] == fn) ++(i < from ? before : inSequence);
            ASSERT_GT(inSequence, 0) << fn;
            for (int k = 1; k <= inSequence; ++k) {
                const KitStatus status = std::string(fn) == "ProElemtreeElementGet" ? PRO_TK_GENERAL_ERROR
                                                                                    : PRO_TK_E_NOT_FOUND;
                kitsim::FailCall(fn, status, before + k);
                EXPECT_THROW_CODE_TEXT(list(), zorvtk::Error, status, "");
            }
        }
    }
}

// The listing of the sequences that mark the rows: a visit or a status or
// sequence test that fails is thrown, never a sequence passed over (its
// row would lose its "used" mark); a visit that finds nothing marks
// nothing.
TEST_F(ToolTables, FailingListingsOfTheSequencesAreThrown) {
    const ProFeature cell = Workcell({Table(1, {Row({IntCell(1, 1), TextCell(2, L"T1")})})});
    const ProFeature op = Operation(cell);
    Ncseq(op.id, L"T1", 1, 1);
    const auto listings = {
        std::function<std::vector<ToolTableEntry>()>([&] { return zorvtk::ToolListOperation(mfg_, op, true); }),
        std::function<std::vector<ToolTableEntry>()>([&] { return zorvtk::ToolListWcellUsage(mfg_, cell, true); }),
    };
    for (const auto& list : listings) {
        kitsim::ClearJournal();
        ASSERT_EQ(Used(list()), std::vector<bool>{true});
        const char* const reads[] = {"ProSolidFeatVisit", "ProFeatureStatusGet", "ProFeatureIsNcseq"};
        std::vector<int> calls;
        for (const char* fn : reads) calls.push_back(kitsim::CountOf(fn));
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const char* const fn = reads[i];
            ASSERT_GT(calls[i], 0) << fn;
            for (int k = 1; k <= calls[i]; ++k) {
                SCOPED_TRACE(std::string(fn) + " #" + std::to_string(k));
                kitsim::FailCall(fn, PRO_TK_GENERAL_ERROR, k);
                EXPECT_THROW_CODE_TEXT(list(), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
            }
        }
        kitsim::FailCall("ProSolidFeatVisit", PRO_TK_E_NOT_FOUND);
        EXPECT_EQ(Used(list()), std::vector<bool>{false});
        EXPECT_EQ(kitsim::LiveAllocations(), 0);
    }
}

TEST_F(ToolTables, SequencesThatCannotBeRead) {
    const ProFeature cell = Workcell({Table(1, {Row({IntCell(1, 1), TextCell(2, L"T1")}),
                                                Row({IntCell(1, 2), TextCell(2, L"T2")})})});
    const ProFeature op = Operation(cell);
    Ncseq(0, L"T1", 1, 1);   // no OPERATION
    Ncseq(op.id, L"T2", 1, 2);
    EXPECT_THROW_CODE_TEXT(zorvtk::ToolListOperation(mfg_, op, false), zorvtk::Error, 0, "invalid nc sequence");
    EXPECT_EQ(Used(zorvtk::ToolListOperation(mfg_, op, true)), (std::vector<bool>{false, true}));
    // A MACH_HEAD that cannot be read, once a tool matches.
    Ncseq(op.id, L"T1", 0, 1);
    EXPECT_THROW_CODE_TEXT(zorvtk::ToolListOperation(mfg_, op, true), zorvtk::Error, PRO_TK_E_NOT_FOUND, "");
    EXPECT_EQ(Used(zorvtk::ToolListWcellUsage(mfg_, cell, true)), (std::vector<bool>{true, true}));
    kitsim::FailCall("ProFeatureElemtreeCreate", PRO_TK_GENERAL_ERROR, 2);   // the first sequence's
    EXPECT_THROW_CODE_TEXT(zorvtk::ToolListWcellUsage(mfg_, cell, true), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
}

}  // namespace

// The exported workcell and NC operation handles and the machine-tool
// record, against the simulated Creo session.
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "api/machtool.h"
#include "mfg_support.h"
#include "objects/operation.h"
#include "objects/wcell.h"
#include "plov2p.h"
#include "zorvtk/text.h"
#include "zorvtk/tooltable.h"

namespace {

using kitsim::ElementSpec;
using kitsim::ValueSpec;
using Zorv::plov2pMachTool;
using Zorv::plov2pOperation;
using Zorv::plov2pTool;
using Zorv::plov2pWcell;
using zorvtk::ToolTableEntry;

// Every field of two records.
void ExpectSameRecord(const plov2pMachTool& a, const plov2pMachTool& b, const std::string& where) {
    EXPECT_STREQ(a.toolId, b.toolId) << where;
    EXPECT_EQ(a.pocket, b.pocket) << where;
    EXPECT_EQ(a.head, b.head) << where;
    EXPECT_EQ(a.tipCount, b.tipCount) << where;
    EXPECT_EQ(a.used, b.used) << where;
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(a.tipNumber[i], b.tipNumber[i]) << where << " slot " << i;
        EXPECT_STREQ(a.tipText[i], b.tipText[i]) << where << " slot " << i;
        for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(a.tipGauge[i][axis], b.tipGauge[i][axis]) << where << " slot " << i;
    }
}

// Slot i of the record holds the constructor's values.
void ExpectEmptySlot(const plov2pMachTool& r, int i) {
    EXPECT_EQ(r.tipNumber[i], 0) << "slot " << i;
    EXPECT_STREQ(r.tipText[i], "") << "slot " << i;
    for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(r.tipGauge[i][axis], 0.0) << "slot " << i;
}

// A manufacturing model MILL01 with the tools T1 (gauge lengths) and T2,
// a workcell MILL3X of head 1 and an operation OP010 on it.
class WcellExport : public testsupport::MfgTest {
protected:
    void SetUp() override {
        MfgTest::SetUp();
        testsupport::AddGaugedTools(mfg_);
        cell_ = Workcell(L"MILL3X", {1});
        oper_ = kitsim::AddOperation(mfg_, kitsim::OperationSpec{L"OP010", cell_, 0});
    }

    plov2pWcell WcellHandle(int id) const { return plov2pWcell(Zorv::Wcell(Feature(id), mfg_)); }
    plov2pOperation OperationHandle(int id) const { return plov2pOperation(Zorv::Operation(Feature(id), mfg_)); }
    static plov2pTool ToolOf(const char* id) {
        plov2pTool tool;
        tool.IdSet(id);
        tool.TypeSet(Zorv::PLOV2P_TOOL_END_MILL);
        return tool;
    }

    ToolTableEntry Entry(const std::wstring& tool, int head, int pocket) const {
        ToolTableEntry e;
        zorvtk::CopyCut(e.tool.tool_id, tool.c_str());
        e.tool.owner_mfg = mfg_;
        e.head = head;
        e.pocket = pocket;
        e.tipCount = 1;
        return e;
    }
    // Writes the entries into the workcell with the toolkit layer's writer.
    void Write(int cell, std::vector<ToolTableEntry> entries) {
        const ProFeature f = Feature(cell);
        zorvtk::ToolTableWrite(f, entries);
    }
    void SetComments(int feature, const std::vector<std::wstring>& lines) {
        ElementSpec tree = kitsim::FeatureTree(solid_, feature);
        bool replaced = false;
        for (ElementSpec& e : tree.children)
            if (e.id == PRO_E_COMMENTS) {
                e = testsupport::Comments(lines);
                replaced = true;
            }
        if (!replaced) tree.children.push_back(testsupport::Comments(lines));
        kitsim::SetFeatureTree(solid_, feature, tree);
    }

    int cell_ = 0, oper_ = 0;
};

TEST(MachToolRecord, ConstructorAndAssignment) {
    static_assert(sizeof(plov2pWcell) == sizeof(void*) && sizeof(plov2pOperation) == sizeof(void*),
                  "handles are one pointer wide");
    const plov2pMachTool fresh;
    EXPECT_STREQ(fresh.toolId, "");
    EXPECT_EQ(fresh.pocket, 1);
    EXPECT_EQ(fresh.head, Zorv::PLOV2P_MACH_HEAD_1);
    EXPECT_EQ(fresh.tipCount, 1);
    EXPECT_EQ(fresh.used, 0);
    for (int i = 0; i < 8; ++i) ExpectEmptySlot(fresh, i);

    plov2pMachTool filled;
    std::strcpy(filled.toolId, "T9");
    filled.pocket = 7;
    filled.head = 2;
    filled.tipCount = 8;
    filled.used = 1;
    for (int i = 0; i < 8; ++i) {
        filled.tipNumber[i] = 10 + i;
        filled.tipText[i][0] = static_cast<char>('a' + i);
        for (int axis = 0; axis < 3; ++axis) filled.tipGauge[i][axis] = i + axis / 10.0;
    }
    plov2pMachTool copy;
    copy = filled;
    ExpectSameRecord(copy, filled, "assigned");
    const plov2pMachTool constructed(filled);
    ExpectSameRecord(constructed, filled, "copy-constructed");
}

// Entry to record: slots from the tip count on keep the constructor's
// values, the count is held to the record's 8 slots.
TEST(MachToolRecord, FromEntry) {
    ToolTableEntry e;
    zorvtk::CopyCut(e.tool.tool_id, L"T1");
    e.pocket = 5;
    e.head = 2;
    e.used = true;
    for (int i = 0; i < 8; ++i) {
        e.tipNumber[i] = 30 + i;
        zorvtk::CopyCut(e.tipText[i], (L"tip" + std::to_wstring(i)).c_str());
        for (int axis = 0; axis < 3; ++axis) e.tipGauge[i][axis] = 10.0 * i + axis;
    }
    const struct {
        int tipCount;
        int listed;
    } cases[] = {{1, 1}, {5, 5}, {8, 8}, {12, 8}, {0, 0}, {-3, 0}};
    for (const auto& c : cases) {
        e.tipCount = c.tipCount;
        const plov2pMachTool r = Zorv::MachToolFromEntry(e);
        const std::string where = "tipCount " + std::to_string(c.tipCount);
        EXPECT_STREQ(r.toolId, "T1") << where;
        EXPECT_EQ(r.pocket, 5) << where;
        EXPECT_EQ(r.head, 2) << where;
        EXPECT_EQ(r.used, 1) << where;
        EXPECT_EQ(r.tipCount, c.listed) << where;
        for (int i = 0; i < c.listed; ++i) {
            EXPECT_EQ(r.tipNumber[i], 30 + i) << where;
            EXPECT_EQ(std::string(r.tipText[i]), "tip" + std::to_string(i)) << where;
            EXPECT_EQ(r.tipGauge[i][1], 10.0 * i + 1) << where;
        }
        for (int i = c.listed; i < 8; ++i) ExpectEmptySlot(r, i);
    }
    // Full fields are cut to the record's: 255 characters of a tip text,
    // 83 of an identifier (the entry's fields need not be terminated).
    for (wchar_t& ch : e.tipText[0]) ch = L'x';
    for (wchar_t& ch : e.tool.tool_id) ch = L'y';
    e.tipCount = 1;
    e.used = false;
    const plov2pMachTool cut = Zorv::MachToolFromEntry(e);
    EXPECT_EQ(std::string(cut.tipText[0]), std::string(255, 'x'));
    EXPECT_EQ(std::string(cut.toolId), std::string(sizeof(e.tool.tool_id) / sizeof(wchar_t), 'y'));
    EXPECT_EQ(cut.used, 0);
}

// Record to entry: all eight slots, no identifier, no used flag; a tip
// text without its terminator is refused.
TEST(MachToolRecord, ToEntry) {
    plov2pMachTool r;
    std::strcpy(r.toolId, "IGNORED");
    r.pocket = 3;
    r.head = 2;
    r.tipCount = 2;
    r.used = 1;
    for (int i = 0; i < 8; ++i) {
        r.tipNumber[i] = 40 + i;
        std::strcpy(r.tipText[i], ("t" + std::to_string(i)).c_str());
        for (int axis = 0; axis < 3; ++axis) r.tipGauge[i][axis] = i * 3.0 + axis;
    }
    std::memset(r.tipText[7], 'z', 255);
    const ToolTableEntry e = Zorv::EntryFromMachTool(r, "who");
    EXPECT_EQ(e.pocket, 3);
    EXPECT_EQ(e.head, 2);
    EXPECT_EQ(e.tipCount, 2);
    EXPECT_FALSE(e.used);
    EXPECT_EQ(std::wstring(e.tool.tool_id), L"");
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(e.tipNumber[i], 40 + i);
        EXPECT_EQ(std::wstring(e.tipText[i]), L"t" + std::to_wstring(i));
        for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(e.tipGauge[i][axis], i * 3.0 + axis);
    }
    EXPECT_EQ(std::wstring(e.tipText[7]), std::wstring(255, L'z'));
    std::memset(r.tipText[7], 'z', 256);
    EXPECT_THROW_CODE_TEXT(Zorv::EntryFromMachTool(r, "who"), Zorv::Error, PRO_TK_LINE_TOO_LONG, "who");
}

TEST_F(WcellExport, QueriesForwardToTheObjects) {
    kitsim::AddParam(Feature(cell_), L"CONTROLLER", kitsim::StringParam(L"FANUC"));
    kitsim::AddParam(Feature(cell_), L"LOCATION", kitsim::StringParam(L"HALL 2"));
    kitsim::AddParam(Feature(oper_), L"STOCK_MATERIAL", kitsim::StringParam(L"STEEL"));
    kitsim::AddParam(Feature(oper_), L"NCL_FILE", kitsim::StringParam(L"op010.ncl"));
    kitsim::AddParam(Feature(oper_), L"PARTNO", kitsim::StringParam(L"4711-A"));
    plov2pWcell wc = WcellHandle(cell_);
    const char* name = wc.Name();
    EXPECT_STREQ(name, "MILL3X");
    EXPECT_STREQ(wc.Controller(), "FANUC");
    EXPECT_STREQ(name, "FANUC");   // one buffer per handle
    EXPECT_STREQ(wc.Location(), "HALL 2");
    EXPECT_EQ(wc.Type(), 1);
    EXPECT_EQ(wc.Axis(), 3);
    EXPECT_EQ(wc.Heads(), Zorv::PLOV2P_WCELL_HEAD_1);
    EXPECT_EQ(wc.LatheDir(), Zorv::PLOV2P_LATHE_DIR_NONE);
    EXPECT_EQ(WcellHandle(Workcell(L"TWO", {1, 2})).Heads(), Zorv::PLOV2P_WCELL_HEADS_BOTH);

    plov2pOperation op = OperationHandle(oper_);
    EXPECT_EQ(op.ID(), oper_);
    EXPECT_STREQ(op.Name(), "OP010");
    EXPECT_STREQ(op.Material(), "STEEL");
    EXPECT_STREQ(op.NclFile(), "op010.ncl");
    EXPECT_STREQ(op.PartNo(), "4711-A");
    // Errors of the objects reach the host unchanged.
    EXPECT_THROW(op.Origin(), zorvtk::Error);   // no MACH_CSYS
    kitsim::FailCall("ProFeatureElemtreeCreate", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(wc.Axis(), Zorv::Error, PRO_TK_GENERAL_ERROR, "Zorv::Wcell::Axis");
    // Handles without an object's feature answer from the empty object.
    plov2pWcell empty;
    plov2pOperation none;
    EXPECT_EQ(none.ID(), 0);
    EXPECT_STREQ(empty.Comment(0u), "");
    EXPECT_STREQ(none.Comment(0u), "");
}

TEST_F(WcellExport, ListingWithoutRows) {
    plov2pWcell wc = WcellHandle(cell_);
    const int full = Workcell(L"FULL", {1});
    Write(full, {Entry(L"T1", 1, 1)});
    ASSERT_EQ(WcellHandle(Workcell(L"OTHER", {})).ToolList(), 0);
    EXPECT_EQ(WcellHandle(full).ToolList(), 1);   // FULL fills the shared list
    EXPECT_EQ(wc.ToolList(), 0);                       // ... and an empty table empties it
    EXPECT_EQ(wc.ToolList(0), 0);
    EXPECT_EQ(wc.ToolList(oper_), 0);
    for (int i : {0, -1, 1}) EXPECT_THROW(wc.ToolListAt(i), std::out_of_range) << i;
}

// Each listed record is a fresh one: a row with one tip after a row with
// five shows nothing of the earlier row's slots.
TEST_F(WcellExport, ListingFillsTheSlotsInUse) {
    ToolTableEntry five = Entry(L"T1", 1, 4);
    ToolTableEntry one = Entry(L"T2", 1, 6);
    for (int i = 0; i < 8; ++i) {
        five.tipNumber[i] = 50 + i;
        zorvtk::CopyCut(five.tipText[i], (L"five" + std::to_wstring(i)).c_str());
        five.tipGauge[i][0] = 1.0 + i;
        five.tipGauge[i][2] = 20.0 + i;
        one.tipNumber[i] = 60 + i;
        zorvtk::CopyCut(one.tipText[i], L"stale");
        one.tipGauge[i][0] = 99.0;
    }
    five.tipCount = 5;
    one.tipCount = 1;
    ToolTableEntry twelve = five;
    twelve.tipCount = 12;
    twelve.pocket = 8;
    Write(cell_, {five, one, twelve});

    plov2pWcell wc = WcellHandle(cell_);
    ASSERT_EQ(wc.ToolList(), 3);
    const plov2pMachTool a = wc.ToolListAt(0);
    EXPECT_STREQ(a.toolId, "T1");
    EXPECT_EQ(a.pocket, 4);
    EXPECT_EQ(a.head, 1);
    EXPECT_EQ(a.tipCount, 5);
    EXPECT_EQ(a.used, 0);
    EXPECT_EQ(a.tipGauge[0][0], 1.5);   // slot 0: the tool's own gauge lengths
    EXPECT_EQ(a.tipGauge[0][1], 2.5);
    EXPECT_EQ(a.tipGauge[0][2], 100.0);
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(a.tipNumber[i], 50 + i);
        EXPECT_EQ(std::string(a.tipText[i]), "five" + std::to_string(i));
        EXPECT_EQ(a.tipGauge[i][0], 1.0 + i);
        EXPECT_EQ(a.tipGauge[i][1], 0.0);   // Y has no cell
        EXPECT_EQ(a.tipGauge[i][2], 20.0 + i);
    }
    for (int i = 5; i < 8; ++i) ExpectEmptySlot(a, i);

    const plov2pMachTool b = wc.ToolListAt(1);
    EXPECT_STREQ(b.toolId, "T2");
    EXPECT_EQ(b.tipCount, 1);
    EXPECT_EQ(b.tipNumber[0], 60);
    EXPECT_STREQ(b.tipText[0], "stale");
    for (int i = 1; i < 8; ++i) ExpectEmptySlot(b, i);

    // A table's tip count of 12: 8 slots, all filled.
    const plov2pMachTool c = wc.ToolListAt(2);
    EXPECT_EQ(c.pocket, 8);
    EXPECT_EQ(c.tipCount, 8);
    EXPECT_EQ(c.tipNumber[7], 57);
    EXPECT_STREQ(c.tipText[7], "five7");

    // The index is compared as unsigned.
    EXPECT_THROW(wc.ToolListAt(3), std::out_of_range);
    EXPECT_THROW(wc.ToolListAt(-1), std::out_of_range);
    // A read that fails leaves the list as it was.
    kitsim::FailCall("ProFeatureElemtreeCreate", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW(wc.ToolList(), zorvtk::Error);
    ExpectSameRecord(wc.ToolListAt(1), b, "after a failed listing");
    EXPECT_EQ(kitsim::LiveAllocations(), 0);
}

TEST_F(WcellExport, ListingByOperation) {
    const int other = kitsim::AddOperation(mfg_, kitsim::OperationSpec{L"OP020", cell_, 0});
    Write(cell_, {Entry(L"T1", 1, 1), Entry(L"T2", 1, 2), Entry(L"T2", 1, 3)});
    kitsim::AddNcseq(mfg_, kitsim::NcseqSpec{L"S1", 1100, oper_, L"T1", 1, 1, 0});
    kitsim::AddNcseq(mfg_, kitsim::NcseqSpec{L"S2", 1100, other, L"T2", 1, 2, 0});
    plov2pWcell wc = WcellHandle(cell_);
    auto used = [&wc](int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) out.push_back(wc.ToolListAt(i).used);
        return out;
    };
    ASSERT_EQ(wc.ToolList(), 3);
    EXPECT_EQ(used(3), std::vector<int>({0, 0, 0}));
    ASSERT_EQ(wc.ToolList(0), 3);   // every NC sequence of the model marks
    EXPECT_EQ(used(3), std::vector<int>({1, 1, 0}));

    for (const int id : {oper_, other}) {
        const plov2pOperation op = OperationHandle(id);
        ASSERT_EQ(wc.ToolList(id), 3);
        std::vector<plov2pMachTool> byId;
        for (int i = 0; i < 3; ++i) byId.push_back(wc.ToolListAt(i));
        kitsim::ClearJournal();
        ASSERT_EQ(wc.ToolList(op), 3);
        const std::vector<std::string> viaHandle = kitsim::CallNames();
        for (int i = 0; i < 3; ++i) ExpectSameRecord(wc.ToolListAt(i), byId[i], "operation " + std::to_string(id));
        kitsim::ClearJournal();
        wc.ToolList(id);
        EXPECT_EQ(kitsim::CallNames(), viaHandle);
    }
    ASSERT_EQ(wc.ToolList(oper_), 3);
    EXPECT_EQ(used(3), std::vector<int>({1, 0, 0}));
}

// Copies own objects of their own: comment lines and texts change
// independently.
TEST_F(WcellExport, CopiesAreIndependent) {
    SetComments(cell_, {L"first", L"second"});
    SetComments(oper_, {L"op line"});
    plov2pWcell a = WcellHandle(cell_);
    ASSERT_EQ(a.Comment(), 2);
    plov2pWcell b(a);
    plov2pWcell c;
    c = a;
    const plov2pWcell& self = c;
    c = self;
    EXPECT_STREQ(b.Comment(1u), "second");
    EXPECT_STREQ(c.Comment(0u), "first");
    SetComments(cell_, {L"new"});
    EXPECT_EQ(b.Comment(), 1);
    EXPECT_STREQ(b.Comment(0u), "new");
    EXPECT_STREQ(a.Comment(1u), "second");
    EXPECT_STREQ(c.Comment(1u), "second");
    const char* aText = a.Comment(0u);
    EXPECT_STREQ(b.Name(), "MILL3X");
    EXPECT_STREQ(aText, "first");

    plov2pOperation op = OperationHandle(oper_);
    ASSERT_EQ(op.Comment(), 1);
    plov2pOperation opCopy;
    opCopy = op;
    EXPECT_EQ(opCopy.ID(), oper_);
    EXPECT_STREQ(opCopy.Comment(0u), "op line");
    const char* opText = op.Comment(0u);
    EXPECT_STREQ(opCopy.Name(), "OP010");
    EXPECT_STREQ(opText, "op line");
}

// The operation's workcell comes in a handle of its own, without comment
// lines, every time.
TEST_F(WcellExport, WcellGetIsIndependent) {
    SetComments(cell_, {L"cell"});
    plov2pOperation op = OperationHandle(oper_);
    plov2pWcell first = op.WcellGet();
    EXPECT_STREQ(first.Comment(0u), "");
    ASSERT_EQ(first.Comment(), 1);
    const char* name = first.Name();
    plov2pWcell second = op.WcellGet();
    EXPECT_STREQ(second.Comment(0u), "");
    EXPECT_STREQ(op.Name(), "OP010");
    EXPECT_STREQ(name, "MILL3X");
    EXPECT_STREQ(first.Comment(0u), "cell");
    Write(cell_, {Entry(L"T1", 1, 1)});
    EXPECT_EQ(second.ToolList(), 1);
    kitsim::FailCall("ProFeatureInit", PRO_TK_E_NOT_FOUND);
    EXPECT_THROW_CODE_TEXT(op.WcellGet(), zorvtk::Error, PRO_TK_E_NOT_FOUND, "zorvtk::OperWcellGet");
    EXPECT_EQ(kitsim::LiveAllocations(), 0);
}

// ------------------------------------------------------- pending entries --

// A three-tip record without an identifier: the row holds the tool
// argument's identifier and every tip cell, and lists back as entered.
TEST_F(WcellExport, ARecordsCellsReadBack) {
    plov2pWcell wc = WcellHandle(cell_);
    plov2pTool tool = ToolOf("T1");
    plov2pMachTool r;
    r.pocket = 3;
    r.head = Zorv::PLOV2P_MACH_HEAD_2;
    r.tipCount = 3;
    for (int i = 0; i < 3; ++i) {
        r.tipNumber[i] = 70 + i;
        std::strcpy(r.tipText[i], ("edge " + std::to_string(i)).c_str());
        r.tipGauge[i][0] = 5.0 + i;
        r.tipGauge[i][1] = 7.0;
        r.tipGauge[i][2] = 30.0 + i;
    }
    wc.ToolAdd2ToolListInit();
    wc.ToolAdd2ToolList(tool, r);
    wc.ToolAdd();
    EXPECT_EQ(wc.Heads(), Zorv::PLOV2P_WCELL_HEADS_BOTH);   // the table of head 2 was added
    ASSERT_EQ(wc.ToolList(), 1);
    const plov2pMachTool back = wc.ToolListAt(0);
    EXPECT_STREQ(back.toolId, "T1");
    EXPECT_EQ(back.pocket, 3);
    EXPECT_EQ(back.head, 2);
    EXPECT_EQ(back.tipCount, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(back.tipNumber[i], 70 + i);
        EXPECT_EQ(std::string(back.tipText[i]), "edge " + std::to_string(i));
    }
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(back.tipGauge[i][0], 5.0 + i);
        EXPECT_EQ(back.tipGauge[i][1], 0.0);   // Y has no cell
        EXPECT_EQ(back.tipGauge[i][2], 30.0 + i);
    }
    EXPECT_EQ(back.tipGauge[0][2], 100.0);   // slot 0: the tool's own
    for (int i = 3; i < 8; ++i) ExpectEmptySlot(back, i);
    // The record's identifier is not read: an identifier of another tool
    // gives a row of the tool argument.
    std::strcpy(r.toolId, "T2");
    r.head = Zorv::PLOV2P_MACH_HEAD_1;
    wc.ToolAdd2ToolList(tool, r);
    wc.ToolAdd();
    ASSERT_EQ(wc.ToolList(), 2);
    EXPECT_STREQ(wc.ToolListAt(0).toolId, "T1");
    EXPECT_EQ(wc.ToolListAt(0).head, 1);
    EXPECT_EQ(kitsim::LiveAllocations(), 0);
}

// Tip texts that do not fit their slot are refused before any request,
// and no tool is made for them.
TEST_F(WcellExport, TipTextsOverTheirSlotAreRefused) {
    plov2pWcell wc = WcellHandle(cell_);
    plov2pTool tool = ToolOf("NEW");
    const std::string over(256, 'a');
    plov2pMachTool r;
    std::memset(r.tipText[5], 'b', sizeof(r.tipText[5]));
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(wc.ToolAdd2ToolList(tool, Zorv::PLOV2P_MACH_HEAD_1, 1, 1, over.c_str()), Zorv::Error,
                           PRO_TK_LINE_TOO_LONG, "Zorv::Wcell::ToolAdd2ToolList");
    EXPECT_THROW_CODE_TEXT(wc.ToolAdd2ToolList(tool, r), Zorv::Error, PRO_TK_LINE_TOO_LONG,
                           "Zorv::plov2pWcell::ToolAdd2ToolList");
    EXPECT_TRUE(kitsim::Journal().empty());
    // 255 characters fit; a null text is the empty one.
    EXPECT_EQ(kitsim::Tools(mfg_).size(), 2u);   // no tool made
    tool.IdSet("T2");
    wc.ToolAdd2ToolList(tool, Zorv::PLOV2P_MACH_HEAD_1, 1, 5, over.substr(1).c_str());
    wc.ToolAdd2ToolList(tool, Zorv::PLOV2P_MACH_HEAD_1, 2, 0, nullptr);
    wc.ToolAdd();
    ASSERT_EQ(wc.ToolList(), 2);
    EXPECT_EQ(std::string(wc.ToolListAt(0).tipText[0]), over.substr(1));
    EXPECT_EQ(wc.ToolListAt(0).tipNumber[0], 5);
    EXPECT_STREQ(wc.ToolListAt(1).tipText[0], "");
    EXPECT_EQ(wc.ToolListAt(1).tipNumber[0], -1);   // a number of 0 is written as -1
    // A workcell handle without a model: the object's check.
    plov2pWcell empty;
    EXPECT_THROW_CODE_TEXT(empty.ToolAdd2ToolList(tool, plov2pMachTool()), Zorv::Error, PRO_TK_EMPTY,
                           "Zorv::Mdl::IsInit");
}

// A copy takes the pending entries along; from then on each handle has
// its own.
TEST_F(WcellExport, CopiesTakeThePendingEntries) {
    const plov2pTool t1 = ToolOf("T1"), t2 = ToolOf("T2");
    plov2pWcell a = WcellHandle(cell_);
    a.ToolAdd2ToolListInit();
    a.ToolAdd2ToolList(t1, Zorv::PLOV2P_MACH_HEAD_1, 1, 1, "a");
    plov2pWcell b(a);
    b.ToolAdd2ToolList(t2, Zorv::PLOV2P_MACH_HEAD_1, 2, 2, "b");
    plov2pWcell c;
    c = a;
    c.ToolAdd2ToolListInit();
    a.ToolAdd();
    auto ids = [](plov2pWcell& wc) {
        std::vector<std::string> out;
        for (int i = 0, n = wc.ToolList(); i < n; ++i) out.push_back(wc.ToolListAt(i).toolId);
        return out;
    };
    EXPECT_EQ(ids(a), std::vector<std::string>({"T1"}));
    c.ToolAdd();   // emptied: nothing more
    EXPECT_EQ(ids(a), std::vector<std::string>({"T1"}));
    b.ToolAdd();
    EXPECT_EQ(ids(a), std::vector<std::string>({"T1", "T1", "T2"}));
    a.ToolAdd();   // written once: a's list is empty now
    EXPECT_EQ(ids(b), std::vector<std::string>({"T1", "T1", "T2"}));
}

// The tables removed through the handle; a later write starts afresh.
TEST_F(WcellExport, DeleteToolTableThenAWrite) {
    const std::filesystem::path home = std::filesystem::current_path();
    const std::filesystem::path folder = testsupport::OwnTempFolder("plov2p_test_wcell_export");
    std::filesystem::current_path(folder);   // the removal dumps the tree into "elemtree.inf"
    Write(cell_, {Entry(L"T1", 1, 1)});
    plov2pWcell wc = WcellHandle(cell_);
    // A Creo that stops answering during a dump of the tree ends the
    // removal before anything is redefined.
    kitsim::FailCall("ProElemtreeElementVisit", PRO_TK_COMM_ERROR, 2);
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(wc.DeleteToolTable(), Zorv::Error, PRO_TK_COMM_ERROR, "Zorv::Wcell::DeleteToolTable");
    EXPECT_EQ(kitsim::CountOf("ProFeatureRedefine"), 0);
    EXPECT_EQ(wc.ToolList(), 1);
    wc.DeleteToolTable();
    EXPECT_EQ(wc.Heads(), Zorv::PLOV2P_WCELL_HEADS_OTHER);
    EXPECT_EQ(wc.ToolList(), 0);
    wc.ToolAdd2ToolList(ToolOf("T2"), Zorv::PLOV2P_MACH_HEAD_2, 4, 1, "x");
    wc.ToolAdd();
    EXPECT_EQ(wc.Heads(), Zorv::PLOV2P_WCELL_HEADS_BOTH);
    ASSERT_EQ(wc.ToolList(), 1);
    EXPECT_EQ(wc.ToolListAt(0).head, 2);
    std::filesystem::current_path(home);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

}  // namespace

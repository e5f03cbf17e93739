// Manufacturing lookups through the toolkit layer, against the simulated
// Creo session: tool-type names, the manufacturing solid, the active NC
// operation and NC sequence numbers.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "mfg_support.h"
#include "plov2p/error.h"
#include "zorvtk/mfg.h"

namespace {

// ------------------------------------------------------------ tool types ---

struct NamedCode {
    const char* name;
    int code;
};
// The names and codes exactly as the host and tool models spell them.
const NamedCode kRows[] = {
    {"MILLING", 8},           {"PLUNGE_MILLING", 536870912}, {"BACK SPOTTING", 134217728},
    {"CHAMFERING", 6},        {"COUNTERSINK", 65536},        {"REAMING", 131072},
    {"TAPER MILL", 1073741824}, {"DRILLING", 1},             {"CORNER ROUNDING", 5},
    {"BORING", 16384},        {"THREAD_MILL", 1048576},      {"SIDE_MILLING", 8388608},
    {"GROOVING", 16},         {"CENTER-DRILLING", 262144},   {"TAPPING", 32768},
    {"TURNING", 2},           {"TURN-GROOVING", 524288},     {"MULTI_TIP", 9},
    {"END MILL", 10},         {"BALL MILL", 11},             {"BULL MILL", 12},
    {"BASIC DRILL", 13},      {"SPOT DRILL", 14},            {"BORING BAR", 15},
    {"KEY CUTTER", 17},       {"LOLLIPOP", 18},              {"MULTI TASK", 19},
    {"TAPER BALL MILL", 20},
};

// Widens byte by byte without decoding, which is right only for plain ASCII text such as the names
// in these tables.
std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// All three forms answer alike.
void ExpectCode(const std::string& name, int code) {
    EXPECT_EQ(zorvtk::ToolTypeFromName(Wide(name).c_str()), code) << "wide '" << name << "'";
    EXPECT_EQ(zorvtk::ToolTypeFromName(name.c_str()), code) << "narrow '" << name << "'";
    EXPECT_EQ(zorvtk::ToolTypeFromName(name), code) << "std::string '" << name << "'";
}

TEST(ToolTypes, EveryRowByItsExactName) {
    // The size is asserted first because the loop below indexes kRows with the count of the
    // exported table; unequal sizes would read past the end of one of them.
    ASSERT_EQ(sizeof kRows / sizeof kRows[0], 28u);
    for (const NamedCode& row : kRows) ExpectCode(row.name, row.code);
    // The exported enumeration and the tool model setter read the same table.
    ASSERT_EQ(zorvtk::kToolTypeCount, 28u);
    // Rows are compared index by index, so the order of the exported table is pinned as well as
    // its content. A new tool type has to go into the same place in both tables, and both counts
    // of 28 have to change with it.
    for (std::size_t i = 0; i < zorvtk::kToolTypeCount; ++i) {
        EXPECT_EQ(std::wstring(zorvtk::kToolTypes[i].name), Wide(kRows[i].name));
        EXPECT_EQ(zorvtk::kToolTypes[i].code, kRows[i].code);
    }
}

// The match is exact: case, a leading or trailing blank, and a blank in place of an underscore or
// hyphen all matter. "TAPER MILL" gives 1073741824 but "TAPER_MILL" gives -1, while "MULTI_TIP"
// gives 9 but "MULTI TIP" gives -1. Overlong names get -1 too, and "MILLING" padded with 75 blanks
// is not trimmed down to a match.
TEST(ToolTypes, NamesThatEqualNoRow) {
    const struct {
        std::string name;
        int code;
    } cases[] = {
        {"milling", -1},           {"MILLING ", -1},        {" MILLING", -1},
        {"TAPER BALL MILL", 20},   {"TAPER MILL", 1073741824}, {"TAPER_MILL", -1},
        {"MULTI TASK", 19},        {"MULTI_TIP", 9},        {"MULTI_TASK", -1},
        {"MULTI TIP", -1},         {"CENTER DRILLING", -1}, {"", -1},
        {std::string(81, 'M'), -1}, {std::string(82, 'M'), -1},
        {"MILLING" + std::string(75, ' '), -1},
    };
    for (const auto& c : cases) ExpectCode(c.name, c.code);
    // The casts pick the overload; a bare nullptr would be ambiguous between the narrow and the
    // wide form. A null name counts as unknown and gives -1.
    EXPECT_EQ(zorvtk::ToolTypeFromName(static_cast<const char*>(nullptr)), -1);
    EXPECT_EQ(zorvtk::ToolTypeFromName(static_cast<const wchar_t*>(nullptr)), -1);
}

// ------------------------------------------------- manufacturing models ---

class MfgLookups : public testsupport::MfgTest {
protected:
    // Adds the feature to the solid, not to the manufacturing model, and returns the id by which
    // the tests address it later. The ncseq flag is what marks an NC sequence, so tests can pass
    // type 0 for one.
    int AddFeature(int type, const std::wstring& name, bool ncseq = false) {
        kitsim::FeatureSpec desc;
        desc.type = type;
        desc.name = name;
        desc.ncseq = ncseq;
        return kitsim::AddFeature(solid_, desc);
    }
};

TEST_F(MfgLookups, TheSolidIsAnAssemblyOfTheSameName) {
    ASSERT_NE(solid_, nullptr);
    EXPECT_EQ(zorvtk::MfgSolidGet(mfg_), solid_);
    // The solid is a model in its own right: its type is assembly, yet it carries the name of the
    // manufacturing model.
    const kitsim::ModelState st = kitsim::ModelOf(solid_);
    EXPECT_EQ(st.type, PRO_MDL_ASSEMBLY);
    EXPECT_EQ(st.name, L"MILL01");
    ProMdl assembly = nullptr;
    EXPECT_EQ(ProMfgAssemGet(mfg_, &assembly), PRO_TK_NO_ERROR);
    EXPECT_EQ(assembly, solid_);

    // Two kinds of failure are kept apart. A model that is no manufacturing model, be it the part
    // or the solid itself, gives PRO_TK_BAD_INPUTS; a manufacturing model that has no solid gives
    // PRO_TK_E_NOT_FOUND.
    const ProMdl part = kitsim::AddModel(session_, L"PLATE", PRO_MDL_PART);
    const ProMdl bare = kitsim::AddModel(session_, L"BARE", PRO_MDL_MFG);
    EXPECT_THROW_CODE_TEXT(zorvtk::MfgSolidGet(part), zorvtk::Error, PRO_TK_BAD_INPUTS, "zorvtk::MfgSolidGet");
    EXPECT_THROW_CODE_TEXT(zorvtk::MfgSolidGet(bare), zorvtk::Error, PRO_TK_E_NOT_FOUND, "zorvtk::MfgSolidGet");
    EXPECT_THROW_CODE_TEXT(zorvtk::MfgSolidGet(solid_), zorvtk::Error, PRO_TK_BAD_INPUTS, "zorvtk::MfgSolidGet");
}

// Two operations exist from the start, yet the first query must fail: having operations is not
// enough, one has to be made active.
TEST_F(MfgLookups, ActiveOperation) {
    const int op10 = AddFeature(PRO_FEAT_OPERATION, L"OP010");
    const int op20 = AddFeature(PRO_FEAT_OPERATION, L"OP020");
    EXPECT_THROW_CODE_TEXT(zorvtk::OperActiveGet(mfg_), zorvtk::Error, PRO_TK_E_NOT_FOUND,
                           "no active operation found");

    kitsim::SetActiveOperation(mfg_, op20);
    kitsim::ClearJournal();
    const ProFeature active = zorvtk::OperActiveGet(mfg_);
    EXPECT_EQ(active.type, PRO_FEATURE);
    EXPECT_EQ(active.id, op20);
    EXPECT_EQ(active.owner, solid_) << "the operation is a feature of the solid";
    // The solid is fetched first because it becomes the owner of the returned feature; the
    // operation's id follows with the second request.
    EXPECT_EQ(kitsim::CallNames(), (std::vector<std::string>{"ProMfgSolidGet", "ProMfgoperActiveGet"}));

    kitsim::SetActiveOperation(mfg_, op10);
    EXPECT_EQ(zorvtk::OperActiveGet(mfg_).id, op10);
    // An id of 0 takes the active operation away again.
    kitsim::SetActiveOperation(mfg_, 0);
    EXPECT_THROW_CODE_TEXT(zorvtk::OperActiveGet(mfg_), zorvtk::Error, PRO_TK_E_NOT_FOUND,
                           "no active operation found");

    kitsim::SetActiveOperation(mfg_, op10);
    // The text tells which step failed. An error while fetching the solid carries the function's
    // name; an error from the second request says that no active operation was found, even when
    // its status is PRO_TK_GENERAL_ERROR. The status itself is passed on unchanged in both.
    kitsim::FailCall("ProMfgSolidGet", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::OperActiveGet(mfg_), zorvtk::Error, PRO_TK_COMM_ERROR, "zorvtk::OperActiveGet");
    kitsim::FailCall("ProMfgoperActiveGet", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(zorvtk::OperActiveGet(mfg_), zorvtk::Error, PRO_TK_GENERAL_ERROR,
                           "no active operation found");
    // A manufacturing model without a solid fails in the first step, hence the function's name and
    // not the text about the operation.
    const ProMdl bare = kitsim::AddModel(session_, L"BARE", PRO_MDL_MFG);
    EXPECT_THROW_CODE_TEXT(zorvtk::OperActiveGet(bare), zorvtk::Error, PRO_TK_E_NOT_FOUND, "zorvtk::OperActiveGet");
}

TEST_F(MfgLookups, NcSequenceNumbers) {
    const int op = AddFeature(PRO_FEAT_OPERATION, L"OP010");
    const int seq = AddFeature(0, L"FACE_MILL", true);
    const int unnumbered = AddFeature(0, L"PROFILE", true);
    // The sequence number is stored apart from the feature id, so 3 is the expected answer
    // whatever id the feature got.
    kitsim::SetNcseqNumber(mfg_, seq, 3);
    EXPECT_EQ(zorvtk::NcseqNumGet(ProFeature{PRO_FEATURE, seq, solid_}), 3);
    // Three ways to have no number: a sequence that was never given one and an id that names no
    // feature both give PRO_TK_E_NOT_FOUND, while an operation, which is no NC sequence, gives
    // PRO_TK_BAD_INPUTS.
    EXPECT_THROW_CODE_TEXT(zorvtk::NcseqNumGet(ProFeature{PRO_FEATURE, unnumbered, solid_}), zorvtk::Error,
                           PRO_TK_E_NOT_FOUND, "");
    EXPECT_THROW_CODE_TEXT(zorvtk::NcseqNumGet(ProFeature{PRO_FEATURE, op, solid_}), zorvtk::Error,
                           PRO_TK_BAD_INPUTS, "");
    EXPECT_THROW_CODE_TEXT(zorvtk::NcseqNumGet(ProFeature{PRO_FEATURE, 999, solid_}), zorvtk::Error,
                           PRO_TK_E_NOT_FOUND, "");
}

// --------------------------------------------------- workcells, fixtures ---

class MfgTrees : public MfgLookups {
protected:
    // Each entry of heads becomes one tool table with that value as its MACH_HEAD, in the given
    // order; an empty list makes a workcell without tables.
    int Workcell(std::vector<int> heads, int type = 1) {
        kitsim::WcellSpec desc;
        desc.name = L"WC" + std::to_wstring(++made_);
        desc.type = type;
        desc.heads = std::move(heads);
        return kitsim::AddWorkcell(mfg_, desc);
    }
    // Passing 0 for the workcell or the fixture means none: the operation then has nothing for the
    // lookups to find, and they answer PRO_TK_E_NOT_FOUND. Ids are not checked here, which lets
    // tests create operations that point to a feature that does not exist.
    int Operation(int workcell, int fixture = 0) {
        kitsim::OperationSpec desc;
        desc.name = L"OP" + std::to_wstring(++made_);
        desc.workcell = workcell;
        desc.fixture = fixture;
        return kitsim::AddOperation(mfg_, desc);
    }
    ProFeature Of(int id) const { return ProFeature{PRO_FEATURE, id, solid_}; }
    // Replaces one element of a feature's tree (by id, below the root).
    void Replace(int feature, const kitsim::ElementSpec& element) {
        // The tree is edited as a local value and takes effect only when it is set back. If no
        // direct child has the id, nothing is replaced and nothing is added, so this cannot bring
        // back an element that was removed.
        kitsim::ElementSpec tree = kitsim::FeatureTree(solid_, feature);
        for (kitsim::ElementSpec& e : tree.children)
            if (e.id == element.id) e = element;
        kitsim::SetFeatureTree(solid_, feature, tree);
    }
    void Remove(int feature, int id) {
        kitsim::ElementSpec tree = kitsim::FeatureTree(solid_, feature);
        // The remaining children keep their order, which matters to code that picks elements by
        // position.
        std::vector<kitsim::ElementSpec> kept;
        for (const kitsim::ElementSpec& e : tree.children)
            if (e.id != id) kept.push_back(e);
        tree.children = kept;
        kitsim::SetFeatureTree(solid_, feature, tree);
    }
    // One counter serves workcells and operations, so names stay distinct across both: a first
    // workcell is WC1 and an operation made after it is OP2.
    int made_ = 0;
};

// Pins the exact trees the simulated session builds, because the lookup tests below read and edit
// those trees. A change in element order or type shows up here before it makes those tests
// misleading.
TEST_F(MfgTrees, TheControlsBuildTheTreesCreoGives) {
    using E = kitsim::ElementSpec;
    using V = kitsim::ValueSpec;
    // The tool tables must follow the order of the heads given, 2 and then 1, without sorting.
    const int wc = Workcell({2, 1}, 3);
    EXPECT_EQ(
        kitsim::FeatureTree(solid_, wc),
        E::Node(
            PRO_E_FEATURE_TREE,
            {E::Int(PRO_E_FEATURE_TYPE, PRO_FEAT_WORKCELL), E::Wstring(PRO_E_FEAT_NAME, L"WC1"),
             E::Int(PRO_E_WCELL_TYPE, 3), E::Int(PRO_E_NUM_AXES, 3),
             E::Node(PRO_E_TOOL_TABLES,
                     {E::Node(PRO_E_MFG_TOOL_TABLE, {E::Int(PRO_E_MACH_HEAD, 2), E::Node(PRO_E_MFG_TABLE, {})}),
                      E::Node(PRO_E_MFG_TOOL_TABLE, {E::Int(PRO_E_MACH_HEAD, 1), E::Node(PRO_E_MFG_TABLE, {})})})}));
    // The fixture is made directly, not through a helper, so it does not advance the name counter.
    // Its operation id 40 is stored as given although this test creates no such feature, and its
    // components end up as one element with several values.
    kitsim::FixtureSpec fixture;
    fixture.name = L"VISE";
    fixture.setupTime = 2.5;
    fixture.operation = 40;
    fixture.components = {11, 12};
    const int fx = kitsim::AddFixture(mfg_, fixture);
    EXPECT_EQ(kitsim::FeatureTree(solid_, fx),
              E::Node(PRO_E_FEATURE_TREE,
                      {E::Int(PRO_E_FEATURE_TYPE, PRO_FEAT_FIXSETUP), E::Int(KIT_E_FIXTURE_FLAG, 0),
                       E::Wstring(PRO_E_FEAT_NAME, L"VISE"), E::Double(PRO_E_SETUP_TIME, 2.5),
                       E::Int(PRO_E_OPERATION, 40), E::Multi(PRO_E_FIXT_COMPONENTS, {V::Int(11), V::Int(12)})}));
    const int op = Operation(wc, fx);
    EXPECT_EQ(kitsim::FeatureTree(solid_, op),
              E::Node(PRO_E_FEATURE_TREE,
                      {E::Int(PRO_E_FEATURE_TYPE, PRO_FEAT_OPERATION), E::Wstring(PRO_E_FEAT_NAME, L"OP2"),
                       E::Int(PRO_E_WCELL, wc), E::Int(PRO_E_FIXTURE, fx)}));
    // The number 2 does not appear in the expected tree; it is kept outside it and can be read
    // only through the sequence number query checked afterwards.
    kitsim::NcseqSpec seq;
    seq.name = L"FACE";
    seq.type = 1100;
    seq.operation = op;
    seq.tool = L"T1";
    seq.head = 1;
    seq.pocket = 4;
    seq.number = 2;
    const int nc = kitsim::AddNcseq(mfg_, seq);
    EXPECT_EQ(kitsim::FeatureTree(solid_, nc),
              E::Node(PRO_E_FEATURE_TREE, {E::Int(PRO_E_FEATURE_TYPE, 1100), E::Wstring(PRO_E_FEAT_NAME, L"FACE"),
                                           E::Int(PRO_E_OPERATION, op), E::Wstring(PRO_E_TOOL, L"T1"),
                                           E::Int(PRO_E_MACH_HEAD, 1), E::Int(PRO_E_POCKET_NUMBER, 4)}));
    EXPECT_EQ(zorvtk::NcseqNumGet(Of(nc)), 2);
    // The sequence was added last, so it is the last feature of the solid.
    EXPECT_TRUE(kitsim::Features(solid_).back().ncseq);
}

// The meaning of the answer depends on the number of tables. A lone table answers by its head:
// head 1 gives 0, head 2 gives 1, and another head such as 3 gives -1. Two tables give 2 whatever
// their heads are, so {1, 1} and {2, 1} answer alike. No table, or three of them, gives -1.
TEST_F(MfgTrees, WorkcellHeads) {
    const struct {
        std::vector<int> heads;
        int expected;
    } cases[] = {
        {{}, -1}, {{2}, 1}, {{1}, 0}, {{3}, -1}, {{2, 1}, 2}, {{1, 1}, 2}, {{1, 1, 2}, -1},
    };
    for (const auto& c : cases) {
        const int wc = Workcell(c.heads);
        // Cleared for each case, so that the counts of one tree created and one freed belong to
        // this query alone.
        kitsim::ClearJournal();
        EXPECT_EQ(zorvtk::WcellHeads(Of(wc)), c.expected) << c.heads.size() << " tables";
        EXPECT_EQ(kitsim::CountOf("ProFeatureElemtreeCreate"), 1);
        EXPECT_EQ(kitsim::CountOf("ProElementFree"), 1) << "the tree is freed";
    }
    // A lone table whose MACH_HEAD is no integer counts as any other head.
    const int wc = Workcell({2});
    // Each table holds MACH_HEAD as its first child, which is why the head can be reached by
    // position. As an integer 2 this workcell would answer 1; as the double 2.0 it falls to -1
    // without throwing.
    kitsim::ElementSpec tree = kitsim::FeatureTree(solid_, wc);
    for (kitsim::ElementSpec& e : tree.children)
        if (e.id == PRO_E_TOOL_TABLES) e.children[0].children[0] = kitsim::ElementSpec::Double(PRO_E_MACH_HEAD, 2.0);
    kitsim::SetFeatureTree(solid_, wc, tree);
    EXPECT_EQ(zorvtk::WcellHeads(Of(wc)), -1);
}

// Makes the toolkit calls behind the query fail one at a time and checks that the status comes
// through unchanged. The cases must run before the trees are edited further down, since they need
// wc with its table complete. They also rely on the failure set for one case no longer being in
// force in the next.
TEST_F(MfgTrees, WorkcellHeadsFailures) {
    const int wc = Workcell({1});
    const int twoTables = Workcell({1, 2});
    struct Case {
        const char* fn;
        int feature;
        const char* text;
    } const cases[] = {
        {"ProFeatureElemtreeCreate", wc, "zorvtk::WcellHeads"},
        {"ProElemtreeElementGet", wc, ""},
        {"ProElementIsArray", wc, "NO PRO_E_TOOL_TABLES"},
        {"KitArrayAlloc", wc, "zorvtk::WcellHeads"},
        {"ProElementArrayGet", wc, "zorvtk::WcellHeads"},
        {"ProElementArrayCount", wc, "zorvtk::WcellHeads"},
        {"ProElementValueGet", wc, ""},
        {"ProElementArrayCount", twoTables, "zorvtk::WcellHeads"},
    };
    for (const Case& c : cases) {
        kitsim::FailCall(c.fn, PRO_TK_GENERAL_ERROR);
        EXPECT_THROW_CODE_TEXT(zorvtk::WcellHeads(Of(c.feature)), zorvtk::Error, PRO_TK_GENERAL_ERROR, c.text);
        // Nothing may stay allocated after the throw: the element tree and the array have to be
        // released on the error paths too, wherever the query stopped.
        EXPECT_EQ(kitsim::LiveAllocations(), 0) << c.fn;
    }
    // Without TOOL_TABLES, and a lone table without MACH_HEAD: the lookup's error.
    const int bare = Workcell({});
    Remove(bare, PRO_E_TOOL_TABLES);
    EXPECT_THROW_CODE_TEXT(zorvtk::WcellHeads(Of(bare)), zorvtk::Error, PRO_TK_E_NOT_FOUND, "");
    kitsim::ElementSpec tree = kitsim::FeatureTree(solid_, wc);
    // Erases the first child of the lone table, its MACH_HEAD, and leaves the table itself in
    // place. A head of the wrong type gives -1, whereas an absent head is an error.
    for (kitsim::ElementSpec& e : tree.children)
        if (e.id == PRO_E_TOOL_TABLES) e.children[0].children.erase(e.children[0].children.begin());
    kitsim::SetFeatureTree(solid_, wc, tree);
    EXPECT_THROW_CODE_TEXT(zorvtk::WcellHeads(Of(wc)), zorvtk::Error, PRO_TK_E_NOT_FOUND, "");
}

TEST_F(MfgTrees, WorkcellType) {
    const int lathe = Workcell({1}, 3);
    EXPECT_EQ(zorvtk::WcellTypeGet(Of(lathe)), 3);
    // The journal is cleared and the query repeated so that only this one read is counted. It must
    // get the value without building the whole element tree, unlike the query for the heads.
    kitsim::ClearJournal();
    (void)zorvtk::WcellTypeGet(Of(lathe));
    EXPECT_EQ(kitsim::CountOf("ProFeatureElemtreeCreate"), 0) << "read straight from the feature";
    // The value 3.0 is not converted: an element of the wrong type gives PRO_TK_BAD_INPUTS, an
    // absent one PRO_TK_E_NOT_FOUND. The replacement has to precede the removal, as Replace needs
    // an existing element.
    Replace(lathe, kitsim::ElementSpec::Double(PRO_E_WCELL_TYPE, 3.0));
    EXPECT_THROW_CODE_TEXT(zorvtk::WcellTypeGet(Of(lathe)), zorvtk::Error, PRO_TK_BAD_INPUTS,
                           "zorvtk::WcellTypeGet");
    Remove(lathe, PRO_E_WCELL_TYPE);
    EXPECT_THROW_CODE_TEXT(zorvtk::WcellTypeGet(Of(lathe)), zorvtk::Error, PRO_TK_E_NOT_FOUND, "");
}

TEST_F(MfgTrees, TheWorkcellOfAnOperation) {
    const int wc = Workcell({1, 2});
    const int op = Operation(wc);
    const int without = Operation(0);
    const ProFeature found = zorvtk::OperWcellGet(Of(op));
    EXPECT_EQ(found.type, PRO_FEATURE);
    EXPECT_EQ(found.id, wc);
    EXPECT_EQ(found.owner, solid_);

    kitsim::SetActiveOperation(mfg_, op);
    kitsim::ClearJournal();
    EXPECT_EQ(zorvtk::OperActiveWcellGet(mfg_).id, wc);
    // The path through the calls: the solid, its active operation, the workcell id read through an
    // element path, and at last the feature made from that id. The path is freed as soon as the
    // element has been read, before its value is unpacked.
    EXPECT_EQ(kitsim::CallNames(),
              (std::vector<std::string>{"ProMfgSolidGet", "ProMfgoperActiveGet", "ProElempathAlloc",
                                        "ProElempathDataSet", "ProFeatureElemValueGet", "ProElempathFree",
                                        "ProValueDataGet", "ProFeatureInit"}));
    kitsim::SetActiveOperation(mfg_, 0);
    EXPECT_THROW_CODE_TEXT(zorvtk::OperActiveWcellGet(mfg_), zorvtk::Error, PRO_TK_E_NOT_FOUND,
                           "no active operation found");

    // An operation without a workcell, a WCELL of another type, one that
    // names no feature: nothing unread is used.
    EXPECT_THROW_CODE_TEXT(zorvtk::OperWcellGet(Of(without)), zorvtk::Error, PRO_TK_E_NOT_FOUND,
                           "zorvtk::OperWcellGet");
    const int odd = Operation(wc);
    Replace(odd, kitsim::ElementSpec::Wstring(PRO_E_WCELL, L"WC1"));
    EXPECT_THROW_CODE_TEXT(zorvtk::OperWcellGet(Of(odd)), zorvtk::Error, PRO_TK_BAD_INPUTS, "zorvtk::OperWcellGet");
    // No feature has the id 999. The element holds a proper integer, so the failure comes from
    // turning the id into a feature, not from reading it.
    const int dangling = Operation(999);
    EXPECT_THROW_CODE_TEXT(zorvtk::OperWcellGet(Of(dangling)), zorvtk::Error, PRO_TK_E_NOT_FOUND,
                           "zorvtk::OperWcellGet");
    // Each call of the lookup fails in turn, and the error names the lookup itself in every case.
    // That includes the freeing of the path, whose failure is reported and not ignored. No
    // allocation may survive whichever call failed.
    for (const char* fn : {"ProElempathAlloc", "ProElempathDataSet", "ProFeatureElemValueGet", "ProElempathFree",
                           "ProValueDataGet", "ProFeatureInit"}) {
        kitsim::FailCall(fn, PRO_TK_COMM_ERROR);
        EXPECT_THROW_CODE_TEXT(zorvtk::OperWcellGet(Of(op)), zorvtk::Error, PRO_TK_COMM_ERROR,
                               "zorvtk::OperWcellGet");
        EXPECT_EQ(kitsim::LiveAllocations(), 0) << fn;
    }
}

TEST_F(MfgTrees, TheFixtureAFeatureNames) {
    kitsim::FixtureSpec desc;
    desc.name = L"VISE";
    const int fx = kitsim::AddFixture(mfg_, desc);
    const int op = Operation(0, fx);
    const ProFeature found = zorvtk::FeatureFixtureGet(Of(op));
    EXPECT_EQ(found.id, fx);
    EXPECT_EQ(found.owner, solid_);
    // A fixture's own tree has no PRO_E_FIXTURE element, so asking the fixture for its fixture
    // finds nothing.
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureFixtureGet(Of(fx)), zorvtk::Error, PRO_TK_E_NOT_FOUND,
                           "zorvtk::FeatureFixtureGet");
    // The id is right but stored as a double, and it is refused for its type just as a mistyped
    // workcell is.
    Replace(op, kitsim::ElementSpec::Double(PRO_E_FIXTURE, fx));
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureFixtureGet(Of(op)), zorvtk::Error, PRO_TK_BAD_INPUTS,
                           "zorvtk::FeatureFixtureGet");
    const int dangling = Operation(0, 999);
    EXPECT_THROW_CODE_TEXT(zorvtk::FeatureFixtureGet(Of(dangling)), zorvtk::Error, PRO_TK_E_NOT_FOUND,
                           "zorvtk::FeatureFixtureGet");
}

// ------------------------------------------------------------ model files ---

namespace fs = std::filesystem;

// Gives every test a temporary folder as the session's working folder, so that saving and loading
// by name stay inside it.
class MfgFiles : public MfgLookups {
protected:
    void SetUp() override {
        // The base set-up comes first because the working folder is set on its session_.
        MfgLookups::SetUp();
        folder_ = testsupport::OwnTempFolder("plov2p_test_mfg_files");
        kitsim::SetWorkingFolder(session_, folder_.wstring());
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw on a file system error, so a file that
        // cannot be deleted does not keep the base tear-down from running.
        fs::remove_all(folder_, ec);
        MfgLookups::TearDown();
    }

    // A fatal assertion cannot be used in a function that returns a value, so a failed load is
    // only recorded here. The result may then be null, and callers assert on it before they go on.
    ProMdl Load(const wchar_t* name, int type) {
        ProMdl m = nullptr;
        EXPECT_EQ(ProMdlLoad(name, type, 0, &m), PRO_TK_NO_ERROR) << "loading";
        return m;
    }

    fs::path folder_;
};

// What the controls show of a model's tools, one text a tool.
std::vector<std::wstring> ToolRows(ProMdl mfg) {
    // Texts make tools comparable across erasing and loading, when handles change; a tool's model
    // therefore appears only by name, type and whether it is in session. Doubles are written with
    // six decimals, so 0.1 reads 0.100000 and smaller differences go unseen.
    std::vector<std::wstring> rows;
    for (const kitsim::ToolState& t : kitsim::Tools(mfg)) {
        std::wstring row = t.id + L" " + std::to_wstring(t.type) + L" " + t.modelName + L" " +
                           std::to_wstring(t.modelType) + L" " + (t.model ? L"in session" : L"absent");
        for (const kitsim::ToolParamState& p : t.params)
            row += L" | " + p.name + L" " + std::to_wstring(p.value.type) + L" " + std::to_wstring(p.value.d) +
                   L" " + std::to_wstring(p.value.i) + L" " + p.value.s;
        rows.push_back(row);
    }
    return rows;
}

TEST_F(MfgFiles, SaveEraseLoadKeepsTheManufacturingModel) {
    // The three tools cover three cases: a model that is saved and can be loaded again, a model
    // that is never saved, and no model at all.
    const ProMdl holder = kitsim::AddModel(session_, L"HOLDER_40", PRO_MDL_PART);
    const ProMdl lost = kitsim::AddModel(session_, L"LOST_MODEL", PRO_MDL_ASSEMBLY);
    kitsim::ToolState t1;
    t1.id = L"T1";
    t1.type = 10;
    // One parameter of each kind: a double, a text and an integer. The text holds blanks, a
    // percent sign, a quote and a character beyond ASCII, all of which must survive being written
    // to the file and read back.
    t1.params = {{L"GAUGE_X_LENGTH", kitsim::DoubleParam(0.1)},
                 {L"COMMENT", kitsim::StringParam(L"a b%c \"\xe4")},
                 {L"TEETH", kitsim::IntegerParam(4)}};
    t1.model = holder;
    kitsim::AddTool(mfg_, t1);
    kitsim::ToolState t2;
    t2.id = L"DRILL 8.5";
    t2.type = 13;
    t2.model = lost;
    kitsim::AddTool(mfg_, t2);
    kitsim::ToolState t3;
    t3.id = L"T3";
    kitsim::AddTool(mfg_, t3);
    const int op = AddFeature(PRO_FEAT_OPERATION, L"OP010");
    const int seq = AddFeature(0, L"FACE_MILL", true);
    kitsim::SetNcseqNumber(mfg_, seq, 7);
    kitsim::SetActiveOperation(mfg_, op);
    // The rows have to be taken now, because mfg_ is erased below and cannot be asked afterwards.
    const std::vector<std::wstring> tools = ToolRows(mfg_);
    ASSERT_EQ(ProMdlSave(holder), PRO_TK_NO_ERROR);

    // Saving writes the solid's file too; erasing takes the solid along.
    ASSERT_EQ(ProMdlSave(mfg_), PRO_TK_NO_ERROR);
    // The model is named MILL01, but its files are written in lower case.
    EXPECT_TRUE(fs::is_regular_file(folder_ / "mill01.mfg"));
    EXPECT_TRUE(fs::is_regular_file(folder_ / "mill01.asm"));
    ASSERT_EQ(ProMdlErase(mfg_), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProMdlErase(holder), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProMdlErase(lost), PRO_TK_NO_ERROR);
    EXPECT_FALSE(kitsim::InSession(session_, solid_));

    const ProMdl mfg = Load(L"MILL01", PRO_MDL_MFG);
    ASSERT_NE(mfg, nullptr);
    const ProMdl solid = zorvtk::MfgSolidGet(mfg);
    // Loading creates a new solid with a new handle, so solid_ is of no use from here on. Feature
    // ids, in contrast, are kept, which is why op and seq still name the same features.
    EXPECT_NE(solid, solid_);
    EXPECT_EQ(kitsim::ModelOf(solid).name, L"MILL01");
    EXPECT_EQ(kitsim::FeatureIds(solid), (std::vector<int>{op, seq}));
    EXPECT_EQ(zorvtk::OperActiveGet(mfg).id, op);
    EXPECT_EQ(zorvtk::NcseqNumGet(ProFeature{PRO_FEATURE, seq, solid}), 7);
    // Only the second row may differ from the state before saving: its model was in session then
    // and is absent now. The row reads as the id "DRILL 8.5", tool type 13, model name LOST_MODEL
    // and model type 1, an assembly.
    std::vector<std::wstring> expected = tools;
    // The tool model whose file is missing is kept by name and type.
    expected[1] = L"DRILL 8.5 13 LOST_MODEL 1 absent";
    EXPECT_EQ(ToolRows(mfg), expected);
    EXPECT_TRUE(kitsim::InSession(session_, kitsim::FindModelByName(session_, L"HOLDER_40", PRO_MDL_PART)))
        << "the tool model came into session from its file";
}

TEST_F(MfgFiles, AFileWithoutManufacturingDataLoads) {
    {
        // The inner block closes the stream, so the text is completely written before the load
        // reads it. The file gives just a name and type 37, the manufacturing type, with no solid
        // and no tools.
        std::ofstream out(folder_ / "old.mfg", std::ios::binary);
        out << "plov2p-sim-model 2\nname \"OLD\ntype 37\nend\n";
    }
    const ProMdl old = Load(L"OLD", PRO_MDL_MFG);
    ASSERT_NE(old, nullptr);
    // The missing data is no error while loading; it shows only when the solid is asked for, with
    // the same status as for a model created without one.
    EXPECT_THROW_CODE_TEXT(zorvtk::MfgSolidGet(old), zorvtk::Error, PRO_TK_E_NOT_FOUND, "zorvtk::MfgSolidGet");
    EXPECT_TRUE(kitsim::Tools(old).empty());
}

}  // namespace

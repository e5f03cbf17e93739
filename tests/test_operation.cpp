// NC operations and workcells of a manufacturing model through the object
// layer, against the simulated Creo session.
#include <functional>
#include <string>
#include <vector>

#include "mfg_support.h"
#include "objects/operation.h"
#include "objects/wcell.h"
#include "plov2p/error.h"

namespace {

using kitsim::ElementSpec;
using kitsim::ValueSpec;
using testsupport::Comments;

// Runs the object layer's operation and workcell classes against a simulated manufacturing model.
// SetUp creates one workcell and one operation bound to it. The tests then change the stored
// element trees or parameters through kitsim and read them back through Zorv::Operation and
// Zorv::Wcell. Failures are armed by function name with kitsim::FailCall and are used up by the
// call they hit, so each expected throw needs its own arming. Errors raised by the object layer
// carry the method's name as text, while those of the layer below arrive as zorvtk::Error.
class MfgFeatures : public testsupport::MfgTest {
protected:
    void SetUp() override {
        // The base SetUp has to run first, because the steps below use mfg_. The workcell precedes
        // the operation, whose spec stores the workcell's id.
        MfgTest::SetUp();
        kitsim::WcellSpec wc;
        wc.name = L"MILL3X";
        wc.type = 1;
        wc.axes = 3;
        wc.heads = {1};
        cell_ = kitsim::AddWorkcell(mfg_, wc);
        kitsim::OperationSpec op;
        op.name = L"OP010";
        op.workcell = cell_;
        oper_ = kitsim::AddOperation(mfg_, op);
    }
    // Appends an element to the stored tree of a feature.
    void AddToTree(int feature, const ElementSpec& e) {
        // The tree is a copy by value, so the push_back changes nothing in the model until
        // SetFeatureTree writes the whole tree back.
        ElementSpec tree = kitsim::FeatureTree(solid_, feature);
        tree.children.push_back(e);
        kitsim::SetFeatureTree(solid_, feature, tree);
    }

    // Feature ids, not handles. Tests pass them through Feature() to get the model item the
    // constructors take.
    int cell_ = 0, oper_ = 0;
};

// A default-constructed object answers null handles, id 0 and empty comment lines instead of
// throwing, so callers may query it before assigning a real one.
TEST_F(MfgFeatures, ObjectsStartEmpty) {
    Zorv::Operation op;
    Zorv::Wcell wc;
    EXPECT_EQ(op.MfgGet(), nullptr);
    EXPECT_EQ(op.ID(), 0);
    EXPECT_EQ(op.FeatureGet().owner, nullptr);
    EXPECT_EQ(wc.MfgGet(), nullptr);
    EXPECT_EQ(wc.FeatureGet().id, 0);
    EXPECT_STREQ(op.Comment(0u), "");
    EXPECT_STREQ(wc.Comment(0u), "");
}

TEST_F(MfgFeatures, OperationTextsShareOneBuffer) {
    const ProModelitem owner = Feature(oper_);
    kitsim::AddParam(owner, L"STOCK_MATERIAL", kitsim::StringParam(L"STEEL"));
    kitsim::AddParam(owner, L"NCL_FILE", kitsim::StringParam(L"op010.ncl"));
    kitsim::AddParam(owner, L"PARTNO", kitsim::StringParam(L"4711-A"));
    kitsim::AddParam(owner, L"SPINDLE", kitsim::DoubleParam(3));
    Zorv::Operation op(Feature(oper_), mfg_);
    EXPECT_EQ(op.ID(), oper_);
    // The pointer is kept across the next call on purpose. The text methods return the object's
    // own buffer, so a caller that needs two texts at once must copy the first.
    const char* name = op.Name();
    EXPECT_STREQ(name, "OP010");
    EXPECT_STREQ(op.Material(), "STEEL");
    EXPECT_STREQ(name, "STEEL");   // the first pointer now shows the second result
    EXPECT_STREQ(op.NclFile(), "op010.ncl");
    EXPECT_STREQ(op.PartNo(), "4711-A");
    // A missing parameter is the toolkit layer's error; a number is no text.
    Zorv::Wcell wc(Feature(cell_), mfg_);
    EXPECT_THROW(wc.Controller(), zorvtk::Error);
    // The parameter now exists but holds a double, so the lookup succeeds and the refusal comes
    // from the object layer, with its own error class and method name.
    kitsim::AddParam(Feature(cell_), L"CONTROLLER", kitsim::DoubleParam(1));
    EXPECT_THROW_CODE_TEXT(wc.Controller(), Zorv::Error, PRO_TK_BAD_INPUTS, "Zorv::Wcell::Controller");
    kitsim::AddParam(Feature(cell_), L"LOCATION", kitsim::StringParam(L"HALL 2"));
    EXPECT_STREQ(wc.Location(), "HALL 2");
    EXPECT_STREQ(wc.Name(), "MILL3X");
}

TEST_F(MfgFeatures, CommentLinesAndTheirIndex) {
    // 3000 characters exceed the 2047 an operation line keeps, so the third line shows the cut.
    const std::wstring longLine(3000, L'c');
    AddToTree(oper_, Comments({L"first", L"second", longLine}));
    AddToTree(cell_, ElementSpec::Wstring(PRO_E_COMMENTS, L"single"));
    Zorv::Operation op(Feature(oper_), mfg_);
    EXPECT_STREQ(op.Comment(0u), "");   // nothing read yet
    // Comment() without an argument reads the tree and returns the line count. The indexed form
    // only hands out lines stored by that read.
    EXPECT_EQ(op.Comment(), 3);
    EXPECT_STREQ(op.Comment(0u), "first");
    EXPECT_STREQ(op.Comment(1u), "second");
    EXPECT_EQ(std::string(op.Comment(2u)), std::string(2047, 'c'));   // cut to the buffer
    // With three lines the last valid index is 2. Index 3 and the far larger 4000 both answer an
    // empty text.
    EXPECT_STREQ(op.Comment(3u), "");
    EXPECT_STREQ(op.Comment(4000u), "");
    Zorv::Wcell wc(Feature(cell_), mfg_);
    EXPECT_EQ(wc.Comment(), 0);   // a single-valued COMMENTS gives no lines
    // A workcell's buffer holds 4099 characters.
    ElementSpec tree = kitsim::FeatureTree(solid_, cell_);
    // The element is replaced in place, since the workcell already holds a COMMENTS element from
    // above and appending would leave two.
    for (ElementSpec& e : tree.children)
        if (e.id == PRO_E_COMMENTS) e = Comments({std::wstring(5000, L'w')});
    kitsim::SetFeatureTree(solid_, cell_, tree);
    // The same object saw no lines before the tree changed and sees one now, so Comment() reads
    // the tree anew and replaces its earlier result.
    EXPECT_EQ(wc.Comment(), 1);
    EXPECT_EQ(std::string(wc.Comment(0u)), std::string(4099, 'w'));
    // A copy keeps the lines.
    Zorv::Operation copy;
    // Default construction followed by assignment exercises the assignment operator, not the copy
    // constructor. The lines come over without another Comment() read.
    copy = op;
    EXPECT_STREQ(copy.Comment(1u), "second");
    EXPECT_EQ(copy.ID(), oper_);
    EXPECT_EQ(copy.MfgGet(), mfg_);
}

// Every reading method is run twice, once with the tree creation failing and once with the release
// failing. A failing release is reported even though the value had been read by then.
TEST_F(MfgFeatures, FailingTreeReadsAndReleasesAreThrown) {
    AddToTree(oper_, Comments({L"x"}));
    Zorv::Operation op(Feature(oper_), mfg_);
    Zorv::Wcell wc(Feature(cell_), mfg_);
    AddToTree(cell_, Comments({L"y"}));
    const struct {
        const char* fn;
        std::function<void()> run;
        const char* text;
    } cases[] = {
        {"ProFeatureElemtreeCreate", [&] { op.Name(); }, "Zorv::Operation::Name"},
        {"ProElementFree", [&] { op.Name(); }, "Zorv::Operation::Name"},
        {"ProFeatureElemtreeCreate", [&] { op.Comment(); }, "Zorv::Operation::Comment"},
        {"ProElementFree", [&] { op.Comment(); }, "Zorv::Operation::Comment"},
        {"ProFeatureElemtreeCreate", [&] { wc.Comment(); }, "Zorv::Wcell::Comment"},
        {"ProElementFree", [&] { wc.Comment(); }, "Zorv::Wcell::Comment"},
        {"ProFeatureElemtreeCreate", [&] { wc.Axis(); }, "Zorv::Wcell::Axis"},
        {"ProElementFree", [&] { wc.Axis(); }, "Zorv::Wcell::Axis"},
        {"ProFeatureElemtreeCreate", [&] { wc.LatheDir(); }, "Zorv::Wcell::LatheDir"},
        {"ProElementFree", [&] { wc.LatheDir(); }, "Zorv::Wcell::LatheDir"},
    };
    for (const auto& c : cases) {
        // Armed inside the loop because the failure is consumed by the case that meets it.
        kitsim::FailCall(c.fn, PRO_TK_GENERAL_ERROR);
        EXPECT_THROW_CODE_TEXT(c.run(), Zorv::Error, PRO_TK_GENERAL_ERROR, c.text);
        // No element tree may stay alive after the throw, also when ProElementFree itself was the
        // call that reported the failure.
        EXPECT_EQ(kitsim::LiveElements(), 0) << c.fn << " " << c.text;
    }
    // No COMMENTS element: the toolkit layer's error.
    Zorv::Operation bare(Feature(kitsim::AddOperation(mfg_, kitsim::OperationSpec{L"OP020", cell_, 0})), mfg_);
    // A fresh operation is needed, as oper_ was given comments above. The tree is still released
    // when the missing element makes the read throw.
    EXPECT_THROW(bare.Comment(), zorvtk::Error);
    EXPECT_EQ(kitsim::LiveElements(), 0);
}

TEST_F(MfgFeatures, WorkcellNumbers) {
    Zorv::Wcell mill(Feature(cell_), mfg_);
    EXPECT_EQ(mill.Type(), 1);
    EXPECT_EQ(mill.Axis(), 3);
    // A cell with the single head {1} answers 0, while the cells below with {1, 2} answer 2.
    EXPECT_EQ(mill.Heads(), 0);
    kitsim::ClearJournal();
    EXPECT_EQ(mill.LatheDir(), -1);
    // The cell type decides whether a missing LATHE_DIR matters: type 3 answers -1 without it,
    // type 8 throws. The -99 is a marker for the throwing row, not a direction.
    const struct {
        int type;
        bool latheDir;
        int expected;
    } cases[] = {{2, true, 1}, {8, true, 0}, {3, false, -1}, {8, false, -99}};
    for (const auto& c : cases) {
        kitsim::WcellSpec desc;
        desc.name = L"CELL";
        desc.type = c.type;
        desc.axes = 2;
        desc.heads = {1, 2};
        const int id = kitsim::AddWorkcell(mfg_, desc);
        if (c.latheDir) {
            ElementSpec tree = kitsim::FeatureTree(solid_, id);
            // The expected value is itself what gets stored, so the row {2, true, 1} writes 1 and
            // must read 1.
            tree.children.push_back(ElementSpec::Int(PRO_E_LATHE_DIR, c.expected));
            kitsim::SetFeatureTree(solid_, id, tree);
        }
        Zorv::Wcell wc(Feature(id), mfg_);
        EXPECT_EQ(wc.Heads(), 2);
        if (c.expected == -99) {
            EXPECT_THROW(wc.LatheDir(), zorvtk::Error);   // type 8 without LATHE_DIR
        } else {
            EXPECT_EQ(wc.LatheDir(), c.expected) << c.type;
        }
        EXPECT_EQ(kitsim::LiveElements(), 0);
    }
}

TEST_F(MfgFeatures, OriginAndWorkcellOfAnOperation) {
    kitsim::FeatureSpec csys;
    csys.type = PRO_FEAT_CSYS;
    csys.name = L"MACH_ZERO";
    // The coordinate system exists as a feature and as a geometry item of that feature. The tree
    // refers to the item, and Origin() must answer the feature's id.
    const int csysFeature = kitsim::AddFeature(solid_, csys);
    const int item = kitsim::AddFeatureItem(solid_, csysFeature, PRO_CSYS, L"MACH_ZERO");
    AddToTree(oper_, ElementSpec::Of(PRO_E_MACH_CSYS, ValueSpec::Selection(ProModelitem{PRO_CSYS, item, solid_})));
    Zorv::Operation op(Feature(oper_), mfg_);
    EXPECT_EQ(op.Origin(), csysFeature);
    // Origin() works in two kit steps, selection to model item and item to feature. Each is failed
    // in turn, and both errors must name Origin.
    kitsim::FailCall("ProSelectionModelitemGet", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(op.Origin(), Zorv::Error, PRO_TK_GENERAL_ERROR, "Zorv::Operation::Origin");
    kitsim::FailCall("ProGeomitemFeatureGet", PRO_TK_E_NOT_FOUND);
    EXPECT_THROW_CODE_TEXT(op.Origin(), Zorv::Error, PRO_TK_E_NOT_FOUND, "Zorv::Operation::Origin");

    // The workcell object is built from the operation, so it must carry the same solid and
    // manufacturing model along with the id stored in the operation.
    const Zorv::Wcell wc = op.WcellGet();
    EXPECT_EQ(wc.FeatureGet().id, cell_);
    EXPECT_EQ(wc.FeatureGet().owner, solid_);
    EXPECT_EQ(wc.MfgGet(), mfg_);
    Zorv::Wcell copy = wc;
    EXPECT_STREQ(copy.Comment(0u), "");
}

// A tool-table row of the pocket and tool: cells 1 and 2.
ElementSpec PocketRow(int pocket, const std::wstring& tool) {
    // The number becomes the cell's type element and the value sits beside it. Taking a ValueSpec
    // lets one helper build the integer pocket cell and the text tool cell.
    auto cell = [](int number, const ValueSpec& v) {
        return ElementSpec::Node(PRO_E_MFG_TABLE_CELL, {ElementSpec::Int(PRO_E_MFG_TABLE_CELL_TYPE, number),
                                                        ElementSpec::Of(PRO_E_MFG_TABLE_CELL_VALUE, v)});
    };
    return ElementSpec::Node(PRO_E_MFG_TABLE_ROW, {cell(1, ValueSpec::Int(pocket)), cell(2, ValueSpec::Wstring(tool))});
}

TEST_F(MfgFeatures, ToolListsMarkWhatTheirSequencesUse) {
    for (const wchar_t* id : {L"T1", L"T2"}) {
        kitsim::ToolState t;
        t.id = id;
        t.type = 10;
        kitsim::AddTool(mfg_, t);
    }
    ElementSpec tree = kitsim::FeatureTree(solid_, cell_);
    for (ElementSpec& e : tree.children)
        if (e.id == PRO_E_TOOL_TABLES)
            e = ElementSpec::Node(
                PRO_E_TOOL_TABLES,
                {ElementSpec::Node(PRO_E_MFG_TOOL_TABLE,
                                   {ElementSpec::Int(PRO_E_MACH_HEAD, 1),
                                    ElementSpec::Node(PRO_E_MFG_TABLE, {PocketRow(1, L"T1"), PocketRow(2, L"T2")})})});
    kitsim::SetFeatureTree(solid_, cell_, tree);
    // A second operation on the same workcell is needed to tell the filters apart: T1 is used by
    // oper_, T2 by this one.
    const int other = kitsim::AddOperation(mfg_, kitsim::OperationSpec{L"OP020", cell_, 0});
    kitsim::AddNcseq(mfg_, kitsim::NcseqSpec{L"S1", 1100, oper_, L"T1", 1, 1, 0});
    kitsim::AddNcseq(mfg_, kitsim::NcseqSpec{L"S2", 1100, other, L"T2", 1, 2, 0});
    kitsim::AddNcseq(mfg_, kitsim::NcseqSpec{L"S3", 1100, 0, L"T2", 1, 2, 0});   // no OPERATION: passed over

    // Reduces the rows to their used flags in table order, so one comparison checks both the marks
    // and the row count.
    auto used = [](const std::vector<zorvtk::ToolTableEntry>& rows) {
        std::vector<bool> out;
        for (const auto& r : rows) out.push_back(r.used);
        return out;
    };
    Zorv::Wcell wc(Feature(cell_), mfg_);
    // Without an argument no row is marked. An argument of 0 marks the tools of all operations,
    // and an operation id narrows the marks to that operation, giving T1 alone for oper_.
    EXPECT_EQ(used(wc.ToolList()), std::vector<bool>({false, false}));
    EXPECT_EQ(used(wc.ToolList(0)), std::vector<bool>({true, true}));
    EXPECT_EQ(used(wc.ToolList(oper_)), std::vector<bool>({true, false}));
    // Passing the operation object must select the same sequences as passing its id would, here S2
    // with T2.
    EXPECT_EQ(used(wc.ToolList(Zorv::Operation(Feature(other), mfg_))), std::vector<bool>({false, true}));
    EXPECT_EQ(std::wstring(wc.ToolList()[1].tool.tool_id), L"T2");
}

}  // namespace

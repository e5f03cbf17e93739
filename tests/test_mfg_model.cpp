// The manufacturing model through the object layer, against the simulated
// Creo session: its solid, listings, tools, NC sequence tool ids, fixtures,
// and its file.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "mfg_support.h"
#include "objects/mfg.h"
#include "plov2p/error.h"
#include "zorvtk/featlist.h"

namespace {

using kitsim::ElementSpec;
using kitsim::ValueSpec;

// Gives each test a manufacturing model with three workcells and three operations, and no
// operation active. cells_ and opers_ keep the feature ids in creation order, so tests address
// them by position: opers_[0] is OP010, opers_[1] is OP020, opers_[2] is FINISH. A changed name or
// order here shifts the expected ids and pattern hits in the tests below.
class MfgModel : public testsupport::MfgTest {
protected:
    void SetUp() override {
        // The base class has to run first: mfg_, which the operations are added to, is inherited
        // and not set here.
        MfgTest::SetUp();
        for (const wchar_t* name : {L"MILL3X", L"LATHE", L"MILL5X"}) cells_.push_back(Workcell(name, {1}));
        for (const wchar_t* name : {L"OP010", L"OP020", L"FINISH"}) {
            kitsim::OperationSpec op;
            op.name = name;
            // Every operation sits on MILL3X, so the workcells must already exist when this loop
            // runs; LATHE and MILL5X stay without an operation.
            op.workcell = cells_[0];
            opers_.push_back(kitsim::AddOperation(mfg_, op));
        }
    }
    std::vector<int> cells_, opers_;
};

// The refusal of a part carries PRO_TK_NO_ERROR, so only the text tells what went wrong. It also
// leaves the handle null, which is why the calls after it end in PRO_TK_EMPTY. The same object
// works again once Current() finds a manufacturing model.
TEST_F(MfgModel, CurrentNeedsAManufacturingModel) {
    ProMdl part = kitsim::AddModel(session_, L"PLATE", PRO_MDL_PART);
    kitsim::SetCurrentModel(session_, part);
    Zorv::Mfg mfg;
    EXPECT_THROW_CODE_TEXT(mfg.Current(), Zorv::Error, PRO_TK_NO_ERROR, "KEIN MFG-MODELL!");
    EXPECT_EQ(mfg.HandleGet(), nullptr);
    // GetSolid reports the name of the inner check, while the calls below report their own names.
    EXPECT_THROW_CODE_TEXT(mfg.GetSolid(), Zorv::Error, PRO_TK_EMPTY, "Zorv::Mdl::IsInit");
    EXPECT_THROW_CODE_TEXT(mfg.NcSeqList(), Zorv::Error, PRO_TK_EMPTY, "Zorv::Mfg::NcSeqList");
    EXPECT_THROW_CODE_TEXT(mfg.FixtureList(), Zorv::Error, PRO_TK_EMPTY, "Zorv::Mfg::FixtureList");
    EXPECT_THROW_CODE_TEXT(mfg.FixtureCreate(L"F", {}, 0, 1), Zorv::Error, PRO_TK_EMPTY, "Zorv::Mfg::FixtureCreate");
    EXPECT_THROW_CODE_TEXT(mfg.FixtureCompList(Feature(1)), Zorv::Error, PRO_TK_EMPTY, "Zorv::Mfg::FixtureCompList");
    kitsim::SetCurrentModel(session_, mfg_);
    EXPECT_TRUE(mfg.Current());
    EXPECT_EQ(mfg.HandleGet(), mfg_);
    EXPECT_EQ(mfg.GetSolid().HandleGet(), solid_);
}

// Counts requests by comparison: the journal of OperList must equal that of a bare feature listing
// plus one solid lookup. A request made for each hit would show up as extra entries.
TEST_F(MfgModel, ListingsByPatternMakeNoRequestPerHit) {
    Zorv::Mfg mfg(mfg_);
    // A pattern has to match the whole name: "OP0" finds nothing although two names begin with it,
    // while "OP.*" finds OP010 and OP020. A pattern without a hit gives an empty list, not an
    // error.
    const struct {
        const char* pattern;
        std::vector<int> opers;
    } cases[] = {{".*", opers_}, {"OP.*", {opers_[0], opers_[1]}}, {"OP0", {}}, {"FINISH", {opers_[2]}}};
    for (const auto& c : cases) {
        kitsim::ClearJournal();
        const std::vector<Zorv::Operation> list = mfg.OperList(c.pattern);
        // The call names are taken before the loop reads the hits, so whatever ID() and MfgGet()
        // do is not counted.
        const std::vector<std::string> calls = kitsim::CallNames();
        std::vector<int> ids;
        for (const Zorv::Operation& op : list) {
            ids.push_back(op.ID());
            EXPECT_EQ(op.MfgGet(), mfg_);
        }
        EXPECT_EQ(ids, c.opers) << c.pattern;
        // Exactly the solid's lookup and the listing's own requests.
        kitsim::ClearJournal();
        zorvtk::SolidFeatList(solid_, PRO_FEAT_OPERATION, c.pattern, true);
        std::vector<std::string> listing = kitsim::CallNames();
        listing.insert(listing.begin(), "ProMfgSolidGet");
        EXPECT_EQ(calls, listing) << c.pattern;
    }
    const std::vector<Zorv::Wcell> cells = mfg.WcellList("MILL.*");
    ASSERT_EQ(cells.size(), 2u);
    // "MILL.*" skips LATHE, so the second hit is the third workcell created, MILL5X.
    EXPECT_EQ(cells[1].FeatureGet().id, cells_[2]);
    EXPECT_EQ(cells[1].MfgGet(), mfg_);

    // Inactive features are not listed.
    kitsim::SetFeatureStatus(solid_, opers_[1], PRO_FEAT_SUPPRESSED);
    EXPECT_EQ(mfg.OperList(".*").size(), 2u);
}

// The model has the right type but no solid behind it. Each listing passes on the code of the
// failed lookup under its own name, so a caller sees which operation failed.
TEST_F(MfgModel, AModelWithoutSolid) {
    Zorv::Mfg mfg(kitsim::AddModel(session_, L"BARE", PRO_MDL_MFG));
    EXPECT_THROW_CODE_TEXT(mfg.GetSolid(), Zorv::Error, PRO_TK_E_NOT_FOUND, "Zorv::Mfg::GetSolid");
    // Status() still holds the code of the error just thrown.
    EXPECT_EQ(mfg.Status(), PRO_TK_E_NOT_FOUND);
    EXPECT_THROW_CODE_TEXT(mfg.NcSeqList(), Zorv::Error, PRO_TK_E_NOT_FOUND, "Zorv::Mfg::NcSeqList");
    EXPECT_THROW_CODE_TEXT(mfg.FixtureList(), Zorv::Error, PRO_TK_E_NOT_FOUND, "Zorv::Mfg::FixtureList");
    EXPECT_THROW_CODE_TEXT(mfg.OperList(".*"), Zorv::Error, PRO_TK_E_NOT_FOUND, "Zorv::Mfg::OperList");
    EXPECT_THROW_CODE_TEXT(mfg.WcellList(".*"), Zorv::Error, PRO_TK_E_NOT_FOUND, "Zorv::Mfg::WcellList");
    EXPECT_THROW(mfg.OperCurrent(), zorvtk::Error);
}

TEST_F(MfgModel, NcSequencesFixturesAndTheActiveOperation) {
    Zorv::Mfg mfg(mfg_);
    kitsim::NcseqSpec seq;
    seq.name = L"VOL_MILL";
    seq.type = 1100;
    seq.operation = opers_[0];
    const int nc = kitsim::AddNcseq(mfg_, seq);
    kitsim::FixtureSpec fx;
    fx.name = L"VISE";
    const int fixture = kitsim::AddFixture(mfg_, fx);
    ASSERT_EQ(mfg.NcSeqList().size(), 1u);
    EXPECT_EQ(mfg.NcSeqList()[0].id, nc);
    ASSERT_EQ(mfg.FixtureList().size(), 1u);
    EXPECT_EQ(mfg.FixtureList()[0].id, fixture);

    // SetUp activates no operation, and asking for the current one then throws instead of
    // returning an empty object.
    EXPECT_THROW(mfg.OperCurrent(), zorvtk::Error);
    kitsim::SetActiveOperation(mfg_, opers_[1]);
    Zorv::Operation op = mfg.OperCurrent();
    EXPECT_EQ(op.ID(), opers_[1]);
    EXPECT_EQ(op.MfgGet(), mfg_);
    EXPECT_STREQ(op.Comment(0u), "");
    EXPECT_STREQ(op.Name(), "OP020");
}

// The tool id lives in the TOOL_ID parameter of the sequence, which must exist before it can be
// read or written. The setter takes at most 32 characters, but the getter has to cope with longer
// values set by other means.
TEST_F(MfgModel, NcSequenceToolIds) {
    Zorv::Mfg mfg(mfg_);
    kitsim::NcseqSpec seq;
    seq.type = 1100;
    const ProFeature nc = Feature(kitsim::AddNcseq(mfg_, seq));
    EXPECT_THROW(mfg.NcseqToolid(nc), zorvtk::Error);             // no TOOL_ID yet
    EXPECT_THROW(mfg.NcseqToolid(nc, "T1"), zorvtk::Error);       // the setter creates nothing
    kitsim::AddParam(nc, L"TOOL_ID", kitsim::StringParam(L"T0"));
    const char* name = mfg.NameGet();
    // Copied into a string, so the later comparison does not depend on what the returned pointer
    // shows after the tool id calls.
    const std::string modelName = name;
    const struct {
        std::string value;
        bool accepted;
    } cases[] = {{"", true}, {std::string(32, 'A'), true}, {std::string(33, 'B'), false}};
    for (const auto& c : cases) {
        kitsim::ClearJournal();
        if (c.accepted) {
            mfg.NcseqToolid(nc, c.value.c_str());
            EXPECT_EQ(std::string(mfg.NcseqToolid(nc)), c.value);   // read back whole
        } else {
            EXPECT_THROW_CODE_TEXT(mfg.NcseqToolid(nc, c.value.c_str()), Zorv::Error, PRO_TK_LINE_TOO_LONG,
                                   "Zorv::Mfg::NcseqToolid");
            // The length is checked first, so a refused value leaves no request in the journal.
            EXPECT_TRUE(kitsim::Journal().empty());
        }
    }
    // A value of 80 characters set in Creo reads back whole; the model's
    // name is left alone.
    ProParameter param{};
    ASSERT_EQ(ProParameterInit(&nc, L"TOOL_ID", &param), PRO_TK_NO_ERROR);
    ProParamvalue value{};
    const std::wstring eighty(80, L'Z');
    ASSERT_EQ(KitParamValueSet(&value, eighty.c_str(), PRO_PARAM_STRING), PRO_TK_NO_ERROR);
    // Written through the toolkit directly, because the setter would refuse anything over 32
    // characters.
    ASSERT_EQ(ProParameterValueSet(&param, &value), PRO_TK_NO_ERROR);
    EXPECT_EQ(std::string(mfg.NcseqToolid(nc)), std::string(80, 'Z'));
    EXPECT_EQ(std::string(mfg.NameGet()), modelName);
    mfg.NcseqToolid(nc, nullptr);   // a null value is the empty text
    EXPECT_STREQ(mfg.NcseqToolid(nc), "");
}

TEST_F(MfgModel, ToolsOfTheModel) {
    Zorv::Mfg mfg(mfg_);
    // A model without tools makes the listing throw; callers do not get an empty list.
    EXPECT_THROW_CODE_TEXT(mfg.ToolList(), zorvtk::Error, PRO_TK_E_NOT_FOUND, "zorvtk::ToolList");
    kitsim::ToolState t;
    t.id = L"T1";
    t.type = 10;
    kitsim::AddTool(mfg_, t);
    EXPECT_TRUE(mfg.ToolExist(L"T1"));
    EXPECT_FALSE(mfg.ToolExist(L"T2"));
    EXPECT_THROW_CODE_TEXT(mfg.ToolExist(L""), Zorv::Error, PRO_TK_BAD_INPUTS, "Zorv::Mfg::ToolExist");
    EXPECT_THROW_CODE_TEXT(mfg.ToolExist(std::wstring(82, L'T').c_str()), Zorv::Error, PRO_TK_LINE_TOO_LONG,
                           "Zorv::Mfg::ToolExist");
    // The refused length is kept as the status too, although no toolkit call returned it.
    EXPECT_EQ(mfg.Status(), PRO_TK_LINE_TOO_LONG);
    ASSERT_EQ(mfg.ToolList().size(), 1u);
    EXPECT_EQ(std::wstring(mfg.ToolList()[0].tool_id), L"T1");
    EXPECT_THROW_CODE_TEXT(Zorv::Mfg().ToolExist(L"T1"), Zorv::Error, PRO_TK_EMPTY, "Zorv::Mdl::IsInit");
}

TEST_F(MfgModel, FixturesCreatedActivatedAndExtended) {
    Zorv::Mfg mfg(mfg_);
    ProMdl plate = kitsim::AddModel(session_, L"PLATE", PRO_MDL_PART);
    const int a = kitsim::AddComponent(solid_, plate);
    const int b = kitsim::AddComponent(solid_, plate);
    const int c = kitsim::AddComponent(solid_, plate);
    // Each path starts at the solid and gets a single step, so comp_id_table[0] identifies the
    // component in the checks below.
    Zorv::CompPath pa(solid_), pb(solid_), pc(solid_);
    pa.Add(a);
    pb.Add(b);
    pc.Add(c);
    const int id = mfg.FixtureCreate(L"VISE", {pa, pb}, opers_[0], 3.0);
    EXPECT_EQ(kitsim::ActiveFixture(mfg_), id);
    // Compares the whole element tree, so an extra, missing or reordered element fails the test as
    // well as a wrong value.
    EXPECT_EQ(
        kitsim::FeatureTree(solid_, id),
        ElementSpec::Node(PRO_E_FEATURE_TREE,
                          {ElementSpec::Int(PRO_E_FEATURE_TYPE, PRO_FEAT_FIXSETUP),
                           ElementSpec::Int(KIT_E_FIXTURE_FLAG, 0), ElementSpec::Wstring(PRO_E_FEAT_NAME, L"VISE"),
                           ElementSpec::Double(PRO_E_SETUP_TIME, 3.0), ElementSpec::Int(PRO_E_OPERATION, opers_[0]),
                           ElementSpec::Multi(PRO_E_FIXT_COMPONENTS, {ValueSpec::Int(a), ValueSpec::Int(b)})}));
    std::vector<Zorv::CompPath> more = {pc};
    const std::vector<Zorv::CompPath> result = mfg.FixtureAdd(Feature(id), more);
    ASSERT_EQ(result.size(), 3u);
    std::vector<int> ids;
    for (const Zorv::CompPath& p : mfg.FixtureCompList(Feature(id))) ids.push_back(p.AsmcomppathGet().comp_id_table[0]);
    EXPECT_EQ(ids, std::vector<int>({a, b, c}));
    // The returned vector has the new component first, then the former ones: c, a, b. The fixture
    // itself lists them as a, b, c, so the two orders must not be mixed up.
    EXPECT_EQ(result[0].AsmcomppathGet().comp_id_table[0], c);
    EXPECT_EQ(result[1].AsmcomppathGet().comp_id_table[0], a);
    EXPECT_EQ(result[2].AsmcomppathGet().comp_id_table[0], b);

    // An activation that fails is reported after the creation: the fixture
    // is kept, the active one stays what it was.
    for (KitStatus status : {PRO_TK_GENERAL_ERROR, PRO_TK_COMM_ERROR}) {
        // Read anew in each round, because the failed activation of the round before has already
        // left one more fixture behind.
        const std::size_t before = mfg.FixtureList().size();
        kitsim::FailCall("ProMfgFixtActivate", status);
        EXPECT_THROW_CODE_TEXT(mfg.FixtureCreate(L"", {}, 0, 0), Zorv::Error, status, "Zorv::Mfg::FixtureCreate");
        EXPECT_EQ(kitsim::ActiveFixture(mfg_), id);
        EXPECT_EQ(mfg.FixtureList().size(), before + 1);
    }
}

namespace fs = std::filesystem;

// Takes the model through save, erase and load, and compares what was recorded before with what
// the loaded model holds. Feature ids must survive the file, since the old ids are used to look up
// features in the new solid.
TEST_F(MfgModel, SavedErasedAndLoadedBackWhole) {
    // The clock count in the name keeps separate runs from sharing a folder.
    const fs::path folder = fs::temp_directory_path() /
                            ("plov2p_test_mfg_model_" +
                             std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(folder);
    kitsim::SetWorkingFolder(session_, folder.wstring());
    ProMdl plate = kitsim::AddModel(session_, L"PLATE", PRO_MDL_PART);
    // The plate gets its own save, so the test does not rely on mfg.Save() writing the component's
    // model.
    ASSERT_EQ(ProMdlSave(plate), PRO_TK_NO_ERROR);
    const int a = kitsim::AddComponent(solid_, plate);
    Zorv::CompPath pa(solid_);
    pa.Add(a);
    Zorv::Mfg mfg(mfg_);
    const int fixture = mfg.FixtureCreate(L"VISE", {pa}, opers_[2], 1.25);
    // The last operation is activated, not the first, so a load that merely fell back to the first
    // one would be noticed.
    kitsim::SetActiveOperation(mfg_, opers_[2]);
    kitsim::ToolState t;
    t.id = L"T7";
    t.type = 11;
    kitsim::AddTool(mfg_, t);
    // The trees are recorded before Erase(), while solid_ still belongs to a model in the session.
    const ElementSpec cellTree = kitsim::FeatureTree(solid_, cells_[1]);
    const ElementSpec fixtureTree = kitsim::FeatureTree(solid_, fixture);

    mfg.Save();
    mfg.Erase();
    Zorv::Mfg loaded;
    loaded.Load("MILL01");
    // The solid is fetched again from the loaded model; solid_ refers to the one from before the
    // erase.
    ProMdl solid = kitsim::MfgSolidOf(loaded.HandleGet());
    EXPECT_EQ(kitsim::ActiveFixture(loaded.HandleGet()), fixture);
    EXPECT_EQ(kitsim::ActiveOperation(loaded.HandleGet()), opers_[2]);
    EXPECT_EQ(kitsim::FeatureTree(solid, cells_[1]), cellTree);
    EXPECT_EQ(kitsim::FeatureTree(solid, fixture), fixtureTree);
    EXPECT_TRUE(loaded.ToolExist(L"T7"));
    EXPECT_EQ(loaded.OperList(".*").size(), 3u);
    EXPECT_STREQ(loaded.OperCurrent().Name(), "FINISH");
    std::error_code ec;
    // With the error code argument a failed removal is not thrown, so cleaning up cannot fail the
    // test.
    fs::remove_all(folder, ec);
}

}  // namespace

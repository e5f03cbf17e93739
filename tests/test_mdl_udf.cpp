// The exported model's user-defined features and the external references
// to a coordinate system, end to end through the library against the
// simulated Creo: the files and their required references, placing with
// references given one by one, the plain placement with its reorder, the
// tool-tip placement, a missing file or reference, the length guards, and
// the references a placement leaves on the features it points to.
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "plov2p.h"
#include "support.h"
#include "udf_support.h"

using Zorv::plov2pCompPath;
using Zorv::plov2pMdl;

namespace {

std::string Text(std::size_t n, char c = 'x') { return std::string(n, c); }

// An assembly TOOLASM with the coordinate system M_0 (turned a quarter
// about z, at (0, 0, 5)) and a component (feature `comp`, moved by
// (10, 0, 0)) placing the part HOLDER, which holds the datum point
// PNT_TIPX at (1, 2, 3) and the coordinate system CS_C. The working folder
// is a folder of the test's own holding the tool-tip file.
class MdlUdf : public testsupport::SimTest {
protected:
    // The folder has to exist and be the working folder before the tool-tip file is written.
    // HOLDER comes before the assembly because the component added last needs its model. Clearing
    // the journal at the end leaves each test with just its own calls.
    void SetUp() override {
        SimTest::SetUp();
        creo = testsupport::AttachClient();
        // The running test's name is part of the path, so tests do not see each other's files and
        // TearDown can delete the whole folder.
        folder = udfsupport::OwnFolder("plov2p_test_mdl_udf") /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(folder);
        kitsim::SetWorkingFolder(creo, folder.wstring());
        kitsim::WriteUdfFile(creo, L"tip_gauge.gph.1", kitsim::TipGaugeUdf());

        holder.Create("HOLDER", Zorv::PLOV2P_MDL_PART);
        holderModel = kitsim::FindModelByName(creo, L"HOLDER", PRO_MDL_PART);
        pointFeature = Feature(holderModel, L"PNT_TIPX", PRO_FEAT_DATUM_POINT);
        point = kitsim::AddPoint(holderModel, pointFeature, {{1, 2, 3}}, L"PNT_TIPX");
        csysFeature = Feature(holderModel, L"CS_C", PRO_FEAT_CSYS);
        kitsim::AddCsys(holderModel, csysFeature, kitsim::Frame(), L"CS_C");

        assembly.Create("TOOLASM", Zorv::PLOV2P_MDL_ASSEMBLY);
        asmModel = kitsim::FindModelByName(creo, L"TOOLASM", PRO_MDL_ASSEMBLY);
        const int m0 = Feature(asmModel, L"M_0", PRO_FEAT_CSYS);
        // Its x axis points along the assembly's y and its y axis along minus x. A placement that
        // ignored this orientation would show the default axes and fail.
        kitsim::Frame turned;
        turned.origin = {{0, 0, 5}};
        turned.x = {{0, 1, 0}};
        turned.y = {{-1, 0, 0}};
        kitsim::AddCsys(asmModel, m0, turned, L"M_0");
        // The translation stands in the last row, not the last column. A point (1, 2, 3) in HOLDER
        // therefore lies at (11, 2, 3) in the assembly, the origin the placement tests expect.
        const double moved[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {10, 0, 0, 1}};
        comp = kitsim::AddComponent(asmModel, holderModel, 0, moved);
        kitsim::ClearJournal();
    }

    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw when the folder cannot be deleted, so the
        // base class's teardown still runs.
        std::filesystem::remove_all(folder, ec);
        SimTest::TearDown();
    }

    static int Feature(ProMdl model, const wchar_t* name, int type) {
        return udfsupport::AddNamedFeature(model, name, type);
    }

    // Builds a new one-step path on each call, from the assembly through the component. An empty
    // path, as in plov2pCompPath(assembly), means the assembly itself.
    plov2pCompPath ToHolder() { return udfsupport::PathTo(assembly, comp); }

    // The feature of that name in the model, or none.
    static const kitsim::FeatureState* Named(const std::vector<kitsim::FeatureState>& features,
                                             const std::wstring& name) {
        // The pointer returned points into the caller's vector. That is why the tests keep the
        // feature list in a local variable: with a temporary list the pointer would dangle after
        // the statement. With equal names the first one wins.
        for (const kitsim::FeatureState& f : features)
            if (f.name == name) return &f;
        return nullptr;
    }

    int creo = 0;
    std::filesystem::path folder;
    plov2pMdl holder, assembly;
    ProMdl holderModel = nullptr, asmModel = nullptr;
    int pointFeature = 0, point = 0, csysFeature = 0, comp = 0;
};

}  // namespace

TEST_F(MdlUdf, UdfInitReadsTheRequiredReferencesAndUdfRefHandsThemOut) {
    // Returns the number of required references. The journal shows the prompt and type of both
    // being read inside this call, after which the file data and the reference array are freed.
    EXPECT_EQ(assembly.UdfInit("tip_gauge.gph.1"), 2);
    EXPECT_EQ(kitsim::CallNames(),
              (std::vector<std::string>{"ProUdfdataAlloc", "ProUdfdataNameSet", "ProUdfdataRequiredreferencesGet",
                                        "KitArraySizeGet", "ProUdfrequiredrefPromptGet", "ProUdfrequiredrefTypeGet",
                                        "ProUdfrequiredrefPromptGet", "ProUdfrequiredrefTypeGet", "ProUdfdataFree",
                                        "ProUdfrequiredrefProarrayFree"}));

    struct Row {
        int index;
        const char* prompt;
        int type;
    };
    for (const Row& row : {Row{0, "M_0", PRO_CSYS}, Row{1, "PNT_TIPX", PRO_POINT}}) {
        // Both buffers start with a visible mark, so a field that UdfRef left alone would show.
        // The sizes are those of the longest texts plus terminator, 80 and 31 characters.
        char prompt[81] = "?";
        char name[32] = "?";
        Zorv::plov2pFeaturetype type = Zorv::PLOV2P_FEAT_ANY;
        // Starts with one step, so that a depth of 0 afterwards proves the path was overwritten
        // and did not merely start out empty.
        plov2pCompPath path(assembly);
        path.Add(comp);
        assembly.UdfRef(row.index, prompt, type, name, path);
        EXPECT_STREQ(prompt, row.prompt);
        EXPECT_EQ(static_cast<int>(type), row.type);
        // The name is empty because no UdfAddSetRef has answered this reference yet.
        EXPECT_STREQ(name, "");
        EXPECT_EQ(path.Depth(), 0);   // the empty path of no model
    }

    // Outside the list nothing is touched.
    char prompt[81] = "keep";
    char name[32] = "keep";
    Zorv::plov2pFeaturetype type = Zorv::PLOV2P_FEAT_NCSEQ;
    // All four outputs hold recognizable values before the call. With two references, index 2 is
    // the first past the end and -1 lies before the start; both must return without an error and
    // without writing.
    plov2pCompPath path = ToHolder();
    for (int index : {2, -1}) {
        assembly.UdfRef(index, prompt, type, name, path);
        EXPECT_STREQ(prompt, "keep");
        EXPECT_STREQ(name, "keep");
        EXPECT_EQ(type, Zorv::PLOV2P_FEAT_NCSEQ);
        EXPECT_EQ(path.Depth(), 1);
    }
}

TEST_F(MdlUdf, UdfRefCutsWithinTheCallersFields) {
    kitsim::UdfFileSpec content;
    // Longer than the 80 characters that are kept, so the prompt has to be cut before it reaches
    // the caller's 81 bytes.
    content.references = {{std::wstring(90, L'p'), PRO_POINT}};
    kitsim::WriteUdfFile(creo, L"long.gph", content);
    ASSERT_EQ(holder.UdfInit("long"), 1);   // found with ".gph" added
    holder.UdfAddSetRef(0, Text(31).c_str(), plov2pCompPath(holder));

    // Eight bytes beyond each size UdfRef may fill, all set to 'Z'. The bytes at 81 and 32 must
    // still be 'Z' afterwards; a write past the field would change them instead of corrupting the
    // stack unnoticed.
    char prompt[81 + 8];
    char name[32 + 8];
    std::memset(prompt, 'Z', sizeof prompt);
    std::memset(name, 'Z', sizeof name);
    Zorv::plov2pFeaturetype type{};
    plov2pCompPath path;
    holder.UdfRef(0, prompt, type, name, path);
    EXPECT_EQ(std::string(prompt), Text(80, 'p'));   // the kit keeps 80
    EXPECT_EQ(std::string(name), Text(31));
    EXPECT_EQ(prompt[81], 'Z');
    EXPECT_EQ(name[32], 'Z');
    EXPECT_TRUE(path == plov2pCompPath(holder));
}

// Follows the full sequence: UdfInit loads the reference list, UdfAddSetRef answers each entry by
// index, and UdfAdd places the file with those answers.
TEST_F(MdlUdf, UdfAddPlacesTheFileWithTheReferencesGiven) {
    ASSERT_EQ(assembly.UdfInit("tip_gauge.gph.1"), 2);
    // M_0 belongs to the assembly, so its path is empty; the point lies in HOLDER and has to be
    // reached through the component.
    assembly.UdfAddSetRef(0, "M_0", plov2pCompPath(assembly));
    assembly.UdfAddSetRef(1, "PNT_TIPX", ToHolder());
    // The first flag dissolves the group made by the placement, the second regenerates the model.
    // The next test passes false for both.
    assembly.UdfAdd(true, true);

    const auto features = kitsim::Features(asmModel);
    const kitsim::FeatureState* tip = Named(features, L"TIP_REF");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->type, PRO_FEAT_CSYS);
    EXPECT_EQ(tip->group, 0);   // dissolved
    ASSERT_EQ(tip->items.size(), 1u);
    // The origin is the point moved by the component, (1, 2, 3) plus (10, 0, 0). M_0 gives its
    // axes but not its own origin, (0, 0, 5).
    const kitsim::Frame frame = kitsim::CsysFrameOf(asmModel, tip->items[0]);
    // At the point, through the component's placement; oriented as M_0.
    EXPECT_EQ(frame.origin, (std::array<double, 3>{{11, 2, 3}}));
    EXPECT_EQ(frame.x, (std::array<double, 3>{{0, 1, 0}}));
    EXPECT_EQ(frame.y, (std::array<double, 3>{{-1, 0, 0}}));
    EXPECT_EQ(kitsim::SolidOf(asmModel).regenerations, 1);

    // The point's feature knows the reference given through the path.
    const auto refs = kitsim::ExternalReferences(holderModel, pointFeature);
    // The reference is recorded on the feature it points to, in HOLDER, although the feature that
    // uses it is in the assembly.
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs[0].ownerFeature, tip->id);
    EXPECT_EQ(refs[0].own.owner, asmModel);
    // The owning feature sits directly in the assembly, so its path has no steps; the referenced
    // point is one step down, through the component.
    EXPECT_EQ(refs[0].own.table_num, 0);
    EXPECT_EQ(refs[0].referenced.table_num, 1);
    EXPECT_EQ(refs[0].referenced.comp_id_table[0], comp);

    // The references: M_0 without a path, the point through it.
    const auto made = kitsim::CallsOf("ProUdfreferenceAlloc");
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].args.at("external"), "0");
    EXPECT_EQ(made[1].args.at("external"), "1");
    EXPECT_EQ(kitsim::CallsOf("ProUdfCreate").at(0).args.at("options"), "4");
}

TEST_F(MdlUdf, UdfAddKeepsTheGroupUnlessAskedAndRegeneratesOnlyWhenAsked) {
    ASSERT_EQ(assembly.UdfInit("tip_gauge.gph.1"), 2);
    assembly.UdfAddSetRef(0, "M_0", plov2pCompPath(assembly));
    assembly.UdfAddSetRef(1, "PNT_TIPX", ToHolder());
    assembly.UdfAdd(false, false);
    const auto features = kitsim::Features(asmModel);
    const kitsim::FeatureState* tip = Named(features, L"TIP_REF");
    ASSERT_NE(tip, nullptr);
    // A nonzero group means the feature still belongs to the one the placement made; the test
    // above expects 0 once it is dissolved.
    EXPECT_NE(tip->group, 0);
    EXPECT_TRUE(kitsim::CallsOf("ProGroupUngroup").empty());
    EXPECT_EQ(kitsim::SolidOf(asmModel).regenerations, 0);
}

TEST_F(MdlUdf, AMissingOrWrongReferencePlacesNothing) {
    // Taken once, before the loop: no row may place anything, so the same number must hold after
    // each.
    const std::size_t before = kitsim::Features(asmModel).size();
    struct Row {
        const char* what;
        const char* point;
        bool throughPath;
        int code;
    } rows[] = {
        {"no name given", "", true, PRO_TK_E_NOT_FOUND},
        {"no such point", "PNT_NONE", true, PRO_TK_E_NOT_FOUND},
        {"the point looked for in the assembly", "PNT_TIPX", false, PRO_TK_E_NOT_FOUND},
    };
    for (const Row& row : rows) {
        // Loads the list anew in each round, so an answer from the round before cannot stand in
        // for a missing one.
        ASSERT_EQ(assembly.UdfInit("tip_gauge.gph.1"), 2);
        assembly.UdfAddSetRef(0, "M_0", plov2pCompPath(assembly));
        // The point's name is right in the last row and its path is wrong: PNT_TIPX exists in
        // HOLDER but not in the assembly, so looking in the wrong model counts as not found.
        assembly.UdfAddSetRef(1, row.point, row.throughPath ? ToHolder() : plov2pCompPath(assembly));
        SCOPED_TRACE(row.what);
        EXPECT_THROW_CODE_TEXT(assembly.UdfAdd(true, false), Zorv::Error, row.code, "Zorv::plov2pMdl::UdfAdd");
        EXPECT_EQ(kitsim::Features(asmModel).size(), before) << row.what;
    }

    // A file whose references were never answered: Creo places nothing.
    EXPECT_THROW_CODE_TEXT(assembly.UdfAddStd("tip_gauge.gph.1"), Zorv::Error, PRO_TK_BAD_INPUTS,
                           "Zorv::plov2pMdl::UdfAddStd");
    // UdfAdd finds out for itself that a reference is missing. UdfAddStd gives no references, so
    // it is Creo that turns the file down, with a different code.
    EXPECT_EQ(kitsim::Features(asmModel).size(), before);
    // The placement had started insert mode: the failure cancelled it.
    EXPECT_EQ(kitsim::InsertPoint(asmModel), 0);
    // Takes the last recorded cancel, the one made by the failed UdfAddStd just above.
    EXPECT_EQ(kitsim::CallsOf("ProInsertModeCancel").back().args.at("resume"), "1");
}

TEST_F(MdlUdf, AMissingFileEmptiesTheReferenceList) {
    ASSERT_EQ(assembly.UdfInit("tip_gauge.gph.1"), 2);
    // A failed UdfInit does not bring back the list loaded before it. Keeping the old one would
    // let a later UdfAdd place the previous file.
    EXPECT_THROW_CODE_TEXT(assembly.UdfInit("nothing_here"), Zorv::Error, PRO_TK_E_NOT_FOUND,
                           "Zorv::plov2pMdl::UdfInit");
    char prompt[81] = "keep";
    char name[32] = "keep";
    Zorv::plov2pFeaturetype type{};
    plov2pCompPath path;
    assembly.UdfRef(0, prompt, type, name, path);
    EXPECT_STREQ(prompt, "keep");   // the list is empty
    // With nothing loaded, UdfAdd reports not found instead of placing something without
    // references.
    EXPECT_THROW_CODE_TEXT(assembly.UdfAdd(false, false), Zorv::Error, PRO_TK_E_NOT_FOUND,
                           "Zorv::plov2pMdl::UdfAdd");

    // A file that is not one.
    std::filesystem::create_directories(folder);
    kitsim::WriteUdfFile(creo, L"broken.gph", {});
    {
        // Appending keeps the valid start of the file, so reading fails on its content and not
        // because it is missing. The inner scope closes the stream, which puts the text on disk
        // before UdfInit opens the file.
        std::ofstream out(folder / "broken.gph", std::ios::app);
        out << "garbage\n";
    }
    EXPECT_THROW_CODE_TEXT(assembly.UdfInit("broken"), Zorv::Error, PRO_TK_GENERAL_ERROR,
                           "Zorv::plov2pMdl::UdfInit");
}

// Traces the order of the features: BASE, A, B becomes BASE, PLAIN, PLAIN_2, A, B through insert
// mode, and moving BASE to the end gives PLAIN, PLAIN_2, A, B, BASE.
TEST_F(MdlUdf, UdfAddStdPlacesAfterTheFirstFeatureAndMovesThatFeatureLast) {
    plov2pMdl part;
    part.Create("PLATE", Zorv::PLOV2P_MDL_PART);
    ProMdl plate = kitsim::FindModelByName(creo, L"PLATE", PRO_MDL_PART);
    const int base = Feature(plate, L"BASE", PRO_FEAT_PROTRUSION);
    const int a = Feature(plate, L"A", PRO_FEAT_PROTRUSION);
    const int b = Feature(plate, L"B", PRO_FEAT_PROTRUSION);
    kitsim::UdfFileSpec content;
    content.features = {{PRO_FEAT_PROTRUSION, L"PLAIN", -1, -1}, {PRO_FEAT_PROTRUSION, L"PLAIN_2", -1, -1}};
    kitsim::WriteUdfFile(creo, L"plain.gph", content);
    kitsim::ClearJournal();

    part.UdfAddStd("plain");
    const auto features = kitsim::Features(plate);
    // Stops the test here when the placement did not add two features; the lookups by name below
    // use the result without a null check.
    ASSERT_EQ(features.size(), 5u);
    const int plain = Named(features, L"PLAIN")->id;
    const int plain2 = Named(features, L"PLAIN_2")->id;
    EXPECT_EQ(kitsim::FeatureIds(plate), (std::vector<int>{plain, plain2, a, b, base}));
    for (const auto& f : features) EXPECT_EQ(f.group, 0);
    EXPECT_EQ(kitsim::InsertPoint(plate), 0);
    const auto reorder = kitsim::CallsOf("ProFeatureReorder").at(0).args;
    EXPECT_EQ(reorder.at("ids"), std::to_string(base));
    // Positions count from 1, so 5 is the last place among the five features.
    EXPECT_EQ(reorder.at("position"), "5");
    EXPECT_EQ(kitsim::CallsOf("ProInsertModeCancel").at(0).args.at("resume"), "1");
    // The file requires no references, so none may be built for it.
    EXPECT_TRUE(kitsim::CallsOf("ProUdfreferenceAlloc").empty());
}

// Insert mode is cancelled on every way out once it is on; the failure
// that stopped the placement is what is reported.
TEST_F(MdlUdf, UdfAddStdCancelsInsertModeOnEveryFailure) {
    plov2pMdl part;
    part.Create("PLATE", Zorv::PLOV2P_MDL_PART);
    ProMdl plate = kitsim::FindModelByName(creo, L"PLATE", PRO_MDL_PART);
    // Gives the part a first feature to place after and another one behind it.
    for (const wchar_t* name : {L"BASE", L"A"}) Feature(plate, name, PRO_FEAT_PROTRUSION);
    kitsim::UdfFileSpec content;
    content.features = {{PRO_FEAT_PROTRUSION, L"PLAIN", -1, -1}};
    kitsim::WriteUdfFile(creo, L"plain.gph", content);
    // The three steps in the order the placement takes them, so insert mode is already on at each
    // failure.
    for (const char* fn : {"ProUdfCreate", "ProGroupUngroup", "ProFeatureReorder"}) {
        // Taken again in each round, because the ungroup and reorder failures come after the file
        // was placed. The order is compared just for the create failure, where nothing has been
        // added yet.
        const std::vector<int> before = kitsim::FeatureIds(plate);
        kitsim::FailCall(fn, PRO_TK_GENERAL_ERROR);
        // Stays 0 when nothing is thrown, so a swallowed failure shows up as a wrong code. Both
        // error types are accepted, since this test is about the code and the clean-up.
        int code = 0;
        try {
            part.UdfAddStd("plain");
        } catch (const Zorv::Error& e) {
            code = e.code;
        } catch (const zorvtk::Error& e) {
            code = e.code;
        }
        EXPECT_EQ(code, PRO_TK_GENERAL_ERROR) << fn;
        EXPECT_EQ(kitsim::InsertPoint(plate), 0) << fn;
        // The library's own answer must agree with the simulator's insert point, checked one line
        // earlier.
        EXPECT_FALSE(part.InsertModeIsActive()) << fn;
        if (std::string(fn) == "ProUdfCreate") {
            EXPECT_EQ(kitsim::FeatureIds(plate), before);
        }
    }
}

TEST_F(MdlUdf, LengthGuardsRefuseBeforeAnyRequest) {
    const std::string n32 = Text(32);
    struct Row {
        const char* op;
        // The calls are wrapped so that they run inside the macro that expects the exception,
        // after the journal was cleared. The references they capture stay valid because the rows
        // are used within this test.
        std::function<void()> call;
    } rows[] = {
        {"Zorv::plov2pMdl::UdfAddStd", [&] { assembly.UdfAddStd(n32.c_str()); }},
        {"Zorv::plov2pMdl::UdfInit", [&] { assembly.UdfInit(n32.c_str()); }},
        {"Zorv::plov2pMdl::UdfAddSetRef", [&] { assembly.UdfAddSetRef(0, n32.c_str(), plov2pCompPath()); }},
        {"Zorv::plov2pMdl::CsysExtRefs", [&] { assembly.CsysExtRefs(n32.c_str(), ToHolder()); }},
    };
    for (const Row& row : rows) {
        kitsim::ClearJournal();
        EXPECT_THROW_CODE_TEXT(row.call(), Zorv::Error, PRO_TK_LINE_TOO_LONG, row.op);
        // Also covers the path built by ToHolder inside the call: making one sends no request.
        EXPECT_TRUE(kitsim::CallNames().empty()) << row.op;
    }
    // 31 characters pass the guard and reach Creo.
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(assembly.UdfInit(Text(31).c_str()), Zorv::Error, PRO_TK_E_NOT_FOUND,
                           "Zorv::plov2pMdl::UdfInit");
}

TEST_F(MdlUdf, WithoutAModelThePlacementsAskNothing) {
    plov2pMdl none;
    EXPECT_THROW_CODE_TEXT(none.UdfAddStd("plain"), Zorv::Error, PRO_TK_EMPTY, "Zorv::plov2pMdl::UdfAddStd");
    EXPECT_THROW_CODE_TEXT(none.UdfAdd(false, false), Zorv::Error, PRO_TK_EMPTY, "Zorv::plov2pMdl::UdfAdd");
    // The path handed over is valid, so the refusal can come from nothing but the handle without a
    // model.
    EXPECT_THROW_CODE_TEXT(none.CsysExtRefs("CS_C", ToHolder()), Zorv::Error, PRO_TK_EMPTY,
                           "Zorv::plov2pMdl::CsysExtRefs");
    EXPECT_TRUE(kitsim::CallNames().empty());
}

TEST_F(MdlUdf, CsysExtRefsListsTheFeaturesPlacedOnAComponentsSystem) {
    // A part has no components to be referenced through, so the call is refused with -1, as
    // UdfAddTip does; an assembly without such references gives a count of 0 instead.
    EXPECT_THROW_CODE_TEXT(holder.CsysExtRefs("CS_C", plov2pCompPath(holder)), Zorv::Error, -1, "no assembly");
    EXPECT_EQ(assembly.CsysExtRefs("CS_C", ToHolder()), 0);

    kitsim::UdfFileSpec content;
    // A file with a single reference to a coordinate system, placed here to make a real user of
    // CS_C instead of planting the reference by hand.
    content.references = {{L"CSYS_REF", PRO_CSYS}};
    content.features = {{PRO_FEAT_PROTRUSION, L"USES_CS", -1, -1}};
    kitsim::WriteUdfFile(creo, L"on_csys.gph", content);
    ASSERT_EQ(assembly.UdfInit("on_csys"), 1);
    assembly.UdfAddSetRef(0, "CS_C", ToHolder());
    assembly.UdfAdd(true, false);
    const auto features = kitsim::Features(asmModel);
    const int uses = Named(features, L"USES_CS")->id;

    kitsim::ClearJournal();
    // The form with a name and a path searches, stores the list and returns its size; the form
    // with an index reads one entry from it.
    ASSERT_EQ(assembly.CsysExtRefs("CS_C", ToHolder()), 1);
    const Zorv::plov2pExtRef ref = assembly.CsysExtRefs(0);
    EXPECT_EQ(ref.id, uses);
    Zorv::plov2pExtRef copy = ref;
    // USES_CS is a feature of the assembly itself, so the path to it has no steps but still names
    // the assembly.
    EXPECT_EQ(copy.path.Depth(), 0);
    EXPECT_TRUE(copy.path == plov2pCompPath(assembly));
    EXPECT_THROW(assembly.CsysExtRefs(1), std::out_of_range);
    // The path's model read once; the parents not at all (the paths match).
    EXPECT_EQ(kitsim::CallsOf("ProAsmcomppathMdlGet").size(), 1u);
    EXPECT_TRUE(kitsim::CallsOf("ProFeatureParentsGet").empty());

    // A reference held through another path, by a feature without parents,
    // and one whose owning feature is gone: neither is listed.
    const int gone = Feature(asmModel, L"GONE", PRO_FEAT_PROTRUSION);
    kitsim::ExternalReference other;
    other.ownerFeature = uses;
    other.own = ProAsmcomppath{asmModel, {}, 0};
    // No steps, so this reference does not lead through the component and differs from the path
    // asked for.
    other.referenced = ProAsmcomppath{asmModel, {}, 0};
    kitsim::AddExternalReference(holderModel, csysFeature, other);
    kitsim::ExternalReference lost = other;
    lost.ownerFeature = gone;
    // This one does match the path asked for. It must be left out for the other reason, that its
    // owning feature no longer exists.
    lost.referenced = ProAsmcomppath{asmModel, {comp}, 1};
    kitsim::AddExternalReference(holderModel, csysFeature, lost);
    // Deleted after the reference was planted, which leaves HOLDER with a reference to an owner
    // that is gone.
    assembly.FeatureDelete(gone);
    kitsim::ClearJournal();
    // USES_CS holds two references now: one entry, and its second reference
    // asks for no parents.
    EXPECT_EQ(assembly.CsysExtRefs("CS_C", ToHolder()), 1);
    EXPECT_EQ(kitsim::CallsOf("ProFeatureParentsGet").size(), 0u);
    EXPECT_EQ(assembly.CsysExtRefs(0).id, uses);

    // A failing read of the references is thrown; the list stays.
    for (const char* fn : {"ProFeatureExternChildrenGet", "ProExtRefAsmcompsGet", "ProExtRefOwnFeatGet"}) {
        SCOPED_TRACE(fn);
        // Each failing call is a different step of the search. The stored list must still be the
        // earlier one, so it is replaced after a complete read and not while reading.
        kitsim::FailCall(fn, PRO_TK_GENERAL_ERROR);
        EXPECT_THROW_CODE_TEXT(assembly.CsysExtRefs("CS_C", ToHolder()), Zorv::Error, PRO_TK_GENERAL_ERROR,
                               "Zorv::plov2pMdl::CsysExtRefs");
        EXPECT_EQ(assembly.CsysExtRefs(0).id, uses);
        EXPECT_EQ(kitsim::LiveAllocations(), 0);
    }
}

TEST_F(MdlUdf, UdfAddTipBuildsTipOnTheToolTipFeature) {
    // Does in one call what UdfInit, UdfAddSetRef and UdfAdd do in steps, then adds TIP on top of
    // the placed TIP_REF. The last flag asks for regeneration.
    assembly.UdfAddTip("M_0", ToHolder(), "PNT_TIPX", true);

    const auto features = kitsim::Features(asmModel);
    const kitsim::FeatureState* ref = Named(features, L"TIP_REF");
    const kitsim::FeatureState* tip = Named(features, L"TIP");
    ASSERT_NE(ref, nullptr);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(ref->group, 0);
    const kitsim::Frame at = kitsim::CsysFrameOf(asmModel, ref->items.at(0));
    EXPECT_EQ(at.origin, (std::array<double, 3>{{11, 2, 3}}));
    EXPECT_EQ(at.x, (std::array<double, 3>{{0, 1, 0}}));
    const kitsim::Frame offset = kitsim::CsysFrameOf(asmModel, tip->items.at(0));
    // TIP starts at zero offset, so its frame equals that of TIP_REF. Both are compared as results
    // in the assembly, which also covers the component's move by 10.
    EXPECT_EQ(offset.origin, at.origin);
    EXPECT_EQ(offset.x, at.x);
    EXPECT_EQ(offset.y, at.y);

    std::vector<std::wstring> symbols;
    for (const ProDimension& d : kitsim::FeatureDimensions(asmModel, tip->id))
        symbols.push_back(kitsim::DimensionOf(d).desc.symbol);
    // The order is part of the check: the vector holds the symbols as the feature lists its
    // dimensions.
    EXPECT_EQ(symbols, (std::vector<std::wstring>{L"TIP_A", L"TIP_B", L"TIP_C", L"TIP_X", L"TIP_Y", L"TIP_Z"}));
    EXPECT_EQ(kitsim::SolidOf(asmModel).regenerations, 1);
    // One entry although two features were made: TIP builds on TIP_REF and does not point to
    // HOLDER itself.
    EXPECT_EQ(kitsim::ExternalReferences(holderModel, pointFeature).size(), 1u);

    const auto placed = kitsim::CallsOf("ProUdfdataNameSet");
    ASSERT_EQ(placed.size(), 1u);
    // The caller passes no file name; the tool-tip file is fixed inside the call and must lie in
    // the working folder.
    EXPECT_EQ(placed[0].args.at("name"), "tip_gauge.gph.1");
    const auto refs = kitsim::CallsOf("ProUdfreferenceAlloc");
    ASSERT_EQ(refs.size(), 2u);
    EXPECT_EQ(refs[0].args.at("prompt"), "M_0");
    EXPECT_EQ(refs[0].args.at("external"), "0");
    EXPECT_EQ(refs[1].args.at("prompt"), "PNT_TIPX");
    EXPECT_EQ(refs[1].args.at("external"), "1");
}

TEST_F(MdlUdf, UdfAddTipRefusesAPartAndAMissingReference) {
    const std::size_t parts = kitsim::Features(holderModel).size();
    EXPECT_THROW_CODE_TEXT(holder.UdfAddTip("M_0", plov2pCompPath(holder), "PNT_TIPX", false), Zorv::Error, -1,
                           "no assembly");
    EXPECT_EQ(kitsim::Features(holderModel).size(), parts);
    // The refusal comes before any file data is allocated, so there is nothing to release.
    EXPECT_TRUE(kitsim::CallsOf("ProUdfdataAlloc").empty());

    const std::size_t before = kitsim::Features(asmModel).size();
    struct Row {
        // Each row has one wrong name and one right one, so both lookups are seen to fail on their
        // own.
        const char* csys;
        const char* point;
    } rows[] = {{"M_1", "PNT_TIPX"}, {"M_0", "PNT_NONE"}};
    for (const Row& row : rows) {
        kitsim::ClearJournal();
        EXPECT_THROW_CODE_TEXT(assembly.UdfAddTip(row.csys, ToHolder(), row.point, false), Zorv::Error,
                               PRO_TK_E_NOT_FOUND, "Zorv::plov2pMdl::UdfAddTip");
        EXPECT_EQ(kitsim::Features(asmModel).size(), before);
        // The names are looked up before the file is touched; a wrong one costs no allocation and
        // places nothing.
        EXPECT_TRUE(kitsim::CallsOf("ProUdfdataAlloc").empty());
    }

    // The file missing from the working folder: nothing placed.
    std::filesystem::remove(folder / "tip_gauge.gph.1");
    // Both names are right this time, so the not-found code comes from the file that was just
    // removed. The caller gets the same code and text as for a missing reference.
    EXPECT_THROW_CODE_TEXT(assembly.UdfAddTip("M_0", ToHolder(), "PNT_TIPX", false), Zorv::Error,
                           PRO_TK_E_NOT_FOUND, "Zorv::plov2pMdl::UdfAddTip");
    EXPECT_EQ(kitsim::Features(asmModel).size(), before);
}

TEST_F(MdlUdf, UdfAddTipGuardsItsNames) {
    // Kept in a named string because the calls below take its c_str(), which has to stay valid
    // while they run.
    const std::string n32 = Text(32);
    // Round 0 passes the long text as the coordinate system's name, round 1 as the point's, with
    // the other name valid each time.
    for (int which = 0; which < 2; ++which) {
        kitsim::ClearJournal();
        EXPECT_THROW_CODE_TEXT(assembly.UdfAddTip(which ? "M_0" : n32.c_str(), ToHolder(),
                                                  which ? n32.c_str() : "PNT_TIPX", false),
                               Zorv::Error, PRO_TK_LINE_TOO_LONG, "Zorv::plov2pMdl::UdfAddTip");
        EXPECT_TRUE(kitsim::CallNames().empty());
    }
}

// Exchange files: the model written as STEP and ACIS files in a coordinate
// system, import features of such files, models created by importing them
// with the renaming of their components, and what a model file keeps of
// import features.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "kitsim/control.h"
#include "objects/solid.h"
#include "plov2p.h"
#include "support.h"

namespace fs = std::filesystem;
using Zorv::plov2pMdl;

namespace {

// Placements are 4x4 arrays with the translation in the last row, as the PIN matrix in Frame()
// shows. This one therefore leaves a component at the assembly's origin, unturned.
const double kIdentity[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

// Takes the lower corner first and then the upper one, and stores them as given. The corners are
// not sorted, so a caller that turns a box must work out the new minimum and maximum itself.
kitsim::OutlineBox Box(double x0, double y0, double z0, double x1, double y1, double z1) {
    kitsim::OutlineBox b;
    const double lo[3] = {x0, y0, z0}, hi[3] = {x1, y1, z1};
    for (int k = 0; k < 3; ++k) {
        b.min[k] = lo[k];
        b.max[k] = hi[k];
    }
    return b;
}

// Compares the six bounds one by one with non-fatal checks, so a single run shows which axes are
// off. The tolerance absorbs rounding from the change of coordinate system.
void ExpectBox(const kitsim::OutlineBox& got, const kitsim::OutlineBox& want, const std::string& what) {
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(got.min[k], want.min[k], 1e-9) << what << " min " << k;
        EXPECT_NEAR(got.max[k], want.max[k], 1e-9) << what << " max " << k;
    }
}

// Expects both matrices in the kit's layout, with the translation in row 3. A Zorv::Matrix has it
// in column 3 and cannot be compared here without transposing it.
void ExpectMatrix(const double got[4][4], const double want[4][4], const std::string& what) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(got[i][j], want[i][j], 1e-9) << what << " [" << i << "][" << j << "]";
}

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

// Fixture holding a session with one part, BOX, that has two coordinate systems, and a temporary
// folder set as the session's working folder. Exports and imports name their files without a
// folder, so what one call writes the next can read back from there.
class Exchange : public testsupport::SimTest {
protected:
    // The order matters: the base fixture comes first, then the client, whose handle the working
    // folder and the model lookups need, and BOX must exist before an outline or a coordinate
    // system can be put on it.
    void SetUp() override {
        SimTest::SetUp();
        creo = testsupport::AttachClient();
        work = testsupport::OwnTempFolder("plov2p_exchange");
        kitsim::SetWorkingFolder(creo, work.wstring());
        box.Create("BOX", Zorv::PLOV2P_MDL_PART);
        boxModel = kitsim::FindModelByName(creo, L"BOX", PRO_MDL_PART);
        // The three edges differ in length, so a swapped axis in a transformed box shows up as a
        // wrong number.
        kitsim::SetOutline(boxModel, Box(0, 0, 0, 10, 20, 30));
        Csys(boxModel, L"CS0", kitsim::Frame());
        kitsim::Frame shifted;   // a quarter turn about z at (5, 0, 0): its x is the model's y
        shifted.origin = {{5, 0, 0}};
        // Model point p gets the coordinates (p - origin) along x and y. Corner (0, 0, 0) becomes
        // (0, 5, 0) and corner (10, 20, 30) becomes (20, -5, 30), so the box in SHIFT runs from
        // (0, -5, 0) to (20, 5, 30).
        shifted.x = {{0, 1, 0}};
        shifted.y = {{-1, 0, 0}};
        Csys(boxModel, L"SHIFT", shifted);
    }
    void TearDown() override {
        SimTest::TearDown();
        // The error_code overload keeps a file that cannot be deleted from throwing out of
        // TearDown. The result is ignored, so a folder left behind does not fail a test.
        std::error_code ec;
        fs::remove_all(work, ec);
    }

    // A coordinate system hangs on a feature, so the feature is added first and its result passed
    // on. Both get the same name, and that name is what the exports' patterns are matched against.
    void Csys(ProMdl model, const wchar_t* name, const kitsim::Frame& frame) {
        kitsim::FeatureSpec desc;
        desc.type = PRO_FEAT_CSYS;
        desc.name = name;
        kitsim::AddCsys(model, kitsim::AddFeature(model, desc), frame, name);
    }

    // The assembly FRAME (its csys ASM_CS at (100, 0, 0)) placing PIN at
    // (1, 2, 3) and BOX at the identity.
    ProMdl Frame() {
        // The wrappers here are local, but the models stay in the session when they go. Tests
        // reach FRAME again through a new wrapper, with NameSet, TypeSet and Load.
        plov2pMdl pin;
        pin.Create("PIN", Zorv::PLOV2P_MDL_PART);
        const ProMdl pinModel = kitsim::FindModelByName(creo, L"PIN", PRO_MDL_PART);
        kitsim::SetOutline(pinModel, Box(-1, -1, 0, 1, 1, 8));
        plov2pMdl frame;
        frame.Create("FRAME", Zorv::PLOV2P_MDL_ASSEMBLY);
        const ProMdl asmModel = kitsim::FindModelByName(creo, L"FRAME", PRO_MDL_ASSEMBLY);
        kitsim::SetOutline(asmModel, Box(0, 0, 0, 10, 20, 30));
        kitsim::Frame at;
        // An origin at x = 100 lowers x by 100 in this system: the assembly's outline 0..10
        // becomes -100..-90, and PIN's placement at x = 1 becomes -99.
        at.origin = {{100, 0, 0}};
        Csys(asmModel, L"ASM_CS", at);
        double moved[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {1, 2, 3, 1}};
        // PIN is added before BOX, and tests rely on that order when they read component 0 as PIN
        // and component 1 as BOX.
        kitsim::AddComponent(asmModel, pinModel, 0, moved);
        kitsim::AddComponent(asmModel, boxModel, 0, kIdentity);
        return asmModel;
    }

    std::wstring InWork(const std::wstring& name) const { return (work / name).wstring(); }

    // The type must fit the file's format: the tests pass 1 for .stp files and 7 for .sat files.
    // The check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    // After a failed read the caller goes on with whatever the content then holds.
    kitsim::ExchangeFile Read(const std::wstring& name, int type) const {
        kitsim::ExchangeFile content;
        EXPECT_TRUE(kitsim::ReadExchangeFile(InWork(name), type, content)) << "reading the file written";
        return content;
    }

    // The raw handle boxModel and the wrapper box refer to the same model. The handle serves the
    // kitsim calls and the wrapper the methods under test. Renaming BOX through the wrapper
    // changes what a lookup by name finds.
    int creo = 0;
    fs::path work;
    plov2pMdl box;
    ProMdl boxModel = nullptr;
};

// ---------------------------------------------------------------- files --

TEST_F(Exchange, StepOfAPartInTheChosenCoordinateSystem) {
    // The second argument is a pattern, not a plain name: "SHI.*" matches SHIFT and not CS0. The
    // file name is given without an extension, and the export adds ".stp".
    box.WriteSTEP("box_out", "SHI.*", false, true, false);
    ASSERT_EQ(kitsim::FilesWritten(), std::vector<std::wstring>{InWork(L"box_out.stp")});
    const kitsim::ExchangeFile f = Read(L"box_out.stp", 1);
    EXPECT_EQ(f.name, L"BOX");
    EXPECT_EQ(f.type, PRO_MDL_PART);
    EXPECT_TRUE(f.solid);
    EXPECT_TRUE(f.components.empty());
    // In SHIFT: x' = y, y' = 5 - x.
    ExpectBox(f.box, Box(0, -5, 0, 20, 5, 30), "the box in SHIFT");

    const kitsim::Call write = kitsim::CallsOf("ProIntf3DFileWrite").at(0);
    EXPECT_EQ(write.args.at("type"), "1");
    EXPECT_EQ(write.args.at("configuration"), "1");
    EXPECT_EQ(write.args.at("file"), "box_out");
    EXPECT_EQ(write.args.at("csys"), "given");
    const kitsim::Call incl = kitsim::CallsOf("ProOutputInclusionFlagsSet").at(0);
    // The three flags are joined into one string and compared at once. Here the second of the
    // export's three booleans is set and gives "100". RepresentationFlagsBothWays sets the third
    // and gets "010".
    EXPECT_EQ(incl.args.at("flag1") + incl.args.at("flag2") + incl.args.at("flag3"), "100");
    EXPECT_EQ(kitsim::CallsOf("ProOutputLayerOptionsAutoidSet").at(0).args.at("flag1"), "1");
    EXPECT_EQ(kitsim::CallsOf("ProSelectionAlloc").at(0).args.at("path"), "(null)") << "a part: no path";
    // Exactly one release each: a count of 0 would mean a leak and 2 a double release.
    for (const char* fn : {"ProOutputBrepRepresentationFree", "ProOutputLayerOptionsFree", "ProOutputInclusionFree",
                           "ProSelectionFree"})
        EXPECT_EQ(kitsim::CountOf(fn), 1) << fn;
}

// The surfaces argument chooses between two representations and never sets both: true gives "0100"
// and a file that is not solid, false gives "0010" and a solid one.
TEST_F(Exchange, RepresentationFlagsBothWays) {
    struct Case {
        bool surfaces;
        const char* flags;   // wireframe, surfaces, solid, quilts
        bool solid;
    };
    for (const Case& c : {Case{true, "0100", false}, Case{false, "0010", true}}) {
        // Without clearing, at(0) in the second round would still find the call of the first. Both
        // rounds write rep.sat, so the read in the second round also shows that the file was
        // replaced.
        kitsim::ClearJournal();
        box.WriteACIS("rep", "CS0", c.surfaces, false, true);
        const kitsim::Call set = kitsim::CallsOf("ProOutputBrepRepresentationFlagsSet").at(0);
        EXPECT_EQ(set.args.at("flag1") + set.args.at("flag2") + set.args.at("flag3") + set.args.at("flag4"), c.flags);
        EXPECT_EQ(Read(L"rep.sat", 7).solid, c.solid) << c.flags;
        const kitsim::Call incl = kitsim::CallsOf("ProOutputInclusionFlagsSet").at(0);
        EXPECT_EQ(incl.args.at("flag1") + incl.args.at("flag2") + incl.args.at("flag3"), "010");
    }
}

TEST_F(Exchange, AssemblyComponentsWithSingleFileOneBodyFlat) {
    const ProMdl asmModel = Frame();
    plov2pMdl frame;
    frame.NameSet("FRAME");
    frame.TypeSet(Zorv::PLOV2P_MDL_ASSEMBLY);
    // Picks up the FRAME that the helper has just built in the session. It was never saved, so
    // there is no model file to read it from.
    frame.Load(false);
    kitsim::ClearJournal();
    frame.WriteSTEP("frame", "ASM_CS", false, false, false);
    EXPECT_EQ(kitsim::CallsOf("ProSelectionAlloc").at(0).args.at("path"), "given") << "the assembly's own path";
    const kitsim::ExchangeFile step = Read(L"frame.stp", 1);
    EXPECT_EQ(step.type, PRO_MDL_ASSEMBLY);
    ExpectBox(step.box, Box(-100, 0, 0, -90, 20, 30), "the box in ASM_CS");
    ASSERT_EQ(step.components.size(), 2u);
    EXPECT_EQ(step.components[0].model, L"PIN");
    // PIN stands at (1, 2, 3) in the assembly, and ASM_CS lies at x = 100, so x is 1 - 100 = -99
    // while y and z stay.
    const double pinAt[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {-99, 2, 3, 1}};
    ExpectMatrix(step.components[0].placement, pinAt, "PIN in ASM_CS");
    // Only the placement is expressed in ASM_CS. A component's box stays in the component's own
    // coordinates, so the box PIN was given comes back unchanged.
    ExpectBox(step.components[0].box, Box(-1, -1, 0, 1, 1, 8), "PIN's own box");
    EXPECT_EQ(step.components[1].model, L"BOX");

    frame.WriteACIS("frame", "ASM_CS", false, false, false);
    EXPECT_TRUE(Read(L"frame.sat", 7).components.empty()) << "configuration 0: one body";
    // The journal was not cleared after the STEP export, so this ACIS export is the second write,
    // at index 1.
    EXPECT_EQ(kitsim::CallsOf("ProIntf3DFileWrite").at(1).args.at("configuration"), "0");
    // Same format as the export before but with the configuration named by the caller. Now both
    // components are in the file, so the configuration decides this and not the format.
    frame.WriteExport("frame2", "ASM_CS", Zorv::PLOV2P_EXPORT_ACIS, Zorv::PLOV2P_ASMCFG_STEP, false, false, false);
    EXPECT_EQ(Read(L"frame2.sat", 7).components.size(), 2u) << "the caller's configuration";
    (void)asmModel;
}

TEST_F(Exchange, NoMatchingCoordinateSystemAndRefusedExports) {
    // The options are allocated before the coordinate system is looked up, and the selection only
    // after one is found. A failed lookup thus releases three options, although no selection was
    // made and no file written.
    EXPECT_THROW_CODE_TEXT(box.WriteSTEP("none", "NOPE", false, false, false), Zorv::Error, PRO_TK_E_NOT_FOUND,
                           "Zorv::Solid::WriteExport");
    EXPECT_EQ(kitsim::CountOf("ProIntf3DFileWrite"), 0) << "nothing exported";
    EXPECT_EQ(kitsim::CountOf("ProSelectionAlloc"), 0);
    for (const char* fn : {"ProOutputBrepRepresentationFree", "ProOutputLayerOptionsFree", "ProOutputInclusionFree"})
        EXPECT_EQ(kitsim::CountOf(fn), 1) << fn << ": the options released";
    EXPECT_TRUE(kitsim::FilesWritten().empty());
    // A malformed pattern's error passes; the options are released all the
    // same (no kit allocation stays live).
    EXPECT_THROW(box.WriteSTEP("none", "[", false, false, false), zorvtk::Error);

    // Each case has one bad value and one good one, so the expected code can be traced to that
    // value. The casts are needed because neither number is a named enumerator the tests use.
    struct Refusal {
        Zorv::plov2p3D_Export_Type type;
        Zorv::plov2pOutput_AsmCfg config;
        int code;
    };
    for (const Refusal& r : {Refusal{static_cast<Zorv::plov2p3D_Export_Type>(4), Zorv::PLOV2P_ASMCFG_STEP,
                                     PRO_TK_NOT_IMPLEMENTED},
                             Refusal{Zorv::PLOV2P_EXPORT_STEP, static_cast<Zorv::plov2pOutput_AsmCfg>(7),
                                     PRO_TK_BAD_INPUTS}}) {
        kitsim::ClearJournal();
        EXPECT_THROW_CODE_TEXT(box.WriteExport("out", "CS0", r.type, r.config, false, false, false), Zorv::Error,
                               r.code, "Zorv::Solid::WriteExport");
        // Unlike the failed lookup above, these refusals come after CS0 was found, so a selection
        // exists by then and must be released along with the options.
        EXPECT_EQ(kitsim::CountOf("ProSelectionFree"), 1);
        EXPECT_EQ(kitsim::CountOf("ProOutputInclusionFree"), 1);
    }
    EXPECT_TRUE(kitsim::FilesWritten().empty());

    // A failing allocation asks nothing more; a lost Creo in a setter is
    // thrown, an otherwise failing setter is not tested.
    kitsim::ClearJournal();
    // A planned failure is used up by the call it hits: the next export below gets past this
    // allocation without being reset.
    kitsim::FailCall("ProOutputInclusionAlloc", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(box.WriteSTEP("out", "CS0", false, false, false), Zorv::Error, PRO_TK_GENERAL_ERROR,
                           "Zorv::Solid::WriteExport");
    // The exact order counts. The representation is already allocated and is released. The layer
    // options would have come after the inclusion and are neither allocated nor released.
    EXPECT_EQ(kitsim::CallNames(), (std::vector<std::string>{"ProOutputBrepRepresentationAlloc",
                                                              "ProOutputBrepRepresentationFlagsSet",
                                                              "ProOutputInclusionAlloc",
                                                              "ProOutputBrepRepresentationFree"}));
    kitsim::FailCall("ProOutputLayerOptionsAutoidSet", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(box.WriteSTEP("out", "CS0", false, false, false), Zorv::Error, PRO_TK_COMM_ERROR,
                           "Zorv::Solid::WriteExport");
    // A setter that fails with an ordinary error is ignored and the file is still written. Only
    // the lost connection above stops the export.
    kitsim::FailCall("ProOutputInclusionFlagsSet", PRO_TK_GENERAL_ERROR);
    box.WriteSTEP("out", "CS0", false, false, false);
    EXPECT_EQ(kitsim::FilesWritten().size(), 1u);

    // A wrapper that was never given a model. The refusal carries the inner class's name, so it
    // comes from Zorv::Solid and not from the wrapper's length checks.
    plov2pMdl empty;
    EXPECT_THROW_CODE_TEXT(empty.WriteSTEP("out", "CS0", false, false, false), Zorv::Error, PRO_TK_EMPTY,
                           "Zorv::Solid::WriteExport");

    // Internally: the last release's status is answered, each status kept.
    Zorv::Solid solid(boxModel);
    EXPECT_EQ(solid.WriteExport(L"kept", L"CS0", 7, 0, true, false, false), 0);
    EXPECT_EQ(solid.Status(), 0);
    kitsim::FailCall("ProIntf3DFileWrite", PRO_TK_NO_LICENSE);
    EXPECT_THROW_CODE_TEXT(solid.WriteExport(L"kept", L"CS0", 7, 0, true, false, false), Zorv::Error,
                           PRO_TK_NO_LICENSE, "Zorv::Solid::WriteExport");
    // The status must be that of the failed write. The releases that follow it succeed and must
    // not overwrite it with 0.
    EXPECT_EQ(solid.Status(), PRO_TK_NO_LICENSE);
}

TEST_F(Exchange, GuardsAtEachLimitAndOnePast) {
    // Each pair holds the longest accepted length and the first refused one: 259 and 260
    // characters for a path, 31 and 32 for a name.
    const std::string path259 = Repeat('p', 259), path260 = Repeat('p', 260);
    const std::string name31 = Repeat('c', 31), name32 = Repeat('c', 32);
    // Lets one loop drive three methods with different parameter lists. The lambdas capture
    // nothing and so convert to plain function pointers. The text is the origin expected in the
    // error when the method's own length check refuses.
    struct Export {
        const char* text;
        void (*call)(plov2pMdl&, const char*, const char*);
    };
    const Export exports[] = {
        {"Zorv::plov2pMdl::WriteSTEP", [](plov2pMdl& m, const char* f, const char* c) { m.WriteSTEP(f, c, 0, 0, 0); }},
        {"Zorv::plov2pMdl::WriteACIS", [](plov2pMdl& m, const char* f, const char* c) { m.WriteACIS(f, c, 0, 0, 0); }},
        {"Zorv::plov2pMdl::WriteExport",
         [](plov2pMdl& m, const char* f, const char* c) {
             m.WriteExport(f, c, Zorv::PLOV2P_EXPORT_STEP, Zorv::PLOV2P_ASMCFG_STEP, 0, 0, 0);
         }},
    };
    for (const Export& e : exports) {
        kitsim::ClearJournal();
        // The origin of the error tells which layer refused. Too long a text is stopped in the
        // wrapper, under e.text, while at the limit the error comes from Zorv::Solid::WriteExport,
        // which shows that the wrapper let it through.
        EXPECT_THROW_CODE_TEXT(e.call(box, path260.c_str(), "CS0"), Zorv::Error, PRO_TK_LINE_TOO_LONG, e.text);
        EXPECT_THROW_CODE_TEXT(e.call(box, "out", name32.c_str()), Zorv::Error, PRO_TK_LINE_TOO_LONG, e.text);
        EXPECT_TRUE(kitsim::Journal().empty()) << e.text << ": refused before any request";
        // At the limits the export is asked for (it fails here, so that no
        // file of that name is made).
        kitsim::FailCall("ProIntf3DFileWrite", PRO_TK_GENERAL_ERROR);
        EXPECT_THROW_CODE_TEXT(e.call(box, path259.c_str(), "CS0"), Zorv::Error, PRO_TK_GENERAL_ERROR,
                               "Zorv::Solid::WriteExport");
        // The journal keeps the path as it was passed on, so this also shows that 259 characters
        // arrive without being cut.
        EXPECT_EQ(kitsim::CallsOf("ProIntf3DFileWrite").at(0).args.at("file"), path259);
        // A 31-character pattern is looked up.
        EXPECT_THROW_CODE_TEXT(e.call(box, "out", name31.c_str()), Zorv::Error, PRO_TK_E_NOT_FOUND,
                               "Zorv::Solid::WriteExport");
    }

    // Imports: files of 32 characters are read, 33 refused.
    plov2pMdl plate;
    plate.Create("PLATE", Zorv::PLOV2P_MDL_PART);
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(plate.ImportSTEP(Repeat('f', 33).c_str()), Zorv::Error, PRO_TK_LINE_TOO_LONG,
                           "Zorv::plov2pMdl::ImportSTEP");
    EXPECT_THROW_CODE_TEXT(plate.ImportACIS(Repeat('f', 33).c_str()), Zorv::Error, PRO_TK_LINE_TOO_LONG,
                           "Zorv::plov2pMdl::ImportACIS");
    EXPECT_TRUE(kitsim::Journal().empty());
    box.WriteSTEP(Repeat('f', 28).c_str(), "CS0", false, false, false);   // 28 + ".stp": 32
    plate.ImportSTEP((Repeat('f', 28) + ".stp").c_str());
    // One feature and not three: the two refused imports above left nothing behind.
    EXPECT_EQ(kitsim::ImportFeatures(kitsim::FindModelByName(creo, L"PLATE", PRO_MDL_PART)).size(), 1u);

    // Create from a file: name 31 / 32 (no renaming), file 259 / 260.
    plov2pMdl created;
    // Renaming is off in these calls because it would lower the limit: the new model's name then
    // has to fit with a "_" in front, which leaves 30 characters.
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(created.Create(name32.c_str(), Zorv::PLOV2P_MDL_PART, "x.stp", Zorv::PLOV2P_INTF_IMPORT_STEP,
                                          false),
                           Zorv::Error, PRO_TK_LINE_TOO_LONG, "Zorv::plov2pMdl::Create");
    EXPECT_THROW_CODE_TEXT(created.Create("N", Zorv::PLOV2P_MDL_PART, path260.c_str(), Zorv::PLOV2P_INTF_IMPORT_STEP,
                                          false),
                           Zorv::Error, PRO_TK_LINE_TOO_LONG, "Zorv::plov2pMdl::Create");
    EXPECT_TRUE(kitsim::Journal().empty());
    // Both texts are at their limits and pass the checks. No file of that name exists, so the
    // failure is now CANT_OPEN from Zorv::Solid::Create, after the import request was made.
    EXPECT_THROW_CODE_TEXT(created.Create(name31.c_str(), Zorv::PLOV2P_MDL_PART, path259.c_str(),
                                          Zorv::PLOV2P_INTF_IMPORT_STEP, false),
                           Zorv::Error, PRO_TK_CANT_OPEN, "Zorv::Solid::Create");
    const kitsim::Call import = kitsim::CallsOf("ProIntfimportModelCreate").at(0);
    EXPECT_EQ(import.args.at("path"), path259);
    EXPECT_EQ(import.args.at("name"), name31);
}

// -------------------------------------------------------------- imports --

TEST_F(Exchange, StepAndAcisOutputImportsBackAsFeatures) {
    // The two files differ on purpose: box.stp is a solid in CS0, shifted.sat is surfaces in
    // SHIFT. Solidity and position can therefore be told apart after the import.
    box.WriteSTEP("box", "CS0", false, false, false);
    box.WriteACIS("shifted", "SHIFT", true, false, false);
    plov2pMdl plate;
    plate.Create("PLATE", Zorv::PLOV2P_MDL_PART);
    const ProMdl plateModel = kitsim::FindModelByName(creo, L"PLATE", PRO_MDL_PART);
    kitsim::ClearJournal();
    plate.ImportSTEP("box.stp");
    ExpectBox(kitsim::OutlineOf(plateModel), Box(0, 0, 0, 10, 20, 30), "an added import joins the outline");
    plate.ImportACIS("shifted.sat");
    // ImportSTEP adds material and ImportACIS cuts. The second file's box reaches x = 20 and y =
    // -5, so the outline would have grown had it been added.
    ExpectBox(kitsim::OutlineOf(plateModel), Box(0, 0, 0, 10, 20, 30), "a cut leaves the outline");

    const std::vector<kitsim::ImportFeatureState> imports = kitsim::ImportFeatures(plateModel);
    ASSERT_EQ(imports.size(), 2u);
    EXPECT_EQ(imports[0].file, L"box.stp");
    EXPECT_EQ(imports[0].sourceType, PRO_INTF_STEP);
    EXPECT_TRUE(imports[0].joinSurfaces && imports[0].makeSolid && !imports[0].cut && imports[0].solid);
    EXPECT_EQ(imports[1].file, L"shifted.sat");
    EXPECT_EQ(imports[1].sourceType, PRO_INTF_ACIS);
    // The solid field follows the file, not the request: makeSolid is set for both imports, but
    // this file was exported as surfaces.
    EXPECT_TRUE(imports[1].joinSurfaces && imports[1].makeSolid && imports[1].cut && !imports[1].solid);
    // Coordinates in the file are taken as the part's own. The box exported in SHIFT therefore
    // lands at (0, -5, 0) to (20, 5, 30) and is not turned back.
    ExpectBox(imports[1].box, Box(0, -5, 0, 20, 5, 30), "the file's box, in the part's frame");
    EXPECT_EQ(kitsim::Features(plateModel).back().type, PRO_FEAT_IMPORT);
    EXPECT_EQ(kitsim::CallsOf("ProImportfeatCreate").at(0).args.at("flags"), "110");
    // The digits stand in the order join surfaces, make solid, cut. Only the last one differs
    // between the two imports.
    EXPECT_EQ(kitsim::CallsOf("ProImportfeatCreate").at(1).args.at("flags"), "111");
    EXPECT_EQ(kitsim::CountOf("ProIntfDataSourceClean"), 2);

    // Internally: the feature is answered and the statuses kept.
    Zorv::Solid solid(plateModel);
    // The second argument has no effect that is checked here. The feature returned must be the
    // newest one of the part.
    const ProFeature made = solid.ImportSTEP(L"box.stp", L"unused");
    EXPECT_EQ(made.id, kitsim::Features(plateModel).back().id);
    EXPECT_EQ(solid.Status(), 0);
}

TEST_F(Exchange, StepAndAcisOutputImportsBackAsModels) {
    const ProMdl asmModel = Frame();
    (void)asmModel;
    plov2pMdl frame;
    frame.NameSet("FRAME");
    frame.TypeSet(Zorv::PLOV2P_MDL_ASSEMBLY);
    frame.Load(false);
    // Both files are written before the renames below, so they still carry the names PIN and BOX
    // for the components.
    frame.WriteSTEP("frame", "ASM_CS", false, false, false);
    box.WriteACIS("box", "SHIFT", false, false, false);

    plov2pMdl part;
    part.Create("BOX2", Zorv::PLOV2P_MDL_PART, "box.sat", Zorv::PLOV2P_INTF_IMPORT_ACIS, true);
    ExpectBox(kitsim::OutlineOf(kitsim::FindModelByName(creo, L"BOX2", PRO_MDL_PART)), Box(0, -5, 0, 20, 5, 30),
              "a part takes the file's box");

    // The components' models must be new to the session.
    plov2pMdl pin;
    pin.NameSet("PIN");
    pin.TypeSet(Zorv::PLOV2P_MDL_PART);
    pin.Load(false);
    // Importing a component whose name is already in the session fails with PRO_TK_E_IN_USE, as
    // BadInputAddsNothing shows. Moving both old parts to other names frees PIN and BOX for the
    // new ones.
    pin.Rename("PIN_OLD");
    box.Rename("BOX_OLD");
    plov2pMdl copy;
    copy.Create("COPY", Zorv::PLOV2P_MDL_ASSEMBLY, "frame.stp", Zorv::PLOV2P_INTF_IMPORT_STEP, false);
    const ProMdl copyModel = kitsim::FindModelByName(creo, L"COPY", PRO_MDL_ASSEMBLY);
    ExpectBox(kitsim::OutlineOf(copyModel), Box(-100, 0, 0, -90, 20, 30), "the assembly's box");
    ASSERT_EQ(copy.ComponetList(".*"), 2);
    // Zorv::Matrix is the transpose of the kit's layout: the translation is in the last column, so
    // -99 is read at m[0][3] where the exchange record has it at [3][0].
    const Zorv::Matrix pinAt = copy.ComponetListAt(0).TransGetStd();
    EXPECT_NEAR(pinAt.m[0][3], -99, 1e-9);
    EXPECT_NEAR(pinAt.m[1][3], 2, 1e-9);
    EXPECT_NEAR(pinAt.m[2][3], 3, 1e-9);
    const ProMdl newPin = kitsim::FindModelByName(creo, L"PIN", PRO_MDL_PART);
    ASSERT_NE(newPin, nullptr);
    ExpectBox(kitsim::OutlineOf(newPin), Box(-1, -1, 0, 1, 1, 8), "a new part with the record's box");
    ASSERT_NE(kitsim::FindModelByName(creo, L"BOX", PRO_MDL_PART), nullptr);
}

TEST_F(Exchange, BadInputAddsNothing) {
    // A readable file, used below as a wrong format for ImportSTEP and as a good file for a target
    // that cannot take it.
    kitsim::WriteExchangeFile(InWork(L"plain.sat"), 7, kitsim::ExchangeFile());
    kitsim::ExchangeFile taken;
    taken.type = PRO_MDL_ASSEMBLY;
    taken.components.resize(2);
    // The free name stands before the taken one. An import that made its parts one by one without
    // checking first would leave NEWPART behind, and the last loop looks for exactly that.
    taken.components[0].model = L"NEWPART";
    taken.components[1].model = L"BOX";   // in session
    kitsim::WriteExchangeFile(InWork(L"taken.stp"), 1, taken);
    {
        std::FILE* f = std::fopen((work / "junk.stp").string().c_str(), "w");
        ASSERT_NE(f, nullptr);
        // The first line is that of a real STEP file and the rest is not, so a reader that looked
        // only at the header would accept it.
        std::fputs("ISO-10303-21;\nnot a model\n", f);
        std::fclose(f);
    }
    plov2pMdl plate, frame;
    plate.Create("PLATE", Zorv::PLOV2P_MDL_PART);
    frame.Create("FRAME", Zorv::PLOV2P_MDL_ASSEMBLY);
    const ProMdl plateModel = kitsim::FindModelByName(creo, L"PLATE", PRO_MDL_PART);

    struct Feature {
        plov2pMdl* into;
        bool step;
        const char* file;
        int code;
    };
    // In order: no file, unreadable content, an ACIS file read as STEP, a STEP file read as ACIS,
    // and a good file imported into an assembly, which takes no such feature.
    for (const Feature& c : {Feature{&plate, true, "missing.stp", PRO_TK_CANT_OPEN},
                             Feature{&plate, true, "junk.stp", PRO_TK_INVALID_FILE},
                             Feature{&plate, true, "plain.sat", PRO_TK_INVALID_FILE},
                             Feature{&plate, false, "taken.stp", PRO_TK_INVALID_FILE},
                             Feature{&frame, false, "plain.sat", PRO_TK_BAD_INPUTS}}) {
        kitsim::ClearJournal();
        const std::size_t before = kitsim::Features(plateModel).size();
        if (c.step)
            EXPECT_THROW_CODE_TEXT(c.into->ImportSTEP(c.file), Zorv::Error, c.code, "ProImportfeatCreate");
        else
            EXPECT_THROW_CODE_TEXT(c.into->ImportACIS(c.file), Zorv::Error, c.code, "ProImportfeatCreate");
        EXPECT_EQ(kitsim::Features(plateModel).size(), before) << c.file;
        // The data source is set up before the import is tried, so it has to be cleaned on the
        // failing path as well.
        EXPECT_EQ(kitsim::CountOf("ProIntfDataSourceClean"), 1) << c.file << ": the source cleaned";
    }
    Zorv::Solid solid(plateModel);
    EXPECT_THROW_CODE_TEXT(solid.ImportACIS(L"missing.sat", L""), Zorv::Error, PRO_TK_CANT_OPEN, "ProImportfeatCreate");
    EXPECT_EQ(solid.Status(), PRO_TK_CANT_OPEN);
    plov2pMdl empty;
    EXPECT_THROW_CODE_TEXT(empty.ImportSTEP("box.stp"), Zorv::Error, PRO_TK_EMPTY, "Zorv::Solid::ImportSTEP");

    struct Model {
        const char* file;
        Zorv::plov2pIntfImportType importType;
        int code;
    };
    for (const Model& c : {Model{"missing.stp", Zorv::PLOV2P_INTF_IMPORT_STEP, PRO_TK_CANT_OPEN},
                           Model{"junk.stp", Zorv::PLOV2P_INTF_IMPORT_STEP, PRO_TK_INVALID_FILE},
                           Model{"junk.stp", Zorv::PLOV2P_INTF_IMPORT_ACIS, PRO_TK_INVALID_FILE},
                           Model{"taken.stp", Zorv::PLOV2P_INTF_IMPORT_STEP, PRO_TK_E_IN_USE}}) {
        // A new wrapper for each case, so that nothing from a failed Create carries over into the
        // next.
        plov2pMdl made;
        EXPECT_THROW_CODE_TEXT(made.Create("NEWASM", Zorv::PLOV2P_MDL_ASSEMBLY, c.file, c.importType, false),
                               Zorv::Error, c.code, "Zorv::Solid::Create");
        EXPECT_EQ(kitsim::FindModelByName(creo, L"NEWASM", PRO_MDL_ASSEMBLY), nullptr) << c.file;
        EXPECT_EQ(kitsim::FindModelByName(creo, L"NEWPART", PRO_MDL_PART), nullptr) << c.file;
    }
}

// The stand-in's own refusals, asked directly: unknown sources, types and
// configurations, references of another model.
TEST_F(Exchange, KitRefusesUnknownSourcesTypesAndReferences) {
    wchar_t file[] = L"box.stp";
    ProIntfDataSource source{};
    EXPECT_EQ(ProIntfDataSourceInit(7, file, &source), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(ProIntfDataSourceInit(PRO_INTF_STEP, file, nullptr), PRO_TK_BAD_INPUTS);
    // Filled by hand, since ProIntfDataSourceInit would refuse the type. Its filename points at
    // the local array and not at a copy, so this source is not passed to ProIntfDataSourceClean.
    ProIntfDataSource unknown{};
    unknown.intf_type = 14;
    unknown.choice.filename = file;
    ProFeature feature{};
    EXPECT_EQ(ProImportfeatCreate(boxModel, &unknown, nullptr, nullptr, &feature), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(ProImportfeatCreate(boxModel, nullptr, nullptr, nullptr, &feature), PRO_TK_BAD_INPUTS);
    ASSERT_EQ(ProIntfDataSourceInit(PRO_INTF_STEP, file, &source), PRO_TK_NO_ERROR);
    // Init copies the path, so the source owns its filename and does not depend on the caller's
    // array. Clean releases the copy and sets the pointer to null.
    EXPECT_NE(source.choice.filename, file) << "a copy of its own";
    EXPECT_EQ(ProIntfDataSourceClean(&source), PRO_TK_NO_ERROR);
    EXPECT_EQ(source.choice.filename, nullptr);

    ProOutputBrepRepresentation rep = nullptr;
    ASSERT_EQ(ProOutputBrepRepresentationAlloc(&rep), PRO_TK_NO_ERROR);
    EXPECT_EQ(ProIntf3DFileWrite(boxModel, 1, L"none", 0, nullptr, rep, nullptr, nullptr), PRO_TK_BAD_INPUTS)
        << "neither surfaces nor solid";
    // From here on the representation is valid, so each refusal below has a single cause: the file
    // type, the configuration or the coordinate system.
    ASSERT_EQ(ProOutputBrepRepresentationFlagsSet(rep, 0, 0, 1, 0), PRO_TK_NO_ERROR);
    EXPECT_EQ(ProIntf3DFileWrite(boxModel, 4, L"none", 0, nullptr, rep, nullptr, nullptr), PRO_TK_NOT_IMPLEMENTED);
    EXPECT_EQ(ProIntf3DFileWrite(boxModel, 1, L"none", 2, nullptr, rep, nullptr, nullptr), PRO_TK_BAD_INPUTS);
    plov2pMdl other;
    other.Create("OTHER", Zorv::PLOV2P_MDL_PART);
    const ProMdl otherModel = kitsim::FindModelByName(creo, L"OTHER", PRO_MDL_PART);
    Csys(otherModel, L"OCS", kitsim::Frame());
    ProModelitem item{};
    ASSERT_EQ(ProModelitemByNameInit(otherModel, PRO_CSYS, L"OCS", &item), PRO_TK_NO_ERROR);
    ProSelection foreign = nullptr;
    ASSERT_EQ(ProSelectionAlloc(nullptr, &item, &foreign), PRO_TK_NO_ERROR);
    EXPECT_EQ(ProIntf3DFileWrite(boxModel, 1, L"none", 0, foreign, rep, nullptr, nullptr), PRO_TK_BAD_INPUTS)
        << "a coordinate system of another model";
    EXPECT_EQ(ProIntf3DFileWrite(boxModel, 1, L"flat", 0, nullptr, rep, nullptr, nullptr), PRO_TK_NO_ERROR)
        << "no reference: the model's own frame";
    // One file only: the refused writes named "none" left nothing on disk.
    EXPECT_EQ(kitsim::FilesWritten(), std::vector<std::wstring>{InWork(L"flat.stp")});
    EXPECT_EQ(ProSelectionFree(&foreign), PRO_TK_NO_ERROR);
    EXPECT_EQ(ProOutputBrepRepresentationFree(rep), PRO_TK_NO_ERROR);
    EXPECT_EQ(ProOutputBrepRepresentationFree(rep), PRO_TK_BAD_INPUTS) << "freed once";
}

// ------------------------------------------------------------- renaming --

class Renaming : public Exchange {
protected:
    // An assembly file of n components A0, A1, ... (or of another prefix).
    void Components(const std::wstring& file, int n, const std::wstring& prefix = L"A") {
        kitsim::ExchangeFile content;
        content.name = L"SOURCE";
        content.type = PRO_MDL_ASSEMBLY;
        for (int i = 0; i < n; ++i) {
            kitsim::ExchangeComponent c;
            // Names count from 0. The prefix lets a test import a second file while parts from an
            // earlier one are still in the session, where equal names would be refused.
            c.model = prefix + std::to_wstring(i);
            // Components stand 10 apart along x: 0, 10, 20. With n = 0 the file is an assembly
            // without components.
            c.placement[3][0] = 10.0 * i;
            content.components.push_back(c);
        }
        // A failed ASSERT leaves only this helper. The test that called it goes on and then fails
        // at its import.
        ASSERT_TRUE(kitsim::WriteExchangeFile(InWork(file), 1, content));
    }
    ProMdl Part(const wchar_t* name) const { return kitsim::FindModelByName(creo, name, PRO_MDL_PART); }
};

TEST_F(Renaming, ThreeComponentsAfterTheNewModel) {
    Components(L"three.stp", 3);
    plov2pMdl n;
    kitsim::ClearJournal();
    n.Create("N", Zorv::PLOV2P_MDL_ASSEMBLY, "three.stp", Zorv::PLOV2P_INTF_IMPORT_STEP, true);
    const std::size_t all = kitsim::Journal().size();
    const std::vector<kitsim::Call> renames = kitsim::CallsOf("ProMdlRename");
    ASSERT_EQ(renames.size(), 4u);
    // The numbered names come first. Then the assembly moves from N to _N, and only after that
    // does a component take the bare name N.
    EXPECT_EQ(renames[0].args.at("name"), "N_1");
    EXPECT_EQ(renames[1].args.at("name"), "N_2");
    EXPECT_EQ(renames[2].args.at("name"), "_N");
    EXPECT_EQ(renames[3].args.at("name"), "N");
    EXPECT_NE(Part(L"N_1"), nullptr);
    EXPECT_NE(Part(L"N_2"), nullptr);
    EXPECT_NE(Part(L"N"), nullptr);
    EXPECT_EQ(Part(L"A0"), nullptr);
    EXPECT_NE(kitsim::FindModelByName(creo, L"_N", PRO_MDL_ASSEMBLY), nullptr);

    // Two requests per component after its listing (its model, the rename)
    // and one for the new model.
    kitsim::ClearJournal();
    // Lists the components a second time only to count the requests a listing makes, so the sum
    // below does not depend on a fixed number for it.
    n.ComponetList(".*");
    const std::size_t listing = kitsim::Journal().size();
    EXPECT_EQ(all, 1 + listing + 2 * 3 + 1) << "the import, the listing, the renames";
    // The wrapper follows the rename: after Create its name is _N and no longer the name it was
    // given.
    EXPECT_STREQ(n.NameGet(), "_N");
}

TEST_F(Renaming, NoneForStlPartsOrWithoutTheFlag) {
    Components(L"three.stp", 3);
    struct Case {
        const char* name;
        Zorv::plov2pMdlType type;
        Zorv::plov2pIntfImportType importType;
        bool rename;
    };
    // Each case turns off one condition for renaming: the format, the model type or the flag. Only
    // the last one brings A0, A1 and A2 into the session, so three.stp can serve twice without a
    // clash.
    for (const Case& c : {Case{"T7", Zorv::PLOV2P_MDL_ASSEMBLY, Zorv::PLOV2P_INTF_IMPORT_STL, true},
                          Case{"TPART", Zorv::PLOV2P_MDL_PART, Zorv::PLOV2P_INTF_IMPORT_STEP, true},
                          Case{"TFLAG", Zorv::PLOV2P_MDL_ASSEMBLY, Zorv::PLOV2P_INTF_IMPORT_STEP, false}}) {
        kitsim::ClearJournal();
        if (c.importType == Zorv::PLOV2P_INTF_IMPORT_STL) {
            // An empty file is enough here, since the import only has to find it.
            std::FILE* f = std::fopen((work / "t7.stl").string().c_str(), "w");
            ASSERT_NE(f, nullptr);
            std::fclose(f);
        }
        plov2pMdl m;
        m.Create(c.name, c.type, c.importType == Zorv::PLOV2P_INTF_IMPORT_STL ? "t7.stl" : "three.stp", c.importType,
                 c.rename);
        // The import is the only request. The component listing is skipped too, not just the
        // renames.
        EXPECT_EQ(kitsim::CallNames(), std::vector<std::string>{"ProIntfimportModelCreate"}) << c.name;
        EXPECT_STREQ(m.NameGet(), c.name);
        if (c.type == Zorv::PLOV2P_MDL_ASSEMBLY && c.importType == Zorv::PLOV2P_INTF_IMPORT_STEP) {
            EXPECT_NE(Part(L"A0"), nullptr);
        }
    }
}

TEST_F(Renaming, NoComponentLongNamesAndATakenName) {
    Components(L"none.stp", 0);
    plov2pMdl none;
    // With no component to take the bare name, the pass ends in std::out_of_range and not in a
    // Zorv::Error.
    EXPECT_THROW(none.Create("N", Zorv::PLOV2P_MDL_ASSEMBLY, "none.stp", Zorv::PLOV2P_INTF_IMPORT_STEP, true),
                 std::out_of_range);
    EXPECT_NE(kitsim::FindModelByName(creo, L"_N", PRO_MDL_ASSEMBLY), nullptr) << "renamed before the failure";

    // "_N" cannot hold a 31-character name: refused before any request.
    Components(L"two.stp", 2);
    kitsim::ClearJournal();
    plov2pMdl longName;
    EXPECT_THROW_CODE_TEXT(longName.Create(Repeat('L', 31).c_str(), Zorv::PLOV2P_MDL_ASSEMBLY, "two.stp",
                                           Zorv::PLOV2P_INTF_IMPORT_STEP, true),
                           Zorv::Error, PRO_TK_LINE_TOO_LONG, "Zorv::plov2pMdl::Create");
    EXPECT_TRUE(kitsim::Journal().empty());
    // "N_1" of a 30-character name: refused after the listing, before the
    // first rename; the model stays.
    plov2pMdl thirty;
    // "_" and 30 characters make 31 and pass the first check. "_1" after 30 characters makes 32,
    // one too many, and that name is only built once the components are listed.
    EXPECT_THROW_CODE_TEXT(thirty.Create(Repeat('T', 30).c_str(), Zorv::PLOV2P_MDL_ASSEMBLY, "two.stp",
                                         Zorv::PLOV2P_INTF_IMPORT_STEP, true),
                           Zorv::Error, PRO_TK_LINE_TOO_LONG, "Zorv::plov2pMdl::Create");
    EXPECT_EQ(kitsim::CountOf("ProMdlRename"), 0);
    EXPECT_NE(kitsim::FindModelByName(creo, std::wstring(30, L'T'), PRO_MDL_ASSEMBLY), nullptr);

    // A taken name ends the pass; the renames before it stay.
    Components(L"three.stp", 3, L"B");
    plov2pMdl other;
    // Takes the second name the pass will need. The new model is M, so M_1 succeeds and M_2
    // collides with this part.
    other.Create("M_2", Zorv::PLOV2P_MDL_PART);
    plov2pMdl m;
    try {
        m.Create("M", Zorv::PLOV2P_MDL_ASSEMBLY, "three.stp", Zorv::PLOV2P_INTF_IMPORT_STEP, true);
        // Without this line a Create that did not throw would skip the catch block and its checks.
        ADD_FAILURE() << "the taken name did not fail";
    } catch (const Zorv::Error& e) {
        EXPECT_EQ(e.code, PRO_TK_E_IN_USE);
        EXPECT_STREQ(e.text, "Zorv::Mdl::Rename");
    }
    EXPECT_NE(Part(L"M_1"), nullptr) << "the first rename stays";
    // The assembly's own rename comes after the numbered ones, so it was not reached.
    EXPECT_EQ(kitsim::FindModelByName(creo, L"_M", PRO_MDL_ASSEMBLY), nullptr) << "nothing after the failure";
}

// ------------------------------------------------------ files and copies --

TEST_F(Exchange, ModelFilesAndCopiesKeepImportFeatures) {
    box.WriteACIS("box", "SHIFT", false, false, false);
    plov2pMdl plate;
    plate.Create("PLATE", Zorv::PLOV2P_MDL_PART);
    plate.ImportACIS("box.sat");
    // A copy of the records by value, taken before the model is erased, so it can still be
    // compared with the loaded one.
    const std::vector<kitsim::ImportFeatureState> before =
        kitsim::ImportFeatures(kitsim::FindModelByName(creo, L"PLATE", PRO_MDL_PART));
    ASSERT_EQ(before.size(), 1u);
    // An ASSERT inside the lambda ends only the lambda. The size is checked first because got[0]
    // must not be read from an empty list.
    auto same = [&](const std::vector<kitsim::ImportFeatureState>& got, const std::string& what) {
        ASSERT_EQ(got.size(), 1u) << what;
        EXPECT_EQ(got[0].feature, before[0].feature) << what;
        EXPECT_EQ(got[0].file, before[0].file) << what;
        EXPECT_EQ(got[0].sourceType, before[0].sourceType) << what;
        EXPECT_EQ(got[0].cut, before[0].cut) << what;
        EXPECT_EQ(got[0].joinSurfaces, before[0].joinSurfaces) << what;
        EXPECT_EQ(got[0].solid, before[0].solid) << what;
        ExpectBox(got[0].box, before[0].box, what);
    };
    plate.Copy("PLATE_COPY");
    same(kitsim::ImportFeatures(kitsim::FindModelByName(creo, L"PLATE_COPY", PRO_MDL_PART)), "the copy");
    plate.Save();
    // Removes the model from the session after saving, so what Load brings back has to come from
    // the model file.
    plate.Erase();
    plov2pMdl loaded;
    loaded.Load("plate", Zorv::PLOV2P_MDL_PART, false);
    same(kitsim::ImportFeatures(kitsim::FindModelByName(creo, L"PLATE", PRO_MDL_PART)), "saved and loaded");
}

}  // namespace

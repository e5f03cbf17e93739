// Zorv::Solid: the STL and PDF files and the shrinkwrap, against the
// simulated Creo, which writes real files of the model's outline box.
#include <filesystem>
#include <string>
#include <vector>

#include "kitsim/control.h"
#include "kitsim/files.h"
#include "kitsim/shrinkwrap.h"
#include "mesh_check.h"
#include "objects/solid.h"
#include "pdf_check.h"
#include "plov2p/error.h"
#include "support.h"

namespace {

namespace fs = std::filesystem;
using Zorv::Matrix;
using Zorv::Solid;

// The part's outline box runs from 0 to 40 in x, 0 to 20 in y and 0 to 10 in z, and the bounds and
// texts expected in the tests are worked out from it. The working folder of the simulated Creo is
// this fixture's own folder, so a bare name such as "out.stl" is written where Stl() looks for it.
class SolidMesh : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        creo_ = testsupport::AttachClient();
        folder_ = testsupport::OwnTempFolder("solid_mesh");
        kitsim::SetWorkingFolder(creo_, folder_.wstring());
        part_ = kitsim::AddModel(creo_, L"BRACKET", PRO_MDL_PART);
        kitsim::OutlineBox box;
        box.min[0] = 0; box.min[1] = 0; box.min[2] = 0;
        box.max[0] = 40; box.max[1] = 20; box.max[2] = 10;
        kitsim::SetOutline(part_, box);
        AddCsys(L"DEFAULT", kitsim::Frame());
        kitsim::Frame shifted;
        shifted.origin = {{5, 0, 0}};
        AddCsys(L"SHIFTED", shifted);
        // The journal has to start empty, because tests compare exact call counts, whole call
        // lists and the first entries of a request.
        kitsim::ClearJournal();
    }
    void TearDown() override {
        // With an error code, remove_all reports a file it cannot delete without throwing, so the
        // base TearDown still runs.
        std::error_code ec;
        fs::remove_all(folder_, ec);
        SimTest::TearDown();
    }

    // The system hangs on a feature of its own: the feature is added first because its identifier
    // goes into the call that creates the system. Both get the same name, and WriteSTL is then
    // given that name.
    void AddCsys(const wchar_t* name, const kitsim::Frame& frame) {
        kitsim::FeatureSpec desc;
        desc.type = PRO_FEAT_CSYS;
        desc.name = name;
        kitsim::AddCsys(part_, kitsim::AddFeature(part_, desc), frame, name);
    }

    testsupport::StlFacts Stl(const char* file) { return testsupport::ReadBinaryStl(folder_ / file); }

    int creo_ = 0;
    fs::path folder_;
    ProMdl part_ = nullptr;
};

// A vertex of the file is the box corner seen from the coordinate system, then moved by the
// placement. For SHIFTED, whose origin lies at x = 5, the corners 0 and 40 become -5 and 35. For
// the placement (1, 2, 3) the box runs from (1, 2, 3) to (41, 22, 13).
TEST_F(SolidMesh, WriteStlInTheCoordinateSystemMovedByThePlacement) {
    Matrix moved;
    moved.Trans(1, 2, 3);
    struct Case {
        const wchar_t* csys;
        Matrix placement;
        double dx, dy, dz;
    } cases[] = {
        {L"DEFAULT", Matrix(), 0, 0, 0},   // the box as it stands
        {L"SHIFTED", Matrix(), -5, 0, 0},  // the box seen from a system 5 along x
        {L"DEFAULT", moved, 1, 2, 3},      // moved by the placement
    };
    for (const Case& c : cases) {
        Solid solid(part_);
        // The copy is taken before the call, so that a WriteSTL working on the caller's matrix in
        // place would show as a difference.
        const Matrix before = c.placement;
        solid.WriteSTL(L"out.stl", c.csys, c.placement, 0.5, 0.25);
        EXPECT_EQ(c.placement, before) << "the caller's matrix is not changed";
        EXPECT_EQ(solid.Status(), PRO_TK_NO_ERROR);
        // The three cases write the same file name, so it must be read within the loop, before the
        // next case replaces it.
        const testsupport::StlFacts stl = Stl("out.stl");
        ASSERT_TRUE(stl.valid);
        // A box has six faces of two triangles, which makes 12 facets.
        EXPECT_EQ(stl.facets, 12u);
        const double lo[3] = {c.dx, c.dy, c.dz}, hi[3] = {40 + c.dx, 20 + c.dy, 10 + c.dz};
        for (int k = 0; k < 3; ++k) {
            // Binary STL stores coordinates as 32-bit floats, hence a tolerance instead of
            // equality with the doubles.
            EXPECT_NEAR(stl.min[k], lo[k], 1e-5) << k;
            EXPECT_NEAR(stl.max[k], hi[k], 1e-5) << k;
        }
    }
    // The journal was not cleared between the cases, so one export for each of them adds up to
    // three, and entry 0 belongs to the DEFAULT case.
    const std::vector<kitsim::Call> calls = kitsim::CallsOf("ProIntfSliceFileExport");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].args.at("type"), "12");
    EXPECT_EQ(calls[0].args.at("quality"), "0.5 0.25");
    EXPECT_EQ(calls[0].args.at("path"), "(null)");
    // The coordinate system's data is released once for each export, three times in all.
    EXPECT_EQ(kitsim::CountOf("ProGeomitemdataFree"), 3);
}

// One Solid goes through all these failures. Its status is checked after each injected one, which
// shows that the latest failure replaces the status kept before.
TEST_F(SolidMesh, WriteStlFailures) {
    Solid solid(part_);
    EXPECT_THROW_CODE_TEXT(solid.WriteSTL(L"a.stl", L"NONE", Matrix(), 1, 1), Zorv::Error, PRO_TK_E_NOT_FOUND,
                           "Zorv::Solid::WriteSTL");
    EXPECT_EQ(solid.Status(), PRO_TK_E_NOT_FOUND);
    // Init() leaves a matrix without an inverse, unlike a default-constructed Matrix, which
    // exports the box unmoved. WriteSTL needs the inverse and throws with code -1, which comes
    // from the matrix and is not the status of a failed request.
    Matrix singular;
    singular.Init();
    EXPECT_THROW_CODE_TEXT(solid.WriteSTL(L"a.stl", L"DEFAULT", singular, 1, 1), Zorv::Error, -1,
                           "keine inverse MAtrix moeglich");
    struct Case {
        const char* fn;
        const char* text;
    } cases[] = {
        {"ProCsysInit", "Zorv::Solid::WriteSTL"},
        {"ProCsysdataGet", "Zorv::Solid::WriteSTL"},
        {"ProMatrixInit", "Zorv::Solid::WriteSTL"},   // the data is still released
        {"ProGeomitemdataFree", "ProGeomitemdataFree"},
        {"ProIntfSliceFileExport", "ProIntfSliceFileExport"},
    };
    // An injected failure is used up by one call, so the rows do not disturb each other. The first
    // three rows expect the method's qualified name as the text, the last two the name of the
    // failing request itself.
    for (const Case& c : cases) {
        kitsim::FailCall(c.fn, PRO_TK_GENERAL_ERROR);
        EXPECT_THROW_CODE_TEXT(solid.WriteSTL(L"a.stl", L"DEFAULT", Matrix(), 1, 1), Zorv::Error,
                               PRO_TK_GENERAL_ERROR, c.text);
        EXPECT_EQ(solid.Status(), PRO_TK_GENERAL_ERROR) << c.fn;
    }
    // None of the failures above, from the unknown coordinate system to the refused export, may
    // leave a file behind.
    EXPECT_TRUE(kitsim::FilesWritten().empty());
    // The injected free failure left its data with the kit: release it, so
    // that only what the library holds counts.
    EXPECT_EQ(kitsim::LiveAllocations(), 1);
    // This must follow the allocation count. The single allocation counted is the one whose
    // release was made to fail; the other rows, among them ProMatrixInit after the data was
    // fetched, add none.
    kitsim::Reset();
}

TEST_F(SolidMesh, WritePdf) {
    Solid solid(part_);
    // Not shown in a window: thrown, the options released.
    EXPECT_THROW_CODE_TEXT(solid.WritePDF(L"a.pdf"), Zorv::Error, PRO_TK_NOT_DISPLAYED, "Zorv::Solid::WritePDF");
    EXPECT_EQ(solid.Status(), PRO_TK_NOT_DISPLAYED);
    // The options were allocated before the export was refused, so the error path has to release
    // them as well.
    EXPECT_EQ(kitsim::CountOf("ProPDFoptionsFree"), 1);
    // The export needs the part in a window. Clearing the journal afterwards drops the refused
    // attempt, so the list below describes one successful export.
    kitsim::OpenWindow(creo_, part_);
    kitsim::ClearJournal();
    EXPECT_EQ(solid.WritePDF((folder_ / "bracket.pdf").wstring().c_str()), PRO_TK_NO_ERROR);
    // The whole sequence is compared, so an added, missing or reordered request fails the test.
    // Both properties must be set before the export, and the release comes last.
    const std::vector<std::string> names = {"ProPDFoptionsAlloc", "ProPDFoptionsIntpropertySet",
                                            "ProPDFoptionsBoolpropertySet", "ProPDFExport", "ProPDFoptionsFree"};
    EXPECT_EQ(kitsim::CallNames(), names);
    const kitsim::Call mode = kitsim::CallsOf("ProPDFoptionsIntpropertySet")[0];
    EXPECT_EQ(mode.args.at("type"), "30");
    EXPECT_EQ(mode.args.at("value"), "2");
    const kitsim::Call viewer = kitsim::CallsOf("ProPDFoptionsBoolpropertySet")[0];
    EXPECT_EQ(viewer.args.at("type"), "5");
    EXPECT_EQ(viewer.args.at("value"), "0");
    const testsupport::PdfFacts pdf = testsupport::ReadPdfFile(folder_ / "bracket.pdf");
    ASSERT_TRUE(pdf.valid) << pdf.problem;
    EXPECT_EQ(pdf.texts.at(0), "BRACKET");
    // The text at index 4 gives the upper corner of the box set in SetUp; a change of the box
    // there has to be repeated here.
    EXPECT_EQ(pdf.texts.at(4), "max (40, 20, 10)");

    // A failing allocation asks nothing more; a setter's failure passes,
    // except a lost Creo.
    kitsim::ClearJournal();
    // With the allocation refused there is nothing to set or release, so the journal holds that
    // one request and no ProPDFoptionsFree.
    kitsim::FailCall("ProPDFoptionsAlloc", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(solid.WritePDF(L"b.pdf"), Zorv::Error, PRO_TK_GENERAL_ERROR, "Zorv::Solid::WritePDF");
    EXPECT_EQ(kitsim::CallNames(), std::vector<std::string>{"ProPDFoptionsAlloc"});
    kitsim::FailCall("ProPDFoptionsBoolpropertySet", PRO_TK_GENERAL_ERROR);
    // The return value reports the export, not the setter that failed on the way.
    EXPECT_EQ(solid.WritePDF(L"c.pdf"), PRO_TK_NO_ERROR);
    kitsim::FailCall("ProPDFoptionsIntpropertySet", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(solid.WritePDF(L"d.pdf"), Zorv::Error, PRO_TK_COMM_ERROR, "Zorv::Solid::WritePDF");
}

// The integer is accepted but has no effect on the quality: -7 and 99 both arrive as 10. The flag
// is derived from the same integer, false for -7 and 0 and true for 1, 10 and 99, so both settings
// of hole filling are covered.
TEST_F(SolidMesh, ShrinkwrapAtQualityTenForAnyInteger) {
    const ProMdl target = kitsim::AddModel(creo_, L"ENVELOPE", PRO_MDL_PART);
    Solid solid(part_);
    const Solid into(target);
    const int integers[] = {-7, 0, 1, 10, 99};
    for (int q : integers) {
        // Clearing in each pass fixes the positions: entry 0 is the form that writes a file, entry
        // 1 the form that merges into a model.
        kitsim::ClearJournal();
        EXPECT_EQ(solid.ShrinkwrapCreate(L"WRAP", q, q > 0), PRO_TK_NO_ERROR);
        EXPECT_EQ(kitsim::CallsOf("ProShrinkwrapoptionsAlloc").at(0).args.at("method"), "1");
        EXPECT_EQ(kitsim::CallsOf("ProShrinkwrapoptionsQualitySet").at(0).args.at("value"), "10");
        EXPECT_EQ(kitsim::CallsOf("ProShrinkwrapoptionsFacetedformatSet").at(0).args.at("value"), "2");
        EXPECT_EQ(kitsim::CallsOf("ProShrinkwrapoptionsAutoholefillingSet").at(0).args.at("value"), q > 0 ? "1" : "0");
        EXPECT_EQ(solid.ShrinkwrapCreate(into, q, q > 0), PRO_TK_NO_ERROR);
        EXPECT_EQ(kitsim::CallsOf("ProShrinkwrapoptionsAlloc").at(1).args.at("method"), "2");
        EXPECT_EQ(kitsim::CountOf("ProShrinkwrapoptionsFacetedformatSet"), 1) << "no format when merged";
    }
    // Each pass wrote the same WRAP.stl, so this is the result of the last one.
    const testsupport::StlFacts stl = Stl("WRAP.stl");
    ASSERT_TRUE(stl.valid);
    EXPECT_DOUBLE_EQ(stl.max[0], 40);
    // Only the merging form adds to the target, once for each of the five integers. The wraps are
    // in call order, which lets wraps[i] be compared with integers[i].
    const std::vector<kitsim::ShrinkwrapState> wraps = kitsim::Shrinkwraps(target);
    ASSERT_EQ(wraps.size(), 5u);
    for (std::size_t i = 0; i < wraps.size(); ++i) {
        EXPECT_EQ(wraps[i].quality, 10);
        EXPECT_EQ(wraps[i].source, part_);
        EXPECT_EQ(wraps[i].autoHoleFilling, integers[i] > 0);
        EXPECT_DOUBLE_EQ(wraps[i].box.max[1], 20);
    }
    EXPECT_EQ(kitsim::FindModelByName(creo_, L"WRAP", PRO_MDL_PART), nullptr) << "the file form makes no model";
}

TEST_F(SolidMesh, RefusedShrinkwrapIsThrownAndReleasesTheOptions) {
    const ProMdl assembly = kitsim::AddModel(creo_, L"CELL", PRO_MDL_ASSEMBLY);
    Solid solid(part_);
    EXPECT_THROW_CODE_TEXT(solid.ShrinkwrapCreate(Solid(assembly), 3, true), Zorv::Error, PRO_TK_BAD_CONTEXT,
                           "Zorv::Solid::ShrinkwrapCreate");
    // A name of 32 characters is one more than a ProName can hold together with its terminator.
    EXPECT_THROW_CODE_TEXT(solid.ShrinkwrapCreate(std::wstring(32, L'W').c_str(), 3, true), Zorv::Error,
                           PRO_TK_LINE_TOO_LONG, "Zorv::Solid::ShrinkwrapCreate");
    // One release for each of the two refusals: in both, the options already existed when the
    // request was turned down.
    EXPECT_EQ(kitsim::CountOf("ProShrinkwrapoptionsFree"), 2);
    kitsim::FailCall("ProSolidShrinkwrapCreate", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(solid.ShrinkwrapCreate(L"WRAP", 3, true), Zorv::Error, PRO_TK_GENERAL_ERROR,
                           "Zorv::Solid::ShrinkwrapCreate");
    kitsim::ClearJournal();
    kitsim::FailCall("ProShrinkwrapoptionsAlloc", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(solid.ShrinkwrapCreate(L"WRAP", 3, true), Zorv::Error, PRO_TK_GENERAL_ERROR,
                           "Zorv::Solid::ShrinkwrapCreate");
    EXPECT_EQ(kitsim::CallNames(), std::vector<std::string>{"ProShrinkwrapoptionsAlloc"});
    // A lost Creo during a setter ends the operation, as it does in WritePDF.
    kitsim::FailCall("ProShrinkwrapoptionsQualitySet", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(solid.ShrinkwrapCreate(L"WRAP", 3, true), Zorv::Error, PRO_TK_COMM_ERROR,
                           "Zorv::Solid::ShrinkwrapCreate");
    // After five thrown errors the status still has its initial value, so callers must take the
    // code from the exception.
    EXPECT_EQ(solid.Status(), PRO_TK_NO_ERROR) << "no kept status";
    EXPECT_TRUE(kitsim::FilesWritten().empty());
}

// An object without a model is refused with PRO_TK_EMPTY before it makes a request, even when the
// target passed to it is valid.
TEST_F(SolidMesh, HandleTests) {
    Solid none;
    const char* const texts[] = {"Zorv::Solid::WriteSTL", "Zorv::Solid::WritePDF", "Zorv::Solid::ShrinkwrapCreate",
                                 "Zorv::Solid::ShrinkwrapCreate"};
    // The index advances inside the macro's argument, so the order of texts must follow the order
    // of the calls, and the macro must evaluate that argument exactly once.
    int i = 0;
    EXPECT_THROW_CODE_TEXT(none.WriteSTL(L"a.stl", L"DEFAULT", Matrix(), 1, 1), Zorv::Error, PRO_TK_EMPTY, texts[i++]);
    EXPECT_THROW_CODE_TEXT(none.WritePDF(L"a.pdf"), Zorv::Error, PRO_TK_EMPTY, texts[i++]);
    EXPECT_THROW_CODE_TEXT(none.ShrinkwrapCreate(L"W", 1, true), Zorv::Error, PRO_TK_EMPTY, texts[i++]);
    EXPECT_THROW_CODE_TEXT(none.ShrinkwrapCreate(Solid(part_), 1, true), Zorv::Error, PRO_TK_EMPTY, texts[i++]);
    EXPECT_TRUE(kitsim::Journal().empty());
}

}  // namespace

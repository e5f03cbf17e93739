// The stand-in's faceted output as the platform documents it: STL files of
// the outline box through a transform, VRML files in a folder, shrinkwrap
// options and the shrinkwrap into a file or into a part, kept in model
// files and copies.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kit/kit.h"
#include "kitsim/control.h"
#include "kitsim/files.h"
#include "kitsim/models.h"
#include "kitsim/outline.h"
#include "kitsim/shrinkwrap.h"
#include "mesh_check.h"
#include "support.h"

namespace {

namespace fs = std::filesystem;

static_assert(PRO_SLA_BINARY_FILE == 12 && PRO_SWCREATE_FACETED_SOLID == 1 && PRO_SWCREATE_MERGED_SOLID == 2 &&
                  PRO_SWFACETED_STL == 2,
              "documented numbers");
static_assert(PRO_FILE_NAME_SIZE == 40 && PRO_B_TRUE == 1, "file name field, truth values");

class KitMesh : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        session_ = testsupport::AttachClient();
        folder_ = testsupport::OwnTempFolder("kit_mesh");
        kitsim::SetWorkingFolder(session_, folder_.wstring());
        part_ = kitsim::AddModel(session_, L"BRACKET", PRO_MDL_PART);
        kitsim::OutlineBox box;
        box.min[0] = -10; box.min[1] = 0; box.min[2] = 2;
        box.max[0] = 30; box.max[1] = 20; box.max[2] = 8;
        kitsim::SetOutline(part_, box);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder_, ec);
        SimTest::TearDown();
    }

    int session_ = 0;
    fs::path folder_;
    ProMdl part_ = nullptr;
};

TEST_F(KitMesh, SliceExportWritesTheBoxThroughTheMatrix) {
    double quality[2] = {0.25, -1.5};
    ProMatrix shift = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {5, -2, 100, 1}};
    ASSERT_EQ(ProIntfSliceFileExport(part_, L"bracket.stl", PRO_SLA_BINARY_FILE, quality, shift, nullptr), 0);
    ASSERT_EQ(kitsim::FilesWritten().size(), 1u);
    EXPECT_EQ(fs::path(kitsim::FilesWritten()[0]), folder_ / "bracket.stl");
    const testsupport::StlFacts stl = testsupport::ReadBinaryStl(folder_ / "bracket.stl");
    ASSERT_TRUE(stl.valid);
    EXPECT_EQ(stl.facets, 12u);
    EXPECT_TRUE(stl.outwards);
    EXPECT_NE(stl.header.compare(0, 5, "solid"), 0) << "a binary header must not read as a text STL";
    const double lo[3] = {-5, -2, 102}, hi[3] = {35, 18, 108};
    for (int k = 0; k < 3; ++k) {
        EXPECT_DOUBLE_EQ(stl.min[k], lo[k]);
        EXPECT_DOUBLE_EQ(stl.max[k], hi[k]);
    }
    EXPECT_EQ(kitsim::CallsOf("ProIntfSliceFileExport")[0].args.at("quality"), "0.25 -1.5");
    // A turn about z by a quarter: x goes to y.
    ProMatrix turn = {{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    ASSERT_EQ(ProIntfSliceFileExport(part_, L"turned", PRO_SLA_BINARY_FILE, quality, turn, nullptr), 0);
    const testsupport::StlFacts turned = testsupport::ReadBinaryStl(folder_ / "turned");   // nothing added
    ASSERT_TRUE(turned.valid);
    EXPECT_TRUE(turned.outwards);
    EXPECT_DOUBLE_EQ(turned.min[0], -20);
    EXPECT_DOUBLE_EQ(turned.max[1], 30);
}

TEST_F(KitMesh, SliceExportRefusals) {
    double quality[2] = {0.1, 0.5};
    ProMatrix id = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    const std::wstring longest(39, L'n'), over(40, L'n');
    EXPECT_EQ(ProIntfSliceFileExport(part_, longest.c_str(), PRO_SLA_BINARY_FILE, quality, id, nullptr), 0);
    struct Case {
        const wchar_t* name;
        int type;
        bool quality;
        bool matrix;
    } cases[] = {
        {over.c_str(), PRO_SLA_BINARY_FILE, true, true},
        {L"sub/a.stl", PRO_SLA_BINARY_FILE, true, true},
        {L"", PRO_SLA_BINARY_FILE, true, true},
        {nullptr, PRO_SLA_BINARY_FILE, true, true},
        {L"a.stl", 99, true, true},
        {L"a.stl", PRO_SLA_BINARY_FILE, false, true},
        {L"a.stl", PRO_SLA_BINARY_FILE, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProIntfSliceFileExport(part_, c.name, c.type, c.quality ? quality : nullptr, c.matrix ? id : nullptr,
                                         nullptr),
                  PRO_TK_BAD_INPUTS);
    EXPECT_EQ(kitsim::FilesWritten().size(), 1u);
}

TEST_F(KitMesh, VrmlInTheFolderGiven) {
    const fs::path out = folder_ / "vr";
    fs::create_directory(out);
    ASSERT_EQ(ProExportVRML(PRO_B_FALSE, part_, nullptr, out.wstring().c_str()), 0);
    ASSERT_EQ(kitsim::FilesWritten().size(), 1u);
    EXPECT_EQ(fs::path(kitsim::FilesWritten()[0]), out / "bracket_p.wrl");
    const std::string text = testsupport::ReadText(out / "bracket_p.wrl");
    EXPECT_EQ(text.compare(0, 16, "#VRML V2.0 utf8\n"), 0);
    EXPECT_NE(text.find("translation 10 10 5"), std::string::npos) << text;
    EXPECT_NE(text.find("geometry Box { size 40 20 6 }"), std::string::npos) << text;
    EXPECT_EQ(ProExportVRML(PRO_B_FALSE, part_, nullptr, (folder_ / "missing").wstring().c_str()),
              PRO_TK_GENERAL_ERROR);
    EXPECT_EQ(ProExportVRML(PRO_B_TRUE, part_, L"x.prt", out.wstring().c_str()), PRO_TK_GENERAL_ERROR);
    EXPECT_EQ(kitsim::FilesWritten().size(), 1u);
}

TEST_F(KitMesh, ShrinkwrapOptions) {
    ProShrinkwrapOptions o = nullptr;
    EXPECT_EQ(ProShrinkwrapoptionsAlloc(3, &o), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(ProShrinkwrapoptionsAlloc(PRO_SWCREATE_MERGED_SOLID, nullptr), PRO_TK_BAD_INPUTS);
    ASSERT_EQ(ProShrinkwrapoptionsAlloc(PRO_SWCREATE_MERGED_SOLID, &o), 0);
    EXPECT_EQ(ProShrinkwrapoptionsQualitySet(o, 10), 0);
    EXPECT_EQ(ProShrinkwrapoptionsQualitySet(o, 0), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(ProShrinkwrapoptionsQualitySet(o, 11), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(ProShrinkwrapoptionsFacetedformatSet(o, 4), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(kitsim::LiveAllocations(), 1);
    EXPECT_EQ(ProShrinkwrapoptionsFree(o), 0);
    EXPECT_EQ(ProShrinkwrapoptionsFree(o), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(ProShrinkwrapoptionsQualitySet(o, 5), PRO_TK_BAD_INPUTS);
}

TEST_F(KitMesh, FacetedStlShrinkwrapWritesAFileAndMakesNoModel) {
    ProShrinkwrapOptions o = nullptr;
    ASSERT_EQ(ProShrinkwrapoptionsAlloc(PRO_SWCREATE_FACETED_SOLID, &o), 0);
    ASSERT_EQ(ProShrinkwrapoptionsFacetedformatSet(o, PRO_SWFACETED_STL), 0);
    ASSERT_EQ(ProSolidShrinkwrapCreate(part_, nullptr, L"WRAP", o), 0);
    EXPECT_EQ(kitsim::FindModelByName(session_, L"WRAP", PRO_MDL_PART), nullptr);
    ASSERT_EQ(kitsim::FilesWritten().size(), 1u);
    EXPECT_EQ(fs::path(kitsim::FilesWritten()[0]), folder_ / "WRAP.stl");
    const testsupport::StlFacts stl = testsupport::ReadBinaryStl(folder_ / "WRAP.stl");
    ASSERT_TRUE(stl.valid);
    EXPECT_DOUBLE_EQ(stl.min[0], -10);
    EXPECT_DOUBLE_EQ(stl.max[2], 8);
    // Names: 31 characters fit, 32 are too long; none is needed for a file.
    EXPECT_EQ(ProSolidShrinkwrapCreate(part_, nullptr, std::wstring(31, L'w').c_str(), o), 0);
    EXPECT_EQ(ProSolidShrinkwrapCreate(part_, nullptr, std::wstring(32, L'w').c_str(), o), PRO_TK_LINE_TOO_LONG);
    EXPECT_EQ(ProSolidShrinkwrapCreate(part_, nullptr, nullptr, o), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(kitsim::FilesWritten().size(), 2u);
    EXPECT_EQ(ProShrinkwrapoptionsFree(o), 0);
}

TEST_F(KitMesh, MergedShrinkwrapAddsAFeatureKeptInFilesAndCopies) {
    const ProMdl target = kitsim::AddModel(session_, L"TARGET", PRO_MDL_PART);
    const ProMdl assembly = kitsim::AddModel(session_, L"ASM", PRO_MDL_ASSEMBLY);
    ProShrinkwrapOptions o = nullptr;
    ASSERT_EQ(ProShrinkwrapoptionsAlloc(PRO_SWCREATE_MERGED_SOLID, &o), 0);
    ASSERT_EQ(ProShrinkwrapoptionsQualitySet(o, 10), 0);
    ASSERT_EQ(ProShrinkwrapoptionsAutoholefillingSet(o, PRO_B_FALSE), 0);
    EXPECT_EQ(ProSolidShrinkwrapCreate(part_, nullptr, nullptr, o), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(ProSolidShrinkwrapCreate(part_, part_, nullptr, o), PRO_TK_BAD_CONTEXT);
    EXPECT_EQ(ProSolidShrinkwrapCreate(part_, assembly, nullptr, o), PRO_TK_BAD_CONTEXT);
    ASSERT_EQ(ProSolidShrinkwrapCreate(part_, target, nullptr, o), 0);
    EXPECT_EQ(ProShrinkwrapoptionsFree(o), 0);
    EXPECT_TRUE(kitsim::FilesWritten().empty());

    auto check = [&](ProMdl model) {
        const std::vector<kitsim::ShrinkwrapState> wraps = kitsim::Shrinkwraps(model);
        ASSERT_EQ(wraps.size(), 1u);
        EXPECT_EQ(wraps[0].source, part_);
        EXPECT_EQ(wraps[0].sourceName, L"BRACKET");
        EXPECT_EQ(wraps[0].sourceType, PRO_MDL_PART);
        EXPECT_EQ(wraps[0].method, PRO_SWCREATE_MERGED_SOLID);
        EXPECT_EQ(wraps[0].quality, 10);
        EXPECT_FALSE(wraps[0].autoHoleFilling);
        EXPECT_DOUBLE_EQ(wraps[0].box.min[0], -10);
        EXPECT_DOUBLE_EQ(wraps[0].box.max[1], 20);
    };
    check(target);
    EXPECT_TRUE(kitsim::Shrinkwraps(part_).empty());
    ProMdl copy = nullptr;
    ASSERT_EQ(ProMdlCopy(target, L"TARGET_COPY", &copy), 0);
    check(copy);
    ASSERT_EQ(ProMdlSave(target), 0);
    ASSERT_EQ(ProMdlErase(target), 0);
    ProMdl loaded = nullptr;
    ASSERT_EQ(ProMdlLoad(L"TARGET", PRO_MDL_PART, 0, &loaded), 0);
    check(loaded);
}

}  // namespace

// The exported model's STL, PDF and VRML files and its shrinkwrap end to
// end against the simulated Creo: names built and guarded, files written,
// failures reported.
#include <filesystem>
#include <string>
#include <vector>

#include "kitsim/control.h"
#include "kitsim/files.h"
#include "kitsim/shrinkwrap.h"
#include "mesh_check.h"
#include "pdf_check.h"
#include "plov2p.h"
#include "support.h"

namespace {

namespace fs = std::filesystem;
using Zorv::Matrix;
using Zorv::plov2pMdl;

class MdlMesh : public testsupport::FolderTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        AttachInFolder("mdl_mesh");
        mdl.Create("PIN", Zorv::PLOV2P_MDL_PART);
        part = kitsim::FindModelByName(creo, L"PIN", PRO_MDL_PART);
        ASSERT_NE(part, nullptr);
        kitsim::OutlineBox box;
        box.max[0] = 4; box.max[1] = 6; box.max[2] = 50;
        kitsim::SetOutline(part, box);
        kitsim::FeatureSpec desc;
        desc.type = PRO_FEAT_CSYS;
        desc.name = L"CS0";
        kitsim::AddCsys(part, kitsim::AddFeature(part, desc), kitsim::Frame(), L"CS0");
        kitsim::ClearJournal();
    }

    plov2pMdl mdl;
    ProMdl part = nullptr;
};

TEST_F(MdlMesh, WriteStlAddsTheExtensionToTheBaseName) {
    const std::string base(32, 'b');
    mdl.WriteSTL(base.c_str(), Matrix(), "CS0", 0.01, 0.5);
    ASSERT_EQ(kitsim::FilesWritten().size(), 1u);
    EXPECT_EQ(fs::path(kitsim::FilesWritten()[0]), folder / (base + ".stl"));
    const testsupport::StlFacts stl = testsupport::ReadBinaryStl(folder / (base + ".stl"));
    ASSERT_TRUE(stl.valid);
    EXPECT_DOUBLE_EQ(stl.max[2], 50);
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(mdl.WriteSTL(std::string(33, 'b').c_str(), Matrix(), "CS0", 0.01, 0.5), Zorv::Error,
                           PRO_TK_LINE_TOO_LONG, "filename too long");
    EXPECT_THROW_CODE_TEXT(mdl.WriteSTL("b", Matrix(), std::string(32, 'c').c_str(), 0.01, 0.5), Zorv::Error,
                           PRO_TK_LINE_TOO_LONG, "Zorv::plov2pMdl::WriteSTL");
    EXPECT_TRUE(kitsim::Journal().empty());
    // A name of 31 characters is looked up.
    EXPECT_THROW_CODE_TEXT(mdl.WriteSTL("b", Matrix(), std::string(31, 'c').c_str(), 0.01, 0.5), Zorv::Error,
                           PRO_TK_E_NOT_FOUND, "Zorv::Solid::WriteSTL");
}

TEST_F(MdlMesh, WritePdfAtThePathGiven) {
    kitsim::OpenWindow(creo, part);
    const std::string path = (folder / "pin.pdf").string();
    mdl.WritePDF(path.c_str());
    const testsupport::PdfFacts pdf = testsupport::ReadPdfFile(path);
    ASSERT_TRUE(pdf.valid) << pdf.problem;
    EXPECT_EQ(pdf.title, "PIN");
    // 259 characters are forwarded (into a folder that is not there), 260
    // refused before any request.
    std::string longest = (folder / "missing" / "").string();
    longest += std::string(259 - longest.size(), 'p');
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(mdl.WritePDF(longest.c_str()), Zorv::Error, PRO_TK_CANT_WRITE, "Zorv::Solid::WritePDF");
    EXPECT_EQ(kitsim::CallsOf("ProPDFExport").at(0).args.at("file"), longest);
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(mdl.WritePDF((longest + "p").c_str()), Zorv::Error, PRO_TK_LINE_TOO_LONG,
                           "filename too long");
    EXPECT_TRUE(kitsim::Journal().empty());
}

TEST_F(MdlMesh, ExportVrmlIntoTheFolder) {
    mdl.ExportVRML(folder.string().c_str());
    ASSERT_EQ(kitsim::FilesWritten().size(), 1u);
    EXPECT_EQ(fs::path(kitsim::FilesWritten()[0]), folder / "pin_p.wrl");
    EXPECT_NE(testsupport::ReadText(folder / "pin_p.wrl").find("geometry Box { size 4 6 50 }"), std::string::npos);
    const kitsim::Call call = kitsim::CallsOf("ProExportVRML").at(0);
    EXPECT_EQ(call.args.at("direct"), "0");
    EXPECT_EQ(call.args.at("input"), "(null)");
    EXPECT_THROW_CODE_TEXT(mdl.ExportVRML((folder / "missing").string().c_str()), Zorv::Error, PRO_TK_GENERAL_ERROR,
                           "Zorv::plov2pMdl::ExportVRML");
    // 259 characters are forwarded, 260 refused before any request.
    std::string longest = (folder / "").string();
    longest += std::string(259 - longest.size(), 'f');
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(mdl.ExportVRML(longest.c_str()), Zorv::Error, PRO_TK_GENERAL_ERROR,
                           "Zorv::plov2pMdl::ExportVRML");
    EXPECT_EQ(kitsim::CallsOf("ProExportVRML").at(0).args.at("folder"), longest);
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(mdl.ExportVRML((longest + "f").c_str()), Zorv::Error, PRO_TK_LINE_TOO_LONG,
                           "filename too long");
    plov2pMdl none;
    EXPECT_THROW_CODE_TEXT(none.ExportVRML("."), Zorv::Error, PRO_TK_EMPTY, "Zorv::plov2pMdl::ExportVRML");
    EXPECT_TRUE(kitsim::Journal().empty());
}

TEST_F(MdlMesh, ShrinkwrapByNameAndIntoAnotherModel) {
    EXPECT_EQ(mdl.ShrinkwrapCreate("PIN_WRAP", 5, true), 0);
    EXPECT_TRUE(testsupport::ReadBinaryStl(folder / "PIN_WRAP.stl").valid);
    plov2pMdl target;
    target.Create("ENVELOPE", Zorv::PLOV2P_MDL_PART);
    EXPECT_EQ(mdl.ShrinkwrapCreate(target, 5, false), 0);
    const ProMdl envelope = kitsim::FindModelByName(creo, L"ENVELOPE", PRO_MDL_PART);
    const std::vector<kitsim::ShrinkwrapState> wraps = kitsim::Shrinkwraps(envelope);
    ASSERT_EQ(wraps.size(), 1u);
    EXPECT_EQ(wraps[0].source, part);
    EXPECT_EQ(wraps[0].quality, 10);
    // 32 characters pass the guard (Creo refuses them); 33 are refused.
    EXPECT_THROW_CODE_TEXT(mdl.ShrinkwrapCreate(std::string(32, 'W').c_str(), 5, true), Zorv::Error,
                           PRO_TK_LINE_TOO_LONG, "Zorv::Solid::ShrinkwrapCreate");
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(mdl.ShrinkwrapCreate(std::string(33, 'W').c_str(), 5, true), Zorv::Error,
                           PRO_TK_LINE_TOO_LONG, "Zorv::plov2pMdl::ShrinkwrapCreate");
    EXPECT_TRUE(kitsim::Journal().empty());
}

}  // namespace

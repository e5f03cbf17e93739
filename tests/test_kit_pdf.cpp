// The stand-in's PDF export as the platform documents it: options with
// kinds, the path taken as given, a model that must be shown in a window,
// and a PDF that names the model and its outline box.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kit/kit.h"
#include "kitsim/control.h"
#include "kitsim/files.h"
#include "kitsim/models.h"
#include "kitsim/outline.h"
#include "kitsim/windows.h"
#include "pdf_check.h"
#include "support.h"

namespace {

namespace fs = std::filesystem;

static_assert(PRO_PDFOPT_LAUNCH_VIEWER == 5 && PRO_PDFOPT_EXPORT_MODE == 30, "PDF option numbers");
static_assert(PRO_PDF_2D_DRAWING == 0 && PRO_PDF_3D_AS_U3D_PDF == 2, "PDF export modes");
static_assert(PRO_TK_NOT_DISPLAYED == -47 && PRO_TK_CANT_WRITE == -17 && PRO_TK_INVALID_TYPE == -18,
              "PDF statuses");

class KitPdf : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        session_ = testsupport::AttachClient();
        folder_ = testsupport::OwnTempFolder("kit_pdf");
        kitsim::SetWorkingFolder(session_, folder_.wstring());
        part_ = kitsim::AddModel(session_, L"BRACKET", PRO_MDL_PART);
        kitsim::OutlineBox box;
        box.min[0] = -10; box.min[1] = 0; box.min[2] = 2;
        box.max[0] = 30; box.max[1] = 20; box.max[2] = 7.5;
        kitsim::SetOutline(part_, box);
        ASSERT_EQ(ProPDFoptionsAlloc(&options_), PRO_TK_NO_ERROR);
        ASSERT_EQ(ProPDFoptionsIntpropertySet(options_, PRO_PDFOPT_EXPORT_MODE, PRO_PDF_3D_AS_U3D_PDF), 0);
        ASSERT_EQ(ProPDFoptionsBoolpropertySet(options_, PRO_PDFOPT_LAUNCH_VIEWER, PRO_B_FALSE), 0);
    }
    void TearDown() override {
        if (options_) {
            EXPECT_EQ(ProPDFoptionsFree(options_), PRO_TK_NO_ERROR);
        }
        std::error_code ec;
        fs::remove_all(folder_, ec);
        SimTest::TearDown();
    }

    int session_ = 0;
    fs::path folder_;
    ProMdl part_ = nullptr;
    ProPDFOptions options_ = nullptr;
};

TEST_F(KitPdf, WritesThePathAsGivenNamingTheModelAndItsBox) {
    kitsim::OpenWindow(session_, part_);
    const fs::path file = folder_ / "bracket_out";   // no extension: none is added
    ASSERT_EQ(ProPDFExport(part_, file.wstring().c_str(), options_), PRO_TK_NO_ERROR);
    ASSERT_EQ(kitsim::FilesWritten().size(), 1u);
    EXPECT_EQ(fs::path(kitsim::FilesWritten()[0]), file);
    const testsupport::PdfFacts pdf = testsupport::ReadPdfFile(file);
    ASSERT_TRUE(pdf.valid) << pdf.problem;
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_EQ(pdf.title, "BRACKET");
    const std::vector<std::string> expected = {"BRACKET", "Part", "Outline box", "min (-10, 0, 2)",
                                               "max (30, 20, 7.5)"};
    EXPECT_EQ(pdf.texts, expected);
}

TEST_F(KitPdf, RelativePathIsInTheWorkingFolder) {
    kitsim::OpenWindow(session_, part_);
    ASSERT_EQ(ProPDFExport(part_, L"out.pdf", options_), PRO_TK_NO_ERROR);
    EXPECT_TRUE(testsupport::ReadPdfFile(folder_ / "out.pdf").valid);
}

TEST_F(KitPdf, Refusals) {
    // Not shown in any window (another model is): nothing written.
    const ProMdl other = kitsim::AddModel(session_, L"OTHER", PRO_MDL_PART);
    kitsim::OpenWindow(session_, other);
    EXPECT_EQ(ProPDFExport(part_, L"a.pdf", options_), PRO_TK_NOT_DISPLAYED);
    kitsim::OpenWindow(session_, part_);
    // A folder that is missing, a folder that is a file, a write that fails.
    EXPECT_EQ(ProPDFExport(part_, (folder_ / "missing" / "a.pdf").wstring().c_str(), options_), PRO_TK_CANT_WRITE);
    ASSERT_EQ(ProPDFExport(part_, L"plain", options_), PRO_TK_NO_ERROR);
    EXPECT_EQ(ProPDFExport(part_, (folder_ / "plain" / "a.pdf").wstring().c_str(), options_), PRO_TK_CANT_WRITE);
    kitsim::CutNextFileWrite(10);
    EXPECT_EQ(ProPDFExport(part_, L"cut.pdf", options_), PRO_TK_CANT_WRITE);
    EXPECT_FALSE(fs::exists(folder_ / "cut.pdf"));
    // A solid needs a 3D export mode; bad arguments.
    ProPDFOptions flat = nullptr;
    ASSERT_EQ(ProPDFoptionsAlloc(&flat), PRO_TK_NO_ERROR);
    EXPECT_EQ(ProPDFExport(part_, L"b.pdf", flat), PRO_TK_INVALID_TYPE);
    EXPECT_EQ(ProPDFoptionsFree(flat), PRO_TK_NO_ERROR);
    EXPECT_EQ(ProPDFExport(part_, L"b.pdf", flat), PRO_TK_BAD_INPUTS);   // freed options
    EXPECT_EQ(ProPDFExport(part_, nullptr, options_), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(ProPDFExport(nullptr, L"b.pdf", options_), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(kitsim::FilesWritten().size(), 1u);
}

TEST_F(KitPdf, OptionKindsAreChecked) {
    struct Case {
        bool boolean;
        int type;
        int value;
        KitStatus status;
    } cases[] = {
        {false, PRO_PDFOPT_EXPORT_MODE, 0, PRO_TK_NO_ERROR},
        {false, PRO_PDFOPT_LAUNCH_VIEWER, 0, PRO_TK_INVALID_TYPE},
        {true, PRO_PDFOPT_LAUNCH_VIEWER, 1, PRO_TK_NO_ERROR},
        {true, PRO_PDFOPT_EXPORT_MODE, 1, PRO_TK_INVALID_TYPE},
        {true, PRO_PDFOPT_SHEET_RANGE, 1, PRO_TK_INVALID_TYPE},
        {false, 99, 0, PRO_TK_BAD_INPUTS},
        {true, -1, 0, PRO_TK_BAD_INPUTS},
    };
    for (const Case& c : cases) {
        const KitStatus st =
            c.boolean ? ProPDFoptionsBoolpropertySet(options_, c.type, static_cast<ProBoolean>(c.value))
                      : ProPDFoptionsIntpropertySet(options_, c.type, c.value);
        EXPECT_EQ(st, c.status) << c.type;
    }
    EXPECT_EQ(ProPDFoptionsIntpropertySet(nullptr, PRO_PDFOPT_EXPORT_MODE, 0), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(ProPDFoptionsAlloc(nullptr), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(ProPDFoptionsFree(nullptr), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(kitsim::LiveAllocations(), 1);
}

}  // namespace

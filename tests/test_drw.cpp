// The drawing object against the simulated session: sheets and formats,
// creation from a template, general views, the solids shown, PDF and DXF
// files, the test flows, and drawing files.
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "drw_support.h"
#include "objects/drw.h"
#include "pdf_check.h"
#include "plov2p/error.h"

using drwtest::Apply;
using drwtest::FileText;
using drwtest::Occurrences;
using Zorv::Drw;
using Zorv::Mdl;
namespace fs = std::filesystem;

namespace {

// The build stops here if Drw loses its copy constructor or gains a virtual function. The tests
// rely on copying: Made hands its drawing back by value, and the refusal cases start from copies
// of one held drawing.
static_assert(std::is_copy_constructible<Drw>::value && !std::is_polymorphic<Drw>::value, "a plain value");
// A data member added to Drw breaks this line, so what a drawing needs between calls has to fit in
// what Mdl already stores.
static_assert(sizeof(Drw) == sizeof(Mdl), "no fields of its own");

// The base fixture supplies the session creo, the models part and format, and the template TPL.
// Made builds a drawing without a window and Show opens one, kept apart because several tests
// check what happens when no window exists.
class DrwTest : public drwtest::DrawingWorld {
protected:
    // A drawing "DWG" made from the template, showing the part.
    Drw Made(int options = PRO_DWGCREATE_WRITE_ERRORS_TO_FILE) {
        Drw d;
        Mdl solid(part);
        d.CreateFromTemplate(L"DWG", L"TPL", solid, options);
        // Forgets the calls made while building, so a test's counts and exact call lists start
        // with its own first request. Without this, GetMdls would not show exactly three calls.
        kitsim::ClearJournal();
        return d;
    }
    void Show(const Drw& d) { kitsim::OpenWindow(creo, d.HandleGet()); }
};

// The angle is pi / 2, as acos(-1) is pi. A quarter turn is not symmetric, so a matrix passed on
// transposed gives a different result and shows up in the comparisons.
Zorv::Matrix QuarterTurn() {
    Zorv::Matrix m;
    m.RotZ(std::acos(-1.0) / 2);
    return m;
}

// ------------------------------------------------------------ handles --

TEST_F(DrwTest, EveryOperationThatNeedsADrawingRefusesWithoutOne) {
    // The solid and the format handed to the cases are real models, so the one thing absent is the
    // drawing itself and the refusal can have no other cause.
    Mdl solid(part);
    const std::vector<std::pair<const char*, std::function<void(Drw&)>>> cases = {
        {"Zorv::Drw::SheetsCount", [](Drw& d) { d.SheetsCount(); }},
        {"Zorv::Drw::FormatGet", [](Drw& d) { d.FormatGet(1, false); }},
        {"Zorv::Drw::FormatAdd", [&](Drw& d) { d.FormatAdd(Mdl(format), 1, 1); }},
        {"Zorv::Drw::WritePDF", [](Drw& d) { d.WritePDF(L"x.pdf"); }},
        {"Zorv::Drw::GeneralviewCreate",
         [&](Drw& d) { d.GeneralviewCreate(solid, 1, 0, Zorv::Point(), 0, Zorv::Matrix()); }},
        {"Zorv::Drw::DxfOut", [](Drw& d) { d.DxfOut("x"); }},
        {"Zorv::Drw::GetMdls", [](Drw& d) { d.GetMdls(); }},
    };
    // Compared again after the loop: the count must not move, so each method has to check its
    // handle before it asks the session anything. Building an Mdl from a handle, as the FormatAdd
    // case does, must not cost a request either.
    const long long calls = kitsim::CallCount();
    for (const auto& c : cases) {
        Drw d;
        EXPECT_THROW_CODE_TEXT(c.second(d), Zorv::Error, PRO_TK_EMPTY, c.first);
    }
    EXPECT_EQ(kitsim::CallCount(), calls);
}

TEST_F(DrwTest, CurrentKeepsOnlyADrawing) {
    kitsim::SetCurrentModel(creo, part);
    Drw d = Made();
    // The part is the current model, so Current answers false and also drops the drawing that d
    // held since Made. This differs from a failed CreateFromTemplate, which leaves the old handle
    // in place.
    EXPECT_FALSE(d.Current());
    EXPECT_EQ(d.HandleGet(), nullptr);
    const ProMdl drawing = kitsim::FindModelByName(creo, L"DWG", PRO_MDL_DRAWING);
    kitsim::SetCurrentModel(creo, drawing);
    EXPECT_TRUE(d.Current());
    EXPECT_EQ(d.HandleGet(), drawing);
}

// ----------------------------------------------------- sheets, formats --

TEST_F(DrwTest, FormatGetWithAndWithoutAFormat) {
    Drw d = Made();
    EXPECT_EQ(d.SheetsCount(), 2);
    EXPECT_STREQ(d.FormatGet(1, true), "FRAME");
    EXPECT_STREQ(d.FormatGet(1, false), "FRAME");
    // With false as the second argument a sheet without a format is no error: the answer is an
    // empty text, and Status still tells the reason. With true the same code is thrown.
    EXPECT_STREQ(d.FormatGet(2, false), "");
    EXPECT_EQ(d.Status(), PRO_TK_E_NOT_FOUND);
    EXPECT_THROW_CODE_TEXT(d.FormatGet(2, true), Zorv::Error, PRO_TK_E_NOT_FOUND, "Zorv::Drw::FormatGet");
    // The false covers a missing format only. Sheet 3 of a drawing with two sheets is a wrong
    // argument and throws all the same.
    EXPECT_THROW_CODE_TEXT(d.FormatGet(3, false), Zorv::Error, PRO_TK_BAD_INPUTS, "Zorv::Drw::FormatGet");
}

TEST_F(DrwTest, FormatAddPutsTheFormatsSheetOnTheSheet) {
    Drw d = Made();
    d.FormatAdd(Mdl(format), 2, 2);
    // Sheet 2 comes from the template without a format, so the name FRAME can only be the work of
    // FormatAdd.
    EXPECT_STREQ(d.FormatGet(2, true), "FRAME");
    // The methods count sheets from 1 and this vector from 0, so sheets[1] is sheet 2. The field
    // formatSheet keeps the number counted from 1.
    EXPECT_EQ(kitsim::DrawingOf(d.HandleGet()).sheets[1].formatSheet, 2);
    // No such format sheet: Creo answers its one failure.
    EXPECT_THROW_CODE_TEXT(d.FormatAdd(Mdl(format), 1, 3), Zorv::Error, PRO_TK_GENERAL_ERROR, "Zorv::Drw::FormatAdd");
}

// ---------------------------------------------------------- templates --

TEST_F(DrwTest, CreateFromTemplateTakesTheTemplatesSheetsAndFormatsAndShowsTheSolid) {
    Drw d;
    Mdl solid(part);
    EXPECT_EQ(d.CreateFromTemplate(L"DWG", L"TPL", solid, PRO_DWGCREATE_WRITE_ERRORS_TO_FILE), 0);
    ASSERT_NE(d.HandleGet(), nullptr);
    const kitsim::DrawingState st = kitsim::DrawingOf(d.HandleGet());
    ASSERT_EQ(st.sheets.size(), 2u);
    EXPECT_EQ(st.sheets[0].size, L"A3");
    EXPECT_EQ(st.sheets[0].format, format);
    // The factor stands on the diagonal and the shift in the last row, the layout for row vectors.
    // The shift along y is therefore at [3][1]; a transposed copy would have it at [1][3].
    EXPECT_EQ(st.sheets[0].transform[0][0], 2);
    EXPECT_EQ(st.sheets[0].transform[3][1], 20);
    EXPECT_EQ(st.sheets[1].size, L"A4");
    EXPECT_EQ(st.sheets[1].format, nullptr);
    EXPECT_EQ(st.solids, std::vector<ProMdl>{part});
    const auto made = kitsim::CallsOf("ProDrawingFromTmpltCreate");
    ASSERT_EQ(made.size(), 1u);
    // The journal keeps arguments as text, hence the string. The tests that pass a bare 4 for the
    // options mean this same constant.
    EXPECT_EQ(made[0].args.at("options"), "4");
    // Option 4 does not show the drawing; the error table came and went.
    EXPECT_EQ(kitsim::Windows(creo).size(), 0u);
    EXPECT_EQ(kitsim::CountOf("ProDwgcreateErrsFree"), 1);
}

TEST_F(DrwTest, CreateFromTemplateRefusals) {
    {
        // The inner block closes the stream, so the text is on disk before the creation reads the
        // file. The file is there but holds no drawing, which is why JUNK gives
        // PRO_TK_INVALID_FILE where MISSING gives PRO_TK_E_NOT_FOUND.
        std::ofstream bad(InFolder("junk.drw"));
        bad << "not a drawing\n";
    }
    Drw held = Made();
    struct Case {
        const wchar_t* name;
        const wchar_t* tmpl;
        int code;
    };
    // Each row has a single fault: a template that does not exist, one that cannot be read, a name
    // already taken by the drawing in held, and an empty name.
    const Case cases[] = {
        {L"NEW", L"MISSING", PRO_TK_E_NOT_FOUND},
        {L"NEW", L"JUNK", PRO_TK_INVALID_FILE},
        {L"DWG", L"TPL", PRO_TK_E_FOUND},
        {L"", L"TPL", PRO_TK_BAD_INPUTS},
    };
    for (const Case& c : cases) {
        // A copy of held, so each case begins with an object that already has a drawing, and the
        // check after the throw can tell a kept handle from a cleared one.
        Drw d = held;
        Mdl solid(part);
        EXPECT_THROW_CODE_TEXT(d.CreateFromTemplate(c.name, c.tmpl, solid, 4), Zorv::Error, c.code,
                               "Zorv::Drw::CreateFromTemplate");
        EXPECT_EQ(d.HandleGet(), held.HandleGet()) << "a failed creation keeps what the object held";
        EXPECT_EQ(d.Status(), c.code);
    }
    Drw d;
    Mdl none;
    // The empty solid is asked for its data and refuses, so the error text names Mdl::DataGet and
    // not the creation.
    EXPECT_THROW_CODE_TEXT(d.CreateFromTemplate(L"NEW", L"TPL", none, 4), Zorv::Error, PRO_TK_EMPTY,
                           "Zorv::Mdl::DataGet");
}

TEST_F(DrwTest, ADrawingMadeWithErrorsIsHeldAndReported) {
    // The next creation still makes its drawing but reports two errors with it.
    // PRO_TK_DWGCREATE_ERRORS is thrown although the drawing exists, so a caller that catches it
    // holds a model that is in session.
    kitsim::NextDrawingErrors(creo, 2);
    Drw d;
    Mdl solid(part);
    EXPECT_THROW_CODE_TEXT(d.CreateFromTemplate(L"DWG", L"TPL", solid, 4), Zorv::Error, PRO_TK_DWGCREATE_ERRORS,
                           "Zorv::Drw::CreateFromTemplate");
    EXPECT_EQ(d.HandleGet(), kitsim::FindModelByName(creo, L"DWG", PRO_MDL_DRAWING));
    EXPECT_NE(d.HandleGet(), nullptr);
    // The error table has to be released on this path too, before the exception leaves the method.
    EXPECT_EQ(kitsim::CountOf("ProDwgcreateErrsFree"), 1);
    EXPECT_NE(FileText(InFolder("dwg.err")).find("error 2"), std::string::npos);
}

// -------------------------------------------------------------- views --

// The position the view is left at: a + d, from the stand-in's matrices.
void ExpectedPosition(const double (*sheet)[4], const double q[3], const Zorv::Matrix& o, const double m[3],
                      double out[3]) {
    // The copy swaps rows and columns, because Matrix wants the shift in its last column and the
    // kit has it in the last row: a 20 at sheet[3][1] lands in s.m[1][3]. Without the swap the
    // inverse would treat the shift wrongly.
    Zorv::Matrix s;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) s.m[i][j] = sheet[j][i];
    double si[4][4], ko[4][4];
    s.Inverse().Get4X4ProE(si);
    o.Get4X4ProE(ko);
    double a[3];
    // Takes q back through the sheet's transform. With a factor of 2 and a y shift of 20, y = -200
    // becomes (-200 - 20) / 2 = -110.
    Apply(q, si, a);
    // The temporary view at a: drawing to view is p -> (p - a) R^T (scale 1).
    double rel[3] = {m[0] - a[0], m[1] - a[1], m[2] - a[2]}, b[3];
    // The product with the transpose serves as the inverse, which holds for a pure rotation such
    // as QuarterTurn. An orientation with a factor in it, like the saved view with its 2.0, would
    // need a real inverse here.
    for (int j = 0; j < 3; ++j) b[j] = rel[0] * ko[j][0] + rel[1] * ko[j][1] + rel[2] * ko[j][2];
    double c[3], d[3];
    // Applying ko undoes the product with its transpose, so c is m - a again up to rounding. For a
    // pure rotation the expected position therefore does not depend on the angle.
    Apply(b, ko, c);
    Apply(c, si, d);
    for (int k = 0; k < 3; ++k) out[k] = a[k] + d[k];
}

TEST_F(DrwTest, GeneralviewCreateLeavesOneViewAtTheImageOfTheModelPoint) {
    Drw d = Made();
    Show(d);
    Mdl solid(part);
    const Zorv::Matrix o = QuarterTurn();
    // The coordinates differ from each other, so exchanged axes or a lost sign cannot pass
    // unnoticed.
    const double q[3] = {100, -200, 0}, m[3] = {3, 4, 5};
    const kitsim::DrawingState before = kitsim::DrawingOf(d.HandleGet());
    for (int sheet : {1, 2}) {
        const ProView view = d.GeneralviewCreate(solid, sheet, 0, Zorv::Point(q), 0.0, o, Zorv::Point(m));
        const kitsim::DrawingState st = kitsim::DrawingOf(d.HandleGet());
        // One view stays behind per call: one after the pass for sheet 1, two after the pass for
        // sheet 2. A temporary view left in the drawing would make the number too high.
        ASSERT_EQ(st.views.size(), static_cast<std::size_t>(sheet));
        const kitsim::ViewState& v = st.views.back();
        EXPECT_EQ(v.view, view);
        EXPECT_EQ(v.sheet, sheet);
        // Sheet 1's transform, whatever the sheet.
        double expected[3];
        ExpectedPosition(before.sheets[0].transform, q, o, m, expected);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(v.position[k], expected[k], 1e-9) << sheet << " " << k;
    }
    // Each call makes a temporary view to read its transform and deletes it, so two calls give two
    // deletions.
    EXPECT_EQ(kitsim::CountOf("ProDrawingViewDelete"), 2);
    EXPECT_EQ(kitsim::CountOf("ProDrawingSheetTrfGet"), 2);
    for (const auto& call : kitsim::CallsOf("ProDrawingSheetTrfGet")) EXPECT_EQ(call.args.at("sheet"), "1");
}

TEST_F(DrwTest, GeneralviewCreateWithoutAModelPointIsTheOrigin) {
    Drw d = Made();
    Show(d);
    Mdl solid(part);
    const Zorv::Matrix o = QuarterTurn();
    const ProView one = d.GeneralviewCreate(solid, 1, 0, Zorv::Point(7, 8, 0), 2.0, o);
    const ProView two = d.GeneralviewCreate(solid, 1, 0, Zorv::Point(7, 8, 0), 2.0, o, Zorv::Point(0, 0, 0));
    const kitsim::DrawingState st = kitsim::DrawingOf(d.HandleGet());
    ASSERT_EQ(st.views.size(), 2u);
    EXPECT_NE(one, two);
    // Compared exactly, without a tolerance: leaving the point out and passing (0, 0, 0) must run
    // through the same arithmetic and so give the same bits.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(st.views[0].position[k], st.views[1].position[k]);
    EXPECT_EQ(st.views[0].scale, 2.0);
}

TEST_F(DrwTest, GeneralviewCreateNeedsAWindowBeforeAnyView) {
    Drw d = Made();
    Mdl solid(part);
    // The drawing was never shown. The error text names Mdl::WindowGet, so the window is looked up
    // before the first view is made; were it looked up later, a view would be left in the drawing.
    EXPECT_THROW_CODE_TEXT(d.GeneralviewCreate(solid, 1, 0, Zorv::Point(), 0.0, Zorv::Matrix()), Zorv::Error,
                           PRO_TK_E_NOT_FOUND, "Zorv::Mdl::WindowGet");
    EXPECT_EQ(kitsim::CountOf("ProDrawingGeneralviewCreate"), 0);
    EXPECT_TRUE(kitsim::DrawingOf(d.HandleGet()).views.empty());
}

TEST_F(DrwTest, AFailedTransformReadLeavesNoView) {
    Drw d = Made();
    Show(d);
    Mdl solid(part);
    // The transform is read from the temporary view, so at the moment of this failure that view
    // already exists. The single deletion counted below is the clean-up on the way out.
    kitsim::FailCall("ProDrawingViewTransformGet", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(d.GeneralviewCreate(solid, 1, 0, Zorv::Point(), 0.0, Zorv::Matrix()), Zorv::Error,
                           PRO_TK_GENERAL_ERROR, "Zorv::Drw::GeneralviewCreate");
    EXPECT_TRUE(kitsim::DrawingOf(d.HandleGet()).views.empty());
    EXPECT_EQ(kitsim::CountOf("ProDrawingViewDelete"), 1);
}

TEST_F(DrwTest, GeneralviewCreateRefusalsOfTheKit) {
    Drw d = Made();
    Show(d);
    Mdl solid(part);
    // This part is in session but not among the solids the drawing shows, and that alone makes it
    // a bad model for a view.
    Mdl other(kitsim::AddModel(creo, L"OTHER", PRO_MDL_PART));
    EXPECT_THROW_CODE_TEXT(d.GeneralviewCreate(solid, 3, 0, Zorv::Point(), 0.0, Zorv::Matrix()), Zorv::Error,
                           PRO_TK_CRE_VIEW_BAD_SHEET, "Zorv::Drw::GeneralviewCreate");
    EXPECT_THROW_CODE_TEXT(d.GeneralviewCreate(other, 1, 0, Zorv::Point(), 0.0, Zorv::Matrix()), Zorv::Error,
                           PRO_TK_CRE_VIEW_BAD_MODEL, "Zorv::Drw::GeneralviewCreate");
    // A singular sheet transform has no inverse.
    kitsim::SetDrawingSheets(d.HandleGet(), {kitsim::ScaledSheet(L"A3", 0, 0, 0)});
    // A factor of 0 makes the determinant zero. The error comes from the matrix inversion, so its
    // text is that message and not the name of a Drw method.
    EXPECT_THROW_CODE_TEXT(d.GeneralviewCreate(solid, 1, 0, Zorv::Point(), 0.0, Zorv::Matrix()), Zorv::Error, -1,
                           "keine inverse MAtrix moeglich");
}

// Checks the simulated kit itself by calling its functions directly, with no Drw method under
// test. A view handle counts only together with the drawing that owns it, and the refused deletion
// must leave the other drawing's view in place.
TEST_F(DrwTest, AViewOfAnotherDrawingIsABadInput) {
    Drw d = Made();
    const ProMdl other = kitsim::AddDrawing(creo, L"OTHER", {kitsim::ScaledSheet(L"A4", 1, 0, 0)}, {part});
    kitsim::ViewState vs;
    vs.solid = part;
    vs.sheet = 1;
    const ProView foreign = kitsim::AddDrawingView(other, vs);
    ProMatrix t = {};
    ProDrawingViewDisplay rec = {};
    EXPECT_EQ(ProDrawingViewTransformGet(d.HandleGet(), foreign, PRO_B_FALSE, t), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(ProDrawingViewDisplayGet(d.HandleGet(), foreign, &rec), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(ProDrawingViewDelete(d.HandleGet(), foreign, PRO_B_TRUE), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(kitsim::DrawingOf(other).views.size(), 1u);
}

// ------------------------------------------------------------- solids --

TEST_F(DrwTest, GetMdlsInCreosOrderInThreeRequests) {
    Drw d = Made();
    const ProMdl second = kitsim::AddModel(creo, L"SECOND", PRO_MDL_ASSEMBLY);
    kitsim::AddDrawingSolid(d.HandleGet(), second);
    const std::vector<Zorv::Solid> solids = d.GetMdls();
    ASSERT_EQ(solids.size(), 2u);
    EXPECT_EQ(solids[0].HandleGet(), part);
    EXPECT_EQ(solids[1].HandleGet(), second);
    // The exact list shows that no request is made per solid, however many there are, and that the
    // array is released after its size was read.
    EXPECT_EQ(kitsim::CallNames(),
              (std::vector<std::string>{"ProDrawingSolidsCollect", "KitArraySizeGet", "KitArrayFree"}));
}

TEST_F(DrwTest, GetMdlsFailures) {
    const ProMdl empty = kitsim::AddDrawing(creo, L"EMPTY", {kitsim::ScaledSheet(L"A4", 1, 0, 0)});
    Drw none(empty);
    // A drawing that shows no solid makes GetMdls throw; it does not answer an empty vector.
    EXPECT_THROW_CODE_TEXT(none.GetMdls(), Zorv::Error, PRO_TK_E_NOT_FOUND, "Zorv::Drw::GetMdls");
    Drw d = Made();
    kitsim::FailCall("KitArraySizeGet", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(d.GetMdls(), Zorv::Error, PRO_TK_GENERAL_ERROR, "Zorv::Drw::GetMdls");
    // The array went all the same (the fixture counts live allocations).
}

// ------------------------------------------------------------ outputs --

TEST_F(DrwTest, DxfOutAt39And40Characters) {
    Drw d = Made();
    // The limit is 39 characters without the extension, which is added to the name in the file.
    // The 40 character name below is refused by DxfOut itself, as the unchanged call count shows.
    const std::string name39(39, 'd');
    d.DxfOut(name39.c_str());
    EXPECT_EQ(kitsim::CountOf("ProOutputFileWrite"), 1);
    EXPECT_EQ(kitsim::CallsOf("ProOutputFileWrite")[0].args.at("type"), "9");
    EXPECT_TRUE(fs::exists(InFolder(name39 + ".dxf")));
    const long long calls = kitsim::CallCount();
    const std::string name40(40, 'd');
    EXPECT_THROW_CODE_TEXT(d.DxfOut(name40.c_str()), Zorv::Error, PRO_TK_GENERAL_ERROR, "Zorv::Drw::DxfOut");
    EXPECT_EQ(kitsim::CallCount(), calls);
}

TEST_F(DrwTest, TheDxfHoldsEachViewsBoxEdgesAndTheSolidsName) {
    Drw d = Made();
    Show(d);
    Mdl solid(part);
    d.GeneralviewCreate(solid, 1, 0, Zorv::Point(0, 0, 0), 0.0, Zorv::Matrix());
    d.DxfOut("plan");
    const std::string dxf = FileText(InFolder("plan.dxf"));
    // Searching backwards from position 0 can match at the start only, so this asks whether the
    // file begins with that text.
    EXPECT_EQ(dxf.rfind("999\n", 0), 0u);
    EXPECT_NE(dxf.find("2\nENTITIES\n"), std::string::npos);
    // A box has 12 edges and each is one LINE, so 12 stands for one view. The single TEXT carries
    // the name of the solid.
    EXPECT_EQ(Occurrences(dxf, "0\nLINE\n"), 12);
    EXPECT_EQ(Occurrences(dxf, "0\nTEXT\n"), 1);
    EXPECT_NE(dxf.find("1\nBOX\n"), std::string::npos);
    EXPECT_NE(dxf.find("0\nEOF\n"), std::string::npos);
    ASSERT_EQ(kitsim::FilesWritten().size(), 1u);
    EXPECT_EQ(fs::path(kitsim::FilesWritten()[0]), InFolder("plan.dxf"));
    // Another output type is refused.
    EXPECT_EQ(ProOutputFileWrite(d.HandleGet(), L"plan", 8, nullptr, nullptr, nullptr, nullptr), PRO_TK_BAD_INPUTS);
}

TEST_F(DrwTest, ThePdfHasAPagePerSheetWithItsFormatAndViews) {
    Drw d = Made();
    Show(d);
    Mdl solid(part);
    d.GeneralviewCreate(solid, 2, 0, Zorv::Point(0, 0, 0), 0.0, Zorv::Matrix());
    const std::wstring file = InFolder("dwg.pdf").wstring();
    // Creating the view added its own calls to the journal, and the exact list of PDF calls at the
    // end would not match with them in it.
    kitsim::ClearJournal();
    EXPECT_EQ(d.WritePDF(file.c_str()), PRO_TK_NO_ERROR);
    const std::string pdf = FileText(InFolder("dwg.pdf"));
    EXPECT_EQ(pdf.rfind("%PDF-1.4", 0), 0u);
    EXPECT_NE(pdf.find("/Count 2"), std::string::npos);
    EXPECT_NE(pdf.find("(Format FRAME)"), std::string::npos);
    EXPECT_NE(pdf.find("(No format)"), std::string::npos);
    EXPECT_NE(pdf.find("(View BOX)"), std::string::npos);
    EXPECT_EQ(Occurrences(pdf, " l S\n"), 12);
    const testsupport::PdfFacts facts = testsupport::ReadPdfFile(InFolder("dwg.pdf"));
    EXPECT_TRUE(facts.valid) << facts.problem;
    EXPECT_EQ(facts.pages, 2);
    EXPECT_EQ(facts.title, "DWG");
    // The texts come in page order. Page 1 has four; page 2 has six, because the view lies on
    // sheet 2 and adds its label and the name of its solid.
    EXPECT_EQ(facts.texts, (std::vector<std::string>{"DWG", "Sheet 1 of 2", "Size A3", "Format FRAME", "DWG",
                                                     "Sheet 2 of 2", "Size A4", "No format", "View BOX", "BOX"}));
    EXPECT_EQ(kitsim::CallNames(), (std::vector<std::string>{"ProPDFoptionsAlloc", "ProPDFoptionsIntpropertySet",
                                                             "ProPDFoptionsBoolpropertySet", "ProPDFExport",
                                                             "ProPDFoptionsFree"}));
    EXPECT_EQ(kitsim::CallsOf("ProPDFoptionsIntpropertySet")[0].args.at("value"), "0");
}

TEST_F(DrwTest, WritePdfReleasesTheOptionsOnEveryPath) {
    Drw d = Made();
    // Not shown in a window.
    EXPECT_THROW_CODE_TEXT(d.WritePDF(L"x.pdf"), Zorv::Error, PRO_TK_NOT_DISPLAYED, "Zorv::Drw::WritePDF");
    EXPECT_EQ(kitsim::CountOf("ProPDFoptionsFree"), 1);
    // An armed failure is used up by one call. The next WritePDF gets past the allocation and
    // fails at the setting armed for it.
    kitsim::FailCall("ProPDFoptionsAlloc", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(d.WritePDF(L"x.pdf"), Zorv::Error, PRO_TK_GENERAL_ERROR, "Zorv::Drw::WritePDF");
    // Without a window the next call could end with PRO_TK_NOT_DISPLAYED, as the first one did, in
    // place of the failure armed here.
    Show(d);
    kitsim::FailCall("ProPDFoptionsIntpropertySet", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(d.WritePDF(L"x.pdf"), Zorv::Error, PRO_TK_COMM_ERROR, "Zorv::Drw::WritePDF");
    kitsim::FailCall("ProPDFoptionsFree", PRO_TK_GENERAL_ERROR);
    EXPECT_EQ(d.WritePDF(L"y.pdf"), PRO_TK_GENERAL_ERROR);   // answered, not thrown; freed at the end
}

// --------------------------------------------------------- test flows --

TEST_F(DrwTest, TestDxfEndToEnd) {
    Drw d;
    Mdl solid(part);
    d.TestDXF(L"FLOW", L"TPL", solid, 4);
    // "<name>.dxf": Creo adds the extension.
    const std::string dxf = FileText(InFolder("FLOW.dxf"));
    EXPECT_EQ(Occurrences(dxf, "0\nTEXT\n"), 1);
    EXPECT_FALSE(fs::exists(InFolder("FLOW.DXF.dxf")));
    EXPECT_EQ(kitsim::FindModelByName(creo, L"FLOW", PRO_MDL_DRAWING), nullptr);
    EXPECT_EQ(d.HandleGet(), nullptr);
    // These are settings of the session, not of the drawing, so they still read "no" after the
    // flow has erased its drawing.
    for (const wchar_t* option : {L"display_planes", L"display_points", L"display_coord_sys", L"display_axes"})
        EXPECT_EQ(kitsim::Option(creo, option), std::vector<std::wstring>{L"no"}) << option;
    // The view: wireframe without tangent edges, oriented as the normalised
    // saved view.
    const auto sets = kitsim::CallsOf("ProDrawingViewDisplaySet");
    EXPECT_EQ(sets.size(), 1u);
    // Two views made and one deleted leave the one view whose name stands in the DXF.
    EXPECT_EQ(kitsim::CountOf("ProDrawingGeneralviewCreate"), 2);
    EXPECT_EQ(kitsim::CountOf("ProDrawingViewDelete"), 1);
}

TEST_F(DrwTest, TestDxfKeepsTheViewDisplayAndTheNormalisedOrientation) {
    // The same flow stopped before the erase: the drawing shows what it did.
    Drw d;
    Mdl solid(part);
    kitsim::FailCall("ProMdlErase", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(d.TestDXF(L"FLOW", L"TPL", solid, 4), Zorv::Error, PRO_TK_GENERAL_ERROR,
                           "Zorv::Mdl::Erase");
    const kitsim::DrawingState st = kitsim::DrawingOf(d.HandleGet());
    ASSERT_EQ(st.views.size(), 1u);
    EXPECT_EQ(st.views[0].display.style, 1);
    EXPECT_EQ(st.views[0].display.tangent_edge_display, 11);
    // The saved view holds 2.0 at this place, as the TestDXF3 test shows, where the orientation is
    // taken over unchanged. Dividing by the length 2 gives the 1.0 expected here.
    EXPECT_NEAR(st.views[0].orientation[0][1], 1.0, 1e-12);
    EXPECT_NEAR(st.views[0].orientation[1][0], -1.0, 1e-12);
    EXPECT_EQ(st.views[0].orientation[3][0], 0.0);
}

TEST_F(DrwTest, TestDxfWithoutTheSavedViewStopsWithTheDrawingHeld) {
    Drw d;
    Mdl other(kitsim::AddModel(creo, L"PLAIN", PRO_MDL_PART));
    // The part PLAIN has no saved view. The flow creates the drawing first and looks the view up
    // afterwards, so the drawing stays held while no view and no file exist yet.
    EXPECT_THROW_CODE_TEXT(d.TestDXF(L"FLOW", L"TPL", other, 4), Zorv::Error, PRO_TK_E_NOT_FOUND,
                           "Zorv::Drw::TestDXF");
    EXPECT_EQ(d.HandleGet(), kitsim::FindModelByName(creo, L"FLOW", PRO_MDL_DRAWING));
    EXPECT_NE(d.HandleGet(), nullptr);
    EXPECT_EQ(kitsim::CountOf("ProDrawingGeneralviewCreate"), 0);
    EXPECT_TRUE(kitsim::FilesWritten().empty());
}

TEST_F(DrwTest, TestDxfFailedCreation) {
    Drw d;
    Mdl solid(part);
    EXPECT_THROW_CODE_TEXT(d.TestDXF(L"FLOW", L"MISSING", solid, 4), Zorv::Error, PRO_TK_E_NOT_FOUND,
                           "ProDrawingFromTmpltCreate");
    // The failed attempt left nothing called FLOW, so the name is free for this second one. This
    // time the drawing is made along with one error, and d holds it when the exception arrives.
    kitsim::NextDrawingErrors(creo, 1);
    EXPECT_THROW_CODE_TEXT(d.TestDXF(L"FLOW", L"TPL", solid, 4), Zorv::Error, PRO_TK_DWGCREATE_ERRORS,
                           "ProDrawingFromTmpltCreate");
    EXPECT_EQ(d.HandleGet(), kitsim::FindModelByName(creo, L"FLOW", PRO_MDL_DRAWING));
}

TEST_F(DrwTest, TestDxf3WritesTwoViews) {
    Drw d;
    Mdl solid(part);
    kitsim::FailCall("ProMdlErase", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(d.TestDXF3(L"FLOW3", L"TPL", solid, 4), Zorv::Error, PRO_TK_GENERAL_ERROR,
                           "Zorv::Mdl::Erase");
    const kitsim::DrawingState st = kitsim::DrawingOf(d.HandleGet());
    ASSERT_EQ(st.views.size(), 2u);
    // The orientation unchanged; the third placement's display switched.
    EXPECT_EQ(st.views[0].orientation[0][1], 2.0);
    EXPECT_EQ(st.views[0].display.style, 0);
    EXPECT_EQ(st.views[1].display.style, 1);
    const std::string dxf = FileText(InFolder("FLOW3.dxf"));
    EXPECT_EQ(Occurrences(dxf, "0\nTEXT\n"), 2);
    // Two views with 12 edges each.
    EXPECT_EQ(Occurrences(dxf, "0\nLINE\n"), 24);
    // The armed failure was spent inside the flow, so this time the erase goes through and takes
    // the drawing out of the session.
    d.Erase();
}

TEST_F(DrwTest, TestDxf3FailedCreationLeavesNoDrawingForTheDisplay) {
    Drw d;
    Mdl solid(part);
    // Here the error surfaces in Mdl::Display, one step later than in TestDXF, whose text names
    // the creation call. With no handle, Display refuses before it reaches ProMdlDisplay.
    EXPECT_THROW_CODE_TEXT(d.TestDXF3(L"FLOW3", L"MISSING", solid, 4), Zorv::Error, PRO_TK_E_NOT_FOUND,
                           "Zorv::Mdl::Display");
    EXPECT_EQ(d.HandleGet(), nullptr);
    EXPECT_EQ(kitsim::CountOf("ProMdlDisplay"), 0);
}

// -------------------------------------------------------------- files --

TEST_F(DrwTest, SaveEraseAndLoadKeepSheetsFormatsViewsAndSolids) {
    Drw d = Made();
    Show(d);
    Mdl solid(part);
    // Sheet 2, a scale of 3 and a turned orientation are no default values, so a loader that
    // skipped a field could not pass by luck.
    d.GeneralviewCreate(solid, 2, 0, Zorv::Point(1, 2, 0), 3.0, QuarterTurn());
    const ProView view = kitsim::DrawingOf(d.HandleGet()).views[0].view;
    ProDrawingViewDisplay rec = {1, 0, 11, 20, 0, 0};
    ASSERT_EQ(ProDrawingViewDisplaySet(d.HandleGet(), view, &rec), PRO_TK_NO_ERROR);
    const kitsim::DrawingState before = kitsim::DrawingOf(d.HandleGet());
    Mdl(format).Save();
    solid.Save();
    d.Save();
    d.Erase();
    solid.Erase();
    Mdl(format).Erase();
    // Were the part still in session, the load could simply find it there, and the test would not
    // show that the drawing brings its solid along.
    ASSERT_EQ(kitsim::FindModelByName(creo, L"BOX", PRO_MDL_PART), nullptr);

    Drw loaded;
    loaded.Load("dwg.drw", PRO_MDL_DRAWING, false);
    // The models are looked up afresh, because part and format are handles of models that have
    // been erased.
    const ProMdl box = kitsim::FindModelByName(creo, L"BOX", PRO_MDL_PART);
    const ProMdl frame = kitsim::FindModelByName(creo, L"FRAME", PRO_MDL_DRAWING_FORMAT);
    ASSERT_NE(box, nullptr) << "the solid shown comes with the drawing";
    ASSERT_NE(frame, nullptr) << "the format comes with the drawing";
    const kitsim::DrawingState after = kitsim::DrawingOf(loaded.HandleGet());
    ASSERT_EQ(after.sheets.size(), 2u);
    EXPECT_EQ(after.sheets[0].format, frame);
    EXPECT_EQ(after.sheets[0].formatSheet, 1);
    EXPECT_EQ(after.sheets[0].size, L"A3");
    // Compares the bytes, so the numbers must come back from the file without any loss in the last
    // digits.
    EXPECT_EQ(std::memcmp(after.sheets[0].transform, before.sheets[0].transform, sizeof before.sheets[0].transform), 0);
    EXPECT_EQ(after.solids, std::vector<ProMdl>{box});
    ASSERT_EQ(after.views.size(), 1u);
    EXPECT_EQ(after.views[0].solid, box);
    EXPECT_EQ(after.views[0].sheet, 2);
    EXPECT_EQ(after.views[0].scale, 3.0);
    EXPECT_EQ(std::memcmp(after.views[0].position, before.views[0].position, sizeof before.views[0].position), 0);
    EXPECT_EQ(std::memcmp(after.views[0].orientation, before.views[0].orientation,
                          sizeof before.views[0].orientation),
              0);
    EXPECT_EQ(after.views[0].display.style, 1);
    EXPECT_EQ(after.views[0].display.tangent_edge_display, 11);
    EXPECT_EQ(Mdl(frame).TypeGet(), PRO_MDL_DRAWING_FORMAT);
    EXPECT_EQ(kitsim::DrawingOf(frame).sheets.size(), 2u);
}

}  // namespace

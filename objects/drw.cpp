#include "objects/drw.h"

#include <cstring>
#include <string>

#include "plov2p/error.h"
#include "zorvtk/check.h"
#include "zorvtk/guard.h"
#include "zorvtk/text.h"

namespace Zorv {

namespace {

// DXF output; the flows' view display: wireframe (style 1) without
// tangent edges (11); the flows' saved view and the second view's offset.
const int kDxfFile = PRO_DXF_FILE;
const int kWireframe = 1;
const int kNoTangentEdges = 11;
const wchar_t kFlowView[] = L"FASYS";
const double kSecondViewOffset[3] = {100.0, 100.0, 0.0};
// DXF file names are shorter than this.
const std::size_t kDxfNameSize = PRO_FILE_NAME_SIZE;

// PDF options: the export mode (a 2D drawing) and no viewer started.
const int kPdfModeOption = PRO_PDFOPT_EXPORT_MODE;
const int kPdfDrawingMode = PRO_PDF_2D_DRAWING;
const int kPdfViewerOption = PRO_PDFOPT_LAUNCH_VIEWER;
using PdfOptionsGuard = zorvtk::HandleGuard<ProPDFOptions, ProPDFoptionsFree>;

using CreateErrorsGuard = zorvtk::Owner<ProDwgcreateErrs, ProDwgcreateErrsFree>;

// Between our layout and the kit's: plain transposition.
void ToKit(const Matrix& from, double (*to)[4]) { from.Get4X4ProE(to); }
Matrix FromKit(const double (*from)[4]) {
    Matrix out;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out.m[i][j] = from[j][i];
    return out;
}

const wchar_t* Wide(const wchar_t* text) { return text ? text : L""; }

}  // namespace

Drw::Drw() : Mdl() {}

Drw::Drw(ProMdl drawing) : Mdl() { handle_ = drawing; }

bool Drw::Current() {
    Mdl::Current();
    if (!IsDrawing()) {
        handle_ = nullptr;
        return false;
    }
    return true;
}

int Drw::SheetsCount() {
    const char* text = "Zorv::Drw::SheetsCount";
    NeedHandle(text);
    int count = 0;
    Keep(ProDrawingSheetsCount(handle_, &count), text);
    return count;
}

const char* Drw::FormatGet(int sheet, bool mustExist) {
    const char* text = "Zorv::Drw::FormatGet";
    NeedHandle(text);
    ProName name = {};
    status_ = ProDrawingFormatGet(handle_, sheet, name);
    if (status_ == PRO_TK_E_NOT_FOUND && !mustExist) return "";
    Keep(status_, text);
    name[PRO_NAME_SIZE - 1] = L'\0';
    zorvtk::CopyCut(name_, zorvtk::Narrow(name).c_str());
    return name_;
}

void Drw::FormatAdd(const Mdl& format, int sheet, int formatSheet) {
    const char* text = "Zorv::Drw::FormatAdd";
    NeedHandle(text);
    Keep(ProDrawingFormatAdd(handle_, sheet, nullptr, format.HandleGet(), formatSheet), text);
}

// The option setters are not tested: an option Creo did not take leaves
// its default. A Creo that did not answer is no such case.
int Drw::WritePDF(const wchar_t* file) {
    const char* text = "Zorv::Drw::WritePDF";
    NeedHandle(text);
    PdfOptionsGuard options;
    Keep(ProPDFoptionsAlloc(options.out()), text);
    status_ = ProPDFoptionsIntpropertySet(options.get(), kPdfModeOption, kPdfDrawingMode);
    if (status_ == PRO_TK_COMM_ERROR) throw Error(status_, text);
    status_ = ProPDFoptionsBoolpropertySet(options.get(), kPdfViewerOption, PRO_B_FALSE);
    if (status_ == PRO_TK_COMM_ERROR) throw Error(status_, text);
    Keep(ProPDFExport(handle_, Wide(file), options.get()), text);
    status_ = options.Free();
    return status_;
}

// ------------------------------------------------------------ creating --

ProModel Drw::RecordOf(Mdl& solid) {
    const ProMdldata data = solid.DataGet();
    ProModel record;
    std::memset(&record, 0, sizeof record);
    static_assert(sizeof record.name == sizeof data.name && sizeof record.type == sizeof data.type,
                  "the record's fields are the model data's first two");
    std::memcpy(record.name, data.name, sizeof record.name);
    std::memcpy(record.type, data.type, sizeof record.type);
    record.name[PRO_MODEL_NAME_SIZE - 1] = L'\0';
    record.type[PRO_MODEL_TYPE_SIZE - 1] = L'\0';
    return record;
}

// The drawing Creo made is held whenever it made one: on success and on
// PRO_TK_DWGCREATE_ERRORS, which is thrown then. The error table is
// released whenever one came; the creation's status stays the one kept.
// Any other failure is thrown and leaves the object as it was, or, untested
// (the second flow), only leaves the object without a drawing.
void Drw::Create(const wchar_t* name, const wchar_t* templateName, Mdl& solid, int options, bool tested,
                 const char* text) {
    const ProModel record = RecordOf(solid);
    ProMdl drawing = nullptr;
    CreateErrorsGuard errors;
    const KitStatus created =
        ProDrawingFromTmpltCreate(Wide(name), Wide(templateName), &record, options, &drawing, errors.out());
    const bool made = created == PRO_TK_NO_ERROR || created == PRO_TK_DWGCREATE_ERRORS;
    if (errors.get()) status_ = errors.Free();
    status_ = created;
    if (made) {
        handle_ = drawing;
    } else if (!tested) {
        handle_ = nullptr;   // the output is not read
        return;
    }
    Check(created, text);
}

int Drw::CreateFromTemplate(const wchar_t* name, const wchar_t* templateName, Mdl& solid, int options) {
    Create(name, templateName, solid, options, true, "Zorv::Drw::CreateFromTemplate");
    return 0;
}

// ---------------------------------------------------------------- views --

// Sheet 1's transform inverted, in the kit's layout.
Matrix Drw::SheetInverse(double out[4][4], const char* text) {
    ProName size = {};
    ProMatrix sheet = {};
    Keep(ProDrawingSheetTrfGet(handle_, 1, size, sheet), text);
    const Matrix inverse = FromKit(sheet).Inverse();
    ToKit(inverse, out);
    return inverse;
}

void Drw::PointTransform(const Point& in, const double (*transform)[4], double out[3], const char* text) {
    const ProVector from = {in.x, in.y, in.z};
    ProVector to = {0, 0, 0};
    Keep(ProPntTrfEval(from, transform, to), text);
    for (int k = 0; k < 3; ++k) out[k] = to[k];
}

ProView Drw::ViewCreate(Mdl& solid, int sheet, int exploded, const double at[3], double scale,
                        const double (*orientation)[4], const char* text) {
    ProView view = nullptr;
    Keep(ProDrawingGeneralviewCreate(handle_, solid.HandleGet(), sheet, exploded ? PRO_B_TRUE : PRO_B_FALSE, at, scale,
                                     orientation, &view),
         text);
    return view;
}

void Drw::Replaced(Mdl& solid, int sheet, int exploded, const double a[3], double scale,
                   const double (*orientation)[4], const double (*sheetInverse)[4], const Point& m,
                   double position[3], const char* text) {
    const ProView temporary = ViewCreate(solid, sheet, exploded, a, scale, orientation, text);
    ProMatrix view = {};
    const KitStatus read = ProDrawingViewTransformGet(handle_, temporary, PRO_B_FALSE, view);
    // The temporary view goes before a failed read is reported.
    status_ = ProDrawingViewDelete(handle_, temporary, PRO_B_TRUE);
    const KitStatus deleted = status_;
    Keep(read, text);
    Keep(deleted, text);
    double b[3], c[3], d[3];
    PointTransform(m, view, b, text);
    PointTransform(Point(b), orientation, c, text);
    PointTransform(Point(c), sheetInverse, d, text);
    for (int k = 0; k < 3; ++k) position[k] = a[k] + d[k];
}

// Always sheet 1's transform, whatever the sheet.
ProView Drw::GeneralviewCreate(Mdl& solid, int sheet, int exploded, const Point& q, double scale,
                               const Matrix& orientation, const Point& m) {
    const char* text = "Zorv::Drw::GeneralviewCreate";
    NeedHandle(text);
    (void)WindowGet();   // the drawing must be shown
    ProMatrix sheetInverse = {};
    SheetInverse(sheetInverse, text);
    double a[3];
    PointTransform(q, sheetInverse, a, text);
    ProMatrix kitOrientation = {};
    ToKit(orientation, kitOrientation);
    double position[3];
    Replaced(solid, sheet, exploded, a, scale, kitOrientation, sheetInverse, m, position, text);
    return ViewCreate(solid, sheet, exploded, position, scale, kitOrientation, text);
}

ProView Drw::GeneralviewCreate(Mdl& solid, int sheet, int exploded, const Point& q, double scale,
                               const Matrix& orientation) {
    return GeneralviewCreate(solid, sheet, exploded, q, scale, orientation, Point(0, 0, 0));
}

// ------------------------------------------------------------- outputs --

void Drw::DxfOut(const char* file) {
    const char* text = "Zorv::Drw::DxfOut";
    NeedHandle(text);
    if (zorvtk::TextLength(file) >= kDxfNameSize) throw Error(PRO_TK_GENERAL_ERROR, text);
    ProFileName name = {};
    zorvtk::CopyCut(name, zorvtk::Widen(file).c_str());
    Keep(ProOutputFileWrite(handle_, name, kDxfFile, nullptr, nullptr, nullptr, nullptr), text);
}

std::vector<Solid> Drw::GetMdls() {
    const char* text = "Zorv::Drw::GetMdls";
    NeedHandle(text);
    zorvtk::ArrayGuard array;
    Keep(ProDrawingSolidsCollect(handle_, reinterpret_cast<ProMdl**>(array.out())), text);
    int count = 0;
    Keep(KitArraySizeGet(array.get(), &count), text);
    std::vector<Solid> solids;
    solids.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    const ProMdl* models = array.as<ProMdl>();
    for (int i = 0; i < count; ++i) solids.emplace_back(models[i]);
    status_ = KitArrayFree(array.inout());   // stored, not tested
    return solids;
}

// ---------------------------------------------------------- test flows --

void Drw::TestFlow(const wchar_t* name, const wchar_t* templateName, Mdl& solid, int options, bool second,
                   const char* text) {
    Create(name, templateName, solid, options, !second, second ? text : "ProDrawingFromTmpltCreate");
    Display();
    ProMatrix sheetInverse = {};
    SheetInverse(sheetInverse, text);
    double a[3];
    PointTransform(Point(0, 0, 0), sheetInverse, a, text);

    ProView saved = nullptr;
    Keep(ProViewNameToView(solid.HandleGet(), kFlowView, &saved), text);
    ProMatrix kitOrientation = {};
    Keep(ProViewMatrixGet(solid.HandleGet(), saved, kitOrientation), text);
    if (!second) {
        Matrix orientation = FromKit(kitOrientation);
        orientation.Normalize();
        ToKit(orientation, kitOrientation);
    }

    double position[3];
    Replaced(solid, 1, 0, a, 0.0, kitOrientation, sheetInverse, Point(0, 0, 0), position, text);
    ProView view = ViewCreate(solid, 1, 0, position, 0.0, kitOrientation, text);
    if (second) {
        double e[3];
        PointTransform(Point(kSecondViewOffset), sheetInverse, e, text);
        double beside[3];
        for (int k = 0; k < 3; ++k) beside[k] = position[k] + e[k];
        view = ViewCreate(solid, 1, 0, beside, 0.0, kitOrientation, text);
    }

    ProDrawingViewDisplay display;
    std::memset(&display, 0, sizeof display);
    Keep(ProDrawingViewDisplayGet(handle_, view, &display), text);
    display.style = kWireframe;
    display.tangent_edge_display = kNoTangentEdges;
    Keep(ProDrawingViewDisplaySet(handle_, view, &display), text);

    DispModeAxis(false);
    DispModeCsys(false);
    DispModePlane(false);
    DispModePoint(false);

    // Creo adds ".dxf" itself.
    ProFileName file = {};
    zorvtk::CopyCut(file, Wide(name));
    Keep(ProOutputFileWrite(handle_, file, kDxfFile, nullptr, nullptr, nullptr, nullptr), text);
    Erase();
}

void Drw::TestDXF(const wchar_t* name, const wchar_t* templateName, Mdl& solid, int options) {
    TestFlow(name, templateName, solid, options, false, "Zorv::Drw::TestDXF");
}

void Drw::TestDXF3(const wchar_t* name, const wchar_t* templateName, Mdl& solid, int options) {
    TestFlow(name, templateName, solid, options, true, "Zorv::Drw::TestDXF3");
}

}  // namespace Zorv

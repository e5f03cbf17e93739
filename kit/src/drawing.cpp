// Drawings: creation from a template, sheets and formats, general views and
// the solids a drawing shows, and the point transform. The output files of
// a drawing are in dxf.cpp (and the PDF export's).
#include <cstdlib>
#include <cstring>
#include <map>
#include <cwchar>
#include <string>
#include <vector>

#include "asm.h"
#include "drawing.h"
#include "files.h"
#include "window.h"
#include "world.h"
#include "alloc.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

const char* const kErrorTable = "dwgcreate errors";
const double kDefaultScale = 1.0;

// A drawing of the answering session: PRO_TK_BAD_INPUTS for a model that
// is none.
KitStatus FindDrawing(ProMdl handle, CreoSession*& s, Model*& m) {
    if (KitStatus st = FindModel(handle, s, m)) return st;
    return m->type == PRO_MDL_DRAWING ? PRO_TK_NO_ERROR : PRO_TK_BAD_INPUTS;
}

template <typename Body>
KitStatus WithDrawing(const char* fn, std::map<std::string, std::string> args, ProMdl handle, Body body) {
    if (KitStatus st = Enter(fn, std::move(args))) return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindDrawing(handle, s, m)) return st;
    return body(*s, *m);
}

// A view of this drawing; a view of another (or none) is a bad input.
DrawingView* ViewOf(Model& d, ProView view) {
    const std::uintptr_t h = reinterpret_cast<std::uintptr_t>(view);
    for (DrawingView& v : d.drawing.views)
        if (v.handle == h) return &v;
    return nullptr;
}

template <typename Body>
KitStatus WithView(const char* fn, ProMdl drawing, ProView view, Body body) {
    return WithDrawing(fn, {}, drawing, [&](CreoSession& s, Model& d) -> KitStatus {
        DrawingView* v = ViewOf(d, view);
        if (!v) return PRO_TK_BAD_INPUTS;
        return body(s, d, *v);
    });
}

bool ShownInWindow(const CreoSession& s, std::uintptr_t model) {
    for (const Window& w : s.windows)
        if (w.model == model) return true;
    return false;
}

// The model type a model record's type text names; 0 for none known.
int TypeOfText(const std::wstring& text) {
    const std::wstring t = Folded(text);
    if (t == L"prt") return PRO_MDL_PART;
    if (t == L"asm") return PRO_MDL_ASSEMBLY;
    if (t == L"mfg") return PRO_MDL_MFG;
    return 0;
}

bool InList(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

namespace kitsim {
namespace detail {

void CopyMatrix(double (*to)[4], const double (*from)[4]) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) to[i][j] = from[i][j];
}

std::uintptr_t NewDrawingModel(CreoSession& s, const std::wstring& name, int type,
                               const std::vector<DrawingSheet>& sheets) {
    const std::uintptr_t h = NewHandle();
    Model m;
    m.name = name;
    m.type = type;
    m.id = s.nextModelId++;
    m.drawing.sheets = sheets;
    s.models[h] = m;
    return h;
}

void ViewToDrawing(const DrawingView& v, double out[4][4]) {
    const double scale = v.scale > 0 ? v.scale : kDefaultScale;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) out[i][j] = v.orientation[i][j] * scale;
        out[i][3] = 0;
    }
    for (int j = 0; j < 3; ++j) out[3][j] = v.position[j];
    out[3][3] = 1;
}

}  // namespace detail
}  // namespace kitsim

extern "C" {

KIT_API KitStatus ProDrawingFromTmpltCreate(const wchar_t* new_name, const wchar_t* dwg_template,
                                            const ProModel* solid, ProDwgcreateOptions options,
                                            ProMdl* drawing, ProDwgcreateErrs* errors) {
    if (KitStatus st = Enter("ProDrawingFromTmpltCreate",
                             {{"name", Text(new_name)}, {"template", Text(dwg_template)}, {"options", Num(options)}}))
        return st;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    if (!solid || !drawing) return PRO_TK_BAD_INPUTS;
    if (KitStatus st = CheckModelName(new_name)) return st;
    if (KitStatus st = CheckModelName(dwg_template)) return st;
    if (ModelByName(*s, new_name, PRO_MDL_DRAWING)) return PRO_TK_E_FOUND;
    std::wstring solidName, typeText;
    if (!ReadField(solid->name, PRO_MODEL_NAME_SIZE, solidName) || !ReadField(solid->type, PRO_MODEL_TYPE_SIZE, typeText))
        return PRO_TK_BAD_INPUTS;
    const int solidType = TypeOfText(typeText);
    const std::uintptr_t shown = solidType ? ModelByName(*s, solidName, solidType) : 0;
    if (!shown) return PRO_TK_E_NOT_FOUND;
    std::vector<DrawingSheet> sheets;
    if (KitStatus st = ReadTemplateSheets(*s, InWorkingFolder(*s, Folded(dwg_template) + L".drw"), sheets))
        return st;
    const std::uintptr_t h = NewDrawingModel(*s, new_name, PRO_MDL_DRAWING, sheets);
    Model& d = s->models[h];
    d.modified = true;
    d.drawing.solids.push_back(shown);
    if (options & PRO_DWGCREATE_DISPLAY_DRAWING) ShowInWindow(*s, h);
    const int failures = s->nextDrawingErrors;
    s->nextDrawingErrors = 0;
    if (failures > 0 && (options & PRO_DWGCREATE_WRITE_ERRORS_TO_FILE)) {
        std::string text;
        for (int k = 1; k <= failures; ++k) text += "error " + std::to_string(k) + ": template item not placed\n";
        WriteOutputFile(InWorkingFolder(*s, Folded(new_name) + L".err"), text);
    }
    *drawing = reinterpret_cast<ProMdl>(h);
    if (errors) *errors = reinterpret_cast<ProDwgcreateErrs>(NewObject(kErrorTable));
    return failures > 0 ? PRO_TK_DWGCREATE_ERRORS : PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProDwgcreateErrsFree(ProDwgcreateErrs* errors) {
    if (KitStatus st = Enter("ProDwgcreateErrsFree")) return st;
    if (!errors) return PRO_TK_BAD_INPUTS;
    if (KitStatus st = FreeObject(reinterpret_cast<std::uintptr_t>(*errors), kErrorTable)) return st;
    *errors = nullptr;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProDrawingSheetsCount(ProMdl drawing, int* sheets) {
    return WithDrawing("ProDrawingSheetsCount", {}, drawing, [&](CreoSession&, Model& d) {
        return HandOutValue(sheets, [&] { return static_cast<int>(d.drawing.sheets.size()); });
    });
}

KIT_API KitStatus ProDrawingSheetTrfGet(ProMdl drawing, int sheet, ProName size, ProMatrix transform) {
    return WithDrawing("ProDrawingSheetTrfGet", {{"sheet", Num(sheet)}}, drawing, [&](CreoSession&, Model& d) {
        if (!size || !transform || sheet < 1 || sheet > static_cast<int>(d.drawing.sheets.size()))
            return PRO_TK_BAD_INPUTS;
        const DrawingSheet& sh = d.drawing.sheets[static_cast<std::size_t>(sheet - 1)];
        CopyField(size, PRO_NAME_SIZE, sh.size);
        CopyMatrix(transform, sh.transform);
        return PRO_TK_NO_ERROR;
    });
}

KIT_API KitStatus ProDrawingFormatGet(ProMdl drawing, int sheet, ProName format) {
    return WithDrawing("ProDrawingFormatGet", {{"sheet", Num(sheet)}}, drawing, [&](CreoSession& s, Model& d) {
        if (!format || sheet < 1 || sheet > static_cast<int>(d.drawing.sheets.size())) return PRO_TK_BAD_INPUTS;
        const DrawingSheet& sh = d.drawing.sheets[static_cast<std::size_t>(sheet - 1)];
        const Model* f = sh.format ? ModelByHandle(s, sh.format) : nullptr;
        const std::wstring name = f ? f->name : sh.formatName;
        if (name.empty()) return PRO_TK_E_NOT_FOUND;
        CopyField(format, PRO_NAME_SIZE, name);
        return PRO_TK_NO_ERROR;
    });
}

KIT_API KitStatus ProDrawingFormatAdd(ProMdl drawing, int sheet, ProMdl solid, ProMdl format, int format_sheet) {
    (void)solid;
    if (KitStatus st = Enter("ProDrawingFormatAdd", {{"sheet", Num(sheet)}, {"format_sheet", Num(format_sheet)}}))
        return st;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    // No drawing named: the current model's.
    Model* d = ModelByHandle(*s, drawing ? reinterpret_cast<std::uintptr_t>(drawing) : s->current);
    Model* f = ModelByHandle(*s, reinterpret_cast<std::uintptr_t>(format));
    if (!d || d->type != PRO_MDL_DRAWING || !f || f->type != PRO_MDL_DRAWING_FORMAT) return PRO_TK_GENERAL_ERROR;
    const int on = sheet < 1 ? 1 : sheet;
    const int from = format_sheet < 1 ? 1 : format_sheet;
    if (on > static_cast<int>(d->drawing.sheets.size()) || from > static_cast<int>(f->drawing.sheets.size()))
        return PRO_TK_GENERAL_ERROR;
    DrawingSheet& sh = d->drawing.sheets[static_cast<std::size_t>(on - 1)];
    sh.format = reinterpret_cast<std::uintptr_t>(format);
    sh.formatName = f->name;
    sh.formatSheet = from;
    Touch(*d);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProDrawingGeneralviewCreate(ProMdl drawing, ProMdl solid, int sheet, ProBoolean exploded,
                                              const ProPoint3d position, double scale,
                                              const ProMatrix orientation, ProView* view) {
    std::map<std::string, std::string> args{{"sheet", Num(sheet)}, {"exploded", Num(exploded)}};
    return WithDrawing("ProDrawingGeneralviewCreate", args, drawing, [&](CreoSession& s, Model& d) -> KitStatus {
        const std::uintptr_t h = reinterpret_cast<std::uintptr_t>(drawing);
        if (!position || !orientation || !view || !ShownInWindow(s, h)) return PRO_TK_BAD_INPUTS;
        if (sheet < 1 || sheet > static_cast<int>(d.drawing.sheets.size())) return PRO_TK_CRE_VIEW_BAD_SHEET;
        const std::uintptr_t shownSolid = reinterpret_cast<std::uintptr_t>(solid);
        bool shows = false;
        for (std::uintptr_t x : d.drawing.solids) shows = shows || x == shownSolid;
        const Model* m = ModelByHandle(s, shownSolid);
        if (!shows || !m) return PRO_TK_CRE_VIEW_BAD_MODEL;
        if (exploded && m->type != PRO_MDL_ASSEMBLY) return PRO_TK_CRE_VIEW_BAD_EXPLODE;
        DrawingView v;
        v.handle = NewHandle();
        v.solid = shownSolid;
        v.solidName = m->name;
        v.solidType = m->type;
        v.sheet = sheet;
        v.exploded = exploded != PRO_B_FALSE;
        for (int k = 0; k < 3; ++k) v.position[k] = position[k];
        v.scale = scale;
        CopyMatrix(v.orientation, orientation);
        d.drawing.views.push_back(v);
        Touch(d);
        *view = reinterpret_cast<ProView>(v.handle);
        return PRO_TK_NO_ERROR;
    });
}

KIT_API KitStatus ProDrawingViewTransformGet(ProMdl drawing, ProView view, ProBoolean view_to_drawing,
                                             ProMatrix transform) {
    return WithView("ProDrawingViewTransformGet", drawing, view, [&](CreoSession&, Model&, DrawingView& v) {
        if (!transform) return PRO_TK_BAD_INPUTS;
        double forward[4][4];
        ViewToDrawing(v, forward);
        if (view_to_drawing) {
            CopyMatrix(transform, forward);
            return PRO_TK_NO_ERROR;
        }
        double back[4][4];
        if (!InvertTransform(forward, back)) return PRO_TK_GENERAL_ERROR;
        CopyMatrix(transform, back);
        return PRO_TK_NO_ERROR;
    });
}

KIT_API KitStatus ProDrawingViewDelete(ProMdl drawing, ProView view, ProBoolean delete_children) {
    (void)delete_children;   // general views have no children here
    return WithView("ProDrawingViewDelete", drawing, view, [&](CreoSession&, Model& d, DrawingView& v) {
        const std::uintptr_t gone = v.handle;
        std::vector<DrawingView>& views = d.drawing.views;
        for (std::size_t k = 0; k < views.size(); ++k)
            if (views[k].handle == gone) {
                views.erase(views.begin() + static_cast<std::ptrdiff_t>(k));
                break;
            }
        Touch(d);
        return PRO_TK_NO_ERROR;
    });
}

KIT_API KitStatus ProDrawingViewDisplayGet(ProMdl drawing, ProView view, ProDrawingViewDisplay* display) {
    return WithView("ProDrawingViewDisplayGet", drawing, view, [&](CreoSession&, Model&, DrawingView& v) {
        if (!display) return PRO_TK_BAD_INPUTS;
        ProDrawingViewDisplay out;
        std::memset(&out, 0, sizeof out);
        out.style = v.display[0];
        out.quilt_hlr = v.display[1];
        out.tangent_edge_display = v.display[2];
        out.cable_display = v.display[3];
        out.concept_model = v.display[4];
        out.weld_xsec = v.display[5];
        *display = out;
        return PRO_TK_NO_ERROR;
    });
}

KIT_API KitStatus ProDrawingViewDisplaySet(ProMdl drawing, ProView view, const ProDrawingViewDisplay* display) {
    return WithView("ProDrawingViewDisplaySet", drawing, view, [&](CreoSession&, Model& d, DrawingView& v) {
        if (!display) return PRO_TK_BAD_INPUTS;
        const ProDrawingViewDisplay& r = *display;
        if (!InList(r.style, 0, 6) || r.style == 4 || !InList(r.quilt_hlr, 0, 1) ||
            !InList(r.tangent_edge_display, 10, 15) || !InList(r.cable_display, 20, 22) ||
            !InList(r.concept_model, 0, 1) || !InList(r.weld_xsec, 0, 1))
            return PRO_TK_BAD_INPUTS;
        const int values[6] = {r.style, r.quilt_hlr, r.tangent_edge_display, r.cable_display, r.concept_model,
                               r.weld_xsec};
        for (int k = 0; k < 6; ++k) v.display[k] = values[k];
        Touch(d);
        return PRO_TK_NO_ERROR;
    });
}

KIT_API KitStatus ProDrawingSolidsCollect(ProMdl drawing, ProMdl** solids) {
    return WithDrawing("ProDrawingSolidsCollect", {}, drawing, [&](CreoSession& s, Model& d) {
        if (!solids) return PRO_TK_BAD_INPUTS;
        std::vector<ProMdl> shown;
        for (std::uintptr_t h : d.drawing.solids)
            if (ModelByHandle(s, h)) shown.push_back(reinterpret_cast<ProMdl>(h));
        if (shown.empty()) return PRO_TK_E_NOT_FOUND;
        KitArray array = NewArray(static_cast<int>(sizeof(ProMdl)), static_cast<int>(shown.size()), shown.data());
        if (!array) return PRO_TK_OUT_OF_MEMORY;
        *solids = static_cast<ProMdl*>(array);
        return PRO_TK_NO_ERROR;
    });
}

KIT_API KitStatus ProPntTrfEval(const ProVector in, const ProMatrix transform, ProVector out) {
    if (KitStatus st = Enter("ProPntTrfEval")) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    if (!in || !transform || !out) return PRO_TK_BAD_INPUTS;
    double r[3];
    for (int j = 0; j < 3; ++j)
        r[j] = in[0] * transform[0][j] + in[1] * transform[1][j] + in[2] * transform[2][j] + transform[3][j];
    for (int j = 0; j < 3; ++j) out[j] = r[j];
    return PRO_TK_NO_ERROR;
}

}  // extern "C"

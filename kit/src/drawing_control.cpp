// Test controls of drawing.cpp: what the tests set up and read back in this
// area, apart from its platform functions. Internal to the stand-in.
#include "drawing.h"
#include "files.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

// The format's name is looked up while the session is at hand, so the sheet can still name its
// format when the handle no longer finds a model. Without a session, or when the handle finds
// nothing, formatName stays empty and the handle is kept as given.
DrawingSheet SheetOf(const SheetSpec& given, CreoSession* s) {
    DrawingSheet sh;
    sh.size = given.size;
    CopyMatrix(sh.transform, given.transform);
    sh.format = reinterpret_cast<std::uintptr_t>(given.format);
    if (sh.format && s)
        if (const Model* f = ModelByHandle(*s, sh.format)) sh.formatName = f->name;
    sh.formatSheet = given.formatSheet;
    return sh;
}

}  // namespace

namespace kitsim {

// A point is multiplied as a row, so the shift sits in row 3. Scale 0.5 with dx 10 and dy 20 takes
// (4, 6) to (12, 23).
SheetSpec ScaledSheet(const std::wstring& size, double scale, double dx, double dy, ProMdl format,
                      int formatSheet) {
    SheetSpec sh;
    sh.size = size;
    sh.transform[0][0] = scale;
    sh.transform[1][1] = scale;
    // Z keeps its size at any scale but 0. Scale 0 clears the whole diagonal, which gives a
    // transform that cannot be inverted.
    sh.transform[2][2] = scale == 0 ? 0 : 1;
    sh.transform[3][0] = dx;
    sh.transform[3][1] = dy;
    sh.format = format;
    sh.formatSheet = formatSheet;
    return sh;
}

// A sheet takes its size from the list and everything else from DrawingSheet's defaults: identity
// transform and no format.
ProMdl AddFormat(int session, const std::wstring& name, const std::vector<std::wstring>& sheetSizes) {
    CreoSession& s = NeedSession(session);
    std::vector<DrawingSheet> sheets;
    for (const std::wstring& size : sheetSizes) {
        DrawingSheet sh;
        sh.size = size;
        sheets.push_back(sh);
    }
    return reinterpret_cast<ProMdl>(NewDrawingModel(s, name, PRO_MDL_DRAWING_FORMAT, sheets));
}

ProMdl AddDrawing(int session, const std::wstring& name, const std::vector<SheetSpec>& sheets,
                  const std::vector<ProMdl>& solids) {
    CreoSession& s = NeedSession(session);
    std::vector<DrawingSheet> held;
    for (const SheetSpec& given : sheets) held.push_back(SheetOf(given, &s));
    const std::uintptr_t h = NewDrawingModel(s, name, PRO_MDL_DRAWING, held);
    // Solids are stored as bare handles in the order given, without a lookup, and a handle listed
    // twice is kept twice.
    for (ProMdl solid : solids) s.models[h].drawing.solids.push_back(reinterpret_cast<std::uintptr_t>(solid));
    return reinterpret_cast<ProMdl>(h);
}

void WriteTemplate(int session, const std::wstring& name, const std::vector<SheetSpec>& sheets) {
    CreoSession& s = NeedSession(session);
    Model m;
    m.name = name;
    m.type = PRO_MDL_DRAWING;
    for (const SheetSpec& given : sheets) m.drawing.sheets.push_back(SheetOf(given, &s));
    // The model is a local one and is not entered in the session's models; what remains of it is
    // the written file. The function returns nothing, so a failed write ends the process.
    if (!WriteModelInto(s, m, InWorkingFolder(s, L"."))) std::abort();
}

void AddDrawingSolid(ProMdl drawing, ProMdl solid) {
    NeedModel(drawing).drawing.solids.push_back(reinterpret_cast<std::uintptr_t>(solid));
}

// Views are left as they are, with their sheet numbers. After a cut from three sheets to one, a
// view on sheet 3 gets no page from DrawingPages, while DxfText still writes it.
void SetDrawingSheets(ProMdl drawing, const std::vector<SheetSpec>& sheets) {
    CreoSession* s = nullptr;
    Model& d = NeedModel(drawing, &s);
    d.drawing.sheets.clear();
    for (const SheetSpec& given : sheets) d.drawing.sheets.push_back(SheetOf(given, s));
}

ProView AddDrawingView(ProMdl drawing, const ViewState& view) {
    CreoSession* s = nullptr;
    Model& d = NeedModel(drawing, &s);
    DrawingView v;
    v.handle = NewHandle();
    v.solid = reinterpret_cast<std::uintptr_t>(view.solid);
    // Name and type are copied now, so the exports can still label the view when the solid's
    // handle is no longer in the session.
    if (const Model* m = ModelByHandle(*s, v.solid)) {
        v.solidName = m->name;
        v.solidType = m->type;
    }
    v.sheet = view.sheet;
    v.exploded = view.exploded;
    for (int k = 0; k < 3; ++k) v.position[k] = view.position[k];
    v.scale = view.scale;
    CopyMatrix(v.orientation, view.orientation);
    const ProDrawingViewDisplay& r = view.display;
    // DrawingOf reads the six integers back by index, so this order and the one there must change
    // together.
    const int values[6] = {r.style, r.quilt_hlr, r.tangent_edge_display, r.cable_display, r.concept_model, r.weld_xsec};
    for (int k = 0; k < 6; ++k) v.display[k] = values[k];
    d.drawing.views.push_back(v);
    return reinterpret_cast<ProView>(v.handle);
}

// The answer is a copy taken at the time of the call: changing it does not change the drawing, and
// a later change to the drawing needs a new call.
DrawingState DrawingOf(ProMdl drawing) {
    const Model& d = NeedModel(drawing);
    DrawingState st;
    for (const DrawingSheet& sh : d.drawing.sheets) {
        SheetSpec given;
        given.size = sh.size;
        CopyMatrix(given.transform, sh.transform);
        given.format = reinterpret_cast<ProMdl>(sh.format);
        given.formatSheet = sh.formatSheet;
        st.sheets.push_back(given);
    }
    for (std::uintptr_t h : d.drawing.solids) st.solids.push_back(reinterpret_cast<ProMdl>(h));
    for (const DrawingView& v : d.drawing.views) {
        ViewState vs;
        vs.view = reinterpret_cast<ProView>(v.handle);
        vs.solid = reinterpret_cast<ProMdl>(v.solid);
        vs.sheet = v.sheet;
        vs.exploded = v.exploded;
        for (int k = 0; k < 3; ++k) vs.position[k] = v.position[k];
        vs.scale = v.scale;
        CopyMatrix(vs.orientation, v.orientation);
        vs.display.style = v.display[0];
        vs.display.quilt_hlr = v.display[1];
        vs.display.tangent_edge_display = v.display[2];
        vs.display.cable_display = v.display[3];
        vs.display.concept_model = v.display[4];
        vs.display.weld_xsec = v.display[5];
        st.views.push_back(vs);
    }
    return st;
}

// The number is assigned, not added, so a second call replaces what is left of the first.
void NextDrawingErrors(int session, int errors) { NeedSession(session).nextDrawingErrors = errors; }

}  // namespace kitsim

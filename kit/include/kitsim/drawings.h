// Test controls of drawings, formats and templates. Included from
// kitsim/control.h.
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"

namespace kitsim {

// A sheet of a drawing, a format or a template: its size name, its
// transform (kit layout: drawing to screen) and its format (null: none)
// with the format's sheet on it.
struct SheetSpec {
    std::wstring size = L"A3";
    double transform[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    ProMdl format = nullptr;
    int formatSheet = 0;
};

// A sheet whose transform maps drawing coordinates to the screen by a
// scale and a shift (a singular one with scale 0).
KIT_API SheetSpec ScaledSheet(const std::wstring& size, double scale, double dx, double dy,
                              ProMdl format = nullptr, int formatSheet = 0);

// A general view as the drawing holds it.
struct ViewState {
    ProView view = nullptr;
    ProMdl solid = nullptr;
    int sheet = 0;
    bool exploded = false;
    double position[3] = {0, 0, 0};
    double scale = 0;                 // as given (0 or below: the default)
    double orientation[4][4] = {};    // kit layout, as given
    ProDrawingViewDisplay display = {};
};

struct DrawingState {
    std::vector<SheetSpec> sheets;    // in order
    std::vector<ProMdl> solids;       // in the order added
    std::vector<ViewState> views;     // in the order made
};

// A format model (type 33) of that name with its sheets (their formats are
// not read); answers its handle.
KIT_API ProMdl AddFormat(int session, const std::wstring& name, const std::vector<std::wstring>& sheetSizes);
// A drawing model (type 4) of that name with its sheets and the solids it
// shows; answers its handle.
KIT_API ProMdl AddDrawing(int session, const std::wstring& name, const std::vector<SheetSpec>& sheets,
                          const std::vector<ProMdl>& solids = {});
// Writes a template: a drawing file "<name in lower case>.drw" of the
// sheets in the session's working folder (a sheet's format is named by its
// model's name and must be in session or have a file beside it when the
// template is used).
KIT_API void WriteTemplate(int session, const std::wstring& name, const std::vector<SheetSpec>& sheets);
// The solid joins what the drawing shows.
KIT_API void AddDrawingSolid(ProMdl drawing, ProMdl solid);
// Replaces the drawing's sheets.
KIT_API void SetDrawingSheets(ProMdl drawing, const std::vector<SheetSpec>& sheets);
// A general view as ProDrawingGeneralviewCreate would make it, without a
// request; answers it.
KIT_API ProView AddDrawingView(ProMdl drawing, const ViewState& view);
KIT_API DrawingState DrawingOf(ProMdl drawing);
// The next drawing made from a template is made with that many errors and
// answers PRO_TK_DWGCREATE_ERRORS (0 disarms).
KIT_API void NextDrawingErrors(int session, int errors);

}  // namespace kitsim

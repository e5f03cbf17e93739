// A Creo drawing: the model part shared with solids and manufacturing
// models, and what only drawings have: sheets and their formats, general
// views, the solids shown, PDF and DXF files, creation from a template and
// the fixed DXF test flows.
#pragma once

#include <vector>

#include "kit/kit.h"
#include "objects/mdl.h"
#include "objects/solid.h"
#include "plov2p/geometry.h"

namespace Zorv {

// Built on the model part (handle, last status, name text, type); adds no
// fields and is copied member by member. Every kit request made here keeps
// its status in the model part; a failing one is thrown with the
// operation's qualified name ("Zorv::Drw::<operation>"), and an operation
// that needs the drawing throws (PRO_TK_EMPTY, its name) before any
// request without one.
class Drw : public Mdl {
public:
    Drw();
    explicit Drw(ProMdl drawing);

    // Creo's current model, kept only when it is a drawing (else the
    // handle is cleared and the answer is false).
    bool Current();
    int SheetsCount();
    // The name of the sheet's format, narrow, in the model part's name
    // field (valid until the next NameGet or FormatGet). A sheet without a
    // format answers "" unless it must exist: then (-4, its name).
    const char* FormatGet(int sheet, bool mustExist);
    void FormatAdd(const Mdl& format, int sheet, int formatSheet);
    // A PDF of the drawing's sheets at the full path (Creo adds nothing).
    // The options are released on every path; answers the status of that.
    int WritePDF(const wchar_t* file);

    // A new drawing of the name (at most 31 characters) from the template
    // (at most 31), showing the solid; the object then holds it. A
    // creation that made the drawing with errors (-57) holds it too and
    // throws. The table of errors Creo hands out is always released.
    int CreateFromTemplate(const wchar_t* name, const wchar_t* templateName, Mdl& solid, int options);
    // A general view of the solid on the sheet: placed at the sheet point
    // q, then re-placed by the image of the model point m (the view's
    // origin without it). Answers the view.
    ProView GeneralviewCreate(Mdl& solid, int sheet, int exploded, const Point& q, double scale,
                              const Matrix& orientation, const Point& m);
    ProView GeneralviewCreate(Mdl& solid, int sheet, int exploded, const Point& q, double scale,
                              const Matrix& orientation);
    // A DXF file of the drawing; the name (under 40 characters, else
    // (-1, "Zorv::Drw::DxfOut")) is passed as it stands: Creo adds ".dxf".
    void DxfOut(const char* file);
    // The solids the drawing shows, in Creo's order.
    std::vector<Solid> GetMdls();

    // Fixed flows: a drawing from the template showing the solid, one view
    // oriented as the solid's saved view "FASYS" (TestDXF3: a second view
    // beside it), wireframe without tangent edges, datum display off, a
    // DXF file "<name>.dxf", then the drawing is erased.
    void TestDXF(const wchar_t* name, const wchar_t* templateName, Mdl& solid, int options);
    void TestDXF3(const wchar_t* name, const wchar_t* templateName, Mdl& solid, int options);

private:
    // The model record of the solid the creation shows.
    static ProModel RecordOf(Mdl& solid);
    void Create(const wchar_t* name, const wchar_t* templateName, Mdl& solid, int options, bool tested,
                const char* text);
    Matrix SheetInverse(double out[4][4], const char* text);
    void PointTransform(const Point& in, const double (*transform)[4], double out[3], const char* text);
    ProView ViewCreate(Mdl& solid, int sheet, int exploded, const double at[3], double scale,
                       const double (*orientation)[4], const char* text);
    // The position at which a view placed at `a` shows the model point m
    // at a, learnt from a temporary view there (deleted again).
    void Replaced(Mdl& solid, int sheet, int exploded, const double a[3], double scale,
                  const double (*orientation)[4], const double (*sheetInverse)[4], const Point& m,
                  double position[3], const char* text);
    void TestFlow(const wchar_t* name, const wchar_t* templateName, Mdl& solid, int options, bool second,
                  const char* text);
};

}  // namespace Zorv

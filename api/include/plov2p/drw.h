// The host's handle on one Creo drawing: its sheets and their formats, the
// solids it shows, PDF and DXF files, and creation from a template.
//
// GetMdls() fills the library-wide list of the solids a drawing shows and
// answers its length; GetMdls(i) hands out element i of it in a model
// handle of its own (an index outside the list throws std::out_of_range).
// Every drawing handle shares that list: filling it through one replaces
// what another filled.
//
// Failures throw Zorv::Error or the toolkit layer's error unchanged:
// (PRO_TK_LINE_TOO_LONG, "Zorv::plov2pDrw::<operation>") for a name over
// 31 characters or a file over 259, before any request (WritePDF: a file
// name of 260 characters or more is (PRO_TK_LINE_TOO_LONG, "filename too
// long")); (PRO_TK_EMPTY, the internal operation's name) when the handle
// holds no drawing; Creo's status with the name of the operation that
// failed. A null text counts as the empty text.
#pragma once

#include "plov2p/error.h"
#include "plov2p/export.h"
#include "plov2p/mdl.h"

namespace Zorv {

class Drw;

// Owns one internal drawing object of its own: copies and assignments copy
// that object (both handles then stand for the same Creo drawing and are
// otherwise independent). One pointer wide.
class PLOV2P_API plov2pDrw {
public:
    // A handle without a drawing.
    plov2pDrw();
    // Used by the library to hand a drawing to the host.
    explicit plov2pDrw(Drw drawing);
    plov2pDrw(const plov2pDrw& other);
    plov2pDrw& operator=(const plov2pDrw& other);
    ~plov2pDrw();

    // ------------------------------------------------------ the drawing --

    // The drawing of that file name (at most 259 characters).
    plov2pDrw& Load(const char* name);
    void Save();
    void Erase();
    // Creo's current model when it is a drawing; else the handle is left
    // without a drawing.
    void Current();
    // A new name of at most 31 characters.
    void Rename(const char* name);
    // Valid while the handle lives, until its next NameGet or FormatGet.
    const char* NameGet();
    plov2pMdldata DataGet();
    void Display();

    // --------------------------------------------------- sheets, formats --

    int SheetsCount();
    // The name of the sheet's format, in the same buffer as NameGet's. A
    // sheet without a format answers "" unless it must exist: then
    // (-4, "Zorv::Drw::FormatGet").
    const char* FormatGet(int sheet, bool mustExist);
    // Puts the format's sheet onto the drawing's sheet.
    void FormatAdd(plov2pMdl& format, int sheet, int formatSheet);

    // -------------------------------------------------- making, writing --

    // A new drawing of the name from the template (a drawing file of that
    // name in Creo's working folder), showing the solid; both names at
    // most 31 characters. Creo's errors while making it are written to a
    // file; a drawing made with errors is held and (-57, ...) thrown.
    void CreateFromTemplate(const char* name, const char* templateName, plov2pMdl& solid);
    // A PDF of the drawing at the full path; the drawing must be shown.
    void WritePDF(const char* file);
    // The solids the drawing shows, in Creo's order.
    int GetMdls();
    plov2pMdl GetMdls(int index);

    // --------------------------------------------------------- test flows --
    //
    // Each makes a drawing of the name from the template showing the solid
    // and writes it as the DXF file "<name>.dxf" in Creo's working folder.
    // TestDXF (one view oriented as the solid's saved view "FASYS") and
    // TestDXF3 (two such views) erase the drawing afterwards; TestDXF2
    // (one view oriented as the saved view "PLOV", placed by the origin of
    // the solid's coordinate system "M_0") leaves it in session.
    void TestDXF(const char* name, const char* templateName, plov2pMdl& solid);
    void TestDXF3(const char* name, const char* templateName, plov2pMdl& solid);
    void TestDXF2(const char* name, const char* templateName, plov2pMdl& solid);

private:
    Drw* drw_;
};

}  // namespace Zorv

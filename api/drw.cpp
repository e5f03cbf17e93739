/*
 * Forwards the host's calls on a drawing handle to the internal Drw object that the handle owns.
 * Name and file texts are tested against their limits first, so an overlong one throws before Drw
 * is asked for anything. Solids arrive as plov2pMdl handles and are unwrapped to their inner
 * Solid. Listing is a two-step exchange: one GetMdls form fills a list shared by all drawing
 * handles, the other reads single elements from it. TestDXF2 composes its flow here, while the
 * other two test flows run inside Drw.
 */
#include "plov2p/drw.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "api/checks.h"
#include "api/mdldata.h"
#include "kit/kit.h"
#include "objects/drw.h"
#include "objects/solid.h"
#include "zorvtk/text.h"

namespace Zorv {

// The host allocates the handle from its declaration: one pointer, nothing
// else.
static_assert(sizeof(plov2pDrw) == sizeof(Drw*), "one pointer wide");
static_assert(!std::is_polymorphic<plov2pDrw>::value, "no virtual functions");

namespace lists {

// The solids the last GetMdls() of any drawing handle listed.
std::vector<Solid> drawingSolids;

}  // namespace lists

namespace {

// Creation from a template writes Creo's errors to a file.
const int kCreateOptions = PRO_DWGCREATE_WRITE_ERRORS_TO_FILE;

// TestDXF2's view: at this sheet point, oriented as the solid's saved view,
// placed by the origin of its coordinate system.
const double kFlowSheetPoint[3] = {100.0, -200.0, 0.0};
const char kFlowCsys[] = "M_0";
const char kFlowView[] = "PLOV";


}  // namespace

// --------------------------------------------------------------- handle --

plov2pDrw::plov2pDrw() : drw_(new Drw()) {}

plov2pDrw::plov2pDrw(Drw drawing) : drw_(new Drw()) { *drw_ = drawing; }

plov2pDrw::plov2pDrw(const plov2pDrw& other) : drw_(new Drw()) { *drw_ = *other.drw_; }

// Assigns the object behind the pointer, not the pointer itself, so each handle keeps its own
// allocation and the destructor frees it exactly once.
plov2pDrw& plov2pDrw::operator=(const plov2pDrw& other) {
    if (this != &other) *drw_ = *other.drw_;
    return *this;
}

plov2pDrw::~plov2pDrw() { delete drw_; }

// ---------------------------------------------------------- the drawing --

plov2pDrw& plov2pDrw::Load(const char* name) {
    // The limit here is 259 characters because a path is accepted, whereas Rename stops at 31. A
    // null name reaches Drw as "".
    drw_->Load(checks::Text(name, checks::kPathLength, "Zorv::plov2pDrw::Load"), PRO_MDL_DRAWING, false);
    return *this;
}

void plov2pDrw::Save() { drw_->Save(); }
void plov2pDrw::Erase() { drw_->Erase(); }
// The inner call's answer is dropped, so the host gets no direct sign of whether a drawing was
// found.
void plov2pDrw::Current() { (void)drw_->Current(); }

void plov2pDrw::Rename(const char* name) { drw_->Rename(checks::Name(name, "Zorv::plov2pDrw::Rename")); }

const char* plov2pDrw::NameGet() { return drw_->NameGet(); }

plov2pMdldata plov2pDrw::DataGet() {
    return HostMdldata(drw_->DataGet());
}

void plov2pDrw::Display() { drw_->Display(); }

// ------------------------------------------------------ sheets, formats --

int plov2pDrw::SheetsCount() { return drw_->SheetsCount(); }

const char* plov2pDrw::FormatGet(int sheet, bool mustExist) { return drw_->FormatGet(sheet, mustExist); }

void plov2pDrw::FormatAdd(plov2pMdl& format, int sheet, int formatSheet) {
    // The private solid_ is reachable because plov2pMdl declares this class a friend.
    drw_->FormatAdd(*format.solid_, sheet, formatSheet);
}

// ----------------------------------------------------- making, writing --

void plov2pDrw::CreateFromTemplate(const char* name, const char* templateName, plov2pMdl& solid) {
    const char* text = "Zorv::plov2pDrw::CreateFromTemplate";
    // Both wide strings are named locals because the pointers from c_str() must stay valid until
    // the call below returns.
    const std::wstring wideName = checks::WideName(name, text);
    const std::wstring wideTemplate = checks::WideName(templateName, text);
    drw_->CreateFromTemplate(wideName.c_str(), wideTemplate.c_str(), *solid.solid_, kCreateOptions);
}

void plov2pDrw::WritePDF(const char* file) {
    // A name of 259 characters passes and one of 260 throws. The test is written out because
    // checks::Text would report the operation's name instead of this message.
    if (zorvtk::TextLength(file) > checks::kPathLength) throw Error(PRO_TK_LINE_TOO_LONG, "filename too long");
    (void)drw_->WritePDF(zorvtk::Widen(file).c_str());
}

int plov2pDrw::GetMdls() {
    // If the inner listing throws, the assignment does not happen and the earlier list remains.
    lists::drawingSolids = drw_->GetMdls();
    return static_cast<int>(lists::drawingSolids.size());
}

plov2pMdl plov2pDrw::GetMdls(int index) {
    // A negative index turns into a huge unsigned value, so at() throws for -1 just as for an
    // index past the end. After another handle has listed one solid, index 2 throws here even if
    // this handle had listed three.
    return plov2pMdl(lists::drawingSolids.at(static_cast<std::size_t>(index)));
}

// ------------------------------------------------------------ test flows --

void plov2pDrw::TestDXF(const char* name, const char* templateName, plov2pMdl& solid) {
    const char* text = "Zorv::plov2pDrw::TestDXF";
    const std::wstring wideName = checks::WideName(name, text);
    const std::wstring wideTemplate = checks::WideName(templateName, text);
    drw_->TestDXF(wideName.c_str(), wideTemplate.c_str(), *solid.solid_, kCreateOptions);
}

void plov2pDrw::TestDXF3(const char* name, const char* templateName, plov2pMdl& solid) {
    const char* text = "Zorv::plov2pDrw::TestDXF3";
    const std::wstring wideName = checks::WideName(name, text);
    const std::wstring wideTemplate = checks::WideName(templateName, text);
    drw_->TestDXF3(wideName.c_str(), wideTemplate.c_str(), *solid.solid_, kCreateOptions);
}

// A drawing left in session with one view, written as "<name>.dxf".
void plov2pDrw::TestDXF2(const char* name, const char* templateName, plov2pMdl& solid) {
    const char* text = "Zorv::plov2pDrw::TestDXF2";
    const std::wstring wideName = checks::WideName(name, text);
    const std::wstring wideTemplate = checks::WideName(templateName, text);
    // A throw here or in any later step ends the flow, with no cleanup of a drawing already made.
    drw_->CreateFromTemplate(wideName.c_str(), wideTemplate.c_str(), *solid.solid_, kCreateOptions);
    drw_->Display();
    const Point q(kFlowSheetPoint);
    // TransGet() reads the translation column, which is the system's origin in the solid's
    // coordinates: a column of (10, 20, 5) makes m the point (10, 20, 5).
    const Vector origin = solid.CsysGetTransform(kFlowCsys).TransGet();
    const Point m(origin.x, origin.y, origin.z);
    const Matrix view = solid.ViewMatrixGet(kFlowView);
    (void)drw_->GeneralviewCreate(*solid.solid_, 1, 0, q, 0.0, view, m);
    // Takes the host's narrow text, already limited to 31 characters by the check at the top.
    drw_->DxfOut(name);
}

}  // namespace Zorv

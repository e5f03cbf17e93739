/*
 * Wraps the Creo kit's requests on one model, held either as a handle or as a name and type
 * waiting to be attached. A kit status normally goes through Keep, which stores it in status_ and
 * lets Check throw under the operation's name; where a failing status is itself an answer, the
 * operation stores it directly and decides. NeedHandle stops an unattached object with
 * PRO_TK_EMPTY. Current, IsLoaded and Load set the handle, Erase and EraseAll clear it, and the
 * other operations work on whatever it holds. The display switches share DispMode, and layer work
 * is passed on to the toolkit layer.
 */
#include "objects/mdl.h"

#include <cstring>
#include <cwchar>
#include <string>

#include "objects/window.h"
#include "plov2p/error.h"
#include "zorvtk/check.h"
#include "zorvtk/filter.h"
#include "zorvtk/guard.h"
#include "zorvtk/layer.h"
#include "zorvtk/mdl.h"
#include "zorvtk/text.h"

namespace Zorv {

namespace {

// The principal unit systems by code, in the order LengthUnitGet compares
// them.
struct UnitSystem {
    // Handed out by LengthUnitGet and taken by LengthUnitSet; it is a code, not an index into the
    // table.
    int code;
    // Matched against the kit's answer and sent back to it, so spelling and case both count.
    const wchar_t* name;
};
// Reading and setting the units both run over this table. Codes have to stay distinct, and names
// have to differ within the part a kit record can hold, or one system would be taken for another.
const UnitSystem kUnitSystems[] = {
    {12, L"Centimeter Gram Second (CGS)"},
    {2, L"Foot Pound Second (FPS)"},
    {1, L"Inch lbm Second (Creo Elements/Pro Stand.)"},
    {16, L"Inch Pound Second (IPS)"},
    {11, L"millimeter Newton Second (mmNs)"},
    {15, L"millimeter Kilogram Sec (mmKs)"},
};

// Conversion 0, then the kit's two further flags.
const int kUnitConversion = 0;
const int kUnitFlag = 1;
const int kUnitRegeneration = -1;

// The layer's item type, for the lookup of a layer by name.
const int kLayerItemType = PRO_LAYER;

using StampGuard = zorvtk::AddressFreedGuard<ProVerstamp, ProVerstampFree>;
using StampTextGuard = zorvtk::AddressFreedGuard<char*, ProVerstampStringFree>;

// The whole option value compared with "yes" without regard to case.
bool IsYes(const wchar_t* value) {
    const wchar_t* yes = L"yes";
    std::size_t i = 0;
    // Stops where either text ends, so the final test must find both at their end: "ye" and "yesx"
    // leave the loop without a mismatch and are rejected only there.
    for (; value[i] && yes[i]; ++i) {
        wchar_t c = value[i];
        // Folding ASCII capitals is enough for the three letters compared and keeps the result
        // independent of the locale.
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
        if (c != yes[i]) return false;
    }
    return value[i] == L'\0' && yes[i] == L'\0';
}

// The element at row 3, column 0 of the source lands at row 0, column 3 of the target. The two
// arrays must not be the same one, as elements would be overwritten before they are read.
void Transpose(const double (*from)[4], double (*to)[4]) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) to[i][j] = from[j][i];
}

// Refuses a text that would not fit a field of `size` characters with its
// terminator.
void NeedFits(std::size_t length, std::size_t size, const char* text) {
    // The length leaves out the terminator, so equality is already too long: for a field of 32
    // characters, 31 passes and 32 throws.
    if (length >= size) throw Error(PRO_TK_LINE_TOO_LONG, text);
}

}  // namespace

// Starts unattached and without a name, the state in which TypeGet and NameGet throw PRO_TK_EMPTY.
Mdl::Mdl() : handle_(nullptr), status_(0), name_{}, type_(0) {}

// Takes the handle as given, without a kit request to confirm it.
Mdl::Mdl(ProMdl handle) : handle_(handle), status_(0), name_{}, type_(0) {}

// The status is stored before Check can throw, so Status() still gives the failing code once the
// exception has been caught.
void Mdl::Keep(KitStatus status, const char* text) {
    status_ = status;
    Check(status, text);
}

// Leaves status_ alone, as no kit request was made. Callers pass their own qualified name, so the
// error points at the operation that was called.
void Mdl::NeedHandle(const char* text) const {
    if (!handle_) throw Error(PRO_TK_EMPTY, text);
}

void Mdl::IsInit() const { NeedHandle("Zorv::Mdl::IsInit"); }

// ------------------------------------------------------------ attaching --

int Mdl::Current() {
    // The answer goes to a local first: when the request fails, Keep throws and the previous
    // handle stays attached.
    ProMdl model = nullptr;
    Keep(ProMdlCurrentGet(&model), "Zorv::Mdl::Current");
    handle_ = model;
    return 0;
}

// Does more than ask: it looks the model up by the stored name and type and attaches it when
// found, so a true answer leaves the object with a handle.
bool Mdl::IsLoaded() {
    if (handle_) return true;
    try {
        ProMdl model = nullptr;
        // Stored without Keep, because a failing status here usually means "not loaded" and must
        // not be thrown.
        status_ = ProMdlInit(zorvtk::Widen(name_).c_str(), type_, &model);
        if (status_ == PRO_TK_COMM_ERROR) throw Error(status_, "Zorv::Mdl::IsLoaded");
        if (status_ != PRO_TK_NO_ERROR) return false;
        // With a handle the name is read from the model, so the stored one has served its purpose.
        name_[0] = '\0';
        handle_ = model;
        return true;
    } catch (const Error&) {
        throw;          // Creo did not answer: that is no answer "not loaded"
    } catch (...) {
        // Whatever else is thrown on the way, such as a failed allocation while widening the name,
        // counts as "not loaded".
        return false;
    }
}

Mdl& Mdl::Load(const char* file, int type, bool flag) {
    NeedFits(zorvtk::TextLength(file), PRO_PATH_SIZE, "Zorv::Mdl::Load");
    ProMdl model = nullptr;
    // A failed load throws here, before the assignment, and any earlier handle remains in place.
    Keep(ProMdlLoad(zorvtk::Widen(file).c_str(), type, flag ? 1 : 0, &model), "Zorv::Mdl::Load");
    handle_ = model;
    return *this;
}

Mdl& Mdl::Load(bool flag) {
    const std::string file(name_);   // the name field is not touched by the load
    return Load(file.c_str(), type_, flag);
}

// ----------------------------------------------------- type, name, data --

int Mdl::TypeGet() {
    // An attached model answers for itself. Attaching does not update type_, so the field may
    // disagree with the model by then.
    if (handle_) return zorvtk::MdlType(handle_);
    // The stored type counts only together with a name; otherwise the initial 0 of a fresh object
    // would pass for a real type.
    if (name_[0]) return type_;
    throw Error(PRO_TK_EMPTY, "Zorv::Mdl::TypeGet");
}

void Mdl::TypeSet(int type) {
    // Silently ignored on an attached model, whose type comes from the handle.
    if (!handle_) type_ = type;
}

int Mdl::SubtypeGet() {
    NeedHandle("Zorv::Mdl::SubtypeGet");
    int subtype = 0;
    // Stored by hand so that one status can be turned into 0 before Keep throws for the others.
    // After that answer Status() still reports PRO_TK_BAD_CONTEXT, although the call returned
    // normally.
    status_ = ProMdlSubtypeGet(handle_, &subtype);
    if (status_ == PRO_TK_BAD_CONTEXT) return 0;   // the model has no subtype
    Keep(status_, "Zorv::Mdl::SubtypeGet");
    return subtype;
}

const char* Mdl::NameGet() {
    if (handle_) {
        ProName name = {};
        Keep(ProMdlNameGet(handle_, name), "Zorv::Mdl::NameGet");
        // Guarantees an end for Narrow to stop at, even if the whole field was filled.
        name[PRO_NAME_SIZE - 1] = L'\0';
        zorvtk::CopyCut(name_, zorvtk::Narrow(name).c_str());
        // The pointer leads into this object and its text is overwritten by the next NameGet, so a
        // caller that needs the name for longer has to copy it.
        return name_;
    }
    if (name_[0]) return name_;
    throw Error(PRO_TK_EMPTY, "Zorv::Mdl::NameGet");
}

void Mdl::NameSet(const wchar_t* name) {
    if (handle_) return;
    // Checked before the copy, so a name that is too long leaves the former one intact.
    NeedFits(zorvtk::TextLength(name), sizeof name_, "Zorv::Mdl::NameSet");
    zorvtk::CopyCut(name_, zorvtk::Narrow(name).c_str());
}

void Mdl::DataGet(ProMdldata& data) {
    NeedHandle("Zorv::Mdl::DataGet");
    Keep(ProMdldataGet(handle_, &data), "Zorv::Mdl::DataGet");
}

ProMdldata Mdl::DataGet() {
    ProMdldata data;
    // Cleared first, so that fields the kit does not fill read as zero.
    std::memset(&data, 0, sizeof data);
    DataGet(data);
    return data;
}

// Works through TypeGet, and so also answers for an unattached model that has a name and type;
// with neither handle nor name it throws. IsDrawing behaves the same way.
bool Mdl::IsMfg() { return TypeGet() == PRO_MDL_MFG; }

// Decides from the handle alone, so a type given with TypeSet has no influence here.
bool Mdl::IsAsm() { return zorvtk::MdlIsAssembly(handle_); }

bool Mdl::IsDrawing() { return TypeGet() == PRO_MDL_DRAWING; }

bool Mdl::IsFlexible() {
    int flag = 0;
    Keep(ProMdlIsVariantfeatMdl(handle_, &flag), "Zorv::Mdl::IsFlexible");
    return flag == 1;
}

bool Mdl::IsInstance() {
    ProMdl generic = nullptr;
    // An instance is recognised by having a generic; the generic itself is not used. Apart from a
    // lost connection, a failing status is read as "no instance" and stays visible in Status().
    status_ = ProFaminstanceGenericGet(handle_, 1, &generic);
    // Creo did not answer: that tells nothing about the model.
    if (status_ == PRO_TK_COMM_ERROR) throw Error(status_, "Zorv::Mdl::IsInstance");
    return status_ == PRO_TK_NO_ERROR;
}

// -------------------------------------------------- changing the model --

void Mdl::Rename(const char* name) {
    NeedHandle("Zorv::Mdl::Rename");
    NeedFits(zorvtk::TextLength(name), PRO_NAME_SIZE, "Zorv::Mdl::Rename");
    Keep(ProMdlRename(handle_, zorvtk::Widen(name).c_str()), "Zorv::Mdl::Rename");
}

void Mdl::Save() {
    NeedHandle("Zorv::Mdl::Save");
    Keep(ProMdlSave(handle_), "Zorv::Mdl::Save");
}

void Mdl::Backup(const wchar_t* folder) {
    NeedHandle("Zorv::Mdl::Backup");
    ProMdldata target;
    // Only the path is filled in below; the other fields must reach the kit as zeros, not as
    // leftover stack contents.
    std::memset(&target, 0, sizeof target);
    // The division gives the capacity in wide characters. The size in bytes would let through
    // texts longer than the field.
    NeedFits(zorvtk::TextLength(folder), sizeof target.path / sizeof target.path[0], "Zorv::Mdl::Backup");
    zorvtk::CopyCut(target.path, folder);
    Keep(ProMdlBackup(handle_, &target), "Zorv::Mdl::Backup");
}

void Mdl::Copy(const wchar_t* name) {
    NeedHandle("Zorv::Mdl::Copy");
    NeedFits(zorvtk::TextLength(name), PRO_NAME_SIZE, "Zorv::Mdl::Copy");
    // The object stays attached to the original model, not to the copy.
    Keep(ProMdlCopy(handle_, name ? name : L"", nullptr), "Zorv::Mdl::Copy");
}

void Mdl::Erase() {
    NeedHandle("Zorv::Mdl::Erase");
    Keep(ProMdlErase(handle_), "Zorv::Mdl::Erase");
    // Reached only after a successful erase, when the handle no longer refers to a model in
    // session. A failed erase throws above and keeps it.
    handle_ = nullptr;
}

void Mdl::EraseAll() {
    NeedHandle("Zorv::Mdl::EraseAll");
    Keep(ProMdlEraseAll(handle_), "Zorv::Mdl::EraseAll");
    handle_ = nullptr;
}

void Mdl::Display() {
    if (handle_) status_ = ProMdlDisplay(handle_);
    Check(status_, "Zorv::Mdl::Display");
}

bool Mdl::ModificationVerify() {
    // Without a model there is nothing modified, so this answers false where NeedHandle would
    // throw.
    if (!handle_) return false;
    int flag = 0;
    Keep(ProMdlModifVerify(handle_, &flag), "Zorv::Mdl::ModificationVerify");
    return flag == 1;
}

// ---------------------------------------------------------------- units --

int Mdl::LengthUnitGet() {
    NeedHandle("Zorv::Mdl::LengthUnitGet");
    ProUnitsystem system = {};
    Keep(ProMdlPrincipalunitsystemGet(handle_, &system), "Zorv::Mdl::LengthUnitGet");
    system.name[PRO_NAME_SIZE - 1] = L'\0';
    // The record holds the first 31 characters of a longer name: the table's
    // names are compared as the record can hold them.
    const std::size_t held = sizeof system.name / sizeof system.name[0] - 1;
    // The inch lbm name has 42 characters and is compared as "Inch lbm Second (Creo Elements/",
    // while the mmNs name has exactly 31 and is compared whole.
    for (const UnitSystem& u : kUnitSystems)
        if (std::wstring(u.name).substr(0, held) == system.name) return u.code;
    // Covers any system outside the table. The value cannot be passed back to LengthUnitSet, which
    // refuses codes it does not find.
    return -1;
}

void Mdl::LengthUnitSet(int code) {
    NeedHandle("Zorv::Mdl::LengthUnitSet");
    const UnitSystem* found = nullptr;
    for (const UnitSystem& u : kUnitSystems)
        if (u.code == code) found = &u;
    if (!found) throw Error(PRO_TK_GENERAL_ERROR, "Zorv::Mdl::LengthUnitSet");
    ProUnitsystem system = {};
    // A name the record cannot hold is refused: cut, it would name another
    // system.
    if (!zorvtk::Fits(system.name, found->name))
        throw Error(PRO_TK_LINE_TOO_LONG, "Zorv::Mdl::LengthUnitSet");
    // A unit system is identified by its name within a model, so the record needs both the owner
    // and the name before the request.
    system.owner = handle_;
    zorvtk::CopyCut(system.name, found->name);
    Keep(ProMdlPrincipalunitsystemSet(handle_, &system, kUnitConversion, kUnitFlag, kUnitRegeneration),
         "Zorv::Mdl::LengthUnitSet");
}

// ----------------------------------------------------- window, display --

int Mdl::WindowGet() {
    NeedHandle("Zorv::Mdl::WindowGet");
    int id = 0;
    // A model shown in no window is an error here. DispMode, for which that is a normal case, asks
    // the kit itself instead of calling this.
    Keep(ProMdlWindowGet(handle_, &id), "Zorv::Mdl::WindowGet");
    return id;
}

void Mdl::Repaint() {
    NeedHandle("Zorv::Mdl::Repaint");
    // When the model has no window, the error carries WindowGet's name, not this operation's. The
    // same holds for Refresh.
    Window window(WindowGet());
    window.Repaint();
}

void Mdl::Refresh() {
    NeedHandle("Zorv::Mdl::Refresh");
    Window window(WindowGet());
    window.Refresh();
}

void Mdl::TreetoolRefresh() {
    NeedHandle("Zorv::Mdl::TreetoolRefresh");
    Keep(ProTreetoolRefresh(handle_), "Zorv::Mdl::TreetoolRefresh");
}

// The option belongs to the Creo session, while the display list and the window brought up to date
// are this model's. The answer can be passed back to restore the state: with the option at "no",
// switching on returns false, and a later call with false sets "no" again.
bool Mdl::DispMode(const wchar_t* option, bool on, const char* text) {
    NeedHandle(text);
    ProLine value = {};
    Keep(ProConfigoptGet(option, value), text);
    value[PRO_LINE_SIZE - 1] = L'\0';
    // Case does not matter: the switches themselves write "yes".
    const bool previous = IsYes(value);
    // The option already has the wanted value, so writing it, invalidating the list and repainting
    // are all skipped.
    if (on == previous) return on;
    Keep(ProConfigoptSet(option, on ? L"yes" : L"no"), text);
    // The switch is made and stays made: what fails from here on is
    // reported after it.
    status_ = ProDisplistInvalidate(handle_);
    // PRO_TK_NOT_EXIST: there was no display list to invalidate.
    if (status_ != PRO_TK_NOT_EXIST) Keep(status_, text);
    int id = 0;
    status_ = ProMdlWindowGet(handle_, &id);
    // No window shows the model: there is nothing to repaint.
    if (status_ == PRO_TK_E_NOT_FOUND) return previous;
    Keep(status_, "Zorv::Mdl::WindowGet");
    Window window(id);
    window.Repaint();
    return previous;
}

// The five switches differ only in the option they name and the text their errors carry.
bool Mdl::DispModePlane(bool on) { return DispMode(L"display_planes", on, "Zorv::Mdl::DispModePlane"); }
bool Mdl::DispModePoint(bool on) { return DispMode(L"display_points", on, "Zorv::Mdl::DispModePoint"); }
bool Mdl::DispModeCsys(bool on) { return DispMode(L"display_coord_sys", on, "Zorv::Mdl::DispModeCsys"); }
bool Mdl::DispModeAxis(bool on) { return DispMode(L"display_axes", on, "Zorv::Mdl::DispModeAxis"); }
bool Mdl::DispModeNote(bool on) {
    return DispMode(L"display_annotations", on, "Zorv::Mdl::DispModeNote");
}

// ---------------------------------------------------------------- views --

ProView Mdl::ViewRetrieve(const wchar_t* name) {
    NeedHandle("Zorv::Mdl::ViewRetrieve");
    NeedFits(zorvtk::TextLength(name), PRO_NAME_SIZE, "Zorv::Mdl::ViewRetrieve");
    ProView view = nullptr;
    Keep(ProViewRetrieve(handle_, name ? name : L"", &view), "Zorv::Mdl::ViewRetrieve");
    return view;
}

ProView Mdl::ViewStore(const wchar_t* name) {
    NeedHandle("Zorv::Mdl::ViewStore");
    NeedFits(zorvtk::TextLength(name), PRO_NAME_SIZE, "Zorv::Mdl::ViewStore");
    ProView view = nullptr;
    Keep(ProViewStore(handle_, name ? name : L"", &view), "Zorv::Mdl::ViewStore");
    return view;
}

void Mdl::ViewReset() {
    NeedHandle("Zorv::Mdl::ViewReset");
    // Null in place of a view stands for the current one, here and in the refit and matrix
    // requests below.
    Keep(ProViewReset(handle_, nullptr), "Zorv::Mdl::ViewReset");
}

void Mdl::ViewRefit() {
    NeedHandle("Zorv::Mdl::ViewRefit");
    Keep(ProViewRefit(handle_, nullptr), "Zorv::Mdl::ViewRefit");
}

Matrix Mdl::ViewMatrixGet(ProView view) {
    NeedHandle("Zorv::Mdl::ViewMatrixGet");
    ProMatrix kit = {};
    Keep(ProViewMatrixGet(handle_, view, kit), "Zorv::Mdl::ViewMatrixGet");
    Matrix result;
    // The kit keeps the translation of a matrix in its fourth row; after the transposition it is
    // in the fourth column of result.m.
    Transpose(kit, result.m);
    return result;
}

void Mdl::ViewMatrixSet(Matrix& matrix) {
    NeedHandle("Zorv::Mdl::ViewMatrixSet");
    matrix.Normalize();
    ProMatrix kit = {};
    // The array filled here goes to the kit unchanged, so the conversion of layout is left to
    // Get4X4ProE and Transpose is not applied as well.
    matrix.Get4X4ProE(kit);
    Keep(ProViewMatrixSet(handle_, nullptr, kit), "Zorv::Mdl::ViewMatrixSet");
}

// --------------------------------------------------------------- layers --

ProLayer Mdl::LayerCreate(const wchar_t* name) {
    NeedHandle("Zorv::Mdl::LayerCreate");
    // The toolkit layer makes the request and reports its own errors; status_ is not updated by
    // it.
    return zorvtk::LayerCreate(handle_, name ? name : L"");
}

int Mdl::LayerDisplaystatus(const ProLayer& layer) {
    NeedHandle("Zorv::Mdl::LayerDisplaystatus");
    return zorvtk::LayerDisplaystatus(&layer);
}

void Mdl::LayerDisplaystatus(const ProLayer& layer, int status) {
    NeedHandle("Zorv::Mdl::LayerDisplaystatus");
    zorvtk::LayerDisplaystatus(&layer, status);
}

int Mdl::LayerDisplaystatus(const wchar_t* pattern) {
    NeedHandle("Zorv::Mdl::LayerDisplaystatus");
    // One layer is the answer: a plain name is Creo's lookup by name (its
    // whole name, case as given, as the pattern would match it), a pattern
    // is listed up to a second match.
    const wchar_t* name = pattern ? pattern : L"";
    if (zorvtk::IsPlainName(name)) {
        ProLayer layer{};
        // The code is 0 because this reports a search result, not a failed kit request; the text
        // is what tells the case apart.
        if (!zorvtk::LayerByName(handle_, name, layer)) throw Error(0, "layer not found");
        return zorvtk::LayerDisplaystatus(&layer);
    }
    const std::vector<ProLayer> layers = zorvtk::MdlLayerList(handle_, name, 2);
    if (layers.size() != 1) throw Error(0, "layer not found");
    return zorvtk::LayerDisplaystatus(&layers.front());
}

void Mdl::LayerDisplaystatus(const char* pattern, int status) {
    NeedHandle("Zorv::Mdl::LayerDisplaystatus");
    // The layers are set one after another, so an exception midway leaves the earlier ones already
    // changed.
    for (const ProLayer& layer : LayerList(pattern)) zorvtk::LayerDisplaystatus(&layer, status);
}

void Mdl::LayerItemAdd(const ProLayer* layer, ProModelitem item) {
    NeedHandle("Zorv::Mdl::LayerItemAdd");
    zorvtk::LayerItemAdd(layer, item);
}

void Mdl::LayerItemAdd(const char* layerName, ProModelitem item) {
    NeedFits(zorvtk::TextLength(layerName), PRO_NAME_SIZE, "Zorv::Mdl::LayerItemAdd");
    ProModelitem layer = {};
    Keep(ProModelitemByNameInit(handle_, kLayerItemType, zorvtk::Widen(layerName).c_str(), &layer),
         "Zorv::Mdl::LayerItemAdd");
    // ProLayer and ProModelitem are the same record type, so the item found by name goes straight
    // to the overload that takes a layer.
    LayerItemAdd(&layer, item);
}

std::vector<ProLayer> Mdl::LayerList(const char* pattern) {
    NeedHandle("Zorv::Mdl::LayerList");
    return zorvtk::MdlLayerList(handle_, zorvtk::Widen(pattern).c_str());
}

// ------------------------------------------------------- version stamps --

int Mdl::VerstampStringGet(char* buffer) {
    const char* text = "Zorv::Mdl::VerstampStringGet";
    NeedHandle(text);
    // The guard releases the stamp if one of the requests below throws.
    StampGuard stamp;
    Keep(ProMdlVerstampGet(handle_, stamp.out()), text);
    StampTextGuard stampText;
    Keep(ProVerstampStringGet(stamp.get(), stampText.out()), text);
    const std::size_t n = zorvtk::TextLength(stampText.get());
    // Copies the terminator too, so a text of 20 characters needs a buffer of 21. A null text is
    // replaced by an empty one, which keeps the one-byte copy valid.
    if (buffer) std::memcpy(buffer, stampText.get() ? stampText.get() : "", n + 1);
    // The text first, then the stamp; a failing free is thrown after both.
    const KitStatus textFreed = stampText.Free();
    const KitStatus stampFreed = stamp.Free();
    Keep(textFreed, text);
    Keep(stampFreed, text);
    return static_cast<int>(n);
}

bool Mdl::VerstampEqual(const char* stampText) {
    const char* text = "Zorv::Mdl::VerstampEqual";
    NeedHandle(text);
    StampGuard own;
    Keep(ProMdlVerstampGet(handle_, own.out()), text);
    StampGuard given;
    // The text is turned back into a stamp so that the kit compares two stamps, not two spellings.
    Keep(ProStringVerstampGet(stampText ? stampText : "", given.out()), text);
    // Taken before the frees, since neither stamp may be used after them.
    const int equal = ProVerstampEqual(own.get(), given.get());
    const KitStatus ownFreed = own.Free();
    const KitStatus givenFreed = given.Free();
    Keep(ownFreed, text);
    Keep(givenFreed, text);
    return equal != 0;
}

}  // namespace Zorv

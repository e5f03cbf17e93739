/*
 * Implements the exported model handle as a thin layer over one owned Solid: a call checks and
 * widens the host's text where it takes one, forwards to the Solid, and converts the answer back
 * to the interface's enums and records. The static assertions come first and stop the build when a
 * record's bytes differ from what the host was compiled against. Only the view lookup and the
 * outline call the kit directly, taking the model from the Solid. State lives in the Solid, so a
 * call without a name works on what earlier calls on the same handle left there.
 */
#include "plov2p/mdl.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "api/checks.h"
#include "api/mdldata.h"
#include "kit/kit.h"
#include "objects/solid.h"
#include "zorvtk/check.h"
#include "zorvtk/text.h"

namespace Zorv {

// ------------------------------------------------------ boundary layouts --
//
// The host is built from the exported declarations alone: every record
// must have the same bytes on both sides. The offsets below are those of
// the interface, from the fields' widths; a union that holds a double
// starts at a multiple of 8 (a double inside a struct is 8-byte aligned on
// the 32-bit Windows target, as on 64-bit Linux).

namespace {

using ParamUnion = decltype(plov2pParamValue::value);
using SlotUnion = decltype(plov2pExtdataSlotValue::value);
using Int32 = std::int32_t;

// True only for an enum declared with std::int32_t as its underlying type. Without a fixed type
// the compiler chooses one, which may be unsigned or of another width, and host and library could
// then disagree.
template <typename E>
constexpr bool IsInt32Enum() {
    return std::is_same<typename std::underlying_type<E>::type, Int32>::value && sizeof(E) == sizeof(Int32);
}

}  // namespace

// offsetof is only dependable on a standard-layout type, so this assertion has to hold before the
// offsets below mean anything. The same goes for the first assertion of each record that follows.
static_assert(std::is_standard_layout<plov2pParamValue>::value, "plain record");
static_assert(offsetof(plov2pParamValue, name) == 0, "name first");
static_assert(sizeof(plov2pParamValue::name) == 32, "name: 31 characters and the terminator");
static_assert(offsetof(plov2pParamValue, type) == 32, "type after the name");
static_assert(sizeof(plov2pParamValue::type) == sizeof(Int32), "type: int32");
// The type ends at 32 + 4 = 36; the union holds a double, so four bytes of padding follow and it
// starts at 40.
static_assert(offsetof(plov2pParamValue, value) == 40, "the union at the next multiple of 8");
static_assert(offsetof(ParamUnion, doubleValue) == 0 && offsetof(ParamUnion, stringValue) == 0 &&
                  offsetof(ParamUnion, intValue) == 0 && offsetof(ParamUnion, boolValue) == 0,
              "union members overlay");
static_assert(sizeof(ParamUnion::stringValue) == 81, "string: 80 characters and the terminator");
static_assert(sizeof(ParamUnion::intValue) == sizeof(Int32), "int32");
static_assert(sizeof(ParamUnion::boolValue) == sizeof(std::int16_t), "16-bit boolean");
// The longest member, the 81-byte string, sets the size: the next multiple of 8 after 81 is 88.
// The record is then 40 + 88 = 128 bytes, so a longer string could move the end of every record in
// a host's array.
static_assert(sizeof(ParamUnion) == 88, "81 rounded up to a multiple of 8");
static_assert(sizeof(plov2pParamValue) == 128, "parameter value record");

static_assert(std::is_standard_layout<plov2pPointData>::value, "plain record");
static_assert(offsetof(plov2pPointData, name) == 0 && sizeof(plov2pPointData::name) == 32, "name");
static_assert(offsetof(plov2pPointData, id) == 32 && sizeof(plov2pPointData::id) == sizeof(Int32), "id");
// Nothing here needs more than 4-byte alignment, so the record ends right after the id, at 36,
// without tail padding.
static_assert(sizeof(plov2pPointData) == 32 + sizeof(Int32), "point data record");

static_assert(std::is_standard_layout<plov2pExtdataSlotValue>::value, "plain record");
static_assert(offsetof(plov2pExtdataSlotValue, type) == 0, "type first");
// The 4-byte type is followed by four bytes of padding. The 512-byte string is already a multiple
// of 8, which gives 8 + 512 = 520 for the whole record.
static_assert(offsetof(plov2pExtdataSlotValue, value) == 8, "the union at the next multiple of 8");
static_assert(offsetof(SlotUnion, intValue) == 0 && offsetof(SlotUnion, doubleValue) == 0 &&
                  offsetof(SlotUnion, stringValue) == 0,
              "union members overlay");
static_assert(sizeof(SlotUnion::stringValue) == 512, "string: 511 characters and the terminator");
static_assert(sizeof(plov2pExtdataSlotValue) == 520, "slot value record");

static_assert(std::is_standard_layout<plov2pBox>::value, "plain record");
static_assert(sizeof(Point) == 3 * sizeof(double), "a point is x, y, z");
static_assert(offsetof(plov2pBox, min) == 0 && offsetof(plov2pBox, max) == sizeof(Point), "two corners");
static_assert(sizeof(plov2pBox) == 2 * sizeof(Point), "box record");

static_assert(std::is_standard_layout<plov2pModelColor>::value, "plain record");
// Offsets are counted in doubles: five single values at 0 to 4, then two colours of three doubles
// each, at 5 to 7 and 8 to 10, which makes eleven. Swapping two fields would keep the size, so the
// offsets are checked as well.
static_assert(offsetof(plov2pModelColor, ambient) == 0 * sizeof(double) &&
                  offsetof(plov2pModelColor, diffuse) == 1 * sizeof(double) &&
                  offsetof(plov2pModelColor, highlight) == 2 * sizeof(double) &&
                  offsetof(plov2pModelColor, shininess) == 3 * sizeof(double) &&
                  offsetof(plov2pModelColor, transparency) == 4 * sizeof(double) &&
                  offsetof(plov2pModelColor, color) == 5 * sizeof(double) &&
                  offsetof(plov2pModelColor, highlightColor) == 8 * sizeof(double),
              "eleven doubles in order");
static_assert(offsetof(plov2pModelColor::Rgb, red) == 0 &&
                  offsetof(plov2pModelColor::Rgb, green) == sizeof(double) &&
                  offsetof(plov2pModelColor::Rgb, blue) == 2 * sizeof(double),
              "red, green, blue");
static_assert(sizeof(plov2pModelColor) == 11 * sizeof(double), "colour record");

static_assert(std::is_standard_layout<plov2pMdldata>::value, "plain record");
static_assert(offsetof(plov2pMdldata, name) == 0 && sizeof(plov2pMdldata::name) == 80, "name");
static_assert(offsetof(plov2pMdldata, type) == 80 && sizeof(plov2pMdldata::type) == 10, "type");
static_assert(offsetof(plov2pMdldata, path) == 90 && sizeof(plov2pMdldata::path) == 260, "path");
static_assert(offsetof(plov2pMdldata, device) == 350 && sizeof(plov2pMdldata::device) == 20, "device");
static_assert(offsetof(plov2pMdldata, host) == 370 && sizeof(plov2pMdldata::host) == 80, "host");
// The five texts take 80 + 10 + 260 + 20 + 80 = 450 bytes. A 32-bit number needs a multiple of 4,
// so two padding bytes follow and the numbers stand at 452 and 456, ending the record at 460.
static_assert(offsetof(plov2pMdldata, number1) == 452, "first number at the next multiple of 4");
static_assert(offsetof(plov2pMdldata, number2) == 452 + sizeof(Int32), "second number");
static_assert(sizeof(plov2pMdldata) == 452 + 2 * sizeof(Int32), "model data record");

// The narrow fields have the widths of the kit's wide ones.
static_assert(sizeof(plov2pMdldata::name) == PRO_MDLDATA_NAME_SIZE &&
                  sizeof(plov2pMdldata::type) == PRO_MDLDATA_TYPE_SIZE &&
                  sizeof(plov2pMdldata::path) == PRO_MDLDATA_PATH_SIZE &&
                  sizeof(plov2pMdldata::device) == PRO_MDLDATA_DEVICE_SIZE &&
                  sizeof(plov2pMdldata::host) == PRO_MDLDATA_HOST_SIZE,
              "same widths as the model data Creo gives");

// The getters below cast the Solid's codes to several of these enums. An enum added to the
// interface is checked only once it is listed here.
static_assert(IsInt32Enum<plov2pMdlType>() && IsInt32Enum<plov2pMdlsubtype>() &&
                  IsInt32Enum<plov2pAccuracyType>() && IsInt32Enum<plov2pFeaturetype>() &&
                  IsInt32Enum<plov2pLayerDisplay>() && IsInt32Enum<plov2pLengthUnit>() &&
                  IsInt32Enum<plov2pColortype>() && IsInt32Enum<plov2p3D_Export_Type>() &&
                  IsInt32Enum<plov2pOutput_AsmCfg>() && IsInt32Enum<plov2pIntfImportType>() &&
                  IsInt32Enum<DimDisplayMode>(),
              "the enums are 32-bit");

// The host allocates the handle from its declaration: one pointer, nothing
// else.
static_assert(sizeof(plov2pMdl) == sizeof(Solid*), "one pointer wide");
// A virtual function would add a hidden table pointer to the handle, and a host built from the
// earlier declaration would allocate too few bytes for it.
static_assert(!std::is_polymorphic<plov2pMdl>::value, "no virtual functions");

// ------------------------------------------------------------- helpers --

namespace {

// The item types left out of an outline.
const int kOutlineExcluded[] = {2, 3, 4, 5, 6, 7};

// A wide field of the kit's model data into the narrow field of the same
// width; a field without a terminator ends at its width.
template <std::size_t N>
void NarrowField(char (&to)[N], const wchar_t (&from)[N]) {
    // The bound is tested before the character is read, so a full field is never read past its
    // end: ten characters in the ten-wide type field stop the loop at n = 10. Both parameters
    // share N, so fields of different widths do not compile.
    std::size_t n = 0;
    while (n < N && from[n] != L'\0') ++n;
    // The wide string is built from the counted length because a full field has no terminator to
    // stop at.
    zorvtk::CopyCut(to, zorvtk::Narrow(std::wstring(from, n)).c_str());
}

}  // namespace

plov2pMdldata HostMdldata(const ProMdldata& data) {
    plov2pMdldata out;
    // Clears the padding bytes between host and number1 along with the fields, and leaves zeros
    // behind the end of every shorter text.
    std::memset(&out, 0, sizeof out);
    NarrowField(out.name, data.name);
    NarrowField(out.type, data.type);
    NarrowField(out.path, data.path);
    NarrowField(out.device, data.device);
    NarrowField(out.host, data.host);
    // The interface gives these two numbers neutral names: the first carries the version, the
    // second the subclass. Exchanging them would still compile, as both are plain integers.
    out.number1 = data.version;
    out.number2 = data.subclass;
    return out;
}

// --------------------------------------------------------------- handle --

plov2pMdl::plov2pMdl() : solid_(new Solid()) {}

// Allocates a second Solid, so the copy can be renamed, retyped or destroyed without touching the
// other handle. Each constructor here allocates one, which is why the methods use solid_ without a
// null test.
plov2pMdl::plov2pMdl(const plov2pMdl& other) : solid_(new Solid(*other.solid_)) {}

plov2pMdl::plov2pMdl(Solid solid) : solid_(new Solid(solid)) {}

plov2pMdl& plov2pMdl::operator=(const plov2pMdl& other) {
    // Assigns the contents and keeps this handle's own allocation. Copying the pointer instead
    // would make two destructors delete the same Solid.
    if (this != &other) *solid_ = *other.solid_;
    return *this;
}

plov2pMdl::~plov2pMdl() { delete solid_; }

// ------------------------------------------- creating, naming, loading --

plov2pMdl& plov2pMdl::Create(const char* name, plov2pMdlType type) {
    // The widened name is a temporary that lives until the end of this statement, so the pointer
    // given to the Solid is good only during the call. The same pattern recurs in the other calls
    // that end in c_str().
    solid_->Create(checks::WideName(name, "Zorv::plov2pMdl::Create").c_str(), type);
    return *this;
}

void plov2pMdl::Current() { solid_->Current(); }

// A name over 31 characters is refused: cut, it would later load another
// model.
void plov2pMdl::NameSet(const char* name) {
    solid_->NameSet(checks::WideName(name, "Zorv::plov2pMdl::NameSet").c_str());
}

const char* plov2pMdl::NameGet() { return solid_->NameGet(); }

void plov2pMdl::TypeSet(plov2pMdlType type) { solid_->TypeSet(type); }

// The cast checks nothing: a code the enum does not list reaches the host unchanged, which its
// fixed 32-bit type permits. Callers should not assume that one of the named values comes back.
plov2pMdlType plov2pMdl::TypeGet() { return static_cast<plov2pMdlType>(solid_->TypeGet()); }

plov2pMdlsubtype plov2pMdl::SubtypeGet() { return static_cast<plov2pMdlsubtype>(solid_->SubtypeGet()); }

plov2pMdl& plov2pMdl::Load(const char* name, plov2pMdlType type, bool flag) {
    // The limit here is that of a path, not the 31 characters of a model name, and the text goes
    // on narrow.
    solid_->Load(checks::Text(name, checks::kPathLength, "Zorv::plov2pMdl::Load"), type, flag);
    return *this;
}

plov2pMdl& plov2pMdl::Load(bool flag) {
    // Takes no name or type, so it relies on what the Solid already holds, such as the name given
    // by NameSet.
    solid_->Load(flag);
    return *this;
}

bool plov2pMdl::IsLoaded() { return solid_->IsLoaded(); }
bool plov2pMdl::IsAsm() { return solid_->IsAsm(); }
bool plov2pMdl::IsMfg() { return solid_->IsMfg(); }
bool plov2pMdl::IsInstance() { return solid_->IsInstance(); }
bool plov2pMdl::IsFlexible() { return solid_->IsFlexible(); }

plov2pMdldata plov2pMdl::DataGet() {
    // The record is returned by value, so a later call on this or another handle does not change
    // what the host received.
    return HostMdldata(solid_->DataGet());
}

// ----------------------------------------------- saving, copying, erasing --

void plov2pMdl::Rename(const char* name) {
    solid_->Rename(checks::Name(name, "Zorv::plov2pMdl::Rename"));
}

void plov2pMdl::Save() { solid_->Save(); }

void plov2pMdl::Backup(const char* folder) {
    // A folder is held to the path length; the check for model names would refuse ordinary folders
    // longer than 31 characters.
    solid_->Backup(checks::Wide(folder, checks::kPathLength, "Zorv::plov2pMdl::Backup").c_str());
}

void plov2pMdl::Copy(const char* name) {
    solid_->Copy(checks::WideName(name, "Zorv::plov2pMdl::Copy").c_str());
}

void plov2pMdl::Erase() { solid_->Erase(); }
void plov2pMdl::EraseAll() { solid_->EraseAll(); }
void plov2pMdl::Display() { solid_->Display(); }
bool plov2pMdl::ModificationVerify() { return solid_->ModificationVerify(); }

// ------------------------------------------------------------ properties --

void plov2pMdl::AccuracySet(plov2pAccuracyType type, double value) { solid_->AccuracySet(type, value); }
double plov2pMdl::AccuracyGet() { return solid_->AccuracyGet(); }

plov2pAccuracyType plov2pMdl::AccuracyTypeGet() {
    return static_cast<plov2pAccuracyType>(solid_->AccuracyTypeGet());
}

void plov2pMdl::LengthUnitSet(plov2pLengthUnit unit) { solid_->LengthUnitSet(unit); }

plov2pLengthUnit plov2pMdl::LengthUnitGet() { return static_cast<plov2pLengthUnit>(solid_->LengthUnitGet()); }

int plov2pMdl::VerstampStringGet(char* buffer) { return solid_->VerstampStringGet(buffer); }
bool plov2pMdl::VerstampEqual(const char* stamp) { return solid_->VerstampEqual(stamp); }
void plov2pMdl::Regenerate() { solid_->Regenerate(); }

// ----------------------------------------------- window, display, views --

int plov2pMdl::WindowGet() { return solid_->WindowGet(); }
void plov2pMdl::Repaint() { solid_->Repaint(); }
void plov2pMdl::Refresh() { solid_->Refresh(); }
void plov2pMdl::TreetoolRefresh() { solid_->TreetoolRefresh(); }
bool plov2pMdl::DispModePlane(bool on) { return solid_->DispModePlane(on); }
bool plov2pMdl::DispModePoint(bool on) { return solid_->DispModePoint(on); }
bool plov2pMdl::DispModeCsys(bool on) { return solid_->DispModeCsys(on); }
bool plov2pMdl::DispModeAxis(bool on) { return solid_->DispModeAxis(on); }
bool plov2pMdl::DispModeNote(bool on) { return solid_->DispModeNote(on); }

void plov2pMdl::ViewRetrieve(const char* name) {
    solid_->ViewRetrieve(checks::WideName(name, "Zorv::plov2pMdl::ViewRetrieve").c_str());
}

void plov2pMdl::ViewStore(const char* name) {
    solid_->ViewStore(checks::WideName(name, "Zorv::plov2pMdl::ViewStore").c_str());
}

void plov2pMdl::ViewReset() { solid_->ViewReset(); }
void plov2pMdl::ViewRefit() { solid_->ViewRefit(); }

// The empty name is the current orientation and needs no lookup. Without a
// model nothing is looked up either: the model part refuses the request.
Matrix plov2pMdl::ViewMatrixGet(const char* name) {
    static const char* const text = "Zorv::plov2pMdl::ViewMatrixGet";
    // The name is checked before the model is asked for, so an overlong name is reported as such
    // even on a handle without a model.
    const std::wstring wide = checks::WideName(name, text);
    ProView view = nullptr;
    const ProMdl model = solid_->HandleGet();
    // With the empty name view stays null, which is how the Solid is asked for the current
    // orientation. With a name such as "FRONT" on a handle that has a model, the lookup runs and
    // view becomes the one found.
    if (model && !wide.empty()) {
        ProView found = nullptr;
        // Check throws when the lookup fails, so an unknown name ends here and never falls through
        // as a null view, which would return the current orientation instead.
        Check(ProViewNameToView(model, wide.c_str(), &found), text);
        view = found;
    }
    return solid_->ViewMatrixGet(view);
}

void plov2pMdl::ViewMatrixSet(Matrix matrix) { solid_->ViewMatrixSet(matrix); }

// The matrix goes to Creo in the kit's layout (the transpose of ours). An
// outline Creo cannot compute is an error: a box of zeros would pass for a
// result.
plov2pBox plov2pMdl::OutlineCompute(Matrix matrix) {
    static const char* const text = "Zorv::plov2pMdl::OutlineCompute";
    // A handle without a model is refused here, before the kit is called with a null model.
    const ProMdl model = checks::Model(solid_->HandleGet(), text);
    ProMatrix kit = {};
    matrix.Get4X4ProE(kit);
    ProOutline outline = {};
    // The count follows the array, so an item type added to or removed from kOutlineExcluded needs
    // no change here; the six entries now give 6.
    const int excluded = static_cast<int>(sizeof kOutlineExcluded / sizeof kOutlineExcluded[0]);
    Check(ProSolidOutlineCompute(model, kit, kOutlineExcluded, excluded, outline), text);
    plov2pBox box;
    // The kit gives the outline as two points, the lower corner first and the upper second. Both
    // are expressed in the orientation of the matrix passed in, so boxes computed with different
    // matrices cannot be compared directly.
    box.min = Point(outline[0]);
    box.max = Point(outline[1]);
    return box;
}

}  // namespace Zorv

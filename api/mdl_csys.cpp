// Zorv::plov2pMdl: coordinate systems and datum points. Creation, lookups
// and transforms forward to the owned Zorv::Solid; the renaming of an
// offset system's or a datum point's dimensions, the highlighting, the
// point reads and the library-wide lists live here.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "api/checks.h"
#include "api/lists.h"
#include "kit/kit.h"
#include "objects/comppath.h"
#include "objects/solid.h"
#include "plov2p/comppath.h"
#include "plov2p/mdl.h"
#include "zorvtk/check.h"
#include "zorvtk/dim.h"
#include "zorvtk/errors.h"
#include "zorvtk/guard.h"
#include "zorvtk/text.h"

namespace Zorv {

namespace {

// With the renaming bit the suffix ("_A") must still fit the 31
// characters of a symbol.
const std::size_t kRenamedNameMax = checks::kNameLength - 2;   // 29

// This bit only turns the renaming on; the lower bits pick the suffixes. Flags 0x49 hold 0x40,
// 0x08 and 0x01, so two dimensions are renamed, to name_A and name_X. Flags 0x09 without it rename
// nothing.
const std::int32_t kRename = 0x40;
// 180 divided by pi. The Matrix overload of CsysCreateOffSet needs it because the overload it
// forwards to takes its angles in degrees.
const double kDegreesPerRadian = 57.29577951308232;

void Name(const char* text, const char* op) { checks::Name(text, op); }

// The new name under the renaming bit: at most 29 characters.
void NewName(const char* text, std::int32_t flags, const char* op) {
    checks::AtMost(text, (flags & kRename) ? kRenamedNameMax : checks::kNameLength, op);
}

// A null text becomes the empty string, so callers may widen a name without testing it first.
std::wstring Wide(const char* text) { return zorvtk::Widen(text ? text : ""); }

struct Suffix {
    std::int32_t bit;
    const wchar_t* text;
};

// Renames the feature's dimensions, in their order, for each bit set in
// the order given. A failing listing or renaming is thrown with the
// export's name; the feature stays, as after any other naming failure.
void RenameDimensions(const ProFeature& feature, const std::wstring& name, std::int32_t flags,
                      const std::vector<Suffix>& order, const char* op) {
    // Without the renaming bit the dimensions are not even listed, so a plain creation costs no
    // further request.
    if (!(flags & kRename)) return;
    std::vector<ProDimension> dims;
    try {
        dims = zorvtk::FeatureDimensionList(feature, L".*", -1);
    } catch (const zorvtk::Error& e) {
        // The toolkit's error type is turned into the library's own, keeping the code, so that the
        // host sees the export's name.
        throw Error(e.code, op);
    }
    // k advances only for bits that are set, so dimensions are matched by position among the
    // chosen suffixes, not by bit. With flags 0x49 and kCsysSuffixes, dimension 0 becomes name_A
    // and dimension 1 becomes name_X; 0x10, 0x20, 0x02 and 0x04 are skipped without using up a
    // dimension.
    std::size_t k = 0;
    for (const Suffix& s : order) {
        if (!(flags & s.bit)) continue;
        // at() throws std::out_of_range when the feature has fewer dimensions than suffix bits
        // set; dimensions renamed before that keep their new symbols.
        ProDimension& dim = dims.at(k++);
        const std::wstring symbol = name + s.text;
        Check(ProDimensionSymbolSet(&dim, symbol.c_str()), op);
    }
}

// The order of the rows, not the value of the bits, decides which dimension gets which suffix:
// 0x08 to 0x20 come before 0x01 to 0x04. Sorting the table by bit would give the symbols to the
// wrong dimensions.
const std::vector<Suffix> kCsysSuffixes = {{0x08, L"_A"}, {0x10, L"_B"}, {0x20, L"_C"},
                                           {0x01, L"_X"}, {0x02, L"_Y"}, {0x04, L"_Z"}};
// Bits 0x08 to 0x20 have no row here, so a point's renaming ignores them.
const std::vector<Suffix> kPointSuffixes = {{0x01, L"_X"}, {0x02, L"_Y"}, {0x04, L"_Z"}};

// Shows or takes off the highlight of the named system; a selection that
// cannot be made or freed is thrown with the export's name.
void Show(Solid& solid, const char* name, const char* op, int colour, bool off) {
    // The name is checked before the lookup, so a refused name never reaches the model.
    Name(name, op);
    const ProGeomitem item = solid.CsysFindByName(Wide(name).c_str());
    zorvtk::SelectionGuard selection;
    KitStatus st = ProSelectionAlloc(nullptr, &item, selection.out());
    Check(st, op);
    // Taking off wins over the colour, which is then not read. PLOV2P_COLOR_NONE draws the
    // selection plainly instead of highlighting it in a colour.
    if (off)
        st = ProSelectionUnhighlight(selection.get());
    else if (colour == PLOV2P_COLOR_NONE)
        st = ProSelectionDisplay(selection.get());
    else
        st = ProSelectionHighlight(selection.get(), colour);
    // Of the three display calls only a Creo that did not answer is reported; any other status is
    // dropped and the selection is still freed below.
    if (st == PRO_TK_COMM_ERROR) throw Error(st, op);
    // Freed by hand, ahead of the guard's own clean-up, so that a failing free can be reported.
    Check(selection.Free(), op);
}

}  // namespace

void plov2pMdl::CsysCreate(const char* name) {
    Name(name, "Zorv::plov2pMdl::CsysCreate");
    solid_->CsysCreate(Wide(name).c_str());
}

// Unlike the other methods here, this one does not pass its names through the length check; both
// are copied into fixed ProName buffers. The system is looked up directly by the toolkit, not
// through the Solid.
void plov2pMdl::CsysRename(const char* oldName, const char* newName) {
    const char* const op = "Zorv::plov2pMdl::CsysRename";
    ProName from{}, to{};
    zorvtk::CopyCut(from, Wide(oldName).c_str());
    zorvtk::CopyCut(to, Wide(newName).c_str());
    ProModelitem item{0, 0, nullptr};
    Check(ProModelitemByNameInit(solid_->HandleGet(), PRO_CSYS, from, &item), op);
    Check(ProModelitemNameSet(&item, to), op);
}

void plov2pMdl::CsysHighlight(const char* name, plov2pColortype colour) {
    Show(*solid_, name, "Zorv::plov2pMdl::CsysHighlight", colour, false);
}

void plov2pMdl::CsysUnHighlight(const char* name) {
    Show(*solid_, name, "Zorv::plov2pMdl::CsysUnHighlight", 0, true);
}

Matrix plov2pMdl::CsysGetTransform(const char* name) {
    Name(name, "Zorv::plov2pMdl::CsysGetTransform");
    return solid_->CsysGetTransform(Wide(name).c_str());
}

// Replaces the library-wide list, whichever model filled it before. The count returned bounds the
// index for CsysListAt until the next call.
int plov2pMdl::CsysList(const char* pattern) {
    Name(pattern, "Zorv::plov2pMdl::CsysList");
    lists::csysItems = solid_->CsysFindByRegEx(pattern);
    return static_cast<int>(lists::csysItems.size());
}

// Reads the shared list, not this model. A negative index turns into a huge unsigned one, so at()
// throws for it as for one past the end. The text returned lives in a shared buffer that the next
// call overwrites, so callers must copy it to keep it.
const char* plov2pMdl::CsysListAt(int index) {
    const ProModelitem& item = lists::csysItems.at(static_cast<std::size_t>(index));
    ProName name{};
    const KitStatus st = ProModelitemNameGet(&item, name);
    // Only "not found" is an unnamed system; any other failure is thrown.
    if (st == PRO_TK_E_NOT_FOUND) name[0] = L'\0';
    else Check(st, "Zorv::plov2pMdl::CsysListAt");
    name[PRO_NAME_SIZE - 1] = L'\0';
    zorvtk::CopyCut(lists::csysName, zorvtk::Narrow(name).c_str());
    return lists::csysName;
}

void plov2pMdl::CsysCreateOffSet(const char* name, const char* reference, std::int32_t flags, double x,
                                 double y, double z, double a, double b, double c) {
    const char* const op = "Zorv::plov2pMdl::CsysCreateOffSet";
    // Both names are checked before anything is created, so a refused name leaves the model
    // unchanged.
    NewName(name, flags, op);
    Name(reference, op);
    const std::wstring wide = Wide(name);
    const ProFeature feature = solid_->CsysCreateOffSet(wide.c_str(), Wide(reference).c_str(), flags, x, y, z,
                                                        a, b, c);
    RenameDimensions(feature, wide, flags, kCsysSuffixes, op);
}

void plov2pMdl::CsysCreateOffSet(const char* name, const char* reference, plov2pCompPath path, std::int32_t flags,
                                 double x, double y, double z, double a, double b, double c) {
    const char* const op = "Zorv::plov2pMdl::CsysCreateOffSet";
    NewName(name, flags, op);
    Name(reference, op);
    const std::wstring wide = Wide(name);
    const ProFeature feature = solid_->CsysCreateOffSet(wide.c_str(), Wide(reference).c_str(), *path.path_, flags,
                                                        x, y, z, a, b, c);
    RenameDimensions(feature, wide, flags, kCsysSuffixes, op);
}

void plov2pMdl::CsysCreateOffSet(const char* name, const char* reference, Matrix transform, std::int32_t flags) {
    double a = 0, b = 0, c = 0;
    // RotGet's angles are multiplied up to degrees below: a quarter turn of 1.5708 is passed on as
    // 90.
    transform.RotGet(&a, &b, &c);
    CsysCreateOffSet(name, reference, flags, transform.TransGetX(), transform.TransGetY(), transform.TransGetZ(),
                     a * kDegreesPerRadian, b * kDegreesPerRadian, c * kDegreesPerRadian);
}

void plov2pMdl::PntCreate(const char* csys, const char* name, std::int32_t flags, double x, double y, double z) {
    const char* const op = "Zorv::plov2pMdl::PntCreate";
    Name(csys, op);
    NewName(name, flags, op);
    const std::wstring wide = Wide(name);
    solid_->PntCreate(Wide(csys).c_str(), wide.c_str(), x, y, z);
    // The flags play no part in the creation of a point; they matter only from here on, for its
    // dimensions.
    if (!(flags & kRename)) return;
    ProFeature feature{};
    try {
        // PntCreate hands back no feature, so the new one is found again by the name it was just
        // given.
        feature = solid_->FeatureFind(name ? name : "");
    } catch (const Error& e) {
        throw Error(e.code, op);
    }
    RenameDimensions(feature, wide, flags, kPointSuffixes, op);
}

int plov2pMdl::PntList(const char* pattern) {
    Name(pattern, "Zorv::plov2pMdl::PntList");
    lists::pointHandles = solid_->PntList(pattern);
    return static_cast<int>(lists::pointHandles.size());
}

plov2pPointData plov2pMdl::PntListAt(int index) {
    const char* const op = "Zorv::plov2pMdl::PntListAt";
    // An empty list gives the library's error with code -1, while a bad index into a filled list
    // gives std::out_of_range from at().
    if (lists::pointHandles.empty()) throw Error(-1, op);
    const ProPoint point = lists::pointHandles.at(static_cast<std::size_t>(index));
    plov2pPointData data{};
    KitStatus st = ProPointIdGet(point, &data.id);
    // Only a Creo that did not answer keeps its code; any other failure is thrown with code 0 and
    // no text.
    if (st != PRO_TK_NO_ERROR) throw zorvtk::Error(st == PRO_TK_COMM_ERROR ? st : 0, "");
    ProGeomitem item{0, 0, nullptr};
    st = ProPointToGeomitem(solid_->HandleGet(), point, &item);
    if (st != PRO_TK_NO_ERROR) throw zorvtk::Error(st == PRO_TK_COMM_ERROR ? st : 0, "");
    ProName name{};
    // A point without a name is not let through as an empty one, unlike in CsysListAt.
    Check(ProModelitemNameGet(&item, name), op);
    name[PRO_NAME_SIZE - 1] = L'\0';
    zorvtk::CopyCut(data.name, zorvtk::Narrow(name).c_str());
    return data;
}

// The handle is made anew from the id, so the record stays usable after PntList has replaced the
// list, provided it is used on the model it came from.
Vector plov2pMdl::TransGet(plov2pPointData point) {
    ProPoint handle = nullptr;
    Check(ProPointInit(solid_->HandleGet(), point.id, &handle), "ProPointInit");
    ProVector xyz = {0, 0, 0};
    Check(ProPointCoordGet(handle, xyz), "ProPointCoordGet");
    return Vector(xyz[0], xyz[1], xyz[2]);
}

// Only the origin of the named system is taken; any rotation has to come from the caller's matrix.
// With the origin at (10, 0, 0), a point at (12, 3, 0) and an identity matrix, the result is (2,
// 3, 0).
Vector plov2pMdl::TransGet(const char* csys, plov2pPointData point, Matrix transform) {
    const Vector origin = CsysGetTransform(csys).TransGet();
    const Vector p = TransGet(point);
    return transform * (p - origin);
}

}  // namespace Zorv

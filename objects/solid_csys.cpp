// Zorv::Solid: coordinate systems (creation, offset creation, lookups by
// name and pattern, transform) and datum points (creation, listing).
#include <string>
#include <vector>

#include "objects/comppath.h"
#include "objects/solid.h"
#include "plov2p/error.h"
#include "zorvtk/check.h"
#include "zorvtk/csys.h"
#include "zorvtk/datum.h"
#include "zorvtk/guard.h"
#include "zorvtk/mdl.h"
#include "zorvtk/text.h"

namespace Zorv {

namespace {

// Finds, creates and reads coordinate systems of a model, and creates and lists its datum points.
// Names and patterns pass a length test before they reach the toolkit. Both offset creations turn
// a reference system into a selection and end in OffsetFrom, which decides what error a failed
// creation becomes. SelectOwnCsys builds that selection for a reference in the same model, also
// for datum points, and leaves its request statuses in the model's Status().
const char* const kCsysCreate = "Zorv::Solid::CsysCreate";
const char* const kCsysGetTransform = "Zorv::Solid::CsysGetTransform";
const char* const kCsysFindByName = "Zorv::Solid::CsysFindByName";
const char* const kCsysFindByRegEx = "Zorv::Solid::CsysFindByRegEx";
const char* const kCsysCreateOffSet = "Zorv::Solid::CsysCreateOffSet";
const char* const kPntCreate = "Zorv::Solid::PntCreate";
const char* const kPntList = "Zorv::Solid::PntList";

// Room is kept for the terminator: PRO_NAME_SIZE - 1 characters pass, PRO_NAME_SIZE are refused.
// Callers hand over the raw pointer before a null is replaced, so the length count has to cope
// with null.
template <typename Text>
void RefuseLong(const Text* text, const char* qualified) {
    if (zorvtk::TextLength(text) >= PRO_NAME_SIZE) throw Error(PRO_TK_LINE_TOO_LONG, qualified);
}

const wchar_t* OrEmpty(const wchar_t* text) { return text ? text : L""; }

}  // namespace

ProFeature Solid::CsysCreate(const wchar_t* name) {
    NeedHandle(kCsysCreate);
    RefuseLong(name, kCsysCreate);
    try {
        return zorvtk::CsysCreate(handle_, OrEmpty(name));
    } catch (const zorvtk::Error& e) {
        // Same code and text, but as this layer's error type.
        throw Error(e.code, e.text);
    }
}

Matrix Solid::CsysGetTransform(const wchar_t* name) {
    NeedHandle(kCsysGetTransform);
    RefuseLong(name, kCsysGetTransform);
    ProModelitem item{0, 0, nullptr};
    Check(status_ = ProModelitemByNameInit(handle_, PRO_CSYS, OrEmpty(name), &item),
          "CsysGetTransform CSYS nicht gefunden");
    ProCsys csys = nullptr;
    Keep(ProCsysInit(item.owner, item.id, &csys), kCsysGetTransform);
    // Owns the geometry data that frame refers to below, so the matrix has to be built while this
    // guard is alive.
    zorvtk::GeomdataGuard data;
    Keep(ProCsysdataGet(csys, data.out()), kCsysGetTransform);
    // Missing data is turned into a failure here because the next line dereferences both pointers.
    if (!data.get() || !data.get()->data.p_csys_data) Keep(PRO_TK_BAD_INPUTS, kCsysGetTransform);
    const ProCsysdata& frame = *data.get()->data.p_csys_data;
    ProMatrix kit = {{0}};
    Keep(ProMatrixInit(frame.x_vector, frame.y_vector, frame.z_vector, frame.origin, kit), kCsysGetTransform);
    Matrix result(kit);
    // Used for its effect on result itself, since the operator's value is dropped.
    ~result;
    return result;
}

// The name goes through the same listing as a pattern does in CsysFindByRegEx, and the first hit
// wins if there are several. CsysGetTransform instead asks Creo for the item by name.
ProGeomitem Solid::CsysFindByName(const wchar_t* name) {
    NeedHandle(kCsysFindByName);
    RefuseLong(name, kCsysFindByName);
    const std::vector<ProGeomitem> found = zorvtk::SolidCsysList(handle_, zorvtk::Narrow(OrEmpty(name)).c_str());
    if (found.empty()) throw Error(PRO_TK_E_NOT_FOUND, kCsysFindByName);
    return found.front();
}

// No match gives an empty vector here, not an error as in CsysFindByName.
std::vector<ProGeomitem> Solid::CsysFindByRegEx(const char* pattern) {
    NeedHandle(kCsysFindByRegEx);
    RefuseLong(pattern, kCsysFindByRegEx);
    try {
        return zorvtk::SolidCsysList(handle_, pattern ? pattern : "");
    } catch (const zorvtk::Error& e) {
        throw Error(e.code, e.text);
    }
}

namespace {

// The offset creation from a selected reference. Any failure of it is
// reported as a name already taken (-39) when this model has a system of
// the new name, else with the kept status; a lost Creo as such.
ProFeature OffsetFrom(Solid& solid, ProSelection reference, const wchar_t* name, double x, double y, double z,
                      double a, double b, double c) {
    // The handlers only record a lost Creo. What is thrown is decided after them, so exceptions of
    // other types take the same way as a refused creation.
    bool lost = false;
    try {
        return zorvtk::CsysCreateOffset(solid.HandleGet(), reference, x, y, z, a, b, c, OrEmpty(name));
    } catch (const zorvtk::Error& e) {
        lost = e.code == PRO_TK_COMM_ERROR;
    } catch (...) {
    }
    if (lost) throw Error(PRO_TK_COMM_ERROR, kCsysCreateOffSet);
    ProModelitem existing{0, 0, nullptr};
    const KitStatus st = ProModelitemByNameInit(solid.HandleGet(), PRO_CSYS, OrEmpty(name), &existing);
    if (st == PRO_TK_COMM_ERROR) throw Error(st, kCsysCreateOffSet);
    // A successful lookup is the bad case: after a failed creation of CS1, finding a CS1 is
    // reported as a taken name, whatever the creation itself complained of.
    if (st == PRO_TK_NO_ERROR) throw Error(PRO_TK_E_IN_USE, kCsysCreateOffSet);
    throw Error(solid.Status(), kCsysCreateOffSet);
}

}  // namespace

// The reference is looked up in the model at the end of the path, while the new system is made in
// this assembly. A missing reference is therefore reported under CsysFindByName's name, and before
// the assembly test.
ProFeature Solid::CsysCreateOffSet(const wchar_t* name, const wchar_t* reference, CompPath path, int,
                                   double x, double y, double z, double a, double b, double c) {
    NeedHandle(kCsysCreateOffSet);
    RefuseLong(name, kCsysCreateOffSet);
    const ProGeomitem ref = path.MdlGet().CsysFindByName(reference);
    if (!zorvtk::MdlIsAssembly(handle_)) throw Error(PRO_TK_BAD_CONTEXT, kCsysCreateOffSet);
    // One element more than the depth keeps data() usable at depth 0. For depth 2 the vector has
    // three ints and Creo is told of the first two.
    std::vector<int> ids(static_cast<std::size_t>(path.Depth()) + 1, 0);
    path.IdTableGet(ids.data());
    ProAsmcomppath kitPath{nullptr, {}, 0};
    Keep(ProAsmcomppathInit(handle_, ids.data(), path.Depth(), &kitPath), kCsysCreateOffSet);
    zorvtk::SelectionGuard selection;
    Keep(ProSelectionAlloc(&kitPath, &ref, selection.out()), kCsysCreateOffSet);
    return OffsetFrom(*this, selection.get(), name, x, y, z, a, b, c);
}

namespace {

// The named system of the model selected for a new feature of the model:
// in an assembly through the empty component path, else without a path.
void SelectOwnCsys(Solid& solid, const wchar_t* csys, zorvtk::SelectionGuard& selection, const char* text) {
    const ProGeomitem ref = solid.CsysFindByName(csys);
    if (zorvtk::MdlIsAssembly(solid.HandleGet())) {
        ProAsmcomppath empty{nullptr, {}, 0};
        KitStatus st = ProAsmcomppathInit(solid.HandleGet(), nullptr, 0, &empty);
        // Stored before Check, which may throw, so that the status can still be read afterwards.
        solid.Status() = st;
        Check(st, text);
        st = ProSelectionAlloc(&empty, &ref, selection.out());
        solid.Status() = st;
        Check(st, text);
        return;
    }
    const KitStatus st = ProSelectionAlloc(nullptr, &ref, selection.out());
    solid.Status() = st;
    Check(st, text);
}

}  // namespace

ProFeature Solid::CsysCreateOffSet(const wchar_t* name, const wchar_t* reference, int, double x, double y,
                                   double z, double a, double b, double c) {
    NeedHandle(kCsysCreateOffSet);
    RefuseLong(name, kCsysCreateOffSet);
    zorvtk::SelectionGuard selection;
    SelectOwnCsys(*this, reference, selection, kCsysCreateOffSet);
    return OffsetFrom(*this, selection.get(), name, x, y, z, a, b, c);
}

void Solid::PntCreate(const wchar_t* csys, const wchar_t* name, double x, double y, double z) {
    NeedHandle(kPntCreate);
    RefuseLong(name, kPntCreate);
    zorvtk::SelectionGuard selection;
    SelectOwnCsys(*this, csys, selection, kPntCreate);
    zorvtk::DatumPointCreate(handle_, selection.get(), {zorvtk::Point(x, y, z)}, OrEmpty(name));
}

std::vector<ProPoint> Solid::PntList(const char* pattern) {
    RefuseLong(pattern, kPntList);
    // The widened text is a temporary that lives until the call has returned, so its c_str() stays
    // valid for the listing.
    return zorvtk::AsmcomppathPointList(handle_, zorvtk::Widen(pattern ? pattern : "").c_str());
}

}  // namespace Zorv

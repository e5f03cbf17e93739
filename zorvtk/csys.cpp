// Coordinate systems: transforms and the listing by name.
#include "zorvtk/csys.h"

#include "zorvtk/errors.h"
#include "zorvtk/filter.h"
#include "zorvtk/guard.h"
#include "zorvtk/text.h"

namespace zorvtk {

namespace {

const char* const kTransformGet = "zorvtk::CsysTransformGet";

// The layer's matrix of a kit matrix (transposed: translation in column 3).
Matrix FromKit(const ProMatrix kit) {
    Matrix m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m.m[r][c] = kit[c][r];
    return m;
}

void RefuseLongName(std::size_t length, const char* function) {
    if (length >= PRO_NAME_SIZE) throw Error(PRO_TK_LINE_TOO_LONG, function);
}

}  // namespace

Matrix CsysTransformGet(ProAsmcomppath path, bool bottomUp) {
    ProMatrix kit = {{0}};
    const KitStatus st = ProAsmcomppathTrfGet(&path, bottomUp ? 1 : 0, kit);
    if (st != PRO_TK_NO_ERROR) throw Error(st, kTransformGet);
    return FromKit(kit);
}

Matrix CsysTransformGet(ProGeomitem item) {
    ProCsys csys = nullptr;
    KitStatus st = ProCsysInit(item.owner, item.id, &csys);
    if (st == PRO_TK_COMM_ERROR) throw Error(st, kTransformGet);
    if (st != PRO_TK_NO_ERROR) throw csys_not_found();
    GeomdataGuard data;
    st = ProCsysdataGet(csys, data.out());
    if (st != PRO_TK_NO_ERROR) throw Error(st, kTransformGet);
    const ProCsysdata& frame = data.get()->data.csys;
    ProMatrix kit = {{0}};
    st = ProMatrixInit(frame.x_vector, frame.y_vector, frame.z_vector, frame.origin, kit);
    if (st != PRO_TK_NO_ERROR) throw Error(st, kTransformGet);
    return FromKit(kit);
}

Matrix CsysTransformGet(ProMdl solid, const wchar_t* name) {
    RefuseLongName(TextLength(name), kTransformGet);
    ProModelitem item{0, 0, nullptr};
    const KitStatus st = ProModelitemByNameInit(solid, PRO_CSYS, name ? name : L"", &item);
    if (st == PRO_TK_COMM_ERROR) throw Error(st, kTransformGet);
    if (st != PRO_TK_NO_ERROR) throw Error(0, "CsysGetTransform CSYS nicht gefunden");
    return CsysTransformGet(item);
}

Matrix CsysTransformGet(ProMdl solid, const char* name) {
    RefuseLongName(TextLength(name), kTransformGet);
    return CsysTransformGet(solid, Widen(name).c_str());
}

Matrix CsysTransformGet(ProMdl solid, const std::string& name) { return CsysTransformGet(solid, name.c_str()); }

std::vector<ProGeomitem> SolidCsysList(ProMdl solid, const char* pattern) {
    if (!pattern) throw Error(0, "null pattern");
    const NarrowNameFilter filter(pattern, 0);
    std::vector<ProGeomitem> found;
    Visit visit([&](ProCsys csys, KitStatus) -> KitStatus {
        ProGeomitem item{0, 0, nullptr};
        KitStatus st = ProCsysToGeomitem(solid, csys, &item);
        if (st == PRO_TK_COMM_ERROR) throw Error(st, "");
        if (st != PRO_TK_NO_ERROR) return PRO_TK_NO_ERROR;
        ProName name{};
        st = ProModelitemNameGet(&item, name);
        if (st == PRO_TK_COMM_ERROR) throw Error(st, "");
        if (st != PRO_TK_NO_ERROR) name[0] = L'\0';
        name[PRO_NAME_SIZE - 1] = L'\0';
        if (filter.Takes(Narrow(name))) found.push_back(item);
        return PRO_TK_NO_ERROR;
    });
    const KitStatus status = ProSolidCsysVisit(solid, &decltype(visit)::Action, nullptr, visit.Data());
    visit.RethrowIfAny();
    if (status == PRO_TK_COMM_ERROR) throw Error(status, "");
    return found;
}

std::vector<ProGeomitem> SolidCsysList(ProMdl solid, const wchar_t* pattern) {
    if (!pattern) throw Error(0, "null pattern");
    return SolidCsysList(solid, Narrow(pattern).c_str());
}

}  // namespace zorvtk

// Datum planes and points, the datum point listing and quilt surfaces.
#include "zorvtk/datum.h"

#include <algorithm>

#include "zorvtk/check.h"
#include "zorvtk/csys.h"
#include "zorvtk/elemtree.h"
#include "zorvtk/featlist.h"
#include "zorvtk/filter.h"
#include "zorvtk/guard.h"
#include "zorvtk/text.h"

namespace zorvtk {

namespace {

const int kPlaneOffsetFromCsys = 3;
const int kPointsOffsetFromCsys = 6;
const char* const kPlaneFunction = "zorvtk::DtmPlaneOffsetCsys";

void RefuseLongName(const wchar_t* name, const char* function) {
    // PRO_NAME_SIZE counts the closing null, so 31 characters pass and 32 are refused.
    if (TextLength(name) >= PRO_NAME_SIZE) throw Error(PRO_TK_LINE_TOO_LONG, function);
}

// A plane from the coordinate-system item.
ProFeature PlaneAt(ProMdl solid, const ProGeomitem& csys, int axis, double offset, const wchar_t* name) {
    // The guard holds the selection until the plane has been created, since the return expression
    // is evaluated before the guard goes out of scope.
    SelectionGuard selection;
    Check(ProSelectionAlloc(nullptr, &csys, selection.out()), kPlaneFunction);
    return DtmPlaneOffsetCsys(solid, selection.get(), axis, offset, name);
}

// Collects the quilt's surfaces the predicate takes.
template <typename Takes>
std::vector<ProSurface> QuiltSurfaces(ProQuilt quilt, Takes takes) {
    std::vector<ProSurface> found;
    // The first callback filters: PRO_TK_NO_ERROR passes the surface on to the second, which
    // collects it, and PRO_TK_CONTINUE moves to the next one.
    Visit visit(
        [&](ProSurface surface) -> KitStatus { return takes(surface) ? PRO_TK_NO_ERROR : PRO_TK_CONTINUE; },
        [&](ProSurface surface, KitStatus) -> KitStatus {
            found.push_back(surface);
            return PRO_TK_NO_ERROR;
        });
    const KitStatus st =
        ProQuiltSurfaceVisit(quilt, &decltype(visit)::Action, &decltype(visit)::Filter, visit.Data());
    // Comes before the status test, so that an exception raised in a callback, such as the one for
    // a lost Creo in TypeIn, reaches the caller as itself.
    visit.RethrowIfAny();
    // Other failing statuses do not throw here; the surfaces collected so far are returned.
    ThrowIfLost(st);
    return found;
}

// True when the surface's type is in the list; an unreadable type is not.
bool TypeIn(ProSurface surface, const std::vector<int>& types) {
    int type = 0;
    const KitStatus st = ProSurfaceTypeGet(surface, &type);
    ThrowIfLost(st);
    // The status is tested first, so the initial 0 in type cannot match an entry of the list when
    // the request failed.
    return st == PRO_TK_NO_ERROR && std::find(types.begin(), types.end(), type) != types.end();
}

ProQuilt QuiltOf(const ProGeomitem& item) {
    ProQuilt quilt = nullptr;
    Check(ProGeomitemToQuilt(&item, &quilt));
    return quilt;
}

}  // namespace

ProFeature DtmPlaneOffsetCsys(ProMdl solid, ProSelection csys, int axis, double offset, const wchar_t* name) {
    RefuseLongName(name, kPlaneFunction);
    ElementGuard tree;
    ProElement root = FeatureTreeStart(tree, PRO_FEAT_DATUM, name);
    ProElement constraints = nullptr;
    ElementCompoundAdd(root, PRO_E_DTMPLN_CONSTRAINTS, constraints);
    ProElement constraint = nullptr;
    ElementCompoundAdd(constraints, PRO_E_DTMPLN_CONSTRAINT, constraint);
    ElementIntegerAdd(constraint, PRO_E_DTMPLN_CONSTR_TYPE, kPlaneOffsetFromCsys);
    ElementSelectionAdd(constraint, PRO_E_DTMPLN_CONSTR_REF, csys);
    ElementIntegerAdd(constraint, PRO_E_DTMPLN_OFF_CSYS, axis);
    ElementDoubleAdd(constraint, PRO_E_DTMPLN_OFF_CSYS_OFFSET, offset);
    return SolidFeatureCreate(solid, root, 1);
}

ProFeature DtmPlaneOffsetCsys(ProMdl solid, ProFeature feature, int axis, double offset, const wchar_t* name) {
    // The selection form repeats this test, but only after the listing below has already sent
    // requests. It must stand here too for a long name to be refused before them.
    RefuseLongName(name, kPlaneFunction);
    const std::vector<ProGeomitem> found = FeatureGeomitemList(feature, PRO_CSYS);
    if (found.empty()) throw Error(0, "no csys found");
    // Further coordinate systems of the feature are ignored without an error.
    return PlaneAt(solid, found.front(), axis, offset, name);
}

ProFeature DtmPlaneOffsetCsys(ProMdl solid, const wchar_t* csysPattern, int axis, double offset,
                              const wchar_t* name) {
    RefuseLongName(name, kPlaneFunction);
    // A null or malformed pattern throws from this listing, before the search for a match begins.
    const std::vector<ProGeomitem> found = SolidCsysList(solid, csysPattern);
    if (found.empty()) throw Error(0, "no csys found");
    return PlaneAt(solid, found.front(), axis, offset, name);
}

int DatumPointCreate(ProMdl solid, ProSelection csys, const std::vector<Point>& points, const wchar_t* name) {
    RefuseLongName(name, "zorvtk::DatumPointCreate");
    const wchar_t* const text = name ? name : L"";
    ElementGuard tree;
    Check(ProElementAlloc(PRO_E_FEATURE_TREE, tree.out()));
    ProElement root = tree.get();
    ElementIntegerAdd(root, PRO_E_FEATURE_TYPE, PRO_FEAT_DATUM_POINT);
    ElementIntegerAdd(root, PRO_E_DPOINT_TYPE, kPointsOffsetFromCsys);
    ElementWstringAdd(root, PRO_E_STD_FEATURE_NAME, text);
    ElementIntegerAdd(root, PRO_E_DPOINT_OFST_CSYS_TYPE, 0);
    ElementSelectionAdd(root, PRO_E_DPOINT_OFST_CSYS_REF, csys);
    ElementIntegerAdd(root, PRO_E_DPOINT_OFST_CSYS_WITH_DIMS, 1);
    ProElement array = nullptr;
    ElementCompoundAdd(root, PRO_E_DPOINT_OFST_CSYS_PNTS_ARRAY, array);
    for (const Point& p : points) {
        ProElement point = nullptr;
        ElementCompoundAdd(array, PRO_E_DPOINT_OFST_CSYS_PNT, point);
        ElementWstringAdd(point, PRO_E_DPOINT_OFST_CSYS_PNT_NAME, text);
        ElementDoubleAdd(point, PRO_E_DPOINT_OFST_CSYS_DIR1_VAL, p.x);
        ElementDoubleAdd(point, PRO_E_DPOINT_OFST_CSYS_DIR2_VAL, p.y);
        ElementDoubleAdd(point, PRO_E_DPOINT_OFST_CSYS_DIR3_VAL, p.z);
    }
    (void)SolidFeatureCreate(solid, root, 1);
    return 0;
}

std::vector<ProPoint> AsmcomppathPointList(ProMdl solid, const wchar_t* pattern) {
    if (!pattern) throw Error(0, "null pattern");
    const NameFilter filter(pattern, 0, true);
    // A path with table_num 0 names the solid itself, with no component below it.
    ProAsmcomppath root{};
    root.owner = solid;
    root.comp_id_table[0] = -1;
    root.table_num = 0;
    std::vector<ProPoint> found;
    Visit visit(
        [&](ProPoint point) -> KitStatus {
            ProGeomitem item{0, 0, nullptr};
            KitStatus st = ProPointToGeomitem(solid, point, &item);
            ThrowIfLost(st);
            // One unreadable point ends the whole listing, unlike the quilt listings, which pass
            // over a surface whose type cannot be read.
            if (st != PRO_TK_NO_ERROR) throw Error(0, "");
            ProName name{};
            st = ProModelitemNameGet(&item, name);
            ThrowIfLost(st);
            if (st != PRO_TK_NO_ERROR) throw Error(0, "");
            // Makes sure the text ends inside the buffer before the filter reads it.
            name[PRO_NAME_SIZE - 1] = L'\0';
            return filter.Takes(name) ? PRO_TK_NO_ERROR : PRO_TK_CONTINUE;
        },
        [&](ProPoint point, KitStatus) -> KitStatus {
            found.push_back(point);
            return PRO_TK_NO_ERROR;
        });
    // Without a filter the kit hands each point straight to the collecting callback. A point whose
    // name cannot be read is then listed instead of raising Error(0, "").
    ProPointFilterAction take = nullptr;
    if (!filter.TakesEvery()) take = &decltype(visit)::Filter;
    const KitStatus st = ProAsmcomppathDispPointVisit(&root, solid, take, &decltype(visit)::Action, visit.Data());
    visit.RethrowIfAny();
    ThrowIfLost(st);
    CheckCollectingVisit(st);
    return found;
}

std::vector<ProSurface> QuiltSurfaceList(ProQuilt quilt, int type) {
    // Handled before any type is read, so surfaces with an unreadable type are included here,
    // though not in a listing by type.
    if (type == kAllQuiltSurfaces) return QuiltSurfaces(quilt, [](ProSurface) { return true; });
    return QuiltSurfaceList(quilt, std::vector<int>{type});
}

std::vector<ProSurface> QuiltSurfaceList(ProQuilt quilt, const std::vector<int>& types) {
    // The quilt is still visited although nothing can be taken, so a lost Creo is reported for an
    // empty list too.
    if (types.empty()) return QuiltSurfaces(quilt, [](ProSurface) { return false; });
    // Capturing types by reference is enough, as the visit is over before this call returns.
    return QuiltSurfaces(quilt, [&](ProSurface surface) { return TypeIn(surface, types); });
}

std::vector<ProSurface> QuiltSurfaceList(const ProGeomitem& quilt, int type) {
    // The item is resolved first; if that fails, its status is thrown and no surface is visited.
    return QuiltSurfaceList(QuiltOf(quilt), type);
}

std::vector<ProSurface> QuiltSurfaceList(const ProGeomitem& quilt, const std::vector<int>& types) {
    return QuiltSurfaceList(QuiltOf(quilt), types);
}

}  // namespace zorvtk

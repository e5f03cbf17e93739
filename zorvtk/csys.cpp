// Coordinate systems: transforms and the listing by name.
#include "zorvtk/csys.h"

#include <utility>

#include "zorvtk/check.h"
#include "zorvtk/elemtree.h"
#include "zorvtk/errors.h"
#include "zorvtk/featlist.h"
#include "zorvtk/filter.h"
#include "zorvtk/guard.h"
#include "zorvtk/text.h"

namespace zorvtk {

namespace {

// Reads coordinate systems as transforms, lists them by name pattern and creates them as features.
// The transform overloads for names narrow down to one: narrow text is widened, the name is
// resolved to an item, and the item's axes and origin become a matrix. Creation fills an element
// tree through FeatureTreeStart and hands it to SolidFeatureCreate, while the caller's guard holds
// the tree throughout. A lost connection is kept apart from "not found" wherever an item is looked
// up, so that it isn't mistaken for a missing name.
const char* const kTransformGet = "zorvtk::CsysTransformGet";

// The layer's matrix of a kit matrix (transposed: translation in column 3).
Matrix FromKit(const ProMatrix kit) {
    Matrix m;
    // The kit holds the origin in row 3, so its x, kit[3][0], ends up in m[0][3].
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m.m[r][c] = kit[c][r];
    return m;
}

// The size includes the terminator, so the longest accepted name has PRO_NAME_SIZE - 1 characters.
// Callers check this before their first kit request.
void RefuseLongName(std::size_t length, const char* function) {
    if (length >= PRO_NAME_SIZE) throw Error(PRO_TK_LINE_TOO_LONG, function);
}

}  // namespace

Matrix CsysTransformGet(ProAsmcomppath path, bool bottomUp) {
    ProMatrix kit = {{0}};
    Check(ProAsmcomppathTrfGet(&path, bottomUp ? 1 : 0, kit), kTransformGet);
    return FromKit(kit);
}

Matrix CsysTransformGet(ProGeomitem item) {
    ProCsys csys = nullptr;
    KitStatus st = ProCsysInit(item.owner, item.id, &csys);
    if (st == PRO_TK_COMM_ERROR) throw Error(st, kTransformGet);
    if (st != PRO_TK_NO_ERROR) throw csys_not_found();
    GeomdataGuard data;
    Check(ProCsysdataGet(csys, data.out()), kTransformGet);
    if (!data.get() || !data.get()->data.p_csys_data) throw Error(PRO_TK_BAD_INPUTS, kTransformGet);
    const ProCsysdata& frame = *data.get()->data.p_csys_data;
    ProMatrix kit = {{0}};
    Check(ProMatrixInit(frame.x_vector, frame.y_vector, frame.z_vector, frame.origin, kit), kTransformGet);
    return FromKit(kit);
}

Matrix CsysTransformGet(ProMdl solid, const wchar_t* name) {
    RefuseLongName(TextLength(name), kTransformGet);
    ProModelitem item{0, 0, nullptr};
    // A null name is looked up as an empty one. Failures other than a lost connection all become
    // code 0 with the fixed text.
    const KitStatus st = ProModelitemByNameInit(solid, PRO_CSYS, name ? name : L"", &item);
    if (st == PRO_TK_COMM_ERROR) throw Error(st, kTransformGet);
    if (st != PRO_TK_NO_ERROR) throw Error(0, "CsysGetTransform CSYS nicht gefunden");
    return CsysTransformGet(item);
}

Matrix CsysTransformGet(ProMdl solid, const char* name) {
    RefuseLongName(TextLength(name), kTransformGet);
    // The widened temporary lives until the full expression ends, so its pointer stays valid
    // during the call. The wide overload checks the length again.
    return CsysTransformGet(solid, Widen(name).c_str());
}

Matrix CsysTransformGet(ProMdl solid, const std::string& name) { return CsysTransformGet(solid, name.c_str()); }

std::vector<ProGeomitem> SolidCsysList(ProMdl solid, const char* pattern) {
    if (!pattern) throw Error(0, "null pattern");
    const NarrowNameFilter filter(pattern, 0);
    std::vector<ProGeomitem> found;
    Visit visit([&](ProCsys csys, KitStatus) -> KitStatus {
        ProGeomitem item{0, 0, nullptr};
        Check(ProCsysToGeomitem(solid, csys, &item));
        ProName name{};
        const KitStatus st = ProModelitemNameGet(&item, name);
        if (st == PRO_TK_E_NOT_FOUND) name[0] = L'\0';   // an unnamed system
        else Check(st);
        name[PRO_NAME_SIZE - 1] = L'\0';
        if (filter.Takes(Narrow(name))) found.push_back(item);
        return PRO_TK_NO_ERROR;
    });
    const KitStatus status = ProSolidCsysVisit(solid, &decltype(visit)::Action, nullptr, visit.Data());
    visit.RethrowIfAny();
    CheckVisit(status, PRO_TK_NO_ERROR);
    return found;
}

std::vector<ProGeomitem> SolidCsysList(ProMdl solid, const wchar_t* pattern) {
    if (!pattern) throw Error(0, "null pattern");
    return SolidCsysList(solid, Narrow(pattern).c_str());
}

// The returned root belongs to the caller's guard and is valid only as long as that guard keeps
// the tree. A null or empty name adds no name element.
ProElement FeatureTreeStart(ElementGuard& tree, int featureType, const wchar_t* name) {
    Check(ProElementAlloc(PRO_E_FEATURE_TREE, tree.out()));
    ProElement root = tree.get();
    ElementIntegerAdd(root, PRO_E_FEATURE_TYPE, featureType);
    if (TextLength(name) > 0) ElementWstringAdd(root, PRO_E_STD_FEATURE_NAME, name);
    return root;
}

// The feature is created on the solid itself, selected as an item without a component path. The
// tree stays the caller's, and the single option is passed as an array of length one.
ProFeature SolidFeatureCreate(ProMdl solid, ProElement tree, int option) {
    ProModelitem own{0, 0, nullptr};
    Check(ProMdlToModelitem(solid, &own));
    SelectionGuard model;
    Check(ProSelectionAlloc(nullptr, &own, model.out()));
    ProFeature feature{};
    ProErrorlist errors{};
    Check(ProFeatureCreate(model.get(), tree, &option, 1, &feature, &errors));
    return feature;
}

ProFeature CsysCreate(ProMdl solid, const wchar_t* name) {
    RefuseLongName(TextLength(name), "zorvtk::CsysCreate");
    ProModelitem existing{0, 0, nullptr};
    // Only "not found" leaves the name free: any other failure of the
    // lookup is thrown before anything is made.
    const KitStatus st = ProModelitemByNameInit(solid, PRO_CSYS, name ? name : L"", &existing);
    if (st == PRO_TK_NO_ERROR) throw Error(PRO_TK_E_IN_USE, "");
    if (st != PRO_TK_E_NOT_FOUND) throw Error(st, "");
    ElementGuard tree;
    const ProFeature feature = SolidFeatureCreate(solid, FeatureTreeStart(tree, PRO_FEAT_CSYS, nullptr), 1);
    Check(ProModelitemNameSet(&feature, name ? name : L""));
    return feature;
}

ProFeature CsysCreate(ProMdl solid, const std::string& name) {
    RefuseLongName(name.size(), "zorvtk::CsysCreate");
    return CsysCreate(solid, Widen(name).c_str());
}

ProFeature CsysCreate(ProMdl solid, ProFeature feature, double d1, double d2, double d3, double d4, double d5,
                      double d6, const wchar_t* name) {
    RefuseLongName(TextLength(name), "zorvtk::CsysCreate");
    const std::vector<ProGeomitem> found = FeatureGeomitemList(feature, PRO_CSYS);
    // The reference must be unambiguous: a feature with two coordinate systems is refused just
    // like one with none.
    if (found.size() != 1) throw Error(0, "no csys found");
    SelectionGuard reference;
    Check(ProSelectionAlloc(nullptr, &found.front(), reference.out()), "zorvtk::CsysCreate");
    // The selection guard stays alive across this call, because the tree built there refers to the
    // selection.
    return CsysCreateOffset(solid, reference.get(), d1, d2, d3, d4, d5, d6, name);
}

ProFeature CsysCreateOffset(ProMdl solid, ProSelection reference, double d1, double d2, double d3, double d4,
                            double d5, double d6, const wchar_t* name) {
    RefuseLongName(TextLength(name), "zorvtk::CsysCreateOffset");
    ElementGuard tree;
    ProElement root = FeatureTreeStart(tree, PRO_FEAT_CSYS, name);
    ProElement constrs = nullptr;
    ElementCompoundAdd(root, PRO_E_CSYS_ORIGIN_CONSTRS, constrs);
    ProElement constr = nullptr;
    ElementCompoundAdd(constrs, PRO_E_CSYS_ORIGIN_CONSTR, constr);
    ElementSelectionAdd(constr, PRO_E_CSYS_ORIGIN_CONSTR_REF, reference);
    ElementIntegerAdd(root, PRO_E_CSYS_OFFSET_TYPE, 0);
    ProElement moves = nullptr;
    ElementCompoundAdd(root, PRO_E_CSYS_ORIENTMOVES, moves);
    const std::pair<int, double> order[] = {{3, d4}, {4, d5}, {5, d6}, {0, d1}, {1, d2}, {2, d3}};
    for (const auto& m : order) {
        ProElement move = nullptr;
        ElementCompoundAdd(moves, PRO_E_CSYS_ORIENTMOVE, move);
        ElementIntegerAdd(move, PRO_E_CSYS_ORIENTMOVE_MOVE_TYPE, m.first);
        ElementDoubleAdd(move, PRO_E_CSYS_ORIENTMOVE_MOVE_VAL, m.second);
    }
    ElementIntegerAdd(root, PRO_E_CSYS_ORIENT_BY_METHOD, 1);
    return SolidFeatureCreate(solid, root, 1);
}

}  // namespace zorvtk

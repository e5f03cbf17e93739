// Coordinate systems, datum planes and datum points made from element
// trees. A coordinate system (FEATURE_TYPE 979) is the solid's frame, or
// placed by the moves of CSYS_ORIENTMOVES (in tree order, about and along
// the axes of the reference of CSYS_ORIGIN_CONSTRS; rotations in degrees).
// A datum plane (923) offset from a coordinate system is a plane surface
// normal to the axis DTMPLN_OFF_CSYS (1 x, 2 y, 3 z) at the offset. A datum
// point feature (931) offset from a coordinate system holds one point per
// DPOINT_OFST_CSYS_PNT, at the frame applied to its three values. The
// feature's name (STD_FEATURE_NAME) is its items' name too.
#include <cmath>

#include "asm.h"
#include "elemtree.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

constexpr double kPi = 3.141592653589793;

std::wstring NameIn(const ElementSpec& tree) {
    const ElementSpec* e = Child(tree, PRO_E_STD_FEATURE_NAME);
    return e && e->values.size() == 1 ? e->values[0].w : std::wstring();
}

bool DoubleIn(const ElementSpec& parent, int id, double& value) {
    const ElementSpec* e = Child(parent, id);
    if (!e || e->values.size() != 1 || e->values[0].type != PRO_VALUE_TYPE_DOUBLE) return false;
    value = e->values[0].d;
    return true;
}

// The frame of a selected coordinate system in the solid's coordinates;
// false when the element selects none. A selection through a component
// path (rooted at the solid) names a system of the model at the path's end,
// moved by the path's placements.
bool SelectedFrame(const FeatureRequest& r, const ElementSpec* e, CsysFrame& frame) {
    if (!e || e->values.size() != 1 || e->values[0].type != PRO_VALUE_TYPE_SELECTION) return false;
    const ValueSpec& v = e->values[0];
    if (v.item.type != PRO_CSYS) return false;
    if (!v.hasPath) {
        auto it = r.solid.csysFrames.find(v.item.id);
        if (it == r.solid.csysFrames.end()) return false;
        frame = it->second;
        return true;
    }
    std::uintptr_t end = 0;
    double placement[4][4];
    if (reinterpret_cast<std::uintptr_t>(v.path.owner) != r.solidHandle || PathEnd(&v.path, end) ||
        end != reinterpret_cast<std::uintptr_t>(v.item.owner) || PathTransform(&v.path, placement))
        return false;
    const Model* held = ModelByHandle(r.session, end);
    if (!held) return false;
    auto it = held->csysFrames.find(v.item.id);
    if (it == held->csysFrames.end()) return false;
    frame = MovedFrame(it->second, placement);
    return true;
}

// A linear dimension of the new feature holding the value, with a symbol
// "d<n>" no other dimension of the solid has.
void AddValueDimension(Model& solid, int feature, double value) {
    for (int n = 0;; ++n) {
        const std::wstring symbol = L"d" + std::to_wstring(n);
        bool taken = false;
        for (const Dimension& d : solid.dimensions) taken = taken || d.symbol == symbol;
        if (taken) continue;
        Dimension d;
        d.id = solid.nextItemId++;
        d.feature = feature;
        d.symbol = symbol;
        d.value = value;
        d.type = PRO_DIMTYPE_LINEAR;
        solid.dimensions.push_back(d);
        return;
    }
}

// Whether another coordinate system of the solid has the name.
bool CsysNamed(const Model& solid, const std::wstring& name) {
    if (name.empty()) return false;
    for (const Feature& f : solid.features)
        for (const FeatureItem& item : f.items)
            if (item.type == PRO_CSYS && item.name == name) return true;
    return false;
}

// Rotation matrices (rows: images of the axes) and products, 3 by 3.
typedef double M3[3][3];

void Rotation(int axis, double degrees, M3 r) {
    const double a = degrees * kPi / 180.0, c = std::cos(a), s = std::sin(a);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i][j] = i == j ? 1.0 : 0.0;
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    r[u][u] = c;
    r[u][v] = -s;
    r[v][u] = s;
    r[v][v] = c;
}

// The frame placed by moves given in the reference's coordinates: a point
// p of the new frame is reference(R p + t), R and t built move by move.
bool Placed(const CsysFrame& ref, const ElementSpec& moves, CsysFrame& out) {
    M3 R = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    double t[3] = {0, 0, 0};
    for (const ElementSpec& move : moves.children) {
        int type = 0;
        double value = 0;
        if (move.id != PRO_E_CSYS_ORIENTMOVE || !ChildInt(move, PRO_E_CSYS_ORIENTMOVE_MOVE_TYPE, type) ||
            !DoubleIn(move, PRO_E_CSYS_ORIENTMOVE_MOVE_VAL, value) || type < 0 || type > 5)
            return false;
        if (type < 3) {
            t[type] += value;
            continue;
        }
        M3 r;
        Rotation(type - 3, value, r);
        M3 next = {{0}};
        double moved[3] = {0, 0, 0};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                for (int k = 0; k < 3; ++k) next[i][j] += r[i][k] * R[k][j];
                moved[i] += r[i][j] * t[j];
            }
        std::copy(&next[0][0], &next[0][0] + 9, &R[0][0]);
        std::copy(moved, moved + 3, t);
    }
    for (int i = 0; i < 3; ++i) {
        out.origin[i] = ref.origin[i];
        for (int k = 0; k < 3; ++k) out.origin[i] += t[k] * ref.axes[k][i];
    }
    // Axis j of the new frame: column j of R, in the reference's axes.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            out.axes[j][i] = 0;
            for (int k = 0; k < 3; ++k) out.axes[j][i] += R[k][j] * ref.axes[k][i];
        }
    return true;
}

KitStatus CreateCsys(FeatureRequest& r, int& made) {
    CsysFrame frame;
    if (const ElementSpec* constrs = Child(r.tree, PRO_E_CSYS_ORIGIN_CONSTRS)) {
        const ElementSpec* constr = Child(*constrs, PRO_E_CSYS_ORIGIN_CONSTR);
        CsysFrame ref;
        if (!constr || !SelectedFrame(r, Child(*constr, PRO_E_CSYS_ORIGIN_CONSTR_REF), ref)) {
            r.Report(PRO_E_CSYS_ORIGIN_CONSTR_REF, PRO_TK_BAD_INPUTS);
            return PRO_TK_BAD_INPUTS;
        }
        const ElementSpec* moves = Child(r.tree, PRO_E_CSYS_ORIENTMOVES);
        if (!moves || !Placed(ref, *moves, frame)) {
            r.Report(PRO_E_CSYS_ORIENTMOVES, PRO_TK_BAD_INPUTS);
            return PRO_TK_BAD_INPUTS;
        }
    }
    FeatureSpec desc;
    desc.type = PRO_FEAT_CSYS;
    desc.name = NameIn(r.tree);
    if (CsysNamed(r.solid, desc.name)) {
        r.Report(PRO_E_STD_FEATURE_NAME, PRO_TK_E_IN_USE);   // the name of another coordinate system
        return PRO_TK_E_IN_USE;
    }
    made = PlaceFeature(r.solidHandle, desc, r.tree);
    const int item = AddFeatureItem(reinterpret_cast<ProMdl>(r.solidHandle), made, PRO_CSYS, desc.name);
    r.solid.csysFrames[item] = frame;
    if (const ElementSpec* moves = Child(r.tree, PRO_E_CSYS_ORIENTMOVES))
        for (const ElementSpec& move : moves->children) {
            double value = 0;
            DoubleIn(move, PRO_E_CSYS_ORIENTMOVE_MOVE_VAL, value);
            AddValueDimension(r.solid, made, value);
        }
    return PRO_TK_NO_ERROR;
}

KitStatus CreatePlane(FeatureRequest& r, int& made) {
    const ElementSpec* all = Child(r.tree, PRO_E_DTMPLN_CONSTRAINTS);
    const ElementSpec* c = all ? Child(*all, PRO_E_DTMPLN_CONSTRAINT) : nullptr;
    int type = 0, axis = 0;
    double offset = 0;
    CsysFrame frame;
    if (!c || !ChildInt(*c, PRO_E_DTMPLN_CONSTR_TYPE, type) || type != 3 ||
        !SelectedFrame(r, Child(*c, PRO_E_DTMPLN_CONSTR_REF), frame) || !ChildInt(*c, PRO_E_DTMPLN_OFF_CSYS, axis) ||
        axis < 1 || axis > 3 || !DoubleIn(*c, PRO_E_DTMPLN_OFF_CSYS_OFFSET, offset)) {
        r.Report(PRO_E_DTMPLN_CONSTRAINTS, PRO_TK_BAD_INPUTS);
        return PRO_TK_BAD_INPUTS;
    }
    FeatureSpec desc;
    desc.type = PRO_FEAT_DATUM;
    desc.name = NameIn(r.tree);
    made = PlaceFeature(r.solidHandle, desc, r.tree);
    std::array<double, 3> normal{}, origin{};
    for (std::size_t i = 0; i < 3; ++i) {
        normal[i] = frame.axes[axis - 1][i];
        origin[i] = frame.origin[i] + offset * normal[i];
    }
    AddSurface(reinterpret_cast<ProMdl>(r.solidHandle), PRO_SRF_PLANE, normal, origin, made);
    return PRO_TK_NO_ERROR;
}

KitStatus CreatePoints(FeatureRequest& r, int& made) {
    CsysFrame frame;
    const ElementSpec* points = Child(r.tree, PRO_E_DPOINT_OFST_CSYS_PNTS_ARRAY);
    if (!SelectedFrame(r, Child(r.tree, PRO_E_DPOINT_OFST_CSYS_REF), frame) || !points) {
        r.Report(PRO_E_DPOINT_OFST_CSYS_REF, PRO_TK_BAD_INPUTS);
        return PRO_TK_BAD_INPUTS;
    }
    std::vector<std::array<double, 3>> at, given;
    for (const ElementSpec& p : points->children) {
        double v[3] = {0, 0, 0};
        if (p.id != PRO_E_DPOINT_OFST_CSYS_PNT || !DoubleIn(p, PRO_E_DPOINT_OFST_CSYS_DIR1_VAL, v[0]) || !DoubleIn(p, PRO_E_DPOINT_OFST_CSYS_DIR2_VAL, v[1]) ||
            !DoubleIn(p, PRO_E_DPOINT_OFST_CSYS_DIR3_VAL, v[2])) {
            r.Report(PRO_E_DPOINT_OFST_CSYS_PNTS_ARRAY, PRO_TK_BAD_INPUTS);
            return PRO_TK_BAD_INPUTS;
        }
        std::array<double, 3> xyz{};
        for (std::size_t i = 0; i < 3; ++i) {
            xyz[i] = frame.origin[i];
            for (std::size_t k = 0; k < 3; ++k) xyz[i] += v[k] * frame.axes[k][i];
        }
        at.push_back(xyz);
        given.push_back({{v[0], v[1], v[2]}});
    }
    FeatureSpec desc;
    desc.type = PRO_FEAT_DATUM_POINT;
    desc.name = NameIn(r.tree);
    made = PlaceFeature(r.solidHandle, desc, r.tree);
    for (const auto& xyz : at) {
        const int item = AddFeatureItem(reinterpret_cast<ProMdl>(r.solidHandle), made, PRO_POINT, desc.name);
        r.solid.pointPositions[item] = {{xyz[0], xyz[1], xyz[2]}};
    }
    for (const auto& v : given)
        for (double value : v) AddValueDimension(r.solid, made, value);
    return PRO_TK_NO_ERROR;
}

const FeatureKindRegistration kCsys{{"csys", PRO_FEAT_CSYS, nullptr, CreateCsys, nullptr}};
const FeatureKindRegistration kPlane{{"datum plane", PRO_FEAT_DATUM, nullptr, CreatePlane, nullptr}};
const FeatureKindRegistration kPoints{{"datum point", PRO_FEAT_DATUM_POINT, nullptr, CreatePoints, nullptr}};

}  // namespace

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

#include "elemtree.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

constexpr double kPi = 3.141592653589793;

enum : int {
    kFeatureName = 1964,
    kCsysOriginConstrs = 2134,
    kCsysOriginConstr = 2135,
    kCsysOriginConstrRef = 2136,
    kCsysOrientMoves = 2137,
    kCsysOrientMove = 2138,
    kCsysMoveType = 2140,
    kCsysMoveValue = 2141,
    kDtmplnConstraints = 410,
    kDtmplnConstraint = 411,
    kDtmplnConstrType = 412,
    kDtmplnConstrRef = 413,
    kDtmplnOffCsys = 417,
    kDtmplnOffCsysOffset = 418,
    kDpointOfstCsysRef = 3114,
    kDpointPntsArray = 3121,
    kDpointPnt = 3120,
    kDpointPntName = 3116,
    kDpointDir1 = 3117,
    kDpointDir2 = 3118,
    kDpointDir3 = 3119
};

std::wstring NameIn(const ElementSpec& tree) {
    const ElementSpec* e = Child(tree, kFeatureName);
    return e && e->values.size() == 1 ? e->values[0].w : std::wstring();
}

bool DoubleIn(const ElementSpec& parent, int id, double& value) {
    const ElementSpec* e = Child(parent, id);
    if (!e || e->values.size() != 1 || e->values[0].type != PRO_VALUE_TYPE_DOUBLE) return false;
    value = e->values[0].d;
    return true;
}

// The frame of a selected coordinate system of the solid; false when the
// element selects none.
bool SelectedFrame(const Model& solid, const ElementSpec* e, CsysFrame& frame) {
    if (!e || e->values.size() != 1 || e->values[0].type != PRO_VALUE_TYPE_SELECTION) return false;
    const ProModelitem& item = e->values[0].item;
    if (item.type != PRO_CSYS) return false;
    auto it = solid.csysFrames.find(item.id);
    if (it == solid.csysFrames.end()) return false;
    frame = it->second;
    return true;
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
        if (move.id != kCsysOrientMove || !ChildInt(move, kCsysMoveType, type) ||
            !DoubleIn(move, kCsysMoveValue, value) || type < 0 || type > 5)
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
    if (const ElementSpec* constrs = Child(r.tree, kCsysOriginConstrs)) {
        const ElementSpec* constr = Child(*constrs, kCsysOriginConstr);
        CsysFrame ref;
        if (!constr || !SelectedFrame(r.solid, Child(*constr, kCsysOriginConstrRef), ref)) {
            r.Report(kCsysOriginConstrRef, PRO_TK_BAD_INPUTS);
            return PRO_TK_BAD_INPUTS;
        }
        const ElementSpec* moves = Child(r.tree, kCsysOrientMoves);
        if (!moves || !Placed(ref, *moves, frame)) {
            r.Report(kCsysOrientMoves, PRO_TK_BAD_INPUTS);
            return PRO_TK_BAD_INPUTS;
        }
    }
    FeatureSpec desc;
    desc.type = 979;
    desc.name = NameIn(r.tree);
    made = PlaceFeature(r.solidHandle, desc, r.tree);
    const int item = AddFeatureItem(reinterpret_cast<ProMdl>(r.solidHandle), made, PRO_CSYS, desc.name);
    r.solid.csysFrames[item] = frame;
    return PRO_TK_NO_ERROR;
}

KitStatus CreatePlane(FeatureRequest& r, int& made) {
    const ElementSpec* all = Child(r.tree, kDtmplnConstraints);
    const ElementSpec* c = all ? Child(*all, kDtmplnConstraint) : nullptr;
    int type = 0, axis = 0;
    double offset = 0;
    CsysFrame frame;
    if (!c || !ChildInt(*c, kDtmplnConstrType, type) || type != 3 ||
        !SelectedFrame(r.solid, Child(*c, kDtmplnConstrRef), frame) || !ChildInt(*c, kDtmplnOffCsys, axis) ||
        axis < 1 || axis > 3 || !DoubleIn(*c, kDtmplnOffCsysOffset, offset)) {
        r.Report(kDtmplnConstraints, PRO_TK_BAD_INPUTS);
        return PRO_TK_BAD_INPUTS;
    }
    FeatureSpec desc;
    desc.type = 923;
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
    const ElementSpec* points = Child(r.tree, kDpointPntsArray);
    if (!SelectedFrame(r.solid, Child(r.tree, kDpointOfstCsysRef), frame) || !points) {
        r.Report(kDpointOfstCsysRef, PRO_TK_BAD_INPUTS);
        return PRO_TK_BAD_INPUTS;
    }
    std::vector<std::array<double, 3>> at;
    for (const ElementSpec& p : points->children) {
        double v[3] = {0, 0, 0};
        if (p.id != kDpointPnt || !DoubleIn(p, kDpointDir1, v[0]) || !DoubleIn(p, kDpointDir2, v[1]) ||
            !DoubleIn(p, kDpointDir3, v[2])) {
            r.Report(kDpointPntsArray, PRO_TK_BAD_INPUTS);
            return PRO_TK_BAD_INPUTS;
        }
        std::array<double, 3> xyz{};
        for (std::size_t i = 0; i < 3; ++i) {
            xyz[i] = frame.origin[i];
            for (std::size_t k = 0; k < 3; ++k) xyz[i] += v[k] * frame.axes[k][i];
        }
        at.push_back(xyz);
    }
    FeatureSpec desc;
    desc.type = 931;
    desc.name = NameIn(r.tree);
    made = PlaceFeature(r.solidHandle, desc, r.tree);
    for (const auto& xyz : at) {
        const int item = AddFeatureItem(reinterpret_cast<ProMdl>(r.solidHandle), made, PRO_POINT, desc.name);
        r.solid.pointPositions[item] = {{xyz[0], xyz[1], xyz[2]}};
    }
    return PRO_TK_NO_ERROR;
}

const FeatureKindRegistration kCsys{{"csys", 979, nullptr, CreateCsys, nullptr}};
const FeatureKindRegistration kPlane{{"datum plane", 923, nullptr, CreatePlane, nullptr}};
const FeatureKindRegistration kPoints{{"datum point", 931, nullptr, CreatePoints, nullptr}};

}  // namespace

// Components made from an element tree: FEATURE_TYPE 1000 with the model
// to place (COMPONENT_MODEL 612, a pointer to a model of the session) and
// its constraints (COMPONENT_CONSTRAINTS 605, each COMPONENT_CONSTRAINT 606
// with its COMPONENT_CONSTR_TYPE 607). Constraints are kept in the tree. The
// first coordinate-system constraint (type 6) is solved: its component
// reference (608, a system of the placed model, no path) is laid onto its
// assembly reference (609, a system reached through a path rooted at the
// assembly), so the placement is A C^-1 (A the assembly system through its
// path, C the component's). Without one the component sits at the identity.
#include <cstring>

#include "asm.h"
#include "elemtree.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

const int kCsysConstraint = 6;

// The model a tree places; 0 when its COMPONENT_MODEL holds no pointer.
std::uintptr_t PlacedModel(const ElementSpec& tree) {
    const ElementSpec* e = Child(tree, PRO_E_COMPONENT_MODEL);
    if (!e || e->values.size() != 1 || e->values[0].type != PRO_VALUE_TYPE_POINTER) return 0;
    return reinterpret_cast<std::uintptr_t>(e->values[0].p);
}

// At least one constraint, each with an integer type.
bool ConstraintsValid(const ElementSpec& tree) {
    const ElementSpec* all = Child(tree, PRO_E_COMPONENT_CONSTRAINTS);
    if (!all || all->children.empty()) return false;
    for (const ElementSpec& c : all->children) {
        int type = 0;
        if (c.id != PRO_E_COMPONENT_CONSTRAINT || !ChildInt(c, PRO_E_COMPONENT_CONSTR_TYPE, type)) return false;
    }
    return true;
}

const ValueSpec* SelectionIn(const ElementSpec& c, int id) {
    const ElementSpec* e = Child(c, id);
    if (!e || e->values.size() != 1 || e->values[0].type != PRO_VALUE_TYPE_SELECTION || e->values[0].null)
        return nullptr;
    return &e->values[0];
}

// The frame of a selected coordinate system of `model` (a path, when
// given, must be rooted at `root` and end at `model`), in the path root's
// coordinates.
bool ReferenceFrame(const FeatureRequest& r, const ValueSpec& v, std::uintptr_t model, bool withPath,
                    CsysFrame& frame) {
    if (v.item.type != PRO_CSYS || reinterpret_cast<std::uintptr_t>(v.item.owner) != model ||
        v.hasPath != withPath)
        return false;
    const Model* m = ModelByHandle(r.session, model);
    if (!m) return false;
    auto it = m->csysFrames.find(v.item.id);
    if (it == m->csysFrames.end()) return false;
    frame = it->second;
    if (!withPath) return true;
    double placement[4][4];
    if (reinterpret_cast<std::uintptr_t>(v.path.owner) != r.solidHandle || PathTransform(&v.path, placement))
        return false;
    frame = MovedFrame(frame, placement);
    return true;
}

// Solves the first coordinate-system constraint into the placement (kit
// layout: C^-1 A for row vectors). Answers the element at fault, 0 when
// solved or when there is none.
int SolveCsys(const FeatureRequest& r, std::uintptr_t model, double placement[4][4]) {
    const ElementSpec* all = Child(r.tree, PRO_E_COMPONENT_CONSTRAINTS);
    if (!all) return 0;
    for (const ElementSpec& c : all->children) {
        int type = 0;
        ChildInt(c, PRO_E_COMPONENT_CONSTR_TYPE, type);
        if (type != kCsysConstraint) continue;
        const ValueSpec* comp = SelectionIn(c, PRO_E_COMPONENT_COMP_CONSTR_REF);
        const ValueSpec* assembly = SelectionIn(c, PRO_E_COMPONENT_ASSEM_CONSTR_REF);
        CsysFrame cf, af;
        if (!comp || !ReferenceFrame(r, *comp, model, false, cf)) return PRO_E_COMPONENT_COMP_CONSTR_REF;
        if (!assembly) return PRO_E_COMPONENT_ASSEM_CONSTR_REF;
        std::uintptr_t end = 0;
        if (!assembly->hasPath || PathEnd(&assembly->path, end) ||
            !ReferenceFrame(r, *assembly, end, true, af))
            return PRO_E_COMPONENT_ASSEM_CONSTR_REF;
        double C[4][4], A[4][4];
        FrameTransform(cf, C);
        FrameTransform(af, A);
        if (!InvertTransform(C, C)) return PRO_E_COMPONENT_COMP_CONSTR_REF;
        MultiplyTransforms(C, A, placement);
        return 0;
    }
    return 0;
}

KitStatus CreateComponent(FeatureRequest& r, int& made) {
    const std::uintptr_t model = PlacedModel(r.tree);
    if (!model || !ModelByHandle(r.session, model)) {
        r.Report(PRO_E_COMPONENT_MODEL, PRO_TK_BAD_INPUTS);
        return PRO_TK_BAD_INPUTS;
    }
    if (!ConstraintsValid(r.tree)) {
        r.Report(PRO_E_COMPONENT_CONSTRAINTS, PRO_TK_BAD_INPUTS);
        return PRO_TK_BAD_INPUTS;
    }
    if (KitStatus st = CheckPlacement(r.session, r.solidHandle, model)) {
        r.Report(PRO_E_COMPONENT_MODEL, st);
        return st;
    }
    double placement[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    if (const int fault = SolveCsys(r, model, placement)) {
        r.Report(fault, PRO_TK_BAD_INPUTS);
        return PRO_TK_BAD_INPUTS;
    }
    FeatureSpec desc;
    desc.type = PRO_FEAT_COMPONENT;
    made = PlaceFeature(r.solidHandle, desc, r.tree);
    Feature* f = FeatureById(r.solid, made);
    f->component = model;
    f->componentType = 0;
    std::memcpy(f->placement, placement, sizeof(placement));
    return PRO_TK_NO_ERROR;
}

const FeatureKindRegistration kComponent{{"component", PRO_FEAT_COMPONENT, nullptr, CreateComponent, nullptr}};

}  // namespace

namespace kitsim {
namespace detail {

int SolveCsysConstraint(const FeatureRequest& r, std::uintptr_t model, double placement[4][4]) {
    return SolveCsys(r, model, placement);
}

}  // namespace detail
}  // namespace kitsim

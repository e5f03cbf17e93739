// Components made from an element tree: FEATURE_TYPE 1000 with the model
// to place (COMPONENT_MODEL 612, a pointer to a model of the session) and
// its constraints (COMPONENT_CONSTRAINTS 605, each COMPONENT_CONSTRAINT 606
// with its COMPONENT_CONSTR_TYPE 607). Constraints are kept in the tree and
// never solved: the component sits at the identity.
#include "elemtree.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

const int kComponentFeature = 1000;
const int kComponentModel = 612;
const int kConstraints = 605;
const int kConstraint = 606;
const int kConstraintType = 607;

// The model a tree places; 0 when its COMPONENT_MODEL holds no pointer.
std::uintptr_t PlacedModel(const ElementSpec& tree) {
    const ElementSpec* e = Child(tree, kComponentModel);
    if (!e || e->values.size() != 1 || e->values[0].type != PRO_VALUE_TYPE_POINTER) return 0;
    return reinterpret_cast<std::uintptr_t>(e->values[0].p);
}

// At least one constraint, each with an integer type.
bool ConstraintsValid(const ElementSpec& tree) {
    const ElementSpec* all = Child(tree, kConstraints);
    if (!all || all->children.empty()) return false;
    for (const ElementSpec& c : all->children) {
        int type = 0;
        if (c.id != kConstraint || !ChildInt(c, kConstraintType, type)) return false;
    }
    return true;
}

KitStatus CreateComponent(FeatureRequest& r, int& made) {
    const std::uintptr_t model = PlacedModel(r.tree);
    if (!model || !ModelByHandle(r.session, model)) {
        r.Report(kComponentModel, PRO_TK_BAD_INPUTS);
        return PRO_TK_BAD_INPUTS;
    }
    if (!ConstraintsValid(r.tree)) {
        r.Report(kConstraints, PRO_TK_BAD_INPUTS);
        return PRO_TK_BAD_INPUTS;
    }
    if (KitStatus st = CheckPlacement(r.session, r.solidHandle, model)) {
        r.Report(kComponentModel, st);
        return st;
    }
    FeatureSpec desc;
    desc.type = kComponentFeature;
    made = PlaceFeature(r.solidHandle, desc, r.tree);
    Feature* f = FeatureById(r.solid, made);
    f->component = model;
    f->componentType = 0;
    return PRO_TK_NO_ERROR;
}

const FeatureKindRegistration kComponent{{"component", kComponentFeature, nullptr, CreateComponent, nullptr}};

}  // namespace

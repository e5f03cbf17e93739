// Revolved solids made from element trees: FEATURE_FORM 2 with
// EXT_SURF_CUT_SOLID_TYPE 917 and no FEATURE_TYPE. A creation with the
// incomplete option (2) makes an incomplete feature whose sketch section
// (STD_SECTION 447, SKETCHER 458: a pointer value) lies on the sketch plane
// of STD_SEC_SETUP_PLANE: its normal is the plane's times the view
// direction, its y axis the orientation plane's normal times the
// orientation direction, x = y x normal, its origin the plane's origin. A
// redefinition completes the feature when its section solves.
#include <cmath>

#include "elemtree.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

const int kIncomplete = 2;

bool ClaimsRevolve(const ElementSpec& tree) {
    int form = 0, type = 0;
    return !Child(tree, PRO_E_FEATURE_TYPE) && ChildInt(tree, PRO_E_FEATURE_FORM, form) && form == 2 &&
           ChildInt(tree, PRO_E_EXT_SURF_CUT_SOLID_TYPE, type) && type == PRO_FEAT_PROTRUSION;
}

// The unit normal and origin of a selected plane of the solid.
bool SelectedPlane(const Model& solid, const ElementSpec* e, double normal[3], double origin[3]) {
    if (!e || e->values.size() != 1 || e->values[0].type != PRO_VALUE_TYPE_SELECTION) return false;
    const ProModelitem& item = e->values[0].item;
    if (item.type != PRO_SURFACE) return false;
    for (const Surface& s : solid.surfaces) {
        if (s.id != item.id || s.type != PRO_SRF_PLANE) continue;
        const double len = std::sqrt(s.normal[0] * s.normal[0] + s.normal[1] * s.normal[1] + s.normal[2] * s.normal[2]);
        if (len == 0) return false;
        for (int i = 0; i < 3; ++i) {
            normal[i] = s.normal[i] / len;
            origin[i] = s.origin[i];
        }
        return true;
    }
    return false;
}

// The section's placement from the setup of its sketch plane.
bool Location(const Model& solid, const ElementSpec& setup, double location[4][4]) {
    double plane[3], origin[3], orient[3], unused[3];
    int view = 0, dir = 0;
    if (!SelectedPlane(solid, Child(setup, PRO_E_STD_SEC_PLANE), plane, origin) ||
        !SelectedPlane(solid, Child(setup, PRO_E_STD_SEC_PLANE_ORIENT_REF), orient, unused) || !ChildInt(setup, PRO_E_STD_SEC_PLANE_VIEW_DIR, view) ||
        !ChildInt(setup, PRO_E_STD_SEC_PLANE_ORIENT_DIR, dir) || (view != 1 && view != -1) || (dir != 1 && dir != -1))
        return false;
    double n[3], y[3], x[3];
    for (int i = 0; i < 3; ++i) {
        n[i] = view * plane[i];
        y[i] = dir * orient[i];
    }
    if (std::fabs(n[0] * y[0] + n[1] * y[1] + n[2] * y[2]) > 1e-12) return false;   // not at right angles
    x[0] = y[1] * n[2] - y[2] * n[1];
    x[1] = y[2] * n[0] - y[0] * n[2];
    x[2] = y[0] * n[1] - y[1] * n[0];
    const double* rows[4] = {x, y, n, origin};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c) location[r][c] = rows[r][c];
        location[r][3] = r == 3 ? 1.0 : 0.0;
    }
    return true;
}

Section* SectionOfTree(Model& solid, const ElementSpec& tree, int feature) {
    const ElementSpec* section = Child(tree, PRO_E_STD_SECTION);
    const ElementSpec* sketcher = section ? Child(*section, PRO_E_SKETCHER) : nullptr;
    if (!sketcher || sketcher->values.size() != 1 || sketcher->values[0].type != PRO_VALUE_TYPE_POINTER) return nullptr;
    const auto h = reinterpret_cast<std::uintptr_t>(sketcher->values[0].p);
    for (Section& s : solid.sections)
        if (s.handle == h && s.feature == feature) return &s;
    return nullptr;
}

KitStatus CreateRevolve(FeatureRequest& r, int& made) {
    const ElementSpec* section = Child(r.tree, PRO_E_STD_SECTION);
    const ElementSpec* setup = section ? Child(*section, PRO_E_STD_SEC_SETUP_PLANE) : nullptr;
    Section sketch;
    if (!setup || !Location(r.solid, *setup, sketch.location)) {
        r.Report(PRO_E_STD_SEC_SETUP_PLANE, PRO_TK_BAD_INPUTS);
        return PRO_TK_BAD_INPUTS;
    }
    bool incomplete = false;
    for (int option : r.options) incomplete = incomplete || option == kIncomplete;
    if (!incomplete) {   // an empty sketch makes no solid
        r.Report(PRO_E_STD_SECTION, PRO_TK_GENERAL_ERROR);
        return PRO_TK_GENERAL_ERROR;
    }
    sketch.handle = NewHandle();
    ElementSpec tree = r.tree;
    for (ElementSpec& e : tree.children)
        if (e.id == PRO_E_STD_SECTION)
            e.children.push_back(ElementSpec::Of(PRO_E_SKETCHER, ValueSpec::Pointer(reinterpret_cast<void*>(sketch.handle))));
    FeatureSpec desc;
    desc.type = PRO_FEAT_PROTRUSION;
    desc.incomplete = true;
    const ElementSpec* name = Child(r.tree, PRO_E_STD_FEATURE_NAME);
    if (name && name->values.size() == 1) desc.name = name->values[0].w;
    made = PlaceFeature(r.solidHandle, desc, tree);
    sketch.feature = made;
    r.solid.sections.push_back(sketch);
    return PRO_TK_NO_ERROR;
}

KitStatus RedefineRevolve(FeatureRequest& r) {
    Section* sketch = SectionOfTree(r.solid, r.tree, r.feature->id);
    if (!sketch) {
        r.Report(PRO_E_SKETCHER, PRO_TK_BAD_INPUTS);
        return PRO_TK_BAD_INPUTS;
    }
    if (!SectionProblems(*sketch).empty()) {
        r.Report(PRO_E_SKETCHER, PRO_TK_GENERAL_ERROR);
        return PRO_TK_GENERAL_ERROR;
    }
    sketch->solved = true;
    r.feature->incomplete = false;
    SetTree(*r.feature, r.tree);
    Touch(r.solid);
    return PRO_TK_NO_ERROR;
}

const FeatureKindRegistration kRevolve{{"revolve", -1, ClaimsRevolve, CreateRevolve, RedefineRevolve}};

}  // namespace

// Frames of coordinate systems as kit-layout transforms, frames moved by
// the placements of a component path, and the constraints of components
// read back from their placement trees.
#include <cstring>
#include <string>
#include <vector>

#include "alloc.h"
#include "constraint.h"
#include "elemtree.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace kitsim {
namespace detail {

// Row i of the result is axis i and row 3 is the origin, so a row vector (x, y, z, 1) times the
// matrix goes from the frame's coordinates to those the frame is given in. With unit axes and
// origin (10, 0, 0), the point (1, 2, 3) becomes (11, 2, 3).
void FrameTransform(const CsysFrame& frame, double out[4][4]) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) out[i][j] = frame.axes[i][j];
        out[i][3] = 0;
        out[3][i] = frame.origin[i];
    }
    out[3][3] = 1;
}

// The origin moves as a point and picks up the translation in row 3; the axes are directions and
// only go through the upper 3x3 part. A pure shift by (0, 0, 5) takes origin (1, 2, 3) to (1, 2,
// 8) and leaves the axes as they were.
CsysFrame MovedFrame(const CsysFrame& frame, const double placement[4][4]) {
    CsysFrame moved;
    for (int j = 0; j < 3; ++j) {
        moved.origin[j] = placement[3][j];
        for (int k = 0; k < 3; ++k) moved.origin[j] += frame.origin[k] * placement[k][j];
        for (int i = 0; i < 3; ++i) {
            moved.axes[i][j] = 0;
            for (int k = 0; k < 3; ++k) moved.axes[i][j] += frame.axes[i][k] * placement[k][j];
        }
    }
    return moved;
}

}  // namespace detail
}  // namespace kitsim

namespace {

// A selection of the constraint's own for a reference value; 0 when the
// element holds none.
std::uintptr_t OwnReference(const ElementSpec& c, int id) {
    const ElementSpec* e = Child(c, id);
    // A selection value flagged null counts as no reference, so the record keeps 0 and Reference
    // later answers PRO_TK_E_NOT_FOUND for that side.
    if (!e || e->values.size() != 1 || e->values[0].type != PRO_VALUE_TYPE_SELECTION || e->values[0].null) return 0;
    const ValueSpec& v = e->values[0];
    SelectionRecord r;
    r.hasItem = v.item.owner != nullptr;
    r.item = v.item;
    r.hasPath = v.hasPath;
    r.path = v.path;
    // The handle lives in two places, the object registry and the selections map; DropReference
    // has to undo both.
    const std::uintptr_t h = NewObject("selection");
    TheWorld().selections[h] = r;
    return h;
}

void DropReference(std::uintptr_t h) {
    if (!h) return;
    FreeObject(h, "selection");
    TheWorld().selections.erase(h);
}

std::string IdText(const ProAsmcomp* component) { return component ? Num(component->id) : "(null)"; }

// The component feature a request names; `outputs` tells whether the
// request's outputs are given.
KitStatus FindComponent(const ProAsmcomp* component, bool outputs, CreoSession*& s, Model*& m, Feature*& f) {
    // With no component there is no owner to look up, so the session's silence is checked here and
    // takes precedence over the bad argument.
    if (!component) return Answering() ? PRO_TK_BAD_INPUTS : PRO_TK_COMM_ERROR;
    if (KitStatus st = FindModel(component->owner, s, m)) return st;
    // Checked after the owner lookup, so a bad owner is reported ahead of a missing output or a
    // wrong item type.
    if (!outputs || component->type != PRO_FEATURE) return PRO_TK_BAD_INPUTS;
    f = FeatureById(*m, component->id);
    if (!f) return PRO_TK_E_NOT_FOUND;
    // The feature exists but places no model, which is told apart from an identifier that is not
    // in the model at all.
    if (!f->component) return PRO_TK_BAD_CONTEXT;
    return PRO_TK_NO_ERROR;
}

// The component's tree with its constraints (COMPONENT_CONSTRAINTS made
// when the tree has none).
ElementSpec& ConstraintsOf(ElementSpec& tree) {
    // The answer refers into the caller's tree, so it holds only while the tree lives and its list
    // of children is not changed.
    for (ElementSpec& c : tree.children)
        if (c.id == PRO_E_COMPONENT_CONSTRAINTS) return c;
    tree.children.push_back(ElementSpec::Node(PRO_E_COMPONENT_CONSTRAINTS, {}));
    tree.children.back().compound = true;
    return tree.children.back();
}

// A handle counts only while both its object and its record exist, so constraints released with
// their array answer null here.
const ConstraintRecord* LiveConstraint(ProAsmcompconstraint constraint) {
    const std::uintptr_t h = reinterpret_cast<std::uintptr_t>(constraint);
    if (!h || !LiveObject(h, "asmcompconstraint")) return nullptr;
    auto it = TheWorld().constraints.find(h);
    return it == TheWorld().constraints.end() ? nullptr : &it->second;
}

}  // namespace

extern "C" {

KIT_API KitStatus ProAsmcompConstraintsGet(const ProAsmcomp* component, ProAsmcompconstraint** constraints) {
    if (KitStatus st = Enter("ProAsmcompConstraintsGet", {{"id", IdText(component)}})) return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    Feature* f = nullptr;
    if (KitStatus st = FindComponent(component, constraints != nullptr, s, m, f)) return st;
    // A local copy that must outlive the loop, since the pointer below leads into it. The records
    // copy item and path out of it, so they do not depend on it afterwards.
    const ElementSpec tree = FeatureTreeOf(*f);
    const ElementSpec* all = Child(tree, PRO_E_COMPONENT_CONSTRAINTS);
    std::vector<std::uintptr_t> handles;
    if (all)
        for (const ElementSpec& c : all->children) {
            ConstraintRecord r;
            ChildInt(c, PRO_E_COMPONENT_CONSTR_TYPE, r.type);
            r.comp = OwnReference(c, PRO_E_COMPONENT_COMP_CONSTR_REF);
            r.assembly = OwnReference(c, PRO_E_COMPONENT_ASSEM_CONSTR_REF);
            const std::uintptr_t h = NewObject("asmcompconstraint");
            TheWorld().constraints[h] = r;
            handles.push_back(h);
        }
    // No constraints is answered as not found, with no array made and the caller's pointer left
    // unwritten.
    if (handles.empty()) return PRO_TK_E_NOT_FOUND;
    KitArray array =
        NewArray(static_cast<int>(sizeof(ProAsmcompconstraint)), static_cast<int>(handles.size()), handles.data());
    // Records the array as owner of these handles, keyed by its address;
    // ProAsmcompconstraintArrayFree refuses an array without this entry. Each call makes new
    // handles, so two arrays for one component are released independently.
    TheWorld().arrayConstraints[array] = handles;
    *constraints = static_cast<ProAsmcompconstraint*>(array);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProAsmcompconstraintArrayFree(ProAsmcompconstraint* constraints) {
    if (KitStatus st = Enter("ProAsmcompconstraintArrayFree")) return st;
    KitArray array = constraints;
    if (!array || !TheWorld().arrayConstraints.count(array)) return PRO_TK_BAD_INPUTS;
    // The contents go first because they are found through the array's address, which must still
    // belong to this array.
    ReleaseArrayContents(array);
    // The array itself, as KitArrayFree does, without a journal entry.
    OwnCalls own;
    return KitArrayFree(&array);
}

KIT_API KitStatus ProAsmcompconstraintTypeGet(ProAsmcompconstraint constraint, int* type) {
    if (KitStatus st = Enter("ProAsmcompconstraintTypeGet")) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    const ConstraintRecord* r = LiveConstraint(constraint);
    if (!r || !type) return PRO_TK_BAD_INPUTS;
    *type = r->type;
    return PRO_TK_NO_ERROR;
}

}  // extern "C"

namespace {
KitStatus Reference(const char* fn, ProAsmcompconstraint constraint, bool assembly, ProSelection* selection,
                    int* option) {
    if (KitStatus st = Enter(fn)) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    const ConstraintRecord* r = LiveConstraint(constraint);
    if (!r || !selection) return PRO_TK_BAD_INPUTS;
    // The caller gets the constraint's own selection, not a copy; it ends when the constraint's
    // array is released.
    const std::uintptr_t h = assembly ? r->assembly : r->comp;
    if (!h) return PRO_TK_E_NOT_FOUND;
    *selection = reinterpret_cast<ProSelection>(h);
    if (option) *option = 0;
    return PRO_TK_NO_ERROR;
}
}  // namespace

extern "C" {

KIT_API KitStatus ProAsmcompconstraintCompreferenceGet(ProAsmcompconstraint constraint, ProSelection* selection,
                                                       int* option) {
    return Reference("ProAsmcompconstraintCompreferenceGet", constraint, false, selection, option);
}

KIT_API KitStatus ProAsmcompconstraintAsmreferenceGet(ProAsmcompconstraint constraint, ProSelection* selection,
                                                      int* option) {
    return Reference("ProAsmcompconstraintAsmreferenceGet", constraint, true, selection, option);
}

KIT_API KitStatus ProAsmcompConstrRemove(ProAsmcomp* component, int index) {
    if (KitStatus st = Enter("ProAsmcompConstrRemove", {{"id", IdText(component)}, {"index", Num(index)}}))
        return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    Feature* f = nullptr;
    if (KitStatus st = FindComponent(component, true, s, m, f)) return st;
    // Edits go into a copy and reach the feature only through SetTree, so a rejected index leaves
    // the feature as it was.
    ElementSpec tree = FeatureTreeOf(*f);
    ElementSpec& all = ConstraintsOf(tree);
    const int count = static_cast<int>(all.children.size());
    // An index of -1 removes every constraint, and having none is then a success that does not
    // touch the model. Otherwise the index counts from 0: with three constraints, 1 removes the
    // second and 3 is rejected. The component's placement stays as it is.
    if (index == -1) {
        if (count == 0) return PRO_TK_NO_ERROR;
        all.children.clear();
    } else if (index < 0 || index >= count) {
        return PRO_TK_BAD_INPUTS;
    } else {
        all.children.erase(all.children.begin() + index);
    }
    SetTree(*f, tree);
    Touch(*m);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProAsmcompConstrRedefUI(ProAsmcomp* component) {
    if (KitStatus st = Enter("ProAsmcompConstrRedefUI", {{"id", IdText(component)}})) return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    Feature* f = nullptr;
    if (KitStatus st = FindComponent(component, true, s, m, f)) return st;
    if (s->redefinitions.empty()) return PRO_TK_USER_ABORT;
    const RedefinitionAnswer answer = s->redefinitions.front();
    // The answer is used up before it is judged, so a cancelled or failing redefinition also
    // consumes its turn in the queue.
    s->redefinitions.pop_front();
    if (!answer.accept) return PRO_TK_USER_ABORT;
    if (!answer.replace && !answer.move) return PRO_TK_NO_ERROR;
    ElementSpec tree = FeatureTreeOf(*f);
    if (answer.replace) ConstraintsOf(tree).children = answer.constraints;
    double placement[4][4];
    // Starting from the current placement matters when the new constraints include no
    // coordinate-system one: the solver then succeeds without writing, and the component stays
    // where it is instead of jumping to the identity.
    std::memcpy(placement, answer.move ? answer.placement : f->placement, sizeof(placement));
    // An explicit move wins over solving: replaced constraints are stored, but the given placement
    // is kept. Without a move, the answer must be a replacement, since the case with neither has
    // already returned.
    if (!answer.move) {
        const std::uintptr_t assembly = reinterpret_cast<std::uintptr_t>(component->owner);
        const FeatureRequest request{*s, assembly, *m, tree, {}, f, nullptr};
        // Solved from the edited tree before anything is stored, so a constraint that cannot be
        // solved leaves the feature's tree and placement unchanged.
        if (SolveCsysConstraint(request, f->component, placement)) return PRO_TK_BAD_INPUTS;
    }
    SetTree(*f, tree);
    std::memcpy(f->placement, placement, sizeof(placement));
    Touch(*m);
    return PRO_TK_NO_ERROR;
}

}  // extern "C"

namespace kitsim {
namespace detail {

void ReleaseArrayContents(const void* array) {
    World& w = TheWorld();
    auto owned = w.arrayConstraints.find(array);
    if (owned == w.arrayConstraints.end()) return;
    for (std::uintptr_t h : owned->second) {
        auto it = w.constraints.find(h);
        if (it != w.constraints.end()) {
            // The references are dropped while the record that holds their handles still exists;
            // erasing the record first would lose them.
            DropReference(it->second.comp);
            DropReference(it->second.assembly);
            w.constraints.erase(it);
        }
        FreeObject(h, "asmcompconstraint");
    }
    w.arrayConstraints.erase(owned);
}

// The constraints stay live and can still be queried, but with the entry gone ReleaseArrayContents
// no longer finds them through this address.
void ForgetArrayContents(const void* array) { TheWorld().arrayConstraints.erase(array); }

}  // namespace detail
}  // namespace kitsim

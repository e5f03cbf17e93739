// Assemblies: component features that place models, the paths through
// them, the models and placements paths lead to, component types.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "asm.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {


// The component feature of that identifier; null when the model has no
// feature of it or the feature places no model.
const Feature* ComponentById(Model& m, int id) {
    // Being a component is decided by the handle of the placed model, not by the feature type
    // code, so a feature whose handle is zero counts as absent here.
    const Feature* f = FeatureById(m, id);
    return f && f->component ? f : nullptr;
}

// Follows a path from its root down. Answers the model at its end and the
// component features passed, outermost first.
KitStatus Walk(const ProAsmcomppath* path, std::uintptr_t& end,
               std::vector<const Feature*>& chain) {
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    if (!path) return PRO_TK_BAD_INPUTS;
    Model* m = nullptr;
    // A non-zero status ends the walk at once. These chained checks rely on PRO_TK_NO_ERROR being
    // 0.
    if (KitStatus st = FindModel(path->owner, s, m)) return st;
    // The count indexes the fixed comp_id_table below, so it must be within range before the loop.
    // A count of 0 is valid: the path then ends at its owner and the chain stays empty.
    if (path->table_num < 0 || path->table_num > PRO_ASMCOMPPATH_SIZE) return PRO_TK_BAD_INPUTS;
    std::uintptr_t at = reinterpret_cast<std::uintptr_t>(path->owner);
    for (int level = 0; level < path->table_num; ++level) {
        // Each identifier is looked up in the model reached so far, not in the root. For the path
        // {5, 7}, 5 is a feature of the root and 7 a feature of the model that 5 places.
        const Feature* f = ComponentById(*m, path->comp_id_table[level]);
        if (!f) return PRO_TK_E_NOT_FOUND;
        m = ModelByHandle(*s, f->component);
        if (!m) return PRO_TK_E_NOT_FOUND;   // the placed model is gone
        // The chain points into the models' own feature lists, so callers must finish with it
        // before a feature is added to one of those models.
        chain.push_back(f);
        at = f->component;
    }
    // Set on success only; a walk that fails part way leaves `end` alone but may have put features
    // in the chain.
    end = at;
    return PRO_TK_NO_ERROR;
}

}  // namespace

namespace kitsim {
namespace detail {

KitStatus PathEnd(const ProAsmcomppath* path, std::uintptr_t& end) {
    // The chain is dropped, so a path to a flexible component gives the model it places here, not
    // the variant handle ProAsmcomppathMdlGet answers.
    std::vector<const Feature*> chain;
    return Walk(path, end, chain);
}

int PlaceComponent(Model& assembly, std::uintptr_t model, int componentType,
                   const double placement[4][4]) {
    Feature f;
    f.id = assembly.nextItemId++;
    f.type = PRO_FEAT_COMPONENT;
    f.component = model;
    f.componentType = componentType;
    if (placement) std::memcpy(f.placement, placement, sizeof(f.placement));
    // As every new feature: after the insert point while insert mode is on
    // (the point then moves to it), else at the end.
    for (auto it = assembly.features.begin(); assembly.insertAfter && it != assembly.features.end(); ++it) {
        if (it->id == assembly.insertAfter) {
            assembly.features.insert(it + 1, f);
            Relayout(assembly);
            assembly.insertAfter = f.id;
            return f.id;
        }
    }
    assembly.features.push_back(f);
    return f.id;
}

KitStatus CheckPlacement(CreoSession& s, std::uintptr_t assembly, std::uintptr_t model) {
    Model* a = ModelByHandle(s, assembly);
    Model* m = ModelByHandle(s, model);
    if (!a || !m) return PRO_TK_INVALID_PTR;
    if (a->type != PRO_MDL_ASSEMBLY && a->type != PRO_MDL_MFG) return PRO_TK_BAD_CONTEXT;
    // A manufacturing model may hold components but may not be placed as one.
    if (m->type != PRO_MDL_PART && m->type != PRO_MDL_ASSEMBLY) return PRO_TK_BAD_INPUTS;
    // No model may hold itself, at any depth.
    std::vector<std::uintptr_t> open{model};
    // A model placed many times is searched once only, and the search ends even if the models
    // already form a loop.
    std::set<std::uintptr_t> seen;
    while (!open.empty()) {
        const std::uintptr_t at = open.back();
        open.pop_back();
        // Placing A into B when A already holds B starts at A, reaches B and is refused here.
        // Placing a model into itself is refused in the first round.
        if (at == assembly) return PRO_TK_BAD_INPUTS;
        if (!seen.insert(at).second) continue;
        // A component whose model is no longer in the session has nothing to search and is passed
        // over.
        if (Model* held = ModelByHandle(s, at))
            for (const Feature& f : held->features)
                if (f.component) open.push_back(f.component);
    }
    return PRO_TK_NO_ERROR;
}

}  // namespace detail
}  // namespace kitsim

namespace {

typedef double Matrix4[4][4];

void Identity(Matrix4 out) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out[i][j] = i == j ? 1.0 : 0.0;
}

// out := a * b (out may be a).
void Multiply(const Matrix4 a, const Matrix4 b, Matrix4 out) {
    // The product is built apart from `out` because each row of `a` is still being read while its
    // results are made.
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += a[i][k] * b[k][j];
            r[i][j] = sum;
        }
    std::memcpy(out, r, sizeof(r));
}

// Gauss-Jordan with partial pivoting; false for a matrix that cannot be
// inverted (out untouched).
bool Invert(const Matrix4 in, Matrix4 out) {
    // The left half starts as the input and the right half as the identity; once the left is
    // reduced to the identity, the right holds the inverse.
    double a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = in[i][j];
            a[i][j + 4] = i == j ? 1.0 : 0.0;
        }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        // Written as a negated comparison so that a NaN pivot is refused as well as one too close
        // to zero.
        if (!(std::fabs(a[pivot][col]) > 1e-12)) return false;
        if (pivot != col)
            for (int j = 0; j < 8; ++j) std::swap(a[col][j], a[pivot][j]);
        // Copied first, since the loop turns a[col][col] itself into 1 on the way and later
        // columns would then be divided by 1.
        const double p = a[col][col];
        for (int j = 0; j < 8; ++j) a[col][j] /= p;
        for (int r = 0; r < 4; ++r) {
            if (r == col) continue;
            // Copied for the same reason: the subtraction makes a[r][col] zero before the
            // remaining columns are done.
            const double factor = a[r][col];
            for (int j = 0; j < 8; ++j) a[r][j] -= factor * a[col][j];
        }
    }
    // `out` is written only after the whole reduction, so it may be the same matrix as `in`;
    // ProAsmcomppathTrfGet relies on this.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out[i][j] = a[i][j + 4];
    return true;
}

// Called while the arguments of Enter are built, before a request checks its input, so null has to
// be accepted. Depth does the same for paths.
std::string HandleText(const void* handle) {
    return handle ? Num(static_cast<long long>(reinterpret_cast<std::uintptr_t>(handle))) : "(null)";
}

std::string Depth(const ProAsmcomppath* path) { return path ? Num(path->table_num) : "(null)"; }

// The handle of a flexible component's variant model: one per component
// feature, issued when first asked for. It names no model of the session,
// so every other request given it answers PRO_TK_INVALID_PTR.
std::uintptr_t VariantModel(std::uintptr_t assembly, int feature) {
    // The map runs from handle to (assembly, feature), so finding the handle of a component means
    // a search by value. Reusing the entry makes repeated requests answer the same handle.
    auto& known = TheWorld().variantModels;
    for (const auto& entry : known)
        if (entry.second == std::make_pair(assembly, feature)) return entry.first;
    const std::uintptr_t handle = NewHandle();
    known[handle] = std::make_pair(assembly, feature);
    return handle;
}

}  // namespace

namespace kitsim {
namespace detail {

KitStatus PathTransform(const ProAsmcomppath* path, double out[4][4]) {
    std::uintptr_t end = 0;
    std::vector<const Feature*> chain;
    if (KitStatus st = Walk(path, end, chain)) return st;
    Matrix4 m;
    Identity(m);
    // Innermost placement first. If the inner one moves by (1, 0, 0) and the outer one turns x
    // into y, the component's origin goes to (1, 0, 0) and then (0, 1, 0); the reverse order would
    // give (1, 0, 0).
    for (auto f = chain.rbegin(); f != chain.rend(); ++f) Multiply(m, (*f)->placement, m);
    std::memcpy(out, m, sizeof(m));
    return PRO_TK_NO_ERROR;
}

bool InvertTransform(const double in[4][4], double out[4][4]) { return Invert(in, out); }

void MultiplyTransforms(const double a[4][4], const double b[4][4], double out[4][4]) { Multiply(a, b, out); }

}  // namespace detail
}  // namespace kitsim

extern "C" {

KIT_API KitStatus ProAsmcomppathInit(ProMdl root, const int* ids, int depth, ProAsmcomppath* path) {
    // Enter comes first in each request of this file, and a status from it ends the request before
    // the arguments are checked.
    if (KitStatus st = Enter("ProAsmcomppathInit", {{"root", HandleText(root)}, {"depth", Num(depth)}}))
        return st;
    // Null `ids` are accepted for depth 0, the path that names the root itself. Neither the root
    // nor the identifiers are looked up here; Walk does that when the path is used.
    if (!path || depth < 0 || depth > PRO_ASMCOMPPATH_SIZE || (depth > 0 && !ids)) return PRO_TK_BAD_INPUTS;
    ProAsmcomppath p{root, {}, depth};
    for (int i = 0; i < depth; ++i) p.comp_id_table[i] = ids[i];
    *path = p;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProAsmcomppathMdlGet(const ProAsmcomppath* path, ProMdl* model) {
    if (KitStatus st = Enter("ProAsmcomppathMdlGet", {{"depth", Depth(path)}})) return st;
    std::uintptr_t end = 0;
    std::vector<const Feature*> chain;
    if (KitStatus st = Walk(path, end, chain)) return st;
    if (!model) return PRO_TK_BAD_INPUTS;
    // A path that ends at a flexible component leads to its variant model.
    if (!chain.empty() && chain.back()->flexible) {
        // The variant belongs to the model that directly holds the last component: the root for a
        // path of one level, else the model placed one level up. For {5, 7} that is the model 5
        // places.
        const std::uintptr_t holder =
            chain.size() == 1 ? reinterpret_cast<std::uintptr_t>(path->owner) : chain[chain.size() - 2]->component;
        end = VariantModel(holder, chain.back()->id);
    }
    *model = reinterpret_cast<ProMdl>(end);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProMdlIsVariantfeatMdl(ProMdl model, int* variant) {
    if (KitStatus st = Enter("ProMdlIsVariantfeatMdl")) return st;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    // Variant handles are looked up first because they name no model of the session, so FindModel
    // could not answer for them.
    const auto known = TheWorld().variantModels.find(reinterpret_cast<std::uintptr_t>(model));
    if (known != TheWorld().variantModels.end()) {
        // Valid while the component is there and flexible.
        Model* holder = ModelByHandle(*s, known->second.first);
        const Feature* f = holder ? FeatureById(*holder, known->second.second) : nullptr;
        // The map entry outlasts the flexible flag, so the feature is checked again on each
        // request.
        if (!f || !f->flexible) return PRO_TK_INVALID_PTR;
        if (!variant) return PRO_TK_BAD_INPUTS;
        *variant = 1;
        return PRO_TK_NO_ERROR;
    }
    Model* m = nullptr;
    if (KitStatus st = FindModel(model, s, m)) return st;
    if (!variant) return PRO_TK_BAD_INPUTS;
    *variant = 0;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProAsmcomppathTrfGet(const ProAsmcomppath* path, int bottom_up,
                                       ProMatrix matrix) {
    if (KitStatus st = Enter("ProAsmcomppathTrfGet",
                             {{"depth", Depth(path)}, {"bottom_up", Num(bottom_up)}}))
        return st;
    std::uintptr_t end = 0;
    std::vector<const Feature*> chain;
    if (KitStatus st = Walk(path, end, chain)) return st;
    if (!matrix || (bottom_up != 0 && bottom_up != 1)) return PRO_TK_BAD_INPUTS;
    // Row vectors: a point of the end model is p * P[d-1] * ... * P[0] in
    // the root.
    Matrix4 m;
    Identity(m);
    for (auto f = chain.rbegin(); f != chain.rend(); ++f) Multiply(m, (*f)->placement, m);
    // The product leads from the end model to the root, which is what bottom_up 1 asks for; 0
    // needs the inverse. For a component moved by (10, 0, 0), 1 takes its origin to (10, 0, 0) and
    // 0 takes (10, 0, 0) back to the origin.
    if (!bottom_up && !Invert(m, m)) return PRO_TK_GENERAL_ERROR;
    // The size is taken from the local matrix, since an array parameter such as `matrix` is only a
    // pointer here.
    std::memcpy(matrix, m, sizeof(m));
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProComponentTypeGet(const ProFeature* feature, ProMdl owner, int* type) {
    if (KitStatus st = Enter("ProComponentTypeGet",
                             {{"id", feature ? Num(feature->id) : std::string("(null)")},
                              {"owner", HandleText(owner)}}))
        return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    // The model searched is the `owner` argument; the owner recorded in the feature handle is not
    // consulted.
    if (KitStatus st = FindModel(owner, s, m)) return st;
    if (!feature || !type || feature->type != PRO_FEATURE) return PRO_TK_BAD_INPUTS;
    const Feature* f = FeatureById(*m, feature->id);
    if (!f) return PRO_TK_E_NOT_FOUND;
    // A feature that exists but places no model gets a status different from a missing one.
    if (!f->component) return PRO_TK_BAD_CONTEXT;
    *type = f->componentType;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProAsmcompMdlGet(const ProAsmcomp* component, ProMdl* model) {
    if (KitStatus st = Enter("ProAsmcompMdlGet",
                             {{"id", component ? Num(component->id) : std::string("(null)")}}))
        return st;
    // This check cannot wait for the others below, as the owner is read from the component.
    if (!component) return PRO_TK_BAD_INPUTS;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(component->owner, s, m)) return st;
    if (component->type != PRO_FEATURE || !model) return PRO_TK_BAD_INPUTS;
    const Feature* f = FeatureById(*m, component->id);
    if (!f) return PRO_TK_E_NOT_FOUND;
    if (!f->component) return PRO_TK_BAD_CONTEXT;
    // The feature keeps the handle after its model has left the session, so the handle is looked
    // up before it is given out. A flexible component answers its placed model here, not its
    // variant.
    if (!ModelByHandle(*s, f->component)) return PRO_TK_E_NOT_FOUND;   // not in session
    *model = reinterpret_cast<ProMdl>(f->component);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProAsmcompAssemble(ProMdl assembly, ProMdl model, ProMatrix placement,
                                     ProAsmcomp* component) {
    if (KitStatus st = Enter("ProAsmcompAssemble",
                             {{"assembly", HandleText(assembly)}, {"model", HandleText(model)}}))
        return st;
    CreoSession* s = nullptr;
    Model* a = nullptr;
    if (KitStatus st = FindModel(assembly, s, a)) return st;
    Model* m = nullptr;
    if (KitStatus st = FindModel(model, s, m)) return st;
    if (!placement || !component) return PRO_TK_BAD_INPUTS;
    // All refusals come before PlaceComponent, so a failed request leaves the assembly unchanged.
    if (KitStatus st = CheckPlacement(*s, reinterpret_cast<std::uintptr_t>(assembly),
                                      reinterpret_cast<std::uintptr_t>(model)))
        return st;
    const int id = PlaceComponent(*a, reinterpret_cast<std::uintptr_t>(model), 0, placement);
    // Marking the assembly is left to the request, because AddComponent shares PlaceComponent and
    // must not count as a change of the model.
    Touch(*a);
    *component = ProAsmcomp{PRO_FEATURE, id, assembly};
    return PRO_TK_NO_ERROR;
}

}  // extern "C"

// Assembling and the component listings.
#include "zorvtk/asm.h"

#include <cstring>
#include <string>

#include "plov2p/error.h"
#include "zorvtk/check.h"
#include "zorvtk/elemtree.h"
#include "zorvtk/feature.h"
#include "zorvtk/filter.h"
#include "zorvtk/guard.h"
#include "zorvtk/mdl.h"

namespace zorvtk {

namespace {

// The constraint a component tree gets, and the creation option.
constexpr int kDefaultConstraint = 10;
constexpr int kCreateOption = 2;
// The model subtype a map listing may keep whole.
constexpr int kSubtypeKeptWhole = 6;

// A read inside a listing. The listings by type and by name throw every
// failing read (a component is never left out on a guess); the listing of
// parts for the clearance passes the component over (false), a lost
// connection thrown.
bool Read(KitStatus status, bool strict) {
    if (strict && status != PRO_TK_NO_ERROR) throw Error(status, "");
    ThrowIfLost(status);
    return status == PRO_TK_NO_ERROR;
}

// What a listing collects and how it chooses.
enum class Kind { ByType, ByName, Leaves };

// The walk through an assembly's levels, handed to every visit as its data.
// The kit calls Filter and then Action for each feature; both run inside the
// context's guard, so that nothing they throw crosses into the kit.
class Walk : public VisitContext {
public:
    Walk(Kind kind, ProMdl root) : kind_(kind), strict_(kind != Kind::Leaves) {
        path_.owner = root;
        path_.comp_id_table[0] = -1;
        path_.table_num = 0;
    }

    // Runs the top visit and throws what it or its callbacks raised.
    void Run() {
        const KitStatus st = VisitLevel(path_.owner);
        RethrowIfAny();
        if (strict_) CheckVisit(st, PRO_TK_NO_ERROR);
        else CheckCollectingVisit(st);
    }

    static KitStatus Filter(ProFeature* feature, void* data) {
        Walk* w = static_cast<Walk*>(data);
        return w->Guard([&] { return w->Takes(*feature) ? PRO_TK_NO_ERROR : PRO_TK_CONTINUE; });
    }

    static KitStatus Action(ProFeature* feature, KitStatus, void* data) {
        Walk* w = static_cast<Walk*>(data);
        return w->Guard([&] { return w->Visit(*feature); });
    }

    // Selection criteria.
    int componentType = 0;
    const NameFilter* names = nullptr;
    bool keepSubtype6 = false;

    // Results.
    std::vector<ProAsmcomppath> paths;
    std::multimap<ProMdl, AsmcompEntry> leaves;

private:
    KitStatus VisitLevel(ProMdl model) {
        return ProSolidFeatVisit(model, &Walk::Action, &Walk::Filter, this);
    }

    // The model a component places, read once for filter and action.
    bool PlacedModel(const ProFeature& f, ProMdl& model) {
        if (placed_.id == f.id && placed_.owner == f.owner && placedModel_) {
            model = placedModel_;
            return true;
        }
        ProMdl m = nullptr;
        if (!Read(ProAsmcompMdlGet(&f, &m), strict_)) return false;
        placed_ = f;
        placedModel_ = m;
        model = m;
        return true;
    }

    bool Takes(const ProFeature& f) {
        placedModel_ = nullptr;
        // The type rules most features of an assembly out: it is read first.
        int type = 0;
        if (!Read(ProFeatureTypeGet(&f, &type), strict_) || type != PRO_FEAT_COMPONENT) return false;
        int status = 0;
        if (!Read(ProFeatureStatusGet(&f, &status), strict_)) return false;
        if (status != kFeatureActive && status != kFeatureUnregenerated) return false;
        if (kind_ == Kind::ByType) {
            int ctype = 0;
            return Read(ProComponentTypeGet(&f, f.owner, &ctype), strict_) && ctype == componentType;
        }
        if (names->TakesEvery()) return true;
        ProMdl model = nullptr;
        if (!PlacedModel(f, model)) return false;
        ProName name = {};
        if (!Read(ProMdlNameGet(model, name), strict_)) return false;
        name[PRO_NAME_SIZE - 1] = L'\0';
        return names->Takes(name);
    }

    // The path of a component of the current level.
    ProAsmcomppath PathOf(const ProFeature& f) const {
        ProAsmcomppath p = path_;
        p.comp_id_table[level_] = f.id;
        p.table_num = level_ + 1;
        for (int i = level_ + 1; i < PRO_ASMCOMPPATH_SIZE; ++i) p.comp_id_table[i] = 0;
        return p;
    }

    // Walks the content of a sub-assembly one level down, unless that level
    // is past what a path holds.
    KitStatus Descend(const ProFeature& f, ProMdl model) {
        if (level_ + 1 >= PRO_ASMCOMPPATH_SIZE) return PRO_TK_NO_ERROR;
        path_.comp_id_table[level_] = f.id;
        path_.table_num = level_ + 1;
        ++level_;
        const KitStatus st = VisitLevel(model);
        --level_;
        path_.table_num = level_;
        // A lost connection is not passed over, nor (in the strict listings)
        // any failing nested visit; what a nested callback threw stops this
        // visit.
        if (strict_ && !Failed()) CheckVisit(st, PRO_TK_NO_ERROR);
        ThrowIfLost(st);
        return Failed() ? PRO_TK_GENERAL_ERROR : PRO_TK_NO_ERROR;
    }

    KitStatus Visit(const ProFeature& f) {
        ProMdl model = nullptr;
        if (!PlacedModel(f, model)) return PRO_TK_NO_ERROR;
        int type = 0;
        if (!Read(ProMdlTypeGet(model, &type), strict_)) return PRO_TK_NO_ERROR;
        if (kind_ != Kind::Leaves) {
            paths.push_back(PathOf(f));
            return type == PRO_MDL_ASSEMBLY ? Descend(f, model) : PRO_TK_NO_ERROR;
        }
        // A part carries the type of the outermost sub-assembly on its way,
        // else its own.
        int carried = componentType;
        if (carried == 0 && !Read(ProComponentTypeGet(&f, f.owner, &carried), strict_)) return PRO_TK_NO_ERROR;
        if (type != PRO_MDL_ASSEMBLY) {
            leaves.insert({model, AsmcompEntry{PathOf(f), carried}});
            return PRO_TK_NO_ERROR;
        }
        if (keepSubtype6) {
            int subtype = 0;
            const KitStatus st = ProMdlSubtypeGet(model, &subtype);
            ThrowIfLost(st);
            if (st == PRO_TK_NO_ERROR && subtype == kSubtypeKeptWhole) {
                leaves.insert({model, AsmcompEntry{PathOf(f), carried}});
                return PRO_TK_NO_ERROR;
            }
        }
        const int saved = componentType;
        componentType = carried;
        const KitStatus st = Descend(f, model);
        componentType = saved;
        return st;
    }

    Kind kind_;
    bool strict_;
    ProAsmcomppath path_{};
    int level_ = 0;
    ProFeature placed_{0, 0, nullptr};
    ProMdl placedModel_ = nullptr;
};

// The pattern of the name listings: code -1 for a bad one.
NameFilter Pattern(const wchar_t* pattern) {
    if (!pattern) throw Error(-1, "null pattern");
    return NameFilter(pattern, -1, true);
}

}  // namespace

ProMdl AsmcomppathMdlGet(const ProAsmcomppath* path) {
    ProMdl model = nullptr;
    Check(ProAsmcomppathMdlGet(path, &model), "zorvtk::AsmcomppathMdlGet");
    return model;
}

std::vector<ProAsmcomppath> AsmcomppathList(ProMdl assembly, int componentType) {
    Walk walk(Kind::ByType, assembly);
    walk.componentType = componentType;
    walk.Run();
    return walk.paths;
}

std::vector<ProAsmcomppath> AsmcompList(ProMdl assembly, const wchar_t* pattern) {
    const NameFilter names = Pattern(pattern);
    Walk walk(Kind::ByName, assembly);
    walk.names = &names;
    walk.Run();
    return walk.paths;
}

std::multimap<ProMdl, AsmcompEntry> AsmcompList(ProMdl assembly, const wchar_t* pattern,
                                                bool keepSubtype6) {
    const NameFilter names = Pattern(pattern);
    Walk walk(Kind::Leaves, assembly);
    walk.names = &names;
    walk.keepSubtype6 = keepSubtype6;
    walk.Run();
    return walk.leaves;
}

namespace {

const char kAssemble[] = "zorvtk::Assemble";

void ChecPRO_MDL_ASSEMBLY(ProMdl assembly) {
    if (!MdlIsAssembly(assembly)) throw Error(PRO_TK_BAD_CONTEXT, kAssemble);
}

// The path of a component the root holds itself.
ProAsmcomppath TopLevel(const ProAsmcomp& feature) {
    ProAsmcomppath path{};
    path.owner = feature.owner;
    path.comp_id_table[0] = feature.id;
    path.table_num = 1;
    return path;
}

}  // namespace

ProAsmcomppath Assemble(ProMdl assembly, ProMdl component) {
    ChecPRO_MDL_ASSEMBLY(assembly);
    ElementGuard tree;
    Check(ProElementAlloc(PRO_E_FEATURE_TREE, tree.out()));
    ElementIntegerAdd(tree.ref(), PRO_E_FEATURE_TYPE, PRO_FEAT_COMPONENT);
    ElementSpecialvalueAdd(tree.ref(), PRO_E_COMPONENT_MODEL, component);
    ProElement constraints = nullptr;
    ElementCompoundAdd(tree.ref(), PRO_E_COMPONENT_CONSTRAINTS, constraints);
    ProElement constraint = nullptr;
    ElementCompoundAdd(constraints, PRO_E_COMPONENT_CONSTRAINT, constraint);
    ElementIntegerAdd(constraint, PRO_E_COMPONENT_CONSTR_TYPE, kDefaultConstraint);
    ProModelitem item{0, 0, nullptr};
    Check(ProMdlToModelitem(assembly, &item), kAssemble);
    SelectionGuard selection;
    Check(ProSelectionAlloc(nullptr, &item, selection.out()), kAssemble);
    const int options[] = {kCreateOption};
    ProAsmcomp feature{0, 0, nullptr};
    ProErrorlist errors{};
    Check(ProFeatureCreate(selection.get(), tree.get(), options, 1, &feature, &errors), kAssemble);
    return TopLevel(feature);
}

ProAsmcomppath Assemble(ProMdl assembly, ProMdl component, const ProMatrix placement) {
    ChecPRO_MDL_ASSEMBLY(assembly);
    ProMatrix matrix;
    std::memcpy(matrix, placement, sizeof(matrix));
    ProAsmcomp feature{0, 0, nullptr};
    Check(ProAsmcompAssemble(assembly, component, matrix, &feature), kAssemble);
    return TopLevel(feature);
}

}  // namespace zorvtk

// Zorv::Solid: placing models as components of this assembly, by default
// placement, by a placement matrix and by coordinate-system constraints,
// and having the user redefine a component's constraints in Creo.
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "objects/comppath.h"
#include "objects/solid.h"
#include "objects/util.h"
#include "plov2p/error.h"
#include "zorvtk/asm.h"
#include "zorvtk/check.h"
#include "zorvtk/csys.h"
#include "zorvtk/elemtree.h"
#include "zorvtk/guard.h"
#include "zorvtk/mdl.h"
#include "zorvtk/text.h"

namespace Zorv {

namespace {

const char* const kAdd = "Zorv::Solid::Add";
const char* const kAddMultiple = "Zorv::Solid::AddMultiple";
const char* const kComponetList = "Zorv::Solid::ComponetList";

// A component's constraints, freed with their references.
using ConstraintsGuard = zorvtk::HandleGuard<ProAsmcompconstraint*, ProAsmcompconstraintArrayFree>;

// Element ids of the component tree that PlaceByCsys builds. They nest as kConstraints, then
// kConstraint, then the type and the two references; kComponentModel sits directly under the root.
enum : int {
    kComponentModel = 612,
    kConstraints = 605,
    kConstraint = 606,
    kConstraintType = 607,
    kCompReference = 608,
    kAsmReference = 609
};
const int kCsysConstraint = 6;
const int kCreateOption = 2;

// The kit path of this assembly's root ({} and depth 0) or of a path of it.
ProAsmcomppath KitPath(Solid& assembly, const CompPath* path, const char* text) {
    // One zeroed slot more than the depth, so data() points to real storage even at depth 0. A
    // path of depth 2 gives three ints, of which ProAsmcomppathInit is told to read two.
    std::vector<int> ids(path ? static_cast<std::size_t>(path->Depth()) + 1 : 1, 0);
    if (path) path->IdTableGet(ids.data());
    ProAsmcomppath kit{nullptr, {}, 0};
    const KitStatus st = ProAsmcomppathInit(assembly.HandleGet(), ids.data(), path ? path->Depth() : 0, &kit);
    // Stored before the check, so the assembly's status tells the failure even when the next line
    // throws.
    assembly.Status() = st;
    Zorv::Check(st, text);
    return kit;
}

// Adds the solid's status to the plain two-argument check: the status is written first and so
// survives the throw.
void Check(Solid& solid, KitStatus status, const char* text) {
    solid.Status() = status;
    Zorv::Check(status, text);
}

// One component of the model, its system `compCsys` laid onto the system
// `asmCsys` reached through `asmPath`; answers the new feature's id. Tree
// and selections are freed on every path; every request is tested.
int PlaceByCsys(Solid& assembly, ProMdl component, const ProGeomitem& compCsys, const ProAsmcomppath& asmPath,
                const ProGeomitem& asmCsys, const char* text) {
    // The tree and the three selections are declared outside the try block because
    // ProFeatureCreate still needs them after it. They are freed in reverse order, the selections
    // before the tree.
    zorvtk::ElementGuard tree;
    Check(assembly, ProElementAlloc(PRO_E_FEATURE_TREE, tree.out()), text);
    zorvtk::SelectionGuard compSelection, asmSelection, modelSelection;
    try {
        ProElement& root = tree.ref();
        zorvtk::ElementIntegerAdd(root, PRO_E_FEATURE_TYPE, PRO_FEAT_COMPONENT);
        zorvtk::ElementSpecialvalueAdd(root, kComponentModel, component);
        ProElement constraints = nullptr, constraint = nullptr;
        zorvtk::ElementCompoundAdd(root, kConstraints, constraints);
        zorvtk::ElementCompoundAdd(constraints, kConstraint, constraint);
        zorvtk::ElementIntegerAdd(constraint, kConstraintType, kCsysConstraint);
        // The component's system is selected without a path, since it is named within the
        // component's own model. The assembly's system below needs asmPath, because the same model
        // can occur in the assembly more than once.
        Check(assembly, ProSelectionAlloc(nullptr, &compCsys, compSelection.out()), text);
        ProSelection selection = compSelection.get();
        zorvtk::ElementSelectionAdd(constraint, kCompReference, selection);
        Check(assembly, ProSelectionAlloc(&asmPath, &asmCsys, asmSelection.out()), text);
        selection = asmSelection.get();
        zorvtk::ElementSelectionAdd(constraint, kAsmReference, selection);
    } catch (const zorvtk::Error& e) {
        // The element helpers throw the toolkit's own error type, which bypasses Check. The code
        // is therefore stored here by hand and thrown again under the caller's text.
        assembly.Status() = e.code;
        throw Error(e.code, text);
    }
    ProModelitem own{0, 0, nullptr};
    // The new feature is created in the assembly itself, so the selection given to
    // ProFeatureCreate is the assembly as a model item, without a component path.
    Check(assembly, ProMdlToModelitem(assembly.HandleGet(), &own), text);
    Check(assembly, ProSelectionAlloc(nullptr, &own, modelSelection.out()), text);
    const int options[] = {kCreateOption};
    ProFeature feature{0, 0, nullptr};
    ProErrorlist errors{};
    Check(assembly, ProFeatureCreate(modelSelection.get(), tree.get(), options, 1, &feature, &errors), text);
    return feature.id;
}

// A component's identifier in its assembly is its feature id, so the id from PlaceByCsys is a
// complete path of depth 1: id 57 gives the table {57}.
CompPath TopLevel(ProMdl assembly, int id) {
    ProAsmcomppath path{assembly, {}, 1};
    path.comp_id_table[0] = id;
    return CompPath(path);
}

}  // namespace

CompPath Solid::Add(const Solid& component) {
    return CompPath(zorvtk::Assemble(handle_, component.HandleGet()));
}

CompPath Solid::Add(const Solid& component, const Matrix& placement) {
    ProMatrix kit;
    placement.Get4X4ProE(kit);
    return CompPath(zorvtk::Assemble(handle_, component.HandleGet(), kit));
}

CompPath Solid::Add(const Solid& component, const wchar_t* componentCsys, const wchar_t* assemblyCsys) {
    if (!zorvtk::MdlIsAssembly(handle_)) throw Error(PRO_TK_BAD_CONTEXT, kAdd);
    // The name lookup runs on a local copy because the argument is const; the model placed below
    // is still the argument's own handle.
    Solid placed(component);
    const ProGeomitem compCsys = placed.CsysFindByName(componentCsys);
    const ProGeomitem asmCsys = CsysFindByName(assemblyCsys);
    // The null path yields the root path of depth 0: the target system lies in this assembly and
    // not in one of its components.
    const ProAsmcomppath root = KitPath(*this, nullptr, kAdd);
    return TopLevel(handle_, PlaceByCsys(*this, component.HandleGet(), compCsys, root, asmCsys, kAdd));
}

CompPath Solid::Add(const Solid& component, const wchar_t* componentCsys, CompPath path, const wchar_t* csys) {
    if (!zorvtk::MdlIsAssembly(handle_)) throw Error(PRO_TK_BAD_CONTEXT, kAdd);
    Solid placed(component);
    const ProGeomitem compCsys = placed.CsysFindByName(componentCsys);
    // The system is looked up in the model at the end of the path, while the kit path below says
    // which occurrence of that model is meant. Both are needed to build the assembly reference.
    const ProGeomitem asmCsys = path.MdlGet().CsysFindByName(csys);
    const ProAsmcomppath kit = KitPath(*this, &path, kAdd);
    // The new component always hangs directly under this assembly, however deep the target system
    // lies. With a path {4, 9} and new id 57 the answer is {57}, not {4, 9, 57}.
    return TopLevel(handle_, PlaceByCsys(*this, component.HandleGet(), compCsys, kit, asmCsys, kAdd));
}

CompPath Solid::AddMultiple(const Solid& component, const wchar_t* componentCsys, CompPath path,
                            const char* pattern) {
    NeedHandle(kAddMultiple);
    // The limit counts the terminator: the longest pattern accepted has PRO_NAME_SIZE - 1
    // characters.
    if (zorvtk::TextLength(pattern) >= PRO_NAME_SIZE) throw Error(PRO_TK_LINE_TOO_LONG, kAddMultiple);
    const std::vector<ProGeomitem> targets = path.MdlGet().CsysFindByRegEx(pattern);
    // Thrown before anything is placed. It also guarantees that the loop below runs at least once,
    // so the id returned is that of a real placement.
    if (targets.empty()) throw Error(PRO_TK_E_NOT_FOUND, kAddMultiple);
    // The component's system is the same for every placement: looked up once.
    Solid placed(component);
    const ProGeomitem compCsys = placed.CsysFindByName(componentCsys);
    const ProAsmcomppath kit = KitPath(*this, &path, kAddMultiple);
    int last = 0;
    // One component is created per target, and only the last id is kept for the answer. A failure
    // at the third target throws with the first two components already in the assembly; nothing
    // here takes them out again.
    for (const ProGeomitem& target : targets)
        last = PlaceByCsys(*this, component.HandleGet(), compCsys, kit, target, kAddMultiple);
    return TopLevel(handle_, last);
}

bool Solid::CompRedefine(CompPath path, bool removeFirst) {
    static const char* const text = "Zorv::Solid::CompRedefine";
    // Only components directly under the assembly are handled. This early answer leaves the stored
    // status as it was, unlike the failures below.
    if (path.Depth() > 1) return false;
    const int id = path.IdGetAt(0);
    // Keeps the status; a lost Creo is thrown, any other failure ends here.
    auto done = [this](KitStatus status) {
        status_ = status;
        if (status == PRO_TK_COMM_ERROR) throw Error(status, text);
        return status == PRO_TK_NO_ERROR;
    };
    ProAsmcomp component{0, 0, nullptr};
    if (!done(ProFeatureInit(path.Owner(), id, &component))) return false;
    // The constraints go before the dialog opens, and a failing removal keeps it from opening. If
    // the dialog then fails, the removal is not undone here.
    if (removeFirst && !done(ProAsmcompConstrRemove(&component, -1))) return false;
    return done(ProAsmcompConstrRedefUI(&component));
}

std::vector<CompPath> Solid::ComponetList(const char* pattern) {
    NeedHandle(kComponetList);
    if (zorvtk::TextLength(pattern) >= PRO_NAME_SIZE) throw Error(PRO_TK_LINE_TOO_LONG, kComponetList);
    if (!zorvtk::MdlIsAssembly(handle_)) throw Error(PRO_TK_BAD_CONTEXT, kComponetList);
    const std::wstring wide = zorvtk::Widen(pattern ? pattern : "");
    try {
        // Compiled only to test the pattern before the assembly is searched; the search below gets
        // the text, not this object. A malformed pattern is thrown with code 0 and the regex
        // library's own message.
        const std::wregex compiled(wide, std::regex_constants::ECMAScript);
        (void)compiled;
    } catch (const std::regex_error& e) {
        throw Error(0, e.what());
    } catch (...) {
        throw Error(-1, "UNBEKANNTER FEHLER");
    }
    std::vector<ProAsmcomppath> found;
    try {
        found = zorvtk::AsmcompList(handle_, wide.c_str());
    } catch (const zorvtk::Error& e) {
        status_ = e.code;
        throw Error(e.code, kComponetList);
    }
    status_ = PRO_TK_NO_ERROR;
    std::vector<CompPath> paths;
    paths.reserve(found.size());
    for (const ProAsmcomppath& p : found) paths.push_back(CompPath(p));
    // The member is replaced only after a complete search, so a call that throws leaves the
    // previous list in place. The caller gets a separate vector.
    compList_ = paths;
    return paths;
}

namespace {

const char* const kCsysComponent = "Zorv::Solid::CsysComponent";

// Keeps the status. A read whose "not found" means the component has no
// such thing (no constraints, no assembly reference, a reference without a
// path) answers false for it, and the component is passed over; any other
// failure is thrown: the component sought may be the one not read.
bool Read(Solid& solid, KitStatus status, bool absentMeansNone = false) {
    solid.Status() = status;
    if (status == PRO_TK_NO_ERROR) return true;
    if (absentMeansNone && status == PRO_TK_E_NOT_FOUND) return false;
    throw Error(status, kCsysComponent);
}

}  // namespace

CompPath Solid::CsysComponent(const char* pattern, CompPath path) {
    if (zorvtk::TextLength(pattern) >= PRO_NAME_SIZE) throw Error(PRO_TK_LINE_TOO_LONG, kCsysComponent);
    std::vector<ProGeomitem> found;
    std::vector<ProAsmcomppath> components;
    try {
        found = zorvtk::SolidCsysList(path.MdlGet().HandleGet(), pattern ? pattern : "");
        // Exactly one system must match; none and two are refused alike. CsysHasComponent
        // recognises this case by code -1 and by the exact text, so the two places must change
        // together.
        if (found.size() != 1) throw Error(-1, "KOS nicht oder mehrere KOS gefunden");
        components = zorvtk::AsmcompList(handle_, L".*");
    } catch (const zorvtk::Error& e) {
        status_ = e.code;
        // A pattern the listing refuses names itself; a failing request is
        // named by this operation.
        throw Error(e.code, e.text[0] ? e.text : kCsysComponent);
    }
    const ProGeomitem& csys = found.front();
    const CompPath given(path);
    for (const ProAsmcomppath& p : components) {
        // The parent is the same path without its last identifier. For {3, 8, 5} the count drops
        // to 2, so it reads {3, 8}; the 5 stays in the table uncounted. The component is then
        // feature 5 of the model at the end of {3, 8}.
        ProAsmcomppath parent = p;
        parent.table_num = p.table_num - 1;
        ProMdl holder = nullptr;
        Read(*this, ProAsmcomppathMdlGet(&parent, &holder));
        const ProAsmcomp component{PRO_FEATURE, p.comp_id_table[p.table_num - 1], holder};
        // The constraints with their references go with the array's own
        // free.
        ConstraintsGuard constraints;
        const KitStatus got = ProAsmcompConstraintsGet(&component, constraints.out());
        // The array is taken from the guard only after a successful read; with any other status
        // the loop moves on or throws before using it.
        ProAsmcompconstraint* array = got == PRO_TK_NO_ERROR ? constraints.get() : nullptr;
        if (!Read(*this, got, true)) continue;
        int count = 0;
        Read(*this, KitArraySizeGet(array, &count));
        // Only a component held by a single coordinate-system constraint can match. The test also
        // makes array[0] valid for the reads below.
        if (count != 1) continue;
        int type = 0;
        Read(*this, ProAsmcompconstraintTypeGet(array[0], &type));
        if (type != kCsysConstraint) continue;
        ProSelection reference = nullptr;
        int option = 0;
        if (!Read(*this, ProAsmcompconstraintAsmreferenceGet(array[0], &reference, &option), true)) continue;
        ProModelitem item{0, 0, nullptr};
        Read(*this, ProSelectionModelitemGet(reference, &item));
        // All three must agree: an id is unique only within its owner and type, so the id alone
        // could match an item of another model.
        if (item.id != csys.id || item.owner != csys.owner || item.type != csys.type) continue;
        ProAsmcomppath selected{nullptr, {}, 0};
        if (!Read(*this, ProSelectionAsmcomppathGet(reference, &selected), true)) continue;
        ProAsmcomppath q = selected;
        // A reference path as deep as the given one is compared as it stands. Otherwise it is
        // taken as relative to the component's parent and put behind the parent's path. With given
        // {3, 8}, component {3, 12} and selected {8}, the depths 2 and 1 differ, so q becomes {3}
        // plus {8}, which matches.
        if (given.Depth() != selected.table_num) {
            q = parent;
            // The second condition keeps the joined path inside the fixed identifier table.
            for (int i = 0; i < selected.table_num && q.table_num < PRO_ASMCOMPPATH_SIZE; ++i)
                q.comp_id_table[q.table_num++] = selected.comp_id_table[i];
        }
        // The first match in listing order is the answer; later components on the same system are
        // not looked at.
        if (CompPath(q) == given) return CompPath(p);
    }
    // Code and text are compared in CsysHasComponent, which turns exactly this pair into false. A
    // changed wording here would make it throw instead.
    throw Error(-1, "no component found");
}

bool Solid::CsysHasComponent(const char* pattern, CompPath path) {
    // False is the lookup's "not found" only: no single system of the
    // pattern, or no component placed on it. Any failure is thrown.
    try {
        // Only the absence of an exception matters; the path found is dropped.
        CsysComponent(pattern, path);
        return true;
    } catch (const Error& e) {
        if (e.code == 0) return false;   // a pattern refused before any request
        if (e.code == -1 && (std::strcmp(e.text, "KOS nicht oder mehrere KOS gefunden") == 0 ||
                             std::strcmp(e.text, "no component found") == 0))
            return false;
        throw;
    } catch (const zorvtk::Error& e) {
        throw Error(e.code, "Zorv::Solid::CsysHasComponent");
    }
}

namespace {
const char* const kDependenciesList = "Zorv::Solid::DependenciesList";
}  // namespace

std::vector<Solid> Solid::DependenciesList() {
    NeedHandle(kDependenciesList);
    // The entries, released on every path; the last release's status kept.
    zorvtk::ArrayGuard held;
    ProMdlnameShortdata* entries = nullptr;
    int count = 0;
    const KitStatus listed = ProMdlDependenciesList(handle_, &entries, &count);
    // The guard takes the array before the status is examined, so any later throw, also one from
    // the loop, still releases it.
    if (listed == PRO_TK_NO_ERROR) held.ref() = entries;
    Keep(listed, kDependenciesList);
    std::vector<Solid> solids;
    for (int i = 0; i < count; ++i) {
        ProName name{};
        // One character longer than the entry's field, leaving room for a terminator when the
        // field is filled completely.
        wchar_t type[sizeof(entries[i].type) / sizeof(wchar_t) + 1] = {};
        // The entry's fields have a fixed width and may lack a terminator. Building the string
        // with the full width bounds the read, and c_str() then ends the text at the first null
        // inside it.
        zorvtk::CopyCut(name, std::wstring(entries[i].name, sizeof(entries[i].name) / sizeof(wchar_t)).c_str());
        zorvtk::CopyCut(type, std::wstring(entries[i].type, sizeof(entries[i].type) / sizeof(wchar_t)).c_str());
        const int modelType = MdlTypeFromExtension(type);
        ProMdl model = nullptr;
        const KitStatus st = ProMdlInit(name, modelType, &model);
        status_ = st;
        if (st == PRO_TK_NO_ERROR) {
            solids.push_back(Solid(model));
        } else if (st == PRO_TK_E_NOT_FOUND) {
            // A dependency for which ProMdlInit finds no model is still listed, as a Solid
            // carrying only name and type. Callers must expect such entries among those with a
            // handle.
            Solid absent;
            absent.NameSet(name);
            absent.TypeSet(modelType);
            solids.push_back(absent);
        } else {
            throw Error(st, kDependenciesList);
        }
    }
    // Released by hand so that the status of the free can be kept; release() takes the array from
    // the guard, which would otherwise free it a second time. The stored status is then that of
    // the free, not of the last model looked up.
    KitArray raw = held.release();
    status_ = KitArrayFree(&raw);
    return solids;
}

}  // namespace Zorv

#include "zorvtk/fixture.h"

#include <algorithm>

#include "plov2p/error.h"
#include "zorvtk/check.h"
#include "zorvtk/elemtree.h"
#include "zorvtk/feature.h"
#include "zorvtk/guard.h"

namespace zorvtk {

namespace {

constexpr int kCreateOption = 1;
constexpr int kRedefineOption = 0;
constexpr const wchar_t* kSuspendAll = L"#SUSPEND ALL;";

// Keeps the order and any duplicates. A path with the ids 40, 12 contributes only 40, so the
// deeper levels are lost when the fixture is read back.
std::vector<int> TopIds(const std::vector<ProAsmcomppath>& components) {
    std::vector<int> ids;
    ids.reserve(components.size());
    for (const ProAsmcomppath& path : components) ids.push_back(path.comp_id_table[0]);
    return ids;
}

// The braces zero the rest of the path, so only the owner, the first id and the length carry
// values.
ProAsmcomppath OneLevel(ProMdl owner, int id) {
    ProAsmcomppath path{};
    path.owner = owner;
    path.comp_id_table[0] = id;
    path.table_num = 1;
    return path;
}

// The fixture's tree after the type check.
void FixtureTree(const ProFeature& fixture, ElementGuard& tree) {
    ProFeature feature = fixture;
    if (FeatureTypeGet(&feature) != PRO_FEAT_FIXSETUP) throw Error(0, "wrong feature type");
    Check(ProFeatureElemtreeCreate(&fixture, tree.out()));
}

// The component ids of the tree's FIXT_COMPONENTS; none when it has none.
// Only the lookup of FIXT_COMPONENTS answering "not found" means none:
// any other failure is thrown, so that an extension never drops the
// components it could not read.
std::vector<int> ComponentIds(ProElement tree) {
    std::vector<int> ids;
    const ProElement element = ElemtreeElementFind(tree, PRO_E_FIXT_COMPONENTS);
    if (element && ElementIsMultival(element))
        for (const ProValueData& value : ElementValuesGet(element)) ids.push_back(value.v.i);
    return ids;
}

// Sends the tree as the fixture's new definition.
void Redefine(const ProFeature& fixture, ProElement tree, int macroLoads) {
    Check(ProMacroLoad(kSuspendAll));
    const int options[] = {kRedefineOption};
    ProErrorlist errors{};
    Check(ProFeatureRedefine(nullptr, &fixture, tree, options, 1, &errors));
    // One load has already been made before the redefinition, so counting starts at 1: macroLoads
    // 1 adds none here, 2 adds one.
    for (int i = 1; i < macroLoads; ++i) Check(ProMacroLoad(kSuspendAll));
    Check(ProMacroExecute());
}

// The tree's FIXT_COMPONENTS replaced by one holding the ids.
void ComponentsReplace(ElementGuard& tree, const std::vector<int>& ids) {
    ElemtreeElementRemove(tree.get(), PRO_E_FIXT_COMPONENTS);
    ElementValuesAdd(tree.ref(), PRO_E_FIXT_COMPONENTS, ids);
}

}  // namespace

ProFeature FixtureCreate(ProMdl model, const wchar_t* name, const std::vector<ProAsmcomppath>& components,
                         int operation, double setupTime) {
    ProMdl assembly = nullptr;
    Check(ProMfgAssemGet(model, &assembly));
    int id = 0;
    Check(ProMdlIdGet(assembly, &id));
    ProModelitem item{0, 0, nullptr};
    Check(ProModelitemInit(assembly, id, PRO_MDL_ASSEMBLY, &item));
    SelectionGuard selection;
    Check(ProSelectionAlloc(nullptr, &item, selection.out()));

    ElementGuard tree;
    Check(ProElementAlloc(PRO_E_FEATURE_TREE, tree.out()));
    ElementIntegerAdd(tree.ref(), PRO_E_FEATURE_TYPE, PRO_FEAT_FIXSETUP);
    ElementIntegerAdd(tree.ref(), KIT_E_FIXTURE_FLAG, 0);
    if (name && *name) ElementWstringAdd(tree.ref(), PRO_E_FEAT_NAME, name);
    ElementDoubleAdd(tree.ref(), PRO_E_SETUP_TIME, setupTime);
    if (operation > 0) ElementIntegerAdd(tree.ref(), PRO_E_OPERATION, operation);
    if (!components.empty()) ElementValuesAdd(tree.ref(), PRO_E_FIXT_COMPONENTS, TopIds(components));

    const int options[] = {kCreateOption};
    ProFeature feature{0, 0, nullptr};
    ProErrorlist errors{};
    Check(ProFeatureCreate(selection.get(), tree.get(), options, 1, &feature, &errors));
    return feature;
}

std::vector<ProAsmcomppath> FixtureComponentsGet(const ProFeature& fixture) {
    ElementGuard tree;
    FixtureTree(fixture, tree);
    std::vector<ProAsmcomppath> paths;
    // The stored id has no model with it; the fixture's owner supplies it, which makes the path
    // start at the assembly holding the fixture.
    for (int id : ComponentIds(tree.get())) paths.push_back(OneLevel(fixture.owner, id));
    return paths;
}

std::vector<ProAsmcomppath> FixtureComponentsSet(const ProFeature& fixture,
                                                 const std::vector<ProAsmcomppath>& components) {
    ElementGuard tree;
    FixtureTree(fixture, tree);
    // An empty list does not clear the fixture: the tree keeps its former components and is still
    // sent.
    if (!components.empty()) ComponentsReplace(tree, TopIds(components));
    Redefine(fixture, tree.get(), 1);
    return components;
}

std::vector<ProAsmcomppath> FixtureComponentsAdd(const ProFeature& fixture,
                                                 std::vector<ProAsmcomppath>& components) {
    ElementGuard tree;
    FixtureTree(fixture, tree);
    const std::vector<int> former = ComponentIds(tree.get());
    std::vector<int> ids = former;
    // A component the fixture holds already is not added again: a host that
    // retries a failed step does not get it twice.
    for (int id : TopIds(components))
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    ComponentsReplace(tree, ids);
    Redefine(fixture, tree.get(), 2);
    const std::vector<int> given = TopIds(components);
    for (int id : former)
        if (std::find(given.begin(), given.end(), id) == given.end()) components.push_back(OneLevel(fixture.owner, id));
    return components;
}

}  // namespace zorvtk

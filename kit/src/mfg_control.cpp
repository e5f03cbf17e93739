// Test controls of mfg.cpp: what the tests set up and read back in this area,
// apart from its platform functions. Internal to the stand-in.
#include "mfg.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

// Appends an integer element unless the value is 0.
void AddIf(ElementSpec& parent, int id, int value) {
    // Only 0 counts as not given; a negative value is still added.
    if (value) parent.children.push_back(ElementSpec::Int(id, value));
}

int AddToSolid(ProMdl mfg, int type, const std::wstring& name, const ElementSpec& tree, bool ncseq = false) {
    // Called only for its abort: MfgSolidOf below would answer null for a missing solid instead of
    // stopping the test.
    NeedMfgSolid(mfg);
    FeatureSpec desc;
    desc.type = type;
    desc.name = name;
    desc.ncseq = ncseq;
    return AddTreeFeature(MfgSolidOf(mfg), desc, tree);
}

// The root of a feature's tree: its type, then its name when it has one.
ElementSpec Root(int type, const std::wstring& name) {
    ElementSpec root = ElementSpec::Node(PRO_E_FEATURE_TREE, {ElementSpec::Int(PRO_E_FEATURE_TYPE, type)});
    if (!name.empty()) root.children.push_back(ElementSpec::Wstring(PRO_E_FEAT_NAME, name));
    return root;
}

}  // namespace

namespace kitsim {

ProMdl AddMfgModel(int session, const std::wstring& name) {
    ProMdl solid = AddModel(session, name, PRO_MDL_ASSEMBLY);
    ProMdl mfg = AddModel(session, name, PRO_MDL_MFG);
    // The solid is made first because its handle is stored here. It has to be an assembly of its
    // own name, as a saved file keeps only that name and ReadMfgSolid assumes PRO_MDL_ASSEMBLY.
    NeedModel(mfg).mfg.solid = reinterpret_cast<std::uintptr_t>(solid);
    return mfg;
}

// Answers null when the solid is not in session, but still aborts when mfg is not a manufacturing
// model.
ProMdl MfgSolidOf(ProMdl mfg) {
    CreoSession* s = nullptr;
    const Model& m = NeedMfgModel(mfg, &s);
    return ModelByHandle(*s, m.mfg.solid) ? reinterpret_cast<ProMdl>(m.mfg.solid) : nullptr;
}

// The identifier is not checked against the solid's features. With an unknown one,
// ProMfgoperActiveGet answers PRO_TK_E_NOT_FOUND and KeepsOwnRules refuses the solid's saved file;
// 0 clears it.
void SetActiveOperation(ProMdl mfg, int operation) { NeedMfgSolid(mfg).mfg.activeOperation = operation; }

int ActiveOperation(ProMdl mfg) { return NeedMfgSolid(mfg).mfg.activeOperation; }

int AddOperation(ProMdl mfg, const OperationSpec& desc) {
    ElementSpec tree = Root(PRO_FEAT_OPERATION, desc.name);
    AddIf(tree, PRO_E_WCELL, desc.workcell);
    AddIf(tree, PRO_E_FIXTURE, desc.fixture);
    return AddToSolid(mfg, PRO_FEAT_OPERATION, desc.name, tree);
}

int AddWorkcell(ProMdl mfg, const WcellSpec& desc) {
    ElementSpec tree = Root(PRO_FEAT_WORKCELL, desc.name);
    // Type and axes are written even when 0, unlike the optional elements that go through AddIf.
    tree.children.push_back(ElementSpec::Int(PRO_E_WCELL_TYPE, desc.type));
    tree.children.push_back(ElementSpec::Int(PRO_E_NUM_AXES, desc.axes));
    ElementSpec tables = ElementSpec::Node(PRO_E_TOOL_TABLES, {});
    // Heads {1, 2} give two entries in that order, each with an empty PRO_E_MFG_TABLE; without
    // heads the tables element is still added, empty.
    for (int head : desc.heads)
        tables.children.push_back(ElementSpec::Node(
            PRO_E_MFG_TOOL_TABLE, {ElementSpec::Int(PRO_E_MACH_HEAD, head), ElementSpec::Node(PRO_E_MFG_TABLE, {})}));
    tree.children.push_back(tables);
    return AddToSolid(mfg, PRO_FEAT_WORKCELL, desc.name, tree);
}

int AddNcseq(ProMdl mfg, const NcseqSpec& desc) {
    ElementSpec tree = Root(desc.type, desc.name);
    AddIf(tree, PRO_E_OPERATION, desc.operation);
    if (!desc.tool.empty()) tree.children.push_back(ElementSpec::Wstring(PRO_E_TOOL, desc.tool));
    AddIf(tree, PRO_E_MACH_HEAD, desc.head);
    AddIf(tree, PRO_E_POCKET_NUMBER, desc.pocket);
    // The last argument sets the ncseq flag, without which ProNcseqNumGet answers
    // PRO_TK_BAD_INPUTS.
    const int id = AddToSolid(mfg, desc.type, desc.name, tree, true);
    // The feature must exist by now, or SetNcseqNumber aborts. A number of 0 leaves no entry, so
    // ProNcseqNumGet answers PRO_TK_E_NOT_FOUND.
    if (desc.number) SetNcseqNumber(mfg, id, desc.number);
    return id;
}

int AddFixture(ProMdl mfg, const FixtureSpec& desc) {
    // Built without Root because the flag element comes between the type and the name.
    ElementSpec tree = ElementSpec::Node(PRO_E_FEATURE_TREE, {ElementSpec::Int(PRO_E_FEATURE_TYPE, PRO_FEAT_FIXSETUP),
                                                              ElementSpec::Int(KIT_E_FIXTURE_FLAG, 0)});
    if (!desc.name.empty()) tree.children.push_back(ElementSpec::Wstring(PRO_E_FEAT_NAME, desc.name));
    tree.children.push_back(ElementSpec::Double(PRO_E_SETUP_TIME, desc.setupTime));
    // Negative identifiers are left out too, which AddIf would not do.
    if (desc.operation > 0) tree.children.push_back(ElementSpec::Int(PRO_E_OPERATION, desc.operation));
    // An empty list adds no element at all, rather than a multivalued one without values.
    if (!desc.components.empty()) {
        std::vector<ValueSpec> ids;
        for (int c : desc.components) ids.push_back(ValueSpec::Int(c));
        tree.children.push_back(ElementSpec::Multi(PRO_E_FIXT_COMPONENTS, ids));
    }
    return AddToSolid(mfg, PRO_FEAT_FIXSETUP, desc.name, tree);
}

void SetNcseqNumber(ProMdl mfg, int ncseq, int number) {
    Model& solid = NeedMfgSolid(mfg);
    if (!HasFeature(solid, ncseq)) std::abort();   // a test's mistake
    // Replaces an earlier number. A 0 passed here is stored and read back as 0, unlike a 0 in
    // NcseqSpec.
    solid.mfg.ncseqNumbers[ncseq] = number;
}

}  // namespace kitsim

// The stand-in's feature kinds built from element trees: components
// (FEATURE_TYPE 1000) and workcells redefined with their tool tables.
#include <string>
#include <vector>

#include "support.h"

namespace {

using kitsim::ElementSpec;
using kitsim::ValueSpec;

ElementSpec ComponentTree(void* model, int constraints = 1) {
    std::vector<ElementSpec> cs;
    for (int i = 0; i < constraints; ++i)
        cs.push_back(
            ElementSpec::Node(PRO_E_COMPONENT_CONSTRAINT, {ElementSpec::Int(PRO_E_COMPONENT_CONSTR_TYPE, 10)}));
    return ElementSpec::Node(PRO_E_FEATURE_TREE, {ElementSpec::Int(PRO_E_FEATURE_TYPE, PRO_FEAT_COMPONENT),
                                                  ElementSpec::Of(PRO_E_COMPONENT_MODEL, ValueSpec::Pointer(model)),
                                                  ElementSpec::Node(PRO_E_COMPONENT_CONSTRAINTS, cs)});
}

ElementSpec Cell(int number, const ValueSpec& value) {
    return ElementSpec::Node(PRO_E_MFG_TABLE_CELL, {ElementSpec::Int(PRO_E_MFG_TABLE_CELL_TYPE, number),
                                                    ElementSpec::Of(PRO_E_MFG_TABLE_CELL_VALUE, value)});
}

ElementSpec Table(int head, const std::vector<ElementSpec>& rows) {
    return ElementSpec::Node(PRO_E_MFG_TOOL_TABLE,
                             {ElementSpec::Int(PRO_E_MACH_HEAD, head), ElementSpec::Node(PRO_E_MFG_TABLE, rows)});
}

// The tables are taken as plain elements, which lets a test put a row where a table belongs.
ElementSpec Workcell(const std::vector<ElementSpec>& tables) {
    return ElementSpec::Node(PRO_E_FEATURE_TREE,
                             {ElementSpec::Int(PRO_E_FEATURE_TYPE, 1102), ElementSpec::Node(PRO_E_TOOL_TABLES, tables)});
}

class Trees : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        creo = testsupport::AttachClient();
        assembly = kitsim::AddModel(creo, L"ASM", PRO_MDL_ASSEMBLY);
        part = kitsim::AddModel(creo, L"PIN", PRO_MDL_PART);
    }

    // ProFeatureCreate in the model from the tree; the status, the feature
    // in `made` and the first element reported in `at`.
    KitStatus Create(ProMdl model, const ElementSpec& tree, ProFeature& made, int& at) {
        ProModelitem own{};
        EXPECT_EQ(ProMdlToModelitem(model, &own), PRO_TK_NO_ERROR);
        ProSelection sel = nullptr;
        EXPECT_EQ(ProSelectionAlloc(nullptr, &own, &sel), PRO_TK_NO_ERROR);
        ProElement live = kitsim::MakeElementTree(tree);
        const int options[] = {2};
        ProErrorlist errors{};
        const KitStatus st = ProFeatureCreate(sel, live, options, 1, &made, &errors);
        at = errors.error_number ? errors.error_list[0].err_item_id : 0;
        ProElementFree(&live);
        ProSelectionFree(&sel);
        return st;
    }

    KitStatus Redefine(ProMdl solid, int feature, const ElementSpec& tree, int& at) {
        const ProFeature f{PRO_FEATURE, feature, solid};
        ProElement live = kitsim::MakeElementTree(tree);
        const int options[] = {0};
        ProErrorlist errors{};
        const KitStatus st = ProFeatureRedefine(nullptr, &f, live, options, 1, &errors);
        at = errors.error_number ? errors.error_list[0].err_item_id : 0;
        ProElementFree(&live);
        return st;
    }

    int creo = 0;
    ProMdl assembly = nullptr, part = nullptr;
};

TEST_F(Trees, AComponentTreePlacesItsModelAtTheIdentity) {
    ProFeature made{};
    int at = 0;
    ASSERT_EQ(Create(assembly, ComponentTree(part), made, at), PRO_TK_NO_ERROR);
    EXPECT_EQ(made.owner, assembly);
    ProMdl placed = nullptr;
    ASSERT_EQ(ProAsmcompMdlGet(&made, &placed), PRO_TK_NO_ERROR);
    EXPECT_EQ(placed, part);
    // The path starts at the assembly and holds one component id, so its depth is 1 and the matrix
    // read below is that of the new component.
    ProAsmcomppath path{assembly, {made.id}, 1};
    ProMatrix trf;
    ASSERT_EQ(ProAsmcomppathTrfGet(&path, 1, trf), PRO_TK_NO_ERROR);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(trf[i][j], i == j ? 1.0 : 0.0);
    int type = -1;
    EXPECT_EQ(ProComponentTypeGet(&made, assembly, &type), PRO_TK_NO_ERROR);
    EXPECT_EQ(type, 0);
    // The tree read back must equal a newly built one, model pointer included.
    EXPECT_EQ(kitsim::FeatureTree(assembly, made.id), ComponentTree(part));
}

TEST_F(Trees, ComponentTreesThatCannotBePlacedAreRefused) {
    int number = 0;
    const struct {
        const char* what;
        ProMdl into;
        ElementSpec tree;
        KitStatus status;
        int element;
    } cases[] = {
        {"no model of the session", assembly, ComponentTree(&number), PRO_TK_BAD_INPUTS, PRO_E_COMPONENT_MODEL},
        {"no constraint", assembly, ComponentTree(part, 0), PRO_TK_BAD_INPUTS, PRO_E_COMPONENT_CONSTRAINTS},
        {"into a part", part, ComponentTree(part), PRO_TK_BAD_CONTEXT, PRO_E_COMPONENT_MODEL},
        {"the assembly into itself", assembly, ComponentTree(assembly), PRO_TK_BAD_INPUTS, PRO_E_COMPONENT_MODEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProFeature made{};
        int at = 0;
        EXPECT_EQ(Create(c.into, c.tree, made, at), c.status);
        EXPECT_EQ(at, c.element);
        EXPECT_TRUE(kitsim::FeatureIds(c.into).empty());
    }
}

TEST_F(Trees, AWorkcellKeepsTablesOfTheRightLayoutOnly) {
    const ProMdl mfg = kitsim::AddModel(creo, L"MFG", PRO_MDL_MFG);
    kitsim::FeatureSpec desc;
    desc.type = 1102;
    const ElementSpec before = Workcell({Table(1, {})});
    const int cell = kitsim::AddTreeFeature(mfg, desc, before);
    const ElementSpec good = Workcell(
        {Table(1, {ElementSpec::Node(PRO_E_MFG_TABLE_ROW, {Cell(1, ValueSpec::Int(4)), Cell(2, ValueSpec::Wstring(L"T1")),
                                                          Cell(23, ValueSpec::Double(1.5))})}),
         Table(2, {})});
    int at = 0;
    ASSERT_EQ(Redefine(mfg, cell, good, at), PRO_TK_NO_ERROR);
    EXPECT_EQ(kitsim::FeatureTree(mfg, cell), good);
    const ElementSpec row = ElementSpec::Node(PRO_E_MFG_TABLE_ROW, {Cell(2, ValueSpec::Int(7))});
    const struct {
        const char* what;
        ElementSpec tree;
        int element;
    } bad[] = {
        {"a text cell holding an integer", Workcell({Table(1, {row})}), PRO_E_MFG_TABLE_CELL_VALUE},
        {"cell number 37",
         Workcell({Table(1, {ElementSpec::Node(PRO_E_MFG_TABLE_ROW, {Cell(37, ValueSpec::Int(1))})})}),
         PRO_E_MFG_TABLE_CELL_TYPE},
        {"a head that is no integer",
         Workcell({ElementSpec::Node(
             PRO_E_MFG_TOOL_TABLE, {ElementSpec::Double(PRO_E_MACH_HEAD, 1), ElementSpec::Node(PRO_E_MFG_TABLE, {})})}),
         PRO_E_MACH_HEAD},
        {"a table without MFG_TABLE",
         Workcell({ElementSpec::Node(PRO_E_MFG_TOOL_TABLE, {ElementSpec::Int(PRO_E_MACH_HEAD, 1)})}),
         PRO_E_MFG_TOOL_TABLE},
        {"a row in place of a table", Workcell({row}), PRO_E_MFG_TABLE_ROW},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Redefine(mfg, cell, c.tree, at), PRO_TK_BAD_INPUTS);
        EXPECT_EQ(at, c.element);
        EXPECT_EQ(kitsim::FeatureTree(mfg, cell), good);
    }
}

}  // namespace

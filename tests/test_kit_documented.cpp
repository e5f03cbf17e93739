// The stand-in's answers where the platform documents them, for tool
// inputs, element-tree visits, sections, curve records, value transforms,
// error lists, component constraints, fixture activation, external
// references and trail comments: callback shapes and signatures (checked at
// compile time), who frees what, and the answers.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "kit/kit.h"
#include "kitsim/control.h"
#include "support.h"

namespace {

// Callback shapes: the tool action takes the tool and the data, no status;
// the element-tree callbacks take the tree, the element, its path and the
// data.
static_assert(std::is_same<ProMfgToolAction, KitStatus (*)(ProTool*, void*)>::value, "tool action");
static_assert(std::is_same<ProElemtreeVisitAction, KitStatus (*)(ProElement, ProElement, ProElempath, void*)>::value,
              "element-tree action");
static_assert(std::is_same<ProElemtreeVisitFilter, KitStatus (*)(ProElement, ProElement, ProElempath, void*)>::value,
              "element-tree filter");

// Tool inputs: the free takes the address; the input owns its elements.
static_assert(std::is_same<decltype(&ProToolinputAlloc), KitStatus (*)(ProToolinputPtr*)>::value, "input alloc");
static_assert(std::is_same<decltype(&ProToolinputFree), KitStatus (*)(ProToolinputPtr*)>::value, "input free");
static_assert(std::is_same<decltype(&ProToolinputFreeAllElems), KitStatus (*)(ProToolinputPtr)>::value,
              "element free");
static_assert(std::is_same<decltype(&ProToolinputElemAdd), KitStatus (*)(ProToolinputPtr, ProElement)>::value,
              "element add");
static_assert(std::is_same<decltype(&ProToolCreate), KitStatus (*)(ProTool*, ProToolinputPtr, ProErrorlist*)>::value,
              "tool creation writes the identifier it made");
static_assert(PRO_E_PARAMS == 154 && PRO_E_TOOL_MODEL == 331 && PRO_E_ATTRIBUTES == 7, "tool input elements");

// Sections: ids with their count, entities as the copy the section keeps,
// the curve loop by its documented name.
static_assert(std::is_same<decltype(&ProSectionEntityIdsGet), KitStatus (*)(ProSection, ProIntlist*, int*)>::value,
              "entity ids");
static_assert(std::is_same<decltype(&ProSectionEntityGet), KitStatus (*)(ProSection, int, Pro2dEntdef**)>::value,
              "entity get");
static_assert(std::is_same<decltype(&ProSectionEntityUseCurveLoop),
                           KitStatus (*)(ProSection, ProSelection, ProIntlist*, int*)>::value,
              "curve loop");
static_assert(PRO_2D_LINE == 2 && PRO_2D_CENTER_LINE == 3 && PRO_2D_ARC == 4 && PRO_2D_COORD_SYS == 6,
              "entity types");

// The edge evaluation has its direction output.
static_assert(std::is_same<decltype(&ProEdgeXyzdataEval),
                           KitStatus (*)(ProEdge, double, double*, double*, double*, double*)>::value,
              "edge evaluation");

// Constraint arrays have a free of their own.
static_assert(std::is_same<decltype(&ProAsmcompconstraintArrayFree), KitStatus (*)(ProAsmcompconstraint*)>::value,
              "constraint array free");

// The required reference of a user-defined feature, as the type is spelt.
static_assert(std::is_same<decltype(&ProUdfrequiredrefTypeGet), KitStatus (*)(ProUdfRequiredRef, int*)>::value,
              "required reference");

// Records: each 2D entity and curve record starts with its own type; the
// curve data is a union of them; the value's transform is double**; the
// error list points at its entries.
static_assert(offsetof(Pro2dEntdef, type) == 0 && offsetof(Pro2dLinedef, type) == 0 &&
                  offsetof(Pro2dArcdef, type) == 0,
              "2D records");
static_assert(std::is_same<decltype(Pro2dLinedef::end1), double[2]>::value, "line ends");
static_assert(std::is_union<ProCurvedata>::value && offsetof(ProLinedata, type) == 0 &&
                  offsetof(ProArcdata, type) == 0,
              "curve records");
static_assert(std::is_same<decltype(ProValueData{}.v.t), double**>::value, "value transform");
static_assert(std::is_same<decltype(ProErrorlist::error_list), ProItemerror*>::value &&
                  std::is_same<decltype(ProErrorlist::error_number), int>::value,
              "error list");
static_assert(std::is_same<decltype(ProItemerror::err_item_id), int>::value &&
                  std::is_same<decltype(ProItemerror::err_item_type), int>::value &&
                  std::is_same<decltype(ProItemerror::error), KitStatus>::value,
              "error entry");

class KitDocumented : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        creo = testsupport::AttachClient();
        mfg = kitsim::AddMfgModel(creo, L"MILL");
        part = kitsim::AddModel(creo, L"TAP", PRO_MDL_PART);
    }

    int Csys(ProMdl model, const wchar_t* name) {
        kitsim::FeatureSpec desc;
        desc.type = PRO_FEAT_CSYS;
        desc.name = name;
        return kitsim::AddCsys(model, kitsim::AddFeature(model, desc), kitsim::Frame{}, name);
    }

    // A component of the part in a new assembly, pinned by one
    // coordinate-system constraint.
    ProAsmcomp Constrained() {
        const ProMdl assembly = kitsim::AddModel(creo, L"FRAME", PRO_MDL_ASSEMBLY);
        const int partCsys = Csys(part, L"PRT_CS");
        const int asmCsys = Csys(assembly, L"ASM_CS");
        ProAsmcomp component{PRO_FEATURE, kitsim::AddComponent(assembly, part), assembly};
        kitsim::ScriptRedefinition(
            creo, kitsim::AcceptRedefinition({kitsim::CsysConstraint(ProModelitem{PRO_CSYS, partCsys, part},
                                                                     ProModelitem{PRO_CSYS, asmCsys, assembly},
                                                                     ProAsmcomppath{assembly, {}, 0})}));
        EXPECT_EQ(ProAsmcompConstrRedefUI(&component), PRO_TK_NO_ERROR);
        return component;
    }

    int creo = 0;
    ProMdl mfg = nullptr, part = nullptr;
};

// A freed input frees what it stores; a plain element free of a stored
// element is refused (it would be a second free); an element whose add
// failed stays the caller's.
TEST_F(KitDocumented, TheToolInputOwnsWhatItStores) {
    ProToolinputPtr input = nullptr;
    ASSERT_EQ(ProToolinputAlloc(&input), PRO_TK_NO_ERROR);
    const int empty = kitsim::LiveAllocations();
    ProElement params = nullptr;
    ASSERT_EQ(ProElementAlloc(PRO_E_PARAMS, &params), PRO_TK_NO_ERROR);
    ProParamvalue value{};
    value.type = PRO_PARAM_DOUBLE;
    value.value.d_val = 2.5;
    ASSERT_EQ(ProToolElemParamAdd(params, &value, "LENGTH"), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProToolinputElemAdd(input, params), PRO_TK_NO_ERROR);
    EXPECT_EQ(ProElementFree(&params), PRO_TK_BAD_CONTEXT);
    EXPECT_NE(params, nullptr);

    // An element inside a tree is not stored; it stays the caller's.
    ProElement root = nullptr, child = nullptr;
    ASSERT_EQ(ProElementAlloc(PRO_E_FEATURE_TREE, &root), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProElementAlloc(PRO_E_ATTRIBUTES, &child), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProElemtreeElementAdd(root, nullptr, child), PRO_TK_NO_ERROR);
    EXPECT_EQ(ProToolinputElemAdd(input, child), PRO_TK_BAD_INPUTS);
    ASSERT_EQ(ProElementFree(&root), PRO_TK_NO_ERROR);

    EXPECT_GT(kitsim::LiveAllocations(), empty);
    ASSERT_EQ(ProToolinputFree(&input), PRO_TK_NO_ERROR);
    EXPECT_EQ(input, nullptr);
    // The fixture checks that nothing is left live.
}

// The parameter element holds each name once, in its first place; a later
// value of the same name (any case) takes its place.
TEST_F(KitDocumented, AParameterGivenAgainKeepsItsPlace) {
    ProToolinputPtr input = nullptr;
    ASSERT_EQ(ProToolinputAlloc(&input), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProToolinputTypeSet(input, 0), PRO_TK_NO_ERROR);
    ProElement params = nullptr;
    ASSERT_EQ(ProElementAlloc(PRO_E_PARAMS, &params), PRO_TK_NO_ERROR);
    ProParamvalue value{};
    value.type = PRO_PARAM_DOUBLE;
    for (const auto& p : {std::make_pair("A", 1.0), std::make_pair("B", 2.0), std::make_pair("a", 3.0)}) {
        value.value.d_val = p.second;
        ASSERT_EQ(ProToolElemParamAdd(params, &value, p.first), PRO_TK_NO_ERROR);
    }
    ASSERT_EQ(ProToolinputElemAdd(input, params), PRO_TK_NO_ERROR);
    ProTool tool{};
    ASSERT_EQ(ProToolInit(L"T1", mfg, &tool), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProToolCreate(&tool, input, nullptr), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProToolinputFree(&input), PRO_TK_NO_ERROR);
    const kitsim::ToolState made = testsupport::ToolNamed(mfg, L"T1");
    ASSERT_EQ(made.params.size(), 2u);
    EXPECT_EQ(made.params[0].name, L"A");
    EXPECT_EQ(made.params[0].value.d, 3.0);
    EXPECT_EQ(made.params[1].value.d, 2.0);
}

// Plain array free of constraints frees the array only: the constraints
// and their selections stay live. The constraint array free frees them.
TEST_F(KitDocumented, ConstraintsGoWithTheirOwnArrayFree) {
    const ProAsmcomp component = Constrained();
    const int before = kitsim::LiveAllocations();

    ProAsmcompconstraint* constraints = nullptr;
    ASSERT_EQ(ProAsmcompConstraintsGet(&component, &constraints), PRO_TK_NO_ERROR);
    ProSelection reference = nullptr;
    ASSERT_EQ(ProAsmcompconstraintAsmreferenceGet(constraints[0], &reference, nullptr), PRO_TK_NO_ERROR);
    KitArray plain = constraints;
    ASSERT_EQ(KitArrayFree(&plain), PRO_TK_NO_ERROR);
    EXPECT_GT(kitsim::LiveAllocations(), before) << "what a plain free leaves";
    kitsim::Reset();   // the constraints the plain free left
}

TEST_F(KitDocumented, TheConstraintArrayFreeReleasesEverything) {
    const ProAsmcomp component = Constrained();
    ProAsmcompconstraint* constraints = nullptr;
    ASSERT_EQ(ProAsmcompConstraintsGet(&component, &constraints), PRO_TK_NO_ERROR);
    ProSelection reference = nullptr;
    ASSERT_EQ(ProAsmcompconstraintCompreferenceGet(constraints[0], &reference, nullptr), PRO_TK_NO_ERROR);
    EXPECT_EQ(ProAsmcompconstraintArrayFree(constraints), PRO_TK_NO_ERROR);
    EXPECT_EQ(ProAsmcompconstraintArrayFree(nullptr), PRO_TK_BAD_INPUTS);
    // The fixture checks that nothing is left live.
}

// A section hands out the copy it keeps, read through the record of the
// entity's type; it takes each type's record.
TEST_F(KitDocumented, SectionEntitiesAreTheRecordsOfTheirType) {
    const double location[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    const ProSection section = kitsim::AddSection(part, location);
    Pro2dArcdef arc{};
    arc.type = PRO_2D_ARC;
    arc.center[0] = 1;
    arc.radius = 2;
    arc.end_angle = 1.5;
    int id = -1;
    ASSERT_EQ(ProSectionEntityAdd(section, reinterpret_cast<const Pro2dEntdef*>(&arc), &id), PRO_TK_NO_ERROR);
    Pro2dEntdef other{};
    other.type = PRO_2D_COORD_SYS;
    EXPECT_EQ(ProSectionEntityAdd(section, &other, nullptr), PRO_TK_BAD_INPUTS);

    ProIntlist ids = nullptr;
    int count = 0;
    ASSERT_EQ(ProSectionEntityIdsGet(section, &ids, &count), PRO_TK_NO_ERROR);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(ids[0], id);
    KitArray raw = ids;
    ASSERT_EQ(KitArrayFree(&raw), PRO_TK_NO_ERROR);

    Pro2dEntdef* entity = nullptr;
    ASSERT_EQ(ProSectionEntityGet(section, id, &entity), PRO_TK_NO_ERROR);
    ASSERT_NE(entity, nullptr);
    ASSERT_EQ(entity->type, PRO_2D_ARC);
    const Pro2dArcdef& got = *reinterpret_cast<const Pro2dArcdef*>(entity);
    EXPECT_EQ(got.center[0], 1);
    EXPECT_EQ(got.radius, 2);
    EXPECT_EQ(got.end_angle, 1.5);
}

// The edge evaluation answers the edge's direction, its unit tangent.
TEST_F(KitDocumented, TheEdgeEvaluationAnswersTheDirection) {
    const ProSurface surface = kitsim::AddSurface(part, PRO_SRF_PLANE);
    const ProEdge edge =
        kitsim::AddCurveEdge(kitsim::AddContour(surface), kitsim::CurveSpec::Line({{0, 0, 0}}, {{0, 4, 0}}));
    ProVector point = {0, 0, 0}, direction = {0, 0, 0};
    ASSERT_EQ(ProEdgeXyzdataEval(edge, 0.5, point, nullptr, nullptr, direction), PRO_TK_NO_ERROR);
    EXPECT_NEAR(point[1], 2, 1e-9);
    EXPECT_NEAR(direction[0], 0, 1e-6);
    EXPECT_NEAR(direction[1], 1, 1e-6);
}

// A null fixture deactivates every fixture.
TEST_F(KitDocumented, ANullFixtureDeactivatesEveryFixture) {
    kitsim::FixtureSpec desc;
    desc.name = L"FIX";
    const int fixture = kitsim::AddFixture(mfg, desc);
    const ProFeature feature{PRO_FEATURE, fixture, kitsim::MfgSolidOf(mfg)};
    ASSERT_EQ(ProMfgFixtActivate(mfg, &feature), PRO_TK_NO_ERROR);
    EXPECT_EQ(kitsim::ActiveFixture(mfg), fixture);
    ASSERT_EQ(ProMfgFixtActivate(mfg, nullptr), PRO_TK_NO_ERROR);
    EXPECT_EQ(kitsim::ActiveFixture(mfg), 0);
}

// A feature nothing refers to: "not found", nothing handed out.
TEST_F(KitDocumented, NoExternalReferencesIsNotFound) {
    kitsim::FeatureSpec desc;
    desc.type = PRO_FEAT_PROTRUSION;
    desc.name = L"F";
    const ProFeature feature{PRO_FEATURE, kitsim::AddFeature(part, desc), part};
    ProFeature asked = feature;
    ProExtRefInfo* info = nullptr;
    int count = -1;
    EXPECT_EQ(ProFeatureExternChildrenGet(&asked, PRO_ALL_REF_TYPES, &info, &count), PRO_TK_E_NOT_FOUND);
    EXPECT_EQ(info, nullptr);
    EXPECT_EQ(count, -1);
}

// A trail comment takes at most PRO_COMMENT_SIZE - 2 printable characters.
TEST_F(KitDocumented, TrailCommentsArePrintableAndFitTheirField) {
    const std::wstring longest(PRO_COMMENT_SIZE - 2, L'x');
    EXPECT_EQ(ProTrailfileCommentWrite(longest.c_str()), PRO_TK_NO_ERROR);
    const std::wstring over(PRO_COMMENT_SIZE - 1, L'x');
    EXPECT_EQ(ProTrailfileCommentWrite(over.c_str()), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(ProTrailfileCommentWrite(L"two\nlines"), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(ProTrailfileCommentWrite(L"tab\there"), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(kitsim::TrailComments(creo), std::vector<std::wstring>{longest});
    // The library's own comments fit.
    EXPECT_EQ(ProTrailfileCommentWrite(L"_ZN4Zorv9plov2pMfg13ToolAdd2WcellEv"), PRO_TK_NO_ERROR);
}

}  // namespace

// Fault-sweep scenarios of the exported model's component placements, its
// component redefinition and flexible components' listings, and of the
// exported path's transforms between named coordinate systems.
#include <vector>

#include "kitsim/control.h"
#include "plov2p.h"
#include "support.h"
#include "sweep.h"

namespace {

using Zorv::plov2pCompPath;
using Zorv::plov2pMdl;

// An assembly with the system "ROOT" and a part with "COMP" and the point
// "TIP"; `placed` is the part placed once by a matrix.
struct Assembly {
    explicit Assembly(bool withPlaced = true) {
        testsupport::AttachClient();
        root.Create("FRAME", Zorv::PLOV2P_MDL_ASSEMBLY);
        part.Create("PIN", Zorv::PLOV2P_MDL_PART);
        asmModel = kitsim::FindModelByName(kitsim::AttachedSession(), L"FRAME", PRO_MDL_ASSEMBLY);
        partModel = kitsim::FindModelByName(kitsim::AttachedSession(), L"PIN", PRO_MDL_PART);
        kitsim::Frame r;
        r.origin = {{10, 20, 30}};
        r.x = {{0, 1, 0}};
        r.y = {{-1, 0, 0}};
        Csys(asmModel, L"ROOT", r);
        kitsim::Frame c;
        c.origin = {{1, 2, 3}};
        Csys(partModel, L"COMP", c);
        Csys(partModel, L"COMP_2", c);
        kitsim::FeatureSpec desc;
        desc.type = PRO_FEAT_DATUM_POINT;
        desc.name = L"TIP";
        tip.id = kitsim::AddPoint(partModel, kitsim::AddFeature(partModel, desc), {{4, 5, 6}}, L"TIP");
        if (!withPlaced) return;
        Zorv::Matrix m;
        m.TransAdd(0, 7, 0);
        placed = root.Add(part, m);
    }

    static void Csys(ProMdl model, const wchar_t* name, const kitsim::Frame& frame) {
        kitsim::FeatureSpec desc;
        desc.type = PRO_FEAT_CSYS;
        desc.name = name;
        kitsim::AddCsys(model, kitsim::AddFeature(model, desc), frame, name);
    }

    plov2pMdl root, part;
    ProMdl asmModel = nullptr, partModel = nullptr;
    Zorv::plov2pPointData tip{};
    plov2pCompPath placed;
};

// A lookup of a system by name lists the model's systems; every failing
// visit or read arrives.
std::vector<sweep::Rule> LookupRules() {
    return {sweep::Lets("ProModelitemNameGet",
                        "not found: a system without a name is unnamed; another system may still be the one "
                        "found, else none is (-4)")
                .On({PRO_TK_E_NOT_FOUND})};
}

// Components of the assembly after a run: `made` more when it succeeded.
void ComponentsAfter(sweep::Stage& stage, ProMdl assembly, std::size_t made) {
    // The count is taken when this function is called, so it must be called once the assembly is
    // complete and before the operation adds anything. The check captures copies because it runs
    // after the scenario's Assembly is gone.
    const std::size_t before = kitsim::Features(assembly).size();
    stage.After([assembly, before, made](const sweep::Run& run) {
        const std::size_t now = kitsim::Features(assembly).size();
        // A failed run may keep what was finished before the failure, but not the full number.
        // With made = 2 one new component may remain; with made = 1 none may.
        if (run.failed) EXPECT_LT(now, before + made) << run.broken;
        else if (run.broken.empty()) EXPECT_EQ(now, before + made);
        else EXPECT_LE(now, before + made) << run.broken;   // a target let pass is left out
    });
}

sweep::Register plov2pMdl_Add(
    "plov2pMdl_Add",
    [](sweep::Stage& stage) {
        Assembly a;
        // Both forms of Add run in one case, each adding one component, hence 2. With no rules
        // given, every broken call has to be reported, and a failure in the second form may leave
        // the first component behind.
        ComponentsAfter(stage, a.asmModel, 2);
        stage.Ready();
        (void)a.root.Add(a.part);
        Zorv::Matrix m;
        (void)a.root.Add(a.part, m);
    });

sweep::Register plov2pMdl_Add_csys(
    "plov2pMdl_Add_csys",
    [](sweep::Stage& stage) {
        Assembly a;
        // Two names are looked up, COMP in the part and ROOT in the assembly, but only one
        // component is made. A lookup that fails must leave the assembly as it was.
        ComponentsAfter(stage, a.asmModel, 1);
        stage.Ready();
        (void)a.root.Add(a.part, "COMP", "ROOT");
    },
    LookupRules());

sweep::Register plov2pMdl_Add_csys_path(
    "plov2pMdl_Add_csys_path",
    [](sweep::Stage& stage) {
        Assembly a;
        // The target system COMP_2 is found in the model at the end of the placed path, while the
        // new component still goes into the root assembly. That is why the count is taken there.
        ComponentsAfter(stage, a.asmModel, 1);
        stage.Ready();
        (void)a.root.Add(a.part, "COMP", a.placed, "COMP_2");
    },
    LookupRules());

sweep::Register plov2pMdl_AddMultiple(
    "plov2pMdl_AddMultiple",
    [](sweep::Stage& stage) {
        Assembly a;
        ComponentsAfter(stage, a.asmModel, 2);
        stage.Ready();
        (void)a.root.AddMultiple(a.part, "COMP", a.placed, "COMP.*");
    },
    {sweep::Lets("ProModelitemNameGet", "not found: a system without a name is unnamed, one target less")
         .On({PRO_TK_E_NOT_FOUND})});

// Every failing read of a component arrives; a visit that finds nothing
// lists nothing.
sweep::Register plov2pMdl_ComponetList(
    "plov2pMdl_ComponetList",
    [](sweep::Stage& stage) {
        Assembly a;
        stage.Ready();
        if (a.root.ComponetList("P.*") != 1) throw sweep::Answer("not listed");
        (void)a.root.ComponetListAt(0);
    },
    {sweep::Answers("ProSolidFeatVisit", "not listed", "not found: a visit that finds nothing lists nothing")
         .On({PRO_TK_E_NOT_FOUND})});

// Finding the component placed on a system: only "not found" passes a
// system or a component over (an unnamed system, no systems or components
// visited, a component without constraints, a constraint without an
// assembly reference, a reference without a path), and the one looked for
// is then not found; every other failing read arrives.
std::vector<sweep::Rule> CsysComponentRules(bool answer) {
    const char* const none = "no component found";
    const char* const kos = "KOS nicht oder mehrere KOS gefunden";
    auto rule = [answer](const char* fn, const char* text, const char* why) {
        return (answer ? sweep::Answers(fn, "false", why) : sweep::Becomes(fn, -1, text, why))
            .On({PRO_TK_E_NOT_FOUND});
    };
    return {rule("ProSolidCsysVisit", kos, "not found: no system visited, no system"),
            rule("ProModelitemNameGet", kos, "not found: a system without a name is unnamed, no system"),
            rule("ProSolidFeatVisit", none, "not found: no component visited, none found"),
            rule("ProAsmcompConstraintsGet", none, "not found: a component without constraints is passed over"),
            rule("ProAsmcompconstraintAsmreferenceGet", none,
                 "not found: a constraint without an assembly reference is passed over"),
            rule("ProSelectionAsmcomppathGet", none, "not found: a reference without a path is passed over")};
}

sweep::Register plov2pMdl_CsysComponent(
    "plov2pMdl_CsysComponent",
    [](sweep::Stage& stage) {
        // The component is placed by its systems and not by a matrix, because the search follows
        // the constraints' references back to ROOT.
        Assembly a(false);
        (void)a.root.Add(a.part, "COMP", "ROOT");
        // A path of the root without any component id means the system is sought in the assembly
        // itself.
        plov2pCompPath top(a.root);
        stage.Ready();
        (void)a.root.CsysComponent("ROOT", top);
    },
    CsysComponentRules(false));

sweep::Register plov2pMdl_CsysHasComponent(
    "plov2pMdl_CsysHasComponent",
    [](sweep::Stage& stage) {
        Assembly a(false);
        (void)a.root.Add(a.part, "COMP", "ROOT");
        plov2pCompPath top(a.root);
        stage.Ready();
        if (!a.root.CsysHasComponent("ROOT", top)) throw sweep::Answer("false");
    },
    CsysComponentRules(true));

// PIN in session, GONE added, BOLT placed and erased since.
sweep::Register plov2pMdl_DependenciesList(
    "plov2pMdl_DependenciesList",
    [](sweep::Stage& stage) {
        Assembly a;
        // GONE is only recorded as a dependency; no model of that name is created in the session.
        kitsim::AddDependency(a.asmModel, L"GONE", PRO_MDL_PART);
        plov2pMdl bolt;
        bolt.Create("BOLT", Zorv::PLOV2P_MDL_PART);
        (void)a.root.Add(bolt);
        // BOLT must be placed before it is erased: the placement makes it a dependency, and the
        // erasing leaves that entry without a model in session.
        bolt.Erase();
        stage.Ready();
        // Three entries are expected: PIN, GONE and BOLT. No rule accepts the answer "not listed",
        // so a run that quietly lists fewer fails. Even a ProMdlInit broken with -4 must keep all
        // three, and broken with -1 it must throw.
        if (a.root.DependenciesList() != 3) throw sweep::Answer("not listed");
        (void)a.root.DependenciesListAt(1);
        (void)a.root.DependenciesListAt(2);
    },
    {sweep::Lets("ProMdlInit", "a model not in session is listed by its name and type").On({PRO_TK_E_NOT_FOUND})});

// The user accepts the redefinition; every failing request answers false
// (a lost Creo is thrown).
sweep::Register plov2pMdl_CompRedefine(
    "plov2pMdl_CompRedefine",
    [](sweep::Stage& stage) {
        Assembly a(false);
        // The path has to lead to a component that has constraints, since the redefinition removes
        // them before it opens the dialog.
        plov2pCompPath path = a.root.Add(a.part, "COMP", "ROOT");
        // The dialog's outcome is scripted in advance because no user is there to answer it.
        kitsim::ScriptRedefinition(kitsim::AttachedSession(), kitsim::AcceptRedefinition());
        stage.Ready();
        if (!a.root.CompRedefine(path, true)) throw sweep::Answer("false");
    },
    {sweep::Answers("ProFeatureInit", "false", "a component that cannot be found is not redefined"),
     sweep::Answers("ProAsmcompConstrRemove", "false", "constraints that cannot be removed open no dialog"),
     sweep::Answers("ProAsmcompConstrRedefUI", "false", "a dialog that fails is no redefinition")});

// A flexible pin varying one dimension and one parameter, listed through
// the handle of its variant model.
struct Flexible : Assembly {
    // The base class has already placed PIN by the time this body runs, so placed holds one
    // component id at position 0.
    Flexible() {
        const int comp = placed.IdGetAt(0);
        kitsim::DimensionSpec d;
        d.symbol = L"d0";
        // The dimension belongs to the part, but the fact that it varies is recorded below at the
        // component in the assembly.
        const ProDimension dim =
            kitsim::AddDimension(partModel, kitsim::AddFeature(partModel, kitsim::FeatureSpec()), d);
        kitsim::SetComponentFlexible(asmModel, comp, true);
        kitsim::SetVariantItems(asmModel, comp, {{PRO_DIMENSION, dim.id}});
        // The varied parameter is owned by the component's feature in the assembly, not by the
        // part PIN.
        kitsim::AddParam(ProModelitem{PRO_FEATURE, comp, asmModel}, L"VAR", kitsim::IntegerParam(3));
        variant = placed.MdlGet();
    }
    plov2pMdl variant;
};

// One listing of the flexible pin: one hit.
void ListVariant(sweep::Stage& stage, int (plov2pMdl::*list)(const plov2pCompPath&, const char*)) {
    // Both listings have the same signature, so the case passes the one to run as a member
    // pointer. The pattern matches every name, and since one parameter and one dimension vary,
    // each listing must count exactly 1.
    Flexible f;
    stage.Ready();
    if ((f.variant.*list)(f.placed, ".*") != 1) throw sweep::Answer("not listed");
}

sweep::Register plov2pMdl_ParamsVariantfeat(
    "plov2pMdl_ParamsVariantfeat", [](sweep::Stage& stage) { ListVariant(stage, &plov2pMdl::ParamsVariantfeat); },
    {sweep::Answers("ProVariantfeatParamsVisit", "not listed", "a visit that finds nothing lists nothing")
         .On({PRO_TK_E_NOT_FOUND})});

sweep::Register plov2pMdl_DimsVariantfeat(
    "plov2pMdl_DimsVariantfeat", [](sweep::Stage& stage) { ListVariant(stage, &plov2pMdl::DimsVariantfeat); },
    {sweep::Answers("ProVariantfeatItemsVisit", "not listed", "a visit that finds nothing lists nothing")
         .On({PRO_TK_E_NOT_FOUND}),
     sweep::Lets("ProModelitemNameGet", "not found: an item without a name is kept without the name test")
         .On({PRO_TK_E_NOT_FOUND})});

// An offset system from a component's system: a failing creation whose
// name is free is reported with code 0.
sweep::Register plov2pMdl_CsysCreateOffSet_path(
    "plov2pMdl_CsysCreateOffSet_path",
    [](sweep::Stage& stage) {
        Assembly a;
        stage.Ready();
        a.root.CsysCreateOffSet("AT_PIN", "COMP", a.placed, 0, 1, 0, 0, 0, 0, 90);
    },
    [] {
        std::vector<sweep::Rule> rules = LookupRules();
        for (const char* fn : {"ProElementAlloc", "ProElementIntegerSet", "ProElementDoubleSet",
                               "ProElementWstringSet", "ProElemtreeElementAdd", "ProValueAlloc", "ProValueDataSet",
                               "ProElementValueSet", "ProMdlToModelitem", "ProFeatureCreate"})
            rules.push_back(sweep::Becomes(fn, 0, "Zorv::Solid::CsysCreateOffSet",
                                           "the creation's failure is reported with the kept status 0"));
        rules.push_back(sweep::Becomes("ProSelectionAlloc", 0, "Zorv::Solid::CsysCreateOffSet",
                                       "the creation's own selection: reported with the kept status 0")
                            .Nth(2));
        return rules;
    }());

sweep::Register plov2pCompPath_TransGet(
    "plov2pCompPath_TransGet",
    [](sweep::Stage& stage) {
        // The forms between two systems and from a system to a point run in one case, each with
        // and without an extra matrix. There are no rules, so here a failed system visit must be
        // thrown with its own status as well.
        Assembly a;
        Zorv::Matrix m;
        // The matrix is prepared before Ready(), which keeps its setup out of the recorded part.
        m.RotXYZ(0, 0, 1);
        stage.Ready();
        (void)a.placed.TransGet("ROOT", "COMP");
        (void)a.placed.TransGet(m, "ROOT", "COMP");
        (void)a.placed.TransGet("ROOT", a.tip);
        (void)a.placed.TransGet("ROOT", a.tip, m);
    });

}  // namespace

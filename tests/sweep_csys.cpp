// Fault-sweep scenarios of the exported model's coordinate systems and
// datum points.
#include <initializer_list>
#include <string>
#include <vector>

#include "kitsim/control.h"
#include "plov2p.h"
#include "support.h"
#include "sweep.h"

namespace {

using Zorv::plov2pMdl;
using sweep::Lets;

// A part with the coordinate system "REF" (rotated, off the origin) and
// the datum point "TIP" in it.
struct Part {
    Part() {
        testsupport::AttachClient();
        mdl.Create("PIN", Zorv::PLOV2P_MDL_PART);
        model = kitsim::FindModelByName(kitsim::AttachedSession(), L"PIN", PRO_MDL_PART);
        kitsim::FeatureSpec desc;
        desc.type = PRO_FEAT_CSYS;
        desc.name = L"REF";
        kitsim::Frame f;
        f.origin = {{10, 20, 30}};
        f.x = {{0, 1, 0}};
        f.y = {{-1, 0, 0}};
        kitsim::AddCsys(model, kitsim::AddFeature(model, desc), f, L"REF");
        desc.type = PRO_FEAT_DATUM_POINT;
        desc.name = L"TIP";
        tip = kitsim::AddPoint(model, kitsim::AddFeature(model, desc), {{1, 2, 3}}, L"TIP");
    }

    plov2pMdl mdl;
    // The simulator's handle of the model that mdl drives. The kitsim functions take this one, so
    // checks can count features without going through the class under test.
    ProMdl model = nullptr;
    int tip = 0;
};

// The lookup of a system by name lists the model's systems: every failing
// visit or read of the listing arrives as its own status ("not found" too:
// the one system is then not found), so it needs no rule.

// A kit call of the run from its nth occurrence on.
struct Late {
    const char* fn;
    // Compared with a call's nth by >=: with 2, the first occurrence does not count, the second
    // and later ones do.
    int from;
};

// Features of the model after a run: one more when it made one, i.e. when
// it succeeded or a call after the creation failed.
void FeatureAfter(sweep::Stage& stage, ProMdl model, std::initializer_list<Late> afterCreation) {
    // The count is taken when this function is called, so call it after the fixture is built and
    // before the operation that creates the feature.
    const std::size_t before = kitsim::Features(model).size();
    // An initializer_list does not own its elements. The check may run after the caller's
    // temporary list is gone, so it captures this copy.
    const std::vector<Late> late(afterCreation.begin(), afterCreation.end());
    stage.After([model, before, late](const sweep::Run& run) {
        // A run that did not fail must have made the feature. A failed one counts as having made
        // it only if run.calls holds one of the late calls.
        bool made = !run.failed;
        for (const sweep::Run::Call& c : run.calls)
            for (const Late& l : late) made = made || (c.fn == l.fn && c.nth >= l.from);
        EXPECT_EQ(kitsim::Features(model).size(), before + (made ? 1 : 0)) << run.broken;
    });
}

sweep::Register plov2pMdl_CsysCreate(
    "plov2pMdl_CsysCreate",
    [](sweep::Stage& stage) {
        Part p;
        FeatureAfter(stage, p.model, {{"ProModelitemNameSet", 1}});
        stage.Ready();
        p.mdl.CsysCreate("CS1");
    },
    {Lets("ProModelitemByNameInit", "not found: no system of that name, the name is free")
         .On({PRO_TK_E_NOT_FOUND})});

sweep::Register plov2pMdl_CsysRename(
    "plov2pMdl_CsysRename",
    [](sweep::Stage& stage) {
        Part p;
        stage.Ready();
        p.mdl.CsysRename("REF", "BASE");
    });

sweep::Register plov2pMdl_CsysHighlight(
    "plov2pMdl_CsysHighlight",
    [](sweep::Stage& stage) {
        Part p;
        stage.Ready();
        p.mdl.CsysHighlight("REF", Zorv::PLOV2P_COLOR_NONE);
        p.mdl.CsysHighlight("REF", static_cast<Zorv::plov2pColortype>(2));
    },
    {Lets("ProSelectionDisplay", "a courtesy: the highlight calls' statuses are not examined, no answer changes"),
     Lets("ProSelectionHighlight", "a courtesy: the highlight calls' statuses are not examined, no answer changes")});

sweep::Register plov2pMdl_CsysUnHighlight(
    "plov2pMdl_CsysUnHighlight",
    [](sweep::Stage& stage) {
        Part p;
        stage.Ready();
        p.mdl.CsysUnHighlight("REF");
    },
    {Lets("ProSelectionUnhighlight", "a courtesy: the highlight calls' statuses are not examined, no answer changes")});

sweep::Register plov2pMdl_CsysGetTransform(
    "plov2pMdl_CsysGetTransform",
    [](sweep::Stage& stage) {
        Part p;
        stage.Ready();
        (void)p.mdl.CsysGetTransform("REF");
    });

sweep::Register plov2pMdl_CsysList(
    "plov2pMdl_CsysList",
    [](sweep::Stage& stage) {
        Part p;
        stage.Ready();
        if (p.mdl.CsysList(".*") != 1) throw sweep::Answer("not listed");
        (void)p.mdl.CsysListAt(0);
    },
    {sweep::Answers("ProSolidCsysVisit", "not listed", "not found: nothing visited, no systems")
         .On({PRO_TK_E_NOT_FOUND}),
     Lets("ProModelitemNameGet", "not found: a system without a name has the empty name (listing and CsysListAt)")
         .On({PRO_TK_E_NOT_FOUND})});

// The offset creation reports a failure of its tree, selection or feature
// requests with the kept status of the successful selection step: 0.
std::vector<sweep::Rule> OffsetRules(bool renaming) {
    std::vector<sweep::Rule> rules;
    for (const char* fn : {"ProElementAlloc", "ProElementIntegerSet", "ProElementDoubleSet", "ProElementWstringSet",
                           "ProElemtreeElementAdd", "ProValueAlloc", "ProValueDataSet", "ProElementValueSet",
                           "ProMdlToModelitem", "ProFeatureCreate", "ProSelectionAlloc"})
        rules.push_back(sweep::Becomes(fn, 0, "Zorv::Solid::CsysCreateOffSet",
                                       "a failing creation whose name is free is reported with code 0"));
    if (renaming) {
        rules.push_back(sweep::OutOfRange("ProFeatureDimensionVisit",
                                          "not found: no dimension visited, fewer than the set bits")
                            .On({PRO_TK_E_NOT_FOUND}));
    }
    return rules;
}

// What fails after the creation leaves the feature.
const std::initializer_list<Late> kRenaming = {
    {"ProFeatureDimensionVisit", 1}, {"ProDimensionSymbolGet", 1}, {"ProDimensionSymbolSet", 1}};

sweep::Register plov2pMdl_CsysCreateOffSet(
    "plov2pMdl_CsysCreateOffSet",
    [](sweep::Stage& stage) {
        Part p;
        FeatureAfter(stage, p.model, kRenaming);
        stage.Ready();
        p.mdl.CsysCreateOffSet("OFF", "REF", 127, 1, 2, 3, 10, 20, 30);
    },
    OffsetRules(true));

sweep::Register plov2pMdl_CsysCreateOffSet_matrix(
    "plov2pMdl_CsysCreateOffSet_matrix",
    [](sweep::Stage& stage) {
        Part p;
        Zorv::Matrix m;
        m.RotXYZ(0.3, -0.4, 1.1);
        m.TransAdd(1, 2, 3);
        // With no late calls the check is strict: a failed run must leave the feature count
        // unchanged, a successful one must raise it by one.
        FeatureAfter(stage, p.model, {});
        stage.Ready();
        p.mdl.CsysCreateOffSet("OFF", "REF", m, 0);
    },
    OffsetRules(false));

// The new point feature is found again by its name (Creo's lookup by
// name): only its "not found" is no such feature.
sweep::Register plov2pMdl_PntCreate(
    "plov2pMdl_PntCreate",
    [](sweep::Stage& stage) {
        Part p;
        FeatureAfter(stage, p.model, {{"ProModelitemByNameInit", 1}, {"ProFeatureStatusGet", 1},
                                      {"ProFeatureDimensionVisit", 1}, {"ProDimensionSymbolGet", 1},
                                      {"ProDimensionSymbolSet", 1}});
        stage.Ready();
        p.mdl.PntCreate("REF", "MARK", 0x47, 1, 0, 0);
    },
    {sweep::Becomes("ProModelitemByNameInit", 0, "Zorv::plov2pMdl::PntCreate",
                    "not found: the new feature is not found by its name (the feature kept)")
         .On({PRO_TK_E_NOT_FOUND}),
     sweep::OutOfRange("ProFeatureDimensionVisit", "not found: no dimension visited, fewer than the set bits")
         .On({PRO_TK_E_NOT_FOUND})});

sweep::Register plov2pMdl_PntList(
    "plov2pMdl_PntList",
    [](sweep::Stage& stage) {
        Part p;
        stage.Ready();
        // The pattern matches TIP, the part's only point, so any count but 1 is reported as not
        // listed.
        if (p.mdl.PntList("T.*") != 1) throw sweep::Answer("not listed");
        (void)p.mdl.PntListAt(0);
    },
    {sweep::Answers("ProAsmcomppathDispPointVisit", "not listed", "a visit that finds nothing lists nothing")
         .On({PRO_TK_E_NOT_FOUND}),
     sweep::Becomes("ProModelitemNameGet", 0, "", "the listing reports an unreadable point name with code 0")
         .Nth(1)
         .On({PRO_TK_GENERAL_ERROR, PRO_TK_E_NOT_FOUND}),
     sweep::Becomes("ProPointIdGet", 0, "", "an unreadable point identifier is reported with code 0"),
     sweep::Becomes("ProPointToGeomitem", 0, "", "a point whose item cannot be made is reported with code 0")});

sweep::Register plov2pMdl_TransGet_point(
    "plov2pMdl_TransGet_point",
    [](sweep::Stage& stage) {
        Part p;
        Zorv::plov2pPointData data{};
        data.id = p.tip;
        Zorv::Matrix m;
        // Both overloads run in one scenario, so an exception from the first call ends the run
        // before the second is reached.
        stage.Ready();
        (void)p.mdl.TransGet(data);
        (void)p.mdl.TransGet("REF", data, m);
    });

}  // namespace

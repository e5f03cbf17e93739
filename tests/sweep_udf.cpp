// Fault-sweep scenarios of the exported model's user-defined features and
// the external references to a coordinate system.
#include <filesystem>
#include <string>
#include <vector>

#include "kitsim/control.h"
#include "plov2p.h"
#include "support.h"
#include "sweep.h"
#include "udf_support.h"

namespace {

using Zorv::plov2pCompPath;
using Zorv::plov2pMdl;
using sweep::Answers;
using sweep::Becomes;
using sweep::Lets;

// An assembly TOOLASM with the coordinate system M_0 and a component
// placing HOLDER (the datum point PNT_TIPX, the coordinate system CS_C); a
// part PLATE of three features; the tool-tip file, a plain file and one
// placed on a coordinate system in the working folder.
struct World {
    World() {
        const int creo = testsupport::AttachClient();
        const std::filesystem::path folder = udfsupport::OwnFolder("plov2p_sweep_udf");
        kitsim::SetWorkingFolder(creo, folder.wstring());
        kitsim::WriteUdfFile(creo, L"tip_gauge.gph.1", kitsim::TipGaugeUdf());
        kitsim::UdfFileSpec plain;
        plain.features = {{PRO_FEAT_PROTRUSION, L"PLAIN", -1, -1}};
        kitsim::WriteUdfFile(creo, L"plain.gph", plain);
        kitsim::UdfFileSpec onCsys;
        onCsys.references = {{L"CSYS_REF", PRO_CSYS}};
        onCsys.features = {{PRO_FEAT_PROTRUSION, L"USES_CS", -1, -1}};
        kitsim::WriteUdfFile(creo, L"on_csys.gph", onCsys);

        holder.Create("HOLDER", Zorv::PLOV2P_MDL_PART);
        holderModel = kitsim::FindModelByName(creo, L"HOLDER", PRO_MDL_PART);
        kitsim::AddPoint(holderModel, Add(holderModel, L"PNT_TIPX", PRO_FEAT_DATUM_POINT), {{1, 2, 3}}, L"PNT_TIPX");
        kitsim::AddCsys(holderModel, Add(holderModel, L"CS_C", PRO_FEAT_CSYS), kitsim::Frame(), L"CS_C");
        assembly.Create("TOOLASM", Zorv::PLOV2P_MDL_ASSEMBLY);
        asmModel = kitsim::FindModelByName(creo, L"TOOLASM", PRO_MDL_ASSEMBLY);
        kitsim::AddCsys(asmModel, Add(asmModel, L"M_0", PRO_FEAT_CSYS), kitsim::Frame(), L"M_0");
        comp = kitsim::AddComponent(asmModel, holderModel);
        plate.Create("PLATE", Zorv::PLOV2P_MDL_PART);
        plateModel = kitsim::FindModelByName(creo, L"PLATE", PRO_MDL_PART);
        for (const wchar_t* name : {L"BASE", L"A", L"B"}) Add(plateModel, name, PRO_FEAT_PROTRUSION);
    }
    static int Add(ProMdl model, const wchar_t* name, int type) {
        return udfsupport::AddNamedFeature(model, name, type);
    }
    plov2pCompPath ToHolder() { return udfsupport::PathTo(assembly, comp); }
    // The general placement of the tool tip, its references answered.
    void TipPrepared() {
        assembly.UdfInit("tip_gauge.gph.1");
        assembly.UdfAddSetRef(0, "M_0", plov2pCompPath(assembly));
        assembly.UdfAddSetRef(1, "PNT_TIPX", ToHolder());
    }
    std::size_t Features(ProMdl model) const { return kitsim::Features(model).size(); }

    // The scenarios act through these exported handles, while the checks count features through
    // the kit pointers below, which the constructor fills after each model's Create.
    plov2pMdl holder, assembly, plate;
    ProMdl holderModel = nullptr, asmModel = nullptr, plateModel = nullptr;
    int comp = 0;
};

// `setup` and `body` are pasted in as code, so they can use `w` and `stage`. Each run builds a
// World of its own. Several setup statements are joined by semicolons, because a comma outside
// parentheses would start the next macro argument.
#define UDF_CASE(id, setup, body, ...)                     \
    sweep::Register id(                                    \
        #id,                                               \
        [](sweep::Stage& stage) {                          \
            World w;                                       \
            setup;                                         \
            stage.Ready();                                 \
            body;                                          \
        },                                                 \
        sweep::Rules{__VA_ARGS__})

// A placement that fails places nothing.
#define NOTHING_PLACED_UNLESS_DONE(model)                                                       \
    stage.After([m = w.model, before = w.Features(w.model)](const sweep::Run& run) {            \
        if (run.Broke("ProUdfCreate")) {                                                        \
            EXPECT_EQ(kitsim::Features(m).size(), before) << run.broken;                        \
        }                                                                                       \
    })

// UdfInit: a failing read leaves the list empty.
UDF_CASE(plov2pMdl_UdfInit, stage.After([](const sweep::Run& run) {
             // The prompt starts as "keep" so that an untouched buffer can be told from a filled
             // one: index 0 of an empty list must write nothing. The lookup goes through a new
             // model object, not through w.assembly, and is judged only for failed runs.
             char prompt[81] = "keep";
             char name[32] = "";
             Zorv::plov2pFeaturetype type{};
             plov2pCompPath path;
             plov2pMdl().UdfRef(0, prompt, type, name, path);
             if (run.failed) {
                 EXPECT_STREQ(prompt, "keep") << run.broken;
             }
         }),
         w.assembly.UdfInit("tip_gauge.gph.1"));

// The count is taken after the references are answered and before Ready, so it describes the
// assembly just ahead of the placement. It is captured by value together with the model pointer,
// and the check therefore does not reach into `w`, which is local to the scenario.
UDF_CASE(plov2pMdl_UdfAdd, w.TipPrepared(); NOTHING_PLACED_UNLESS_DONE(asmModel), w.assembly.UdfAdd(true, true));

// Same preparation and same check as above, with both flags turned off.
UDF_CASE(plov2pMdl_UdfAdd_grouped, w.TipPrepared(); NOTHING_PLACED_UNLESS_DONE(asmModel),
         w.assembly.UdfAdd(false, false));

// Insert mode, once on, is off again whatever failed (unless it was its
// cancel).
UDF_CASE(plov2pMdl_UdfAddStd, NOTHING_PLACED_UNLESS_DONE(plateModel);
         stage.After([m = w.plateModel](const sweep::Run& run) {
             if (!run.Broke("ProInsertModeCancel")) {
                 EXPECT_EQ(kitsim::InsertPoint(m), 0) << run.broken;
             }
         }),
         w.plate.UdfAddStd("plain"));

// A failure that loses the system's feature finds nothing.
#define SYSTEM_FOUND_BY_NAME                                                                     \
    Becomes("ProModelitemByNameInit", -1, "nothing found", "not found: no feature of that name")   \
        .On({PRO_TK_E_NOT_FOUND})

// Placed on CS_C through the component before the run.
UDF_CASE(plov2pMdl_CsysExtRefs,
         w.assembly.UdfInit("on_csys"); w.assembly.UdfAddSetRef(0, "CS_C", w.ToHolder());
         w.assembly.UdfAdd(true, false),
         if (w.assembly.CsysExtRefs("CS_C", w.ToHolder()) == 0) throw sweep::Answer("none"),
         SYSTEM_FOUND_BY_NAME,
         Answers("ProFeatureExternChildrenGet", "none", "not found: the system has no external references")
             .On({PRO_TK_E_NOT_FOUND}),
         Answers("ProExtRefOwnFeatGet", "none", "not found: a reference no feature holds is passed over")
             .On({PRO_TK_E_NOT_FOUND}));

// The lookup by name belongs to the setup because the overload taking an index reads from the list
// that lookup has filled. The value read is discarded, and no rules are given for this scenario.
UDF_CASE(plov2pMdl_CsysExtRefs_index,
         w.assembly.UdfInit("on_csys"); w.assembly.UdfAddSetRef(0, "CS_C", w.ToHolder());
         w.assembly.UdfAdd(true, false); w.assembly.CsysExtRefs("CS_C", w.ToHolder()),
         (void)w.assembly.CsysExtRefs(0));

}  // namespace

namespace {

// "TIP" is made as every offset system: TIP_REF is looked up by a listing
// of the assembly's systems (M_0 first, then TIP_REF) whose every failing
// visit or read arrives, and a failing creation whose name is free is code 0.
std::vector<sweep::Rule> TipRules() {
    std::vector<sweep::Rule> rules = {
        Lets("ProModelitemNameGet", "not found: M_0 without a name does not match either").Nth(1).On(
            {PRO_TK_E_NOT_FOUND}),
        Becomes("ProSelectionAlloc", 0, "Zorv::Solid::CsysCreateOffSet", "the creation's own selection").Nth(4),
        sweep::OutOfRange("ProFeatureDimensionVisit", "not found: no dimension visited, fewer than the set bits")
            .On({PRO_TK_E_NOT_FOUND}),
    };
    for (const char* fn : {"ProElementAlloc", "ProElementIntegerSet", "ProElementDoubleSet", "ProElementWstringSet",
                           "ProElemtreeElementAdd", "ProValueAlloc", "ProValueDataSet", "ProElementValueSet",
                           "ProMdlToModelitem", "ProFeatureCreate"})
        rules.push_back(Becomes(fn, 0, "Zorv::Solid::CsysCreateOffSet",
                                "a failing creation whose name is free is reported with code 0"));
    return rules;
}

sweep::Register plov2pMdl_UdfAddTip(
    "plov2pMdl_UdfAddTip",
    [](sweep::Stage& stage) {
        World w;
        // The count also covers the coordinate system TIP: after a broken ProUdfCreate the
        // assembly must not have gained that feature either.
        NOTHING_PLACED_UNLESS_DONE(asmModel);
        stage.Ready();
        // TipPrepared is not called, since UdfAddTip takes both reference names and the path to
        // HOLDER as arguments.
        w.assembly.UdfAddTip("M_0", w.ToHolder(), "PNT_TIPX", true);
    },
    TipRules());

}  // namespace

// Fault-sweep scenarios of the exported model's parameters, dimensions and
// relations.
#include <string>
#include <vector>

#include "kitsim/control.h"
#include "plov2p.h"
#include "support.h"
#include "sweep.h"

namespace {

using Zorv::plov2pMdl;
using sweep::Answers;
using sweep::Becomes;
using sweep::Lets;
using sweep::OutOfRange;

// A part in an attached Creo with what every operation needs: a feature
// "BOSS" with a parameter, a dimension "d0" (negated at regeneration) and a
// relation set; a model parameter "P" with a description; a
// post-regeneration relation set.
struct Part {
    Part() {
        testsupport::AttachClient();
        mdl.Create("BRACKET", Zorv::PLOV2P_MDL_PART);
        model = kitsim::FindModelByName(kitsim::AttachedSession(), L"BRACKET", PRO_MDL_PART);
        kitsim::FeatureSpec desc;
        desc.type = PRO_FEAT_PROTRUSION;
        desc.name = L"BOSS";
        boss = kitsim::AddFeature(model, desc);
        kitsim::DimensionSpec dim;
        dim.symbol = L"d0";
        dim.value = 4;
        dim.regenNegative = true;
        d0 = kitsim::AddDimension(model, boss, dim).id;
        kitsim::AddParam(kitsim::OwnItem(model), L"P", kitsim::DoubleParam(1), L"length");
        kitsim::AddParam(ProModelitem{PRO_FEATURE, boss, model}, L"F", kitsim::IntegerParam(2), L"count");
        kitsim::AddRelset(model, kitsim::RelsetOwner::Solid, {L"d0 = 4"});
        kitsim::AddRelset(model, kitsim::RelsetOwner::PostRegeneration, {L"p = 1"});
        kitsim::AddRelset(model, kitsim::RelsetOwner::Feature, {L"f = 2"}, boss);
    }

    plov2pMdl mdl;
    ProMdl model = nullptr;
    int boss = 0;
    int d0 = 0;
};

Zorv::plov2pParamValue Text(const char* name, const char* value) {
    Zorv::plov2pParamValue r{};
    for (int i = 0; name[i] && i < 31; ++i) r.name[i] = name[i];
    for (int i = 0; value[i] && i < 80; ++i) r.value.stringValue[i] = value[i];
    r.type = PRO_PARAM_STRING;
    return r;
}

#define PARAMS_CASE(id, setup, body, ...) SWEEP_FIXTURE_CASE(Part, id, setup, body, __VA_ARGS__)

// A feature found by its plain name: Creo's lookup by name answering "not
// found" is no such feature, (-1, "nothing found"); every other failure of
// the lookup or the status read arrives.
#define FEATURE_BY_NAME                                                                          \
    Becomes("ProModelitemByNameInit", -1, "nothing found", "not found: no feature of that name")   \
        .On({PRO_TK_E_NOT_FOUND})

// The create-or-set: a lookup that answers not found creates the parameter
// (which Creo refuses for a name it holds).
#define CREATES_WHEN_NOT_FOUND \
    Lets("ProParameterInit", "not found: the parameter is created").On({PRO_TK_E_NOT_FOUND})

// A symbol that cannot be read matches nothing: the search ends without a
// hit, reported as code 0 after the whole visit.
#define SYMBOL_SEARCH                                                                             \
    Becomes("ProDimensionSymbolGet", 0, "", "not found: a dimension without a symbol matches nothing (code 0)") \
        .On({PRO_TK_E_NOT_FOUND})

// The relation-set listing: a visit that answers "not found" visited no
// set, and no set listed is out of range.
#define RELATION_SETS                                                                             \
    OutOfRange("ProSolidRelsetVisit", "not found: no set visited, none listed").On({PRO_TK_E_NOT_FOUND})

PARAMS_CASE(plov2pMdl_ParamExist, {}, if (!m.ParamExist("P")) throw sweep::Answer("absent"),
            Answers("ProParameterInit", "absent", "not found: the parameter does not exist")
                .On({PRO_TK_E_NOT_FOUND}));
PARAMS_CASE(plov2pMdl_ParamExist_feature, {}, if (!m.ParamExist("BOSS", "F")) throw sweep::Answer("absent"),
            FEATURE_BY_NAME,
            Answers("ProParameterInit", "absent", "not found: the parameter does not exist")
                .On({PRO_TK_E_NOT_FOUND}));
PARAMS_CASE(plov2pMdl_ParamSet_record_new, {}, m.ParamSet(Text("S", "steel")), CREATES_WHEN_NOT_FOUND);
PARAMS_CASE(plov2pMdl_ParamSet_record_feature, {}, m.ParamSet("BOSS", Text("S", "steel")), FEATURE_BY_NAME,
            CREATES_WHEN_NOT_FOUND);
PARAMS_CASE(plov2pMdl_ParamSet_double_new, {}, m.ParamSet("D", 2.5), CREATES_WHEN_NOT_FOUND);
PARAMS_CASE(plov2pMdl_ParamSet_double_feature, {}, m.ParamSet("BOSS", "D", 2.5), FEATURE_BY_NAME,
            CREATES_WHEN_NOT_FOUND);
PARAMS_CASE(plov2pMdl_ParamSet_int, {}, m.ParamSet("I", 3), CREATES_WHEN_NOT_FOUND);
PARAMS_CASE(plov2pMdl_ParamSet_int_feature, {}, m.ParamSet("BOSS", "F", 3), FEATURE_BY_NAME,
            CREATES_WHEN_NOT_FOUND);
PARAMS_CASE(plov2pMdl_ParamSet_text, {}, m.ParamSet("T", "text"), CREATES_WHEN_NOT_FOUND);
PARAMS_CASE(plov2pMdl_ParamSet_text_feature, {}, m.ParamSet("BOSS", "T", "text"), FEATURE_BY_NAME,
            CREATES_WHEN_NOT_FOUND);
PARAMS_CASE(plov2pMdl_ParamGet, {}, m.ParamGet("P"));
PARAMS_CASE(plov2pMdl_ParamGet_feature, {}, m.ParamGet("BOSS", "F"), FEATURE_BY_NAME);
PARAMS_CASE(plov2pMdl_ParamDelete, {}, m.ParamDelete("P"));
PARAMS_CASE(plov2pMdl_ParamDelete_feature_id, {}, m.ParamDelete(p.boss, "F"));
PARAMS_CASE(plov2pMdl_ParamDescription, {},
            if (!*m.ParamDescription("P")) throw sweep::Answer("no description"),
            Answers("ProParameterDescriptionGet", "no description", "not found: the parameter has no description")
                .On({PRO_TK_E_NOT_FOUND}));
PARAMS_CASE(plov2pMdl_ParamDescription_feature, {},
            if (!*m.ParamDescription("BOSS", "F")) throw sweep::Answer("no description"), FEATURE_BY_NAME,
            Answers("ProParameterDescriptionGet", "no description", "not found: the parameter has no description")
                .On({PRO_TK_E_NOT_FOUND}));
PARAMS_CASE(plov2pMdl_ParamDescriptionSet, {}, m.ParamDescriptionSet("P", "width"));
PARAMS_CASE(plov2pMdl_ParamDescriptionSet_feature, {}, m.ParamDescriptionSet("BOSS", "F", "holes"),
            FEATURE_BY_NAME);
PARAMS_CASE(plov2pMdl_ParamList, {}, m.ParamList("P.*"),
            Lets("ProParameterVisit", "not found: nothing visited, no parameters").On({PRO_TK_E_NOT_FOUND}));
PARAMS_CASE(plov2pMdl_ParamList_feature, {}, m.ParamList("BOSS", ".*"), FEATURE_BY_NAME,
            Lets("ProParameterVisit", "not found: nothing visited, no parameters").On({PRO_TK_E_NOT_FOUND}));
PARAMS_CASE(plov2pMdl_ParamListAt, m.ParamList(".*"), m.ParamListAt(0));
PARAMS_CASE(plov2pMdl_DimExist, {}, if (!m.DimExist("d0")) throw sweep::Answer("absent"),
            Answers("ProSolidDimensionVisit", "absent", "not found: no dimension visited").On({PRO_TK_E_NOT_FOUND}),
            Answers("ProDimensionSymbolGet", "absent", "not found: a dimension without a symbol matches nothing")
                .On({PRO_TK_E_NOT_FOUND}));
PARAMS_CASE(plov2pMdl_DimGet, {}, m.DimGet("d0"), SYMBOL_SEARCH);
PARAMS_CASE(plov2pMdl_DimList, {}, m.DimList("d.*"),
            Lets("ProSolidDimensionVisit", "not found: no dimension visited, none listed").On({PRO_TK_E_NOT_FOUND}),
            Lets("ProDimensionSymbolGet", "not found: a dimension without a symbol is not listed")
                .On({PRO_TK_E_NOT_FOUND}));
PARAMS_CASE(plov2pMdl_DimListAt, m.DimList(".*"), m.DimListAt(0));
PARAMS_CASE(plov2pMdl_DimName, {}, m.DimName(p.d0));
PARAMS_CASE(plov2pMdl_DimShow, {}, m.DimShow("d0"), SYMBOL_SEARCH,
            Lets("ProDimensionShow", "a courtesy: showing changes no answer, its status is not examined (a lost "
                                     "Creo is)"));
PARAMS_CASE(plov2pMdl_DimDisplaymodeGet, {}, m.DimDisplaymodeGet());
PARAMS_CASE(plov2pMdl_DimDisplaymodeSet, {}, m.DimDisplaymodeSet(Zorv::PLOV2P_DIM_DISPLAY_SYMBOL));
PARAMS_CASE(plov2pMdl_Relations, {}, m.Relations(false), RELATION_SETS);
PARAMS_CASE(plov2pMdl_Relations_post, {}, m.Relations(true), RELATION_SETS);
PARAMS_CASE(plov2pMdl_Relations_feature, {}, m.Relations(p.boss));
PARAMS_CASE(plov2pMdl_RelationAt, m.Relations(false), m.RelationAt(0));
PARAMS_CASE(plov2pMdl_RelationsSize, {}, m.RelationsSize());
PARAMS_CASE(plov2pMdl_RelationsClear, {}, m.RelationsClear());
PARAMS_CASE(plov2pMdl_RelationsAdd, m.RelationsClear(), m.RelationsAdd("d0 = 5"));
PARAMS_CASE(plov2pMdl_RelationsSet_feature, { m.RelationsClear(); m.RelationsAdd("f = 3"); },
            m.RelationsSet(p.boss));

// ------------------------------------------------ compound operations ----
//
// After a failure nothing is half-done: the parameters, dimensions,
// relations and options are as before, or as documented.

bool SameValue(const kitsim::ParamValueState& a, const kitsim::ParamValueState& b) {
    if (a.type != b.type) return false;
    switch (a.type) {
    case PRO_PARAM_DOUBLE: return a.d == b.d;
    case PRO_PARAM_STRING: return a.s == b.s;
    case PRO_PARAM_INTEGER: return a.i == b.i;
    case PRO_PARAM_BOOLEAN: return (a.b != 0) == (b.b != 0);
    default: return true;
    }
}

// The owner's parameter of that name; false when it has none.
bool FindParam(const ProModelitem& owner, const std::wstring& name, kitsim::ParamValueState& value) {
    for (const kitsim::ParamState& s : kitsim::Params(owner)) {
        if (s.name == name) {
            value = s.value;
            return true;
        }
    }
    return false;
}

// A set of `name` to `value`: after a failure the parameter is as it was,
// or (a new one) absent or created with the value; otherwise it holds the
// value. The owner's other parameters are untouched.
void ExpectSet(sweep::Stage& stage, const ProModelitem& owner, const std::wstring& name,
               const kitsim::ParamValueState& value) {
    kitsim::ParamValueState before;
    const bool existed = FindParam(owner, name, before);
    const int count = kitsim::ParamCount(owner);
    stage.After([=](const sweep::Run& run) {
        kitsim::ParamValueState now;
        const bool exists = FindParam(owner, name, now);
        if (!run.failed) {
            EXPECT_TRUE(exists && SameValue(now, value)) << "the value after a clean set";
        } else if (existed) {
            EXPECT_TRUE(exists && SameValue(now, before)) << "the value after " << run.broken;
        } else {
            EXPECT_TRUE(!exists || SameValue(now, value)) << "a new parameter after " << run.broken;
        }
        EXPECT_EQ(kitsim::ParamCount(owner), count + (exists && !existed ? 1 : 0)) << run.broken;
    });
}

Zorv::plov2pParamValue Integer(const char* name, int value) {
    Zorv::plov2pParamValue r = Text(name, "");
    r.type = PRO_PARAM_INTEGER;
    r.value.intValue = value;
    return r;
}

#define SET_CASE(id, owner, name, value, body, ...)                                    \
    sweep::Register id(                                                                \
        #id,                                                                           \
        [](sweep::Stage& stage) {                                                      \
            Part p;                                                                    \
            plov2pMdl& m = p.mdl;                                                      \
            kitsim::AddParam(kitsim::OwnItem(p.model), L"T", kitsim::StringParam(L"old")); \
            kitsim::AddParam(kitsim::OwnItem(p.model), L"N", kitsim::IntegerParam(7));     \
            ExpectSet(stage, owner, name, value);                                      \
            stage.Ready();                                                             \
            body;                                                                      \
        },                                                                             \
        sweep::Rules{__VA_ARGS__})

#define MODEL_ITEM kitsim::OwnItem(p.model)
#define BOSS_ITEM (ProModelitem{PRO_FEATURE, p.boss, p.model})

SET_CASE(plov2pMdl_ParamSet_double_existing, MODEL_ITEM, L"P", kitsim::DoubleParam(2.5), m.ParamSet("P", 2.5),
         CREATES_WHEN_NOT_FOUND);
SET_CASE(plov2pMdl_ParamSet_double_created, MODEL_ITEM, L"D", kitsim::DoubleParam(2.5), m.ParamSet("D", 2.5),
         CREATES_WHEN_NOT_FOUND);
SET_CASE(plov2pMdl_ParamSet_text_existing, MODEL_ITEM, L"T", kitsim::StringParam(L"new"), m.ParamSet("T", "new"),
         CREATES_WHEN_NOT_FOUND);
SET_CASE(plov2pMdl_ParamSet_int_existing, MODEL_ITEM, L"N", kitsim::IntegerParam(8), m.ParamSet("N", 8),
         CREATES_WHEN_NOT_FOUND);
SET_CASE(plov2pMdl_ParamSet_record_int_existing, MODEL_ITEM, L"N", kitsim::IntegerParam(9),
         m.ParamSet(Integer("N", 9)), CREATES_WHEN_NOT_FOUND);
SET_CASE(plov2pMdl_ParamSet_record_text_existing, MODEL_ITEM, L"T", kitsim::StringParam(L"steel"),
         m.ParamSet(Text("T", "steel")), CREATES_WHEN_NOT_FOUND);
SET_CASE(plov2pMdl_ParamSet_int_feature_existing, BOSS_ITEM, L"F", kitsim::IntegerParam(3),
         m.ParamSet("BOSS", "F", 3), FEATURE_BY_NAME, CREATES_WHEN_NOT_FOUND);

// DimSet writes d0 (negated at regeneration: -6 is stored for 6). With
// "show_dim_sign" unset the option cannot be read: it is set to "NO" for
// the write and nothing is set back. Set to "YES", it is "NO" for the write
// and "YES" again afterwards; a restore that fails is reported, the value
// staying written.
void DimSetCase(sweep::Stage& stage, const wchar_t* sign) {
    Part p;
    const int creo = kitsim::AttachedSession();
    if (sign) kitsim::SetOption(creo, L"show_dim_sign", {sign});
    const ProDimension d0{PRO_DIMENSION, p.d0, p.model};
    const bool restores = sign != nullptr;
    stage.After([=](const sweep::Run& run) {
        // The calls before the write; with a sign option its restore comes
        // after it (ProConfigoptSet #2).
        const bool restoreFailed = restores && run.Broke("ProConfigoptSet", 2);
        const bool onlyRestoreFailed = restoreFailed && run.calls.size() == 1;
        const bool written = !run.failed || onlyRestoreFailed;
        EXPECT_EQ(kitsim::DimensionOf(d0).desc.value, written ? -6 : 4) << "d0 after " << run.broken;
        if (!restores) return;
        // A Creo that did not answer the read stops the write before it.
        const bool unread = run.fn == "ProConfigoptGet" && run.status != PRO_TK_COMM_ERROR;
        const std::vector<std::wstring> expected = {restoreFailed || unread ? L"NO" : sign};
        EXPECT_TRUE(kitsim::Option(creo, L"show_dim_sign") == expected) << "the sign option after " << run.broken;
    });
    stage.Ready();
    p.mdl.DimSet("d0", 6);
}

sweep::Register plov2pMdl_DimSet(
    "plov2pMdl_DimSet", [](sweep::Stage& stage) { DimSetCase(stage, nullptr); },
    {SYMBOL_SEARCH,
     Lets("ProConfigoptGet", "an unread sign option counts as not NO: the write goes ahead, and the value "
                             "written does not depend on the option (the write negates it itself)"),
     Lets("ProConfigoptSet", "the option's set for the write is not tested: the value written does not depend "
                             "on the option")});
sweep::Register plov2pMdl_DimSet_sign(
    "plov2pMdl_DimSet_sign", [](sweep::Stage& stage) { DimSetCase(stage, L"YES"); },
    {SYMBOL_SEARCH,
     Lets("ProConfigoptGet", "an unread sign option counts as not NO: the write goes ahead, nothing is set back; "
                             "the value written does not depend on the option"),
     Lets("ProConfigoptSet", "the option's set for the write is not tested: the value written does not depend "
                             "on the option")
         .Nth(1)});

// RelationsSet replaces the lines of the selected set whole, or leaves them.
void RelationsSetCase(sweep::Stage& stage, bool post) {
    Part p;
    const ProRelset set = kitsim::AddRelset(
        p.model, post ? kitsim::RelsetOwner::PostRegeneration : kitsim::RelsetOwner::Solid, {L"d0 = 4"});
    p.mdl.RelationsClear();
    p.mdl.RelationsAdd("d0 = 5");
    p.mdl.RelationsAdd("x = 1");
    stage.After([set](const sweep::Run& run) {
        const std::vector<std::wstring> before = {L"d0 = 4"};
        const std::vector<std::wstring> after = {L"d0 = 5", L"x = 1"};
        const std::vector<std::wstring> lines = kitsim::RelsetLines(set);
        EXPECT_TRUE(lines == (run.failed ? before : after)) << "the lines after " << run.broken;
    });
    stage.Ready();
    p.mdl.RelationsSet(post);
}

sweep::Register plov2pMdl_RelationsSet("plov2pMdl_RelationsSet",
                                       [](sweep::Stage& stage) { RelationsSetCase(stage, false); },
                                       {RELATION_SETS});
sweep::Register plov2pMdl_RelationsSet_post("plov2pMdl_RelationsSet_post",
                                            [](sweep::Stage& stage) { RelationsSetCase(stage, true); },
                                            {RELATION_SETS});

}  // namespace

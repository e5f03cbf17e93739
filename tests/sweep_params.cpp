// Fault-sweep scenarios of the exported model's parameters, dimensions and
// relations.
#include "kitsim/control.h"
#include "plov2p.h"
#include "support.h"
#include "sweep.h"

namespace {

using Zorv::plov2pMdl;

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
        desc.type = 917;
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

#define PARAMS_CASE(id, setup, body)                       \
    sweep::Register id(#id, [](sweep::Stage& stage) {      \
        Part p;                                            \
        plov2pMdl& m = p.mdl;                              \
        (void)m;                                           \
        setup;                                             \
        stage.Ready();                                     \
        body;                                              \
    })

PARAMS_CASE(plov2pMdl_ParamExist, {}, m.ParamExist("P"));
PARAMS_CASE(plov2pMdl_ParamExist_feature, {}, m.ParamExist("BOSS", "F"));
PARAMS_CASE(plov2pMdl_ParamSet_record_new, {}, m.ParamSet(Text("S", "steel")));
PARAMS_CASE(plov2pMdl_ParamSet_record_feature, {}, m.ParamSet("BOSS", Text("S", "steel")));
PARAMS_CASE(plov2pMdl_ParamSet_double_new, {}, m.ParamSet("D", 2.5));
PARAMS_CASE(plov2pMdl_ParamSet_double_existing, {}, m.ParamSet("P", 2.5));
PARAMS_CASE(plov2pMdl_ParamSet_double_feature, {}, m.ParamSet("BOSS", "D", 2.5));
PARAMS_CASE(plov2pMdl_ParamSet_int, {}, m.ParamSet("I", 3));
PARAMS_CASE(plov2pMdl_ParamSet_int_feature, {}, m.ParamSet("BOSS", "F", 3));
PARAMS_CASE(plov2pMdl_ParamSet_text, {}, m.ParamSet("T", "text"));
PARAMS_CASE(plov2pMdl_ParamSet_text_feature, {}, m.ParamSet("BOSS", "T", "text"));
PARAMS_CASE(plov2pMdl_ParamGet, {}, m.ParamGet("P"));
PARAMS_CASE(plov2pMdl_ParamGet_feature, {}, m.ParamGet("BOSS", "F"));
PARAMS_CASE(plov2pMdl_ParamDelete, {}, m.ParamDelete("P"));
PARAMS_CASE(plov2pMdl_ParamDelete_feature_id, {}, m.ParamDelete(p.boss, "F"));
PARAMS_CASE(plov2pMdl_ParamDescription, {}, m.ParamDescription("P"));
PARAMS_CASE(plov2pMdl_ParamDescription_feature, {}, m.ParamDescription("BOSS", "F"));
PARAMS_CASE(plov2pMdl_ParamDescriptionSet, {}, m.ParamDescriptionSet("P", "width"));
PARAMS_CASE(plov2pMdl_ParamDescriptionSet_feature, {}, m.ParamDescriptionSet("BOSS", "F", "holes"));
PARAMS_CASE(plov2pMdl_ParamList, {}, m.ParamList("P.*"));
PARAMS_CASE(plov2pMdl_ParamList_feature, {}, m.ParamList("BOSS", ".*"));
PARAMS_CASE(plov2pMdl_ParamListAt, m.ParamList(".*"), m.ParamListAt(0));
PARAMS_CASE(plov2pMdl_DimExist, {}, m.DimExist("d0"));
PARAMS_CASE(plov2pMdl_DimGet, {}, m.DimGet("d0"));
PARAMS_CASE(plov2pMdl_DimSet, {}, m.DimSet("d0", 6));
PARAMS_CASE(plov2pMdl_DimList, {}, m.DimList("d.*"));
PARAMS_CASE(plov2pMdl_DimListAt, m.DimList(".*"), m.DimListAt(0));
PARAMS_CASE(plov2pMdl_DimName, {}, m.DimName(p.d0));
PARAMS_CASE(plov2pMdl_DimShow, {}, m.DimShow("d0"));
PARAMS_CASE(plov2pMdl_DimDisplaymodeGet, {}, m.DimDisplaymodeGet());
PARAMS_CASE(plov2pMdl_DimDisplaymodeSet, {}, m.DimDisplaymodeSet(Zorv::PLOV2P_DIM_DISPLAY_SYMBOL));
PARAMS_CASE(plov2pMdl_Relations, {}, m.Relations(false));
PARAMS_CASE(plov2pMdl_Relations_post, {}, m.Relations(true));
PARAMS_CASE(plov2pMdl_Relations_feature, {}, m.Relations(p.boss));
PARAMS_CASE(plov2pMdl_RelationAt, m.Relations(false), m.RelationAt(0));
PARAMS_CASE(plov2pMdl_RelationsSize, {}, m.RelationsSize());
PARAMS_CASE(plov2pMdl_RelationsClear, {}, m.RelationsClear());
PARAMS_CASE(plov2pMdl_RelationsAdd, m.RelationsClear(), m.RelationsAdd("d0 = 5"));
PARAMS_CASE(plov2pMdl_RelationsSet, { m.RelationsClear(); m.RelationsAdd("d0 = 5"); m.RelationsAdd("x = 1"); },
            m.RelationsSet(false));
PARAMS_CASE(plov2pMdl_RelationsSet_feature, { m.RelationsClear(); m.RelationsAdd("f = 3"); },
            m.RelationsSet(p.boss));

}  // namespace

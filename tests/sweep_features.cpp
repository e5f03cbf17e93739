// Fault-sweep scenarios of the exported model's features, insert mode and
// layers.
#include <algorithm>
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

// A part in an attached Creo with the features BASE, HOLE (child of BASE)
// and SLOT (child of HOLE), and one layer DATUMS.
struct Part {
    Part() {
        const int creo = testsupport::AttachClient();
        mdl.Create("BRACKET", Zorv::PLOV2P_MDL_PART);
        model = kitsim::FindModelByName(creo, L"BRACKET", PRO_MDL_PART);
        base = Add(L"BASE", {});
        hole = Add(L"HOLE", {base});
        slot = Add(L"SLOT", {hole});
        kitsim::AddLayer(creo, model, L"DATUMS");
    }
    int Add(const wchar_t* name, std::vector<int> parents) {
        kitsim::FeatureSpec desc;
        desc.type = PRO_FEAT_PROTRUSION;
        desc.name = name;
        desc.parents = std::move(parents);
        return kitsim::AddFeature(model, desc);
    }

    plov2pMdl mdl;
    ProMdl model = nullptr;
    int base = 0, hole = 0, slot = 0;
};

#define FEATURES_CASE(id, setup, body, ...) SWEEP_FIXTURE_CASE(Part, id, setup, body, __VA_ARGS__)

// The feature listing: a visit that answers "not found" visited nothing
// (no features); every other failure of the visit or a read arrives.
#define LISTING_LETS Lets("ProSolidFeatVisit", "not found: nothing visited, no features").On({PRO_TK_E_NOT_FOUND})

#define NAME_LETS                                                                                 \
    Lets("ProModelitemNameGet", "not found: a feature without a name has the empty name, no match") \
        .On({PRO_TK_E_NOT_FOUND})

// A feature found by its plain name: Creo's lookup by name answering "not
// found" is no such feature.
#define FOUND_BY_NAME(code, text)                                                                 \
    Becomes("ProModelitemByNameInit", code, text, "not found: no feature of that name").On({PRO_TK_E_NOT_FOUND})

// The layer listing: a visit that answers "not found" visited no layer, a
// name read that answers it is a layer without a name (not the one sought).
#define LAYERS_LISTED(rule)                                                                        \
    rule("ProMdlLayerVisit", "not found: no layer visited").On({PRO_TK_E_NOT_FOUND}),              \
        rule("ProModelitemNameGet", "not found: a layer without a name has the empty name")        \
            .On({PRO_TK_E_NOT_FOUND})

sweep::Rule NoLayer(std::string fn, std::string why) {
    return Becomes(std::move(fn), 0, "layer not found", std::move(why));
}

// ------------------------------------------------------------- features --

FEATURES_CASE(plov2pMdl_FeatureList, {}, m.FeatureList(".*", Zorv::PLOV2P_FEAT_ANY), LISTING_LETS);
FEATURES_CASE(plov2pMdl_FeatureList_type, {},
              m.FeatureList("S.*", static_cast<Zorv::plov2pFeaturetype>(PRO_FEAT_PROTRUSION)), LISTING_LETS, NAME_LETS);
FEATURES_CASE(plov2pMdl_FeatureList_index, m.FeatureList(".*", Zorv::PLOV2P_FEAT_ANY), m.FeatureList(2));
FEATURES_CASE(plov2pMdl_FeatueExist_id, {}, if (!m.FeatueExist(p.hole)) throw sweep::Answer("absent"),
              Answers("ProFeatureInit", "absent", "not found: Creo knows no such feature, false")
                  .On({PRO_TK_E_NOT_FOUND}));
FEATURES_CASE(plov2pMdl_FeatueExist_name, {}, if (!m.FeatueExist("HOLE")) throw sweep::Answer("absent"),
              Answers("ProModelitemByNameInit", "absent", "not found: no feature of that name")
                  .On({PRO_TK_E_NOT_FOUND}));
FEATURES_CASE(plov2pMdl_FeatureFind, {}, m.FeatureFind("HOLE"), FOUND_BY_NAME(0, "nothing found"));
FEATURES_CASE(plov2pMdl_FeatureType, {}, m.FeatureType(p.hole));
FEATURES_CASE(plov2pMdl_FeatureName, {},
              if (std::string(m.FeatureName(p.hole)).rfind("fid_", 0) == 0) throw sweep::Answer("fid"),
              Answers("ProModelitemNameGet", "fid", "a name that cannot be read gives fid_<id>"));
// Navigation answers -1 only for "none in that direction": every failing
// request of the step arrives.
FEATURES_CASE(plov2pMdl_FeaturePrevious, {}, if (m.FeaturePrevious(p.slot) == -1) throw sweep::Answer("none"));
FEATURES_CASE(plov2pMdl_FeatureNext, {}, if (m.FeatureNext(p.hole) == -1) throw sweep::Answer("none"));

// Deleting: when the operation fails, the feature is still there.
#define STILL_THERE(feature)                                                                    \
    stage.After([model = p.model, id = p.feature](const sweep::Run& run) {                      \
        const std::vector<int> ids = kitsim::FeatureIds(model);                                 \
        const bool present = std::find(ids.begin(), ids.end(), id) != ids.end();                \
        EXPECT_EQ(present, run.failed) << run.broken;                                           \
    })

FEATURES_CASE(plov2pMdl_FeatureDelete_name, STILL_THERE(slot), m.FeatureDelete("SLOT"),
              FOUND_BY_NAME(0, "nothing found"));
FEATURES_CASE(plov2pMdl_FeatureDelete_id, STILL_THERE(slot), m.FeatureDelete(p.slot));

// Children: a failing listing leaves the shared list as it was (one child
// of HOLE listed before).
#define CHILDREN_KEPT                                                                            \
    m.FeatureChildrenGet(p.hole);                                                                \
    stage.After([slot = p.slot](const sweep::Run& run) {                                        \
        if (run.failed) {                                                                        \
            EXPECT_EQ(plov2pMdl().FeatureChildrenAt(0), slot) << run.broken;                     \
        }                                                                                        \
    })

FEATURES_CASE(plov2pMdl_FeatureChildrenGet_id, CHILDREN_KEPT, m.FeatureChildrenGet(p.base));
FEATURES_CASE(plov2pMdl_FeatureChildrenGet_name, CHILDREN_KEPT, m.FeatureChildrenGet("BASE"),
              FOUND_BY_NAME(PRO_TK_EMPTY, "Feature not found"));
FEATURES_CASE(plov2pMdl_FeatureChildrenAt, m.FeatureChildrenGet(p.base), m.FeatureChildrenAt(0));

// ---------------------------------------------------------- insert mode --

FEATURES_CASE(plov2pMdl_InsertModeActivate, {}, m.InsertModeActivate(p.base));
FEATURES_CASE(plov2pMdl_InsertModeCancel, m.InsertModeActivate(p.base), m.InsertModeCancel(true));
FEATURES_CASE(plov2pMdl_InsertModeIsActive, {}, m.InsertModeIsActive());

// --------------------------------------------------------------- layers --

FEATURES_CASE(plov2pMdl_LayerCreate, {}, m.LayerCreate("HIDDEN"));
FEATURES_CASE(plov2pMdl_LayerDisplaystatus, {}, m.LayerDisplaystatus("DATUMS"),
              NoLayer("ProModelitemByNameInit", "not found: no layer of that name").On({PRO_TK_E_NOT_FOUND}));
FEATURES_CASE(plov2pMdl_LayerDisplaystatus_set, {}, m.LayerDisplaystatus("D.*", Zorv::PLOV2P_LAYER_BLANK),
              LAYERS_LISTED(Lets));
FEATURES_CASE(plov2pMdl_LayerItemAdd, {}, m.LayerItemAdd("DATUMS", p.hole));
FEATURES_CASE(plov2pMdl_LayerList, {}, m.LayerList(".*"), LAYERS_LISTED(Lets));
FEATURES_CASE(plov2pMdl_LayerList_index, m.LayerList(".*"), if (!*m.LayerList(0)) throw sweep::Answer("unnamed"),
              Answers("ProModelitemNameGet", "unnamed", "not found: a layer without a name is the empty text")
                  .On({PRO_TK_E_NOT_FOUND}));

}  // namespace

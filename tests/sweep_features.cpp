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
        desc.type = 917;
        desc.name = name;
        desc.parents = std::move(parents);
        return kitsim::AddFeature(model, desc);
    }

    plov2pMdl mdl;
    ProMdl model = nullptr;
    int base = 0, hole = 0, slot = 0;
};

#define FEATURES_CASE(id, setup, body, ...) SWEEP_FIXTURE_CASE(Part, id, setup, body, __VA_ARGS__)

// The toolkit's feature listing tests no visit status but a lost Creo's,
// skips a feature whose status cannot be read and gives a name it cannot
// read the empty name: such failures shrink the listing.
#define LISTING_LETS                                                                              \
    Lets("ProSolidFeatVisit", "the listing throws only a lost Creo of its visit"),                \
        Lets("ProFeatureStatusGet", "a feature whose status cannot be read is skipped")

#define NAME_LETS Lets("ProModelitemNameGet", "an unread name is the empty name: no match")

// A feature found by name: a failure that loses the feature finds nothing.
#define FOUND_BY_NAME(code, text)                                                                 \
    Becomes("ProSolidFeatVisit", code, text, "a visit that lists nothing finds nothing"),         \
        Becomes("ProFeatureStatusGet", code, text, "a feature whose status cannot be read is skipped"), \
        Lets("ProModelitemNameGet", "an unread name is the empty name: the feature is not found, " \
                                    "or another one is not taken")

// Navigation answers -1 for whatever the toolkit's step reports, except a
// Creo that did not answer.
#define STEP_ANSWERS_NONE                                                                          \
    Answers("ProSolidFeatstatusGet", "none", "the step found no neighbour: -1"),                   \
        Answers("KitArrayAlloc", "none", "the step found no neighbour: -1"),                       \
        Answers("ProFeatureInit", "none", "the step found no neighbour: -1").Nth(2)

// The layer listing throws -1 and -2 of its visit and a lost Creo (a name
// that cannot be read ends the visit with its status); -4 ends it with the
// layers listed so far (none here).
#define LAYERS_LISTED(rule)                                                                        \
    rule("ProMdlLayerVisit", "the listing throws only -1, -2 and a lost Creo of its visit")        \
        .On({PRO_TK_E_NOT_FOUND}),                                                                 \
        rule("ProModelitemNameGet", "a name that cannot be read ends the visit with its status")   \
            .On({PRO_TK_E_NOT_FOUND})

sweep::Rule NoLayer(std::string fn, std::string why) {
    return Becomes(std::move(fn), 0, "layer not found", std::move(why));
}

// ------------------------------------------------------------- features --

FEATURES_CASE(plov2pMdl_FeatureList, {}, m.FeatureList(".*", Zorv::PLOV2P_FEAT_ANY), LISTING_LETS);
FEATURES_CASE(plov2pMdl_FeatureList_type, {}, m.FeatureList("S.*", static_cast<Zorv::plov2pFeaturetype>(917)),
              LISTING_LETS, NAME_LETS, Lets("ProFeatureTypeGet", "a type that cannot be read is not the type sought"));
FEATURES_CASE(plov2pMdl_FeatureList_index, m.FeatureList(".*", Zorv::PLOV2P_FEAT_ANY), m.FeatureList(2));
FEATURES_CASE(plov2pMdl_FeatueExist_id, {}, if (!m.FeatueExist(p.hole)) throw sweep::Answer("absent"),
              Answers("ProFeatureInit", "absent", "Creo knows no such feature: false"));
FEATURES_CASE(plov2pMdl_FeatueExist_name, {}, if (!m.FeatueExist("HOLE")) throw sweep::Answer("absent"),
              Answers("ProSolidFeatVisit", "absent", "a visit that lists nothing finds nothing"),
              Answers("ProFeatureStatusGet", "absent", "a feature whose status cannot be read is skipped"),
              Lets("ProModelitemNameGet", "an unread name is the empty name: the feature is absent, "
                                          "or another one is not taken"));
FEATURES_CASE(plov2pMdl_FeatureFind, {}, m.FeatureFind("HOLE"), FOUND_BY_NAME(0, "nothing found"));
FEATURES_CASE(plov2pMdl_FeatureType, {}, m.FeatureType(p.hole));
FEATURES_CASE(plov2pMdl_FeatureName, {},
              if (std::string(m.FeatureName(p.hole)).rfind("fid_", 0) == 0) throw sweep::Answer("fid"),
              Answers("ProModelitemNameGet", "fid", "a name that cannot be read gives fid_<id>"));
FEATURES_CASE(plov2pMdl_FeaturePrevious, {}, if (m.FeaturePrevious(p.slot) == -1) throw sweep::Answer("none"),
              STEP_ANSWERS_NONE);
FEATURES_CASE(plov2pMdl_FeatureNext, {}, if (m.FeatureNext(p.hole) == -1) throw sweep::Answer("none"),
              STEP_ANSWERS_NONE);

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
FEATURES_CASE(plov2pMdl_LayerDisplaystatus, {}, m.LayerDisplaystatus("DATUMS"), LAYERS_LISTED(NoLayer));
FEATURES_CASE(plov2pMdl_LayerDisplaystatus_set, {}, m.LayerDisplaystatus("D.*", Zorv::PLOV2P_LAYER_BLANK),
              LAYERS_LISTED(Lets));
FEATURES_CASE(plov2pMdl_LayerItemAdd, {}, m.LayerItemAdd("DATUMS", p.hole));
FEATURES_CASE(plov2pMdl_LayerList, {}, m.LayerList(".*"), LAYERS_LISTED(Lets));
FEATURES_CASE(plov2pMdl_LayerList_index, m.LayerList(".*"), if (!*m.LayerList(0)) throw sweep::Answer("unnamed"),
              Answers("ProModelitemNameGet", "unnamed", "a name that cannot be read is the empty text"));

}  // namespace

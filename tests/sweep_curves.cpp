// Fault-sweep scenarios of the exported model's segment list and of the
// features built from it.
#include <stdexcept>

#include "kitsim/control.h"
#include "plov2p.h"
#include "support.h"
#include "sweep.h"

namespace {

using Zorv::plov2pCurveElement;
using Zorv::plov2pMdl;
using sweep::Lets;

const double kPi = 3.141592653589793;

// A part with a curve feature of a line, an arc and a sampled curve; the
// segment list holds one record.
struct Profile {
    Profile() {
        testsupport::AttachClient();
        mdl.Create("TOOL", Zorv::PLOV2P_MDL_PART);
        model = kitsim::FindModelByName(kitsim::AttachedSession(), L"TOOL", PRO_MDL_PART);
        kitsim::FeatureSpec desc;
        desc.type = PRO_FEAT_CURVE;
        curve = kitsim::AddFeature(model, desc);
        kitsim::AddCurve(model, curve, kitsim::CurveSpec::Line({{0, 0, 0}}, {{10, 0, 0}}));
        kitsim::AddCurve(model, curve, kitsim::CurveSpec::Arc({{10, 5, 0}}, {{0, -1, 0}}, {{1, 0, 0}}, 0, kPi, 5));
        kitsim::AddCurve(model, curve, kitsim::CurveSpec::Polyline(PRO_ENT_SPLINE, {{{10, 10, 0}}, {{0, 0, 0}}}));
        mdl.CurveElementsClear();
        mdl.CurveElementsAdd(Line(0, 0, 0, 1));
    }

    static plov2pCurveElement Line(double x0, double y0, double x1, double y1) {
        plov2pCurveElement e;
        e.start = Zorv::Point(x0, y0, 0);
        e.end = Zorv::Point(x1, y1, 0);
        e.isLine = true;
        return e;
    }

    plov2pMdl mdl;
    ProMdl model = nullptr;
    int curve = 0;
};

// The list's length as the library holds it, read through a handle of its own.
int ListLength() {
    plov2pMdl probe;
    int n = 0;
    for (;; ++n) {
        try {
            probe.CurveElementsAt(n);
        } catch (const std::out_of_range&) {
            return n;
        }
    }
}

// A failed read leaves the list as it was; a clean one holds what it read
// (without the feature's curves when their visit found none).
void ListAfter(sweep::Stage& stage, int unchanged, int read, int unvisited) {
    stage.After([unchanged, read, unvisited](const sweep::Run& run) {
        const int expected = run.failed ? unchanged : run.Broke("ProFeatureGeomitemVisit") ? unvisited : read;
        EXPECT_EQ(ListLength(), expected) << run.broken;
    });
}

// The feature's curves are listed by a visit whose every failure arrives
// but "not found": a feature without curve items adds no segment.
const char* const kVisitWhy = "not found: the feature has no curve items, no segment is added";

sweep::Register plov2pMdl_CurveElements(
    "plov2pMdl_CurveElements",
    [](sweep::Stage& stage) {
        Profile p;
        ListAfter(stage, 1, 4 + 1, 0 + 1);
        stage.Ready();
        p.mdl.CurveElements(p.curve, true, 8.0);
        p.mdl.CurveElementsAdd(Profile::Line(1, 1, 2, 2));
    },
    {Lets("ProFeatureGeomitemVisit", kVisitWhy).On({PRO_TK_E_NOT_FOUND})});

sweep::Register plov2pMdl_CurveElementsAdd_feature(
    "plov2pMdl_CurveElementsAdd_feature",
    [](sweep::Stage& stage) {
        Profile p;
        ListAfter(stage, 1, 1 + 4, 1);
        stage.Ready();
        p.mdl.CurveElementsAdd(p.curve, false, 8.0);
    },
    {Lets("ProFeatureGeomitemVisit", kVisitWhy).On({PRO_TK_E_NOT_FOUND})});

// The list's own operations make no request; their clean runs are checked.
sweep::Register plov2pMdl_CurveElements_list(
    "plov2pMdl_CurveElements_list",
    [](sweep::Stage& stage) {
        Profile p;
        stage.Ready();
        p.mdl.CurveElementsAdd(Profile::Line(0, 1, 1, 1));
        p.mdl.CurveElementsMakeChain();
        Zorv::Matrix m;
        p.mdl.CurveElementsTransform(m);
        (void)p.mdl.CurveElementsAt(1);
        p.mdl.CurveElementsClear();
    });

}  // namespace

namespace {

// The profile and one coordinate system "PLACE" to import it at.
struct Placed : Profile {
    Placed() {
        kitsim::FeatureSpec desc;
        desc.type = PRO_FEAT_CSYS;
        kitsim::AddCsys(model, kitsim::AddFeature(model, desc), kitsim::Frame(), L"PLACE");
        mdl.CurveElements(curve, false, 8.0);
    }
};

sweep::Register plov2pMdl_CreateIntfCurveFeature(
    "plov2pMdl_CreateIntfCurveFeature",
    [](sweep::Stage& stage) {
        Placed p;
        const std::size_t before = kitsim::Features(p.model).size();
        stage.After([model = p.model, before](const sweep::Run& run) {
            // Only a failure after the import (the release of the data, the
            // naming) leaves the feature.
            const bool made = !run.failed || run.Broke("KitIntfDataFree") || run.Broke("ProModelitemNameSet");
            EXPECT_EQ(kitsim::Features(model).size(), before + (made ? 1 : 0)) << run.broken;
        });
        stage.Ready();
        p.mdl.CreateIntfCurveFeature("PLACE", "PROFILE");
    });

}  // namespace

namespace {

// A closed profile beside the axis in the segment list, and a curve feature
// "LOOP" in the XZ plane of the one coordinate system "CS0".
struct Revolvable {
    Revolvable() {
        testsupport::AttachClient();
        mdl.Create("TOOL", Zorv::PLOV2P_MDL_PART);
        model = kitsim::FindModelByName(kitsim::AttachedSession(), L"TOOL", PRO_MDL_PART);
        kitsim::FeatureSpec desc;
        desc.type = PRO_FEAT_CSYS;
        kitsim::AddCsys(model, kitsim::AddFeature(model, desc), kitsim::Frame(), L"CS0");
        desc.type = PRO_FEAT_CURVE;
        curve = kitsim::AddFeature(model, desc);
        kitsim::AddCurve(model, curve, kitsim::CurveSpec::Line({{0, 0, 0}}, {{10, 0, 0}}));
        kitsim::AddCurve(model, curve, kitsim::CurveSpec::Line({{10, 0, 0}}, {{10, 0, 10}}));
        kitsim::AddCurve(model, curve, kitsim::CurveSpec::Line({{10, 0, 10}}, {{0, 0, 0}}));
        mdl.CurveElementsClear();
        mdl.CurveElementsAdd(Profile::Line(0, 0, 10, 0));
        plov2pCurveElement arc = Profile::Line(10, 0, 0, 10);
        arc.isLine = false;
        arc.normal = Zorv::Vector(0, 0, 1);
        mdl.CurveElementsAdd(arc);
        mdl.CurveElementsAdd(Profile::Line(0, 10, 0, 0));
    }

    plov2pMdl mdl;
    ProMdl model = nullptr;
    int curve = 0;
};

// Statuses the creation does not test: the sketch's own requests, whose
// failure changes no answer, since what they break shows at the
// redefinition, which reports the sketch that does not solve. The system
// listing and the item lists of the plane and the curve arrive.
sweep::Rules RevolveRules(bool fromCurve) {
    const char* sketchWhy = "the sketch's own statuses are not tested: a sketch left short fails the redefinition";
    sweep::Rules rules = {
        Lets("ProSectionEntityFromProjection", "the projected reference is not kept: no answer uses it"),
        Lets("ProSectionEntityAdd", sketchWhy),
        Lets("ProSectionEntityConstructionSet", "the centre line is no construction entity anyway"),
        Lets("ProSectionRegenerate", "its status is not tested; the redefinition reports"),
    };
    if (fromCurve) {
        rules.push_back(Lets("ProSectionEntityUseCurveLoop", sketchWhy));
        rules.push_back(Lets("ProSectionSolve", "a failed solve is read and not passed on"));
    } else {
        rules.push_back(Lets("ProSectionEpsilonSet", "its status is not tested; the redefinition reports"));
        rules.push_back(Lets("ProSectionAutodim", "its status is not tested; the redefinition reports"));
    }
    return rules;
}

sweep::Register plov2pMdl_CreateRevolveFeature_list(
    "plov2pMdl_CreateRevolveFeature_list",
    [](sweep::Stage& stage) {
        Revolvable r;
        stage.Ready();
        r.mdl.CreateRevolveFeature("CS0", "BODY");
    },
    RevolveRules(false));

sweep::Register plov2pMdl_CreateRevolveFeature_curve(
    "plov2pMdl_CreateRevolveFeature_curve",
    [](sweep::Stage& stage) {
        Revolvable r;
        stage.Ready();
        r.mdl.CreateRevolveFeature(r.curve, "CS0", "", false);
    },
    RevolveRules(true));

}  // namespace

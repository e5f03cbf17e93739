// Fault-sweep scenarios of the exported model's clearances between
// components and distances between the items of components.
#include "kitsim/control.h"
#include "plov2p.h"
#include "support.h"
#include "sweep.h"

namespace {

using Zorv::plov2pCompPath;
using Zorv::plov2pMdl;

const char* const kDistanceEval = "Zorv::plov2pMdl::DistanceEval";

// An assembly placing a block (a part) and, 100 along x, an arm holding a
// pin; the datum point "PNT0" of the block at (1, 2, 3). Each part has a
// clearance body; the block and the pin are 90 apart.
struct Robot {
    Robot() {
        testsupport::AttachClient();
        const int creo = kitsim::AttachedSession();
        root.Create("ROBOT", Zorv::PLOV2P_MDL_ASSEMBLY);
        arm.Create("ARM", Zorv::PLOV2P_MDL_ASSEMBLY);
        block.Create("BLOCK", Zorv::PLOV2P_MDL_PART);
        pin.Create("PIN", Zorv::PLOV2P_MDL_PART);
        const ProMdl rootModel = kitsim::FindModelByName(creo, L"ROBOT", PRO_MDL_ASSEMBLY);
        const ProMdl armModel = kitsim::FindModelByName(creo, L"ARM", PRO_MDL_ASSEMBLY);
        const ProMdl blockModel = kitsim::FindModelByName(creo, L"BLOCK", PRO_MDL_PART);
        const ProMdl pinModel = kitsim::FindModelByName(creo, L"PIN", PRO_MDL_PART);
        kitsim::SetModelSubtype(rootModel, 1);
        kitsim::SetModelSubtype(armModel, 1);
        kitsim::SetModelSubtype(blockModel, 2);
        kitsim::SetModelSubtype(pinModel, 2);
        kitsim::OutlineBox box;
        for (double& v : box.max) v = 10;
        kitsim::SetClearanceBox(blockModel, box);
        for (double& v : box.max) v = 5;
        kitsim::SetClearanceBox(pinModel, box);
        kitsim::FeatureSpec desc;
        desc.type = PRO_FEAT_DATUM_POINT;
        desc.name = L"PNT0";
        point = kitsim::AddFeature(blockModel, desc);
        kitsim::AddPoint(blockModel, point, {{1, 2, 3}}, L"PNT0");
        kitsim::AddComponent(armModel, pinModel);
        const double shifted[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {100, 0, 0, 1}};
        blockPath = plov2pCompPath(root);
        blockPath.Add(kitsim::AddComponent(rootModel, blockModel));
        armPath = plov2pCompPath(root);
        armPath.Add(kitsim::AddComponent(rootModel, armModel, 0, shifted));
        movedPath = plov2pCompPath(root);
        movedPath.Add(kitsim::AddComponent(rootModel, blockModel, 0, shifted));
    }

    plov2pMdl root, arm, block, pin;
    plov2pMdl& mdl = root;
    plov2pCompPath blockPath, armPath, movedPath;
    int point = 0;
};

const char* const kNothing = "nothing measured";

// The pin under the arm is the only part of the second side. A failing
// read of a component (its type, status, component type, model or model
// type) is thrown; a visit that finds nothing lists nothing.
SWEEP_FIXTURE_CASE(
    Robot, plov2pMdl_Distance, (void)0,
    {
        const double d = m.Distance(p.blockPath, p.armPath, false);
        if (d == 1e30) throw sweep::Answer(kNothing);
        if (d != 90) throw sweep::Answer("another distance");
    },
    sweep::Lets("ProSolidFeatVisit", "the block is a part: a visit of its features that finds nothing lists nothing "
                                     "either way")
        .Nth(1)
        .On({PRO_TK_E_NOT_FOUND}),
    sweep::Answers("ProSolidFeatVisit", kNothing,
                   "the arm's visit finding nothing lists nothing: the arm itself is of no measured subtype")
        .Nth(2)
        .On({PRO_TK_E_NOT_FOUND}),
    sweep::Answers("pro_compute_clearance", kNothing, "a pair Creo cannot measure counts for nothing"));

// An identifier that is no feature (its lookup answers "not found") names a
// datum point, which the block does not have: Creo answers "not found" as
// well. A feature without items stands for itself, which Creo does not
// measure. Every other failing lookup, listing or activity read arrives.
SWEEP_FIXTURE_CASE(
    Robot, plov2pMdl_DistanceEval, (void)0,
    {
        if (m.DistanceEval(p.point, p.blockPath, p.point, p.movedPath) != 100)
            throw sweep::Answer("another distance");
    },
    sweep::Becomes("ProFeatureGeomitemVisit", PRO_TK_NOT_IMPLEMENTED, kDistanceEval,
                   "not found: a feature without items stands for itself, which Creo does not measure")
        .On({PRO_TK_E_NOT_FOUND}));

}  // namespace

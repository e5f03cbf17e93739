// The exported model's clearances between components and distances between
// the items of components, checked numerically against the simulated
// Creo, which places the parts' boxes and items through the components'
// placements.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "plov2p.h"
#include "support.h"

using Zorv::plov2pCompPath;
using Zorv::plov2pMdl;

namespace {

// Errors the measuring raises itself carry this text. Failing reads of the entries are expected
// with "Zorv::plov2pMdl::Distance" instead, so the two must not be merged.
const char* const kDistance = "Zorv::Solid::Distance";
const char* const kDistanceEval = "Zorv::plov2pMdl::DistanceEval";
// Parts measured in these tests have kPartSubtype; the skin gets kOtherSubtype and has to be left
// out of the listing without an error.
constexpr int kPartSubtype = 2;
constexpr int kAssemblySubtype = 1;
constexpr int kOtherSubtype = 5;
// The result when no pair yields a distance, because a side holds nothing to measure or because
// the requests failed. It is an ordinary return value, not an error.
constexpr double kNone = 1e30;

// A placement in the kit's layout: a quarter turn about z when turned,
// then the translation.
struct Placement {
    // Points are row vectors multiplied from the left, so the translation sits in row 3 and not in
    // column 3.
    double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    Placement(double x, double y, double z, bool turned = false) {
        // The turn maps (x, y) to (-y, x) before the translation is added. With a translation of
        // (10, 0, 0), the point (1, 2, 3) becomes (-2, 1, 3) and then (8, 1, 3).
        if (turned) {
            m[0][0] = 0;
            m[0][1] = 1;
            m[1][0] = -1;
            m[1][1] = 0;
        }
        m[3][0] = x;
        m[3][1] = y;
        m[3][2] = z;
    }
};

// Tests distances between components of one assembly. In ROBOT's coordinates the block fills 0 to
// 10 on each axis, the pin starts at x = 20, the turned bar at x = 48, and the arm's two pins at x
// = 100 with y = 0 and y = 30. The expected distances follow from these gaps, so moving a
// component changes several tests.
class Clearance : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        creo = testsupport::AttachClient();
        root = Model(rootMdl, "ROBOT", Zorv::PLOV2P_MDL_ASSEMBLY, kAssemblySubtype);
        block = Part(blockMdl, "BLOCK", {{0, 0, 0}}, {{10, 10, 10}});
        pin = Part(pinMdl, "PIN", {{0, 0, 0}}, {{5, 5, 5}});
        bar = Part(barMdl, "BAR", {{0, 0, 0}}, {{10, 2, 2}});
        // A skin around everything, of another subtype: never measured.
        skin = Part(skinMdl, "SKIN", {{-1000, -1000, -1000}}, {{1000, 1000, 1000}});
        // Part has just set kPartSubtype, so this must come after it. If the skin were measured,
        // its box, x -900 to 1100 once placed through the arm, would enclose the block and turn
        // the distance of 90 into 0.
        kitsim::SetModelSubtype(skin, kOtherSubtype);
        arm = Model(armMdl, "ARM", Zorv::PLOV2P_MDL_ASSEMBLY, kAssemblySubtype);
        armPin1 = Place(arm, pin, Placement(0, 0, 0));
        armPin2 = Place(arm, pin, Placement(0, 30, 0));
        armSkin = Place(arm, skin, Placement(0, 0, 0));
        cBlock = Place(root, block, Placement(0, 0, 0));
        cArm = Place(root, arm, Placement(100, 0, 0));
        cPin = Place(root, pin, Placement(20, 0, 0));
        // The bar's own box is 10 by 2 by 2. The turn sends its y range 0 to 2 to x -2 to 0, and
        // adding 50 gives the range noted here.
        cBar = Place(root, bar, Placement(50, 0, 0, true));   // x 48 to 50, y 0 to 10
        // Clearing last keeps the requests of the setup out of the counts that the tests check.
        kitsim::ClearJournal();
    }

    // Creates the model through the handle under test, then finds the same model in the simulator
    // by name and type, because the kitsim calls take a ProMdl. The lookup depends on Create
    // having succeeded first.
    ProMdl Model(plov2pMdl& handle, const char* name, Zorv::plov2pMdlType type, int subtype) {
        handle.Create(name, type);
        // The name is widened character by character, which is enough for the plain ASCII names
        // used here.
        const ProMdl model =
            kitsim::FindModelByName(creo, std::wstring(name, name + std::string(name).size()),
                                    type == Zorv::PLOV2P_MDL_ASSEMBLY ? PRO_MDL_ASSEMBLY : PRO_MDL_PART);
        kitsim::SetModelSubtype(model, subtype);
        return model;
    }

    // The corners are in the part's own coordinates. The same box is therefore met at a different
    // spot for each placement of the part.
    ProMdl Part(plov2pMdl& handle, const char* name, std::array<double, 3> lo, std::array<double, 3> hi) {
        const ProMdl model = Model(handle, name, Zorv::PLOV2P_MDL_PART, kPartSubtype);
        kitsim::OutlineBox box;
        for (int k = 0; k < 3; ++k) {
            box.min[k] = lo[static_cast<std::size_t>(k)];
            box.max[k] = hi[static_cast<std::size_t>(k)];
        }
        // Without this box the simulator has nothing to measure, which is how the part BARE in
        // FailingRequestsCountForNothing gets no distance.
        kitsim::SetClearanceBox(model, box);
        return model;
    }

    // Returns the identifier of the new component within into. One model may be placed repeatedly:
    // the pin is in the arm twice and in the root once, and just the identifiers tell these apart.
    static int Place(ProMdl into, ProMdl what, const Placement& at) {
        return kitsim::AddComponent(into, what, 0, at.m);
    }

    // Identifiers run from the root down, so {cArm, armPin2} names the second pin inside the arm.
    plov2pCompPath Path(std::initializer_list<int> ids) const {
        plov2pCompPath p(rootMdl);
        for (int id : ids) p.Add(id);
        return p;
    }

    int creo = 0;
    plov2pMdl rootMdl, blockMdl, pinMdl, barMdl, skinMdl, armMdl;
    ProMdl root = nullptr, block = nullptr, pin = nullptr, bar = nullptr, skin = nullptr, arm = nullptr;
    int armPin1 = 0, armPin2 = 0, armSkin = 0, cBlock = 0, cArm = 0, cPin = 0, cBar = 0;
};

// Checks one side of a recorded request field by field. The ASSERT on the count leaves this helper
// only, so the calling test goes on to its next check.
void ExpectSide(const ProClearanceSide& side, ProMdl part, ProMdl assembly, const std::vector<int>& ids,
                const std::string& what) {
    EXPECT_EQ(side.part, part) << what;
    EXPECT_EQ(side.assembly, assembly) << what;
    ASSERT_EQ(side.comp_count, static_cast<int>(ids.size())) << what;
    for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(side.comp_ids[i], ids[i]) << what << " id " << i;
    // Slots beyond the path must be zero: for {cArm, armPin2} that is every slot from index 2 on.
    for (std::size_t i = ids.size(); i < PRO_CLEARANCE_IDS; ++i) EXPECT_EQ(side.comp_ids[i], 0) << what;
    for (char c : side.reserved) EXPECT_EQ(c, 0) << what;
}

TEST_F(Clearance, DistancesThroughPlacements) {
    struct Case {
        std::vector<int> first, second;
        double distance;
        // Counted for a single Distance call; the loop makes two calls per case and so expects
        // twice this number.
        int requests;   // pairs measured
        const char* what;
    };
    // Worked from the boxes: block to pin is 20 - 10 = 10, pin to arm is 100 - 25 = 75, and block
    // to bar is 48 - 10 = 38. The arm's second pin is 90 away from the block in x and 30 - 10 = 20
    // in y, hence the root of the sum of squares.
    const std::vector<Case> cases = {
        {{cBlock}, {cPin}, 10, 1, "two top-level parts, apart along x"},
        {{cPin}, {cBlock}, 10, 1, "either order"},
        {{cBlock}, {cArm}, 90, 2, "the parts of a sub-assembly, its skin left out"},
        {{cPin}, {cArm}, 75, 2, "the nearer of the sub-assembly's two pins"},
        {{cBlock}, {cBar}, 38, 1, "a part turned a quarter about z"},
        {{cArm, armPin2}, {cBlock}, std::sqrt(90.0 * 90.0 + 20.0 * 20.0), 1, "a side two levels deep"},
        {{cBlock}, {cArm, armSkin}, kNone, 0, "a side of another subtype: nothing measured"},
    };
    for (const Case& c : cases) {
        kitsim::ClearJournal();
        plov2pCompPath a(rootMdl), b(rootMdl);
        for (int id : c.first) a.Add(id);
        for (int id : c.second) b.Add(id);
        EXPECT_DOUBLE_EQ(rootMdl.Distance(a, b, false), c.distance) << c.what;
        // No pair here interferes, so stopping at an interference must change neither the distance
        // nor the number of requests.
        EXPECT_DOUBLE_EQ(rootMdl.Distance(a, b, true), c.distance) << c.what;
        EXPECT_EQ(kitsim::CountOf("pro_compute_clearance"), 2 * c.requests) << c.what;
    }
}

TEST_F(Clearance, RequestRecordAndRequestsMade) {
    EXPECT_DOUBLE_EQ(rootMdl.Distance(Path({cBlock}), Path({cArm}), false), 90);
    // Each side is listed once and each entry's model and subtype read once:
    // the block, then the arm's two pins and its skin.
    EXPECT_EQ(kitsim::CountOf("ProMdlSubtypeGet"), 4);
    // One model read for each of the two paths given and one for each of the arm's three entries.
    // The arm itself is an assembly, which is why the subtype count above is one lower.
    EXPECT_EQ(kitsim::CountOf("ProAsmcomppathMdlGet"), 2 + 3);
    EXPECT_EQ(kitsim::CountOf("pro_compute_clearance"), 2);
    // The last request belongs to the arm's second pin, since the entries are measured in the
    // order they were placed and the skin makes no request.
    const kitsim::ClearanceCall last = kitsim::LastClearanceRequest();
    ASSERT_TRUE(last.made);
    EXPECT_EQ(last.type, 1112);
    // The sides keep the order of the arguments, and the assembly is the root even for a part that
    // sits in the arm.
    ExpectSide(last.request.side[0], block, root, {cBlock}, "the block");
    ExpectSide(last.request.side[1], pin, root, {cArm, armPin2}, "the arm's second pin");

    // A side deeper than one level: its own identifiers, then the listed
    // ones (none for a part).
    EXPECT_DOUBLE_EQ(rootMdl.Distance(Path({cArm, armPin1}), Path({cPin}), false), 75);
    const kitsim::ClearanceCall deep = kitsim::LastClearanceRequest();
    ExpectSide(deep.request.side[0], pin, root, {cArm, armPin1}, "the arm's first pin");
    ExpectSide(deep.request.side[1], pin, root, {cPin}, "the top-level pin");
}

// Covers both modes of the last argument: true ends at the first interfering pair with -1, false
// measures all pairs and returns the smallest distance.
TEST_F(Clearance, Interference) {
    // A grip whose first pin lies inside the block, its second 30 beyond.
    plov2pMdl gripMdl;
    const ProMdl grip = Model(gripMdl, "GRIP", Zorv::PLOV2P_MDL_ASSEMBLY, kAssemblySubtype);
    // This pin fills 2 to 7 on each axis, inside the block. It is placed before the distant one so
    // that the count of a single request below proves the early stop.
    Place(grip, pin, Placement(2, 2, 2));
    Place(grip, pin, Placement(40, 0, 0));
    const int cGrip = Place(root, grip, Placement(0, 0, 0));
    kitsim::ClearJournal();
    EXPECT_DOUBLE_EQ(rootMdl.Distance(Path({cBlock}), Path({cGrip}), true), -1.0);
    EXPECT_EQ(kitsim::CountOf("pro_compute_clearance"), 1) << "stops at the first interference";
    kitsim::ClearJournal();
    // The pairs give 0 and 30, and the smaller one is returned; -1 is reserved for the stopping
    // mode.
    EXPECT_DOUBLE_EQ(rootMdl.Distance(Path({cBlock}), Path({cGrip}), false), 0.0);
    EXPECT_EQ(kitsim::CountOf("pro_compute_clearance"), 2) << "an interfering pair is one distance among others";
    // Touching boxes do not interfere.
    const int cTouching = Place(root, pin, Placement(10, 0, 0));
    // The pin starts at x = 10, exactly where the block ends. The stopping mode must return 0
    // here, since -1 would report a collision.
    EXPECT_DOUBLE_EQ(rootMdl.Distance(Path({cBlock}), Path({cTouching}), true), 0.0);
}

TEST_F(Clearance, FailingRequestsCountForNothing) {
    plov2pMdl gripMdl, bareMdl;
    const ProMdl grip = Model(gripMdl, "GRIP", Zorv::PLOV2P_MDL_ASSEMBLY, kAssemblySubtype);
    Place(grip, pin, Placement(2, 2, 2));
    Place(grip, pin, Placement(40, 0, 0));
    const int cGrip = Place(root, grip, Placement(0, 0, 0));
    // A part without a body Creo could measure.
    const int cBare = Place(root, Model(bareMdl, "BARE", Zorv::PLOV2P_MDL_PART, kPartSubtype), Placement(11, 0, 0));

    struct Case {
        int second;
        bool stop;
        // Counts the clearance requests of this case from 1, so 1 hits the first pair measured.
        int failing;   // the failing request (0: none)
        double distance;
        const char* what;
    };
    // In the grip case the interfering pin is the failing request, so measuring goes on to the
    // second pin, 40 - 10 = 30 away. In the arm case the pin at 90 is lost and the farther one,
    // about 92.2 away, remains.
    const std::vector<Case> cases = {
        {cArm, false, 1, std::sqrt(90.0 * 90.0 + 20.0 * 20.0), "the nearer pin's request fails: the other one's"},
        {cPin, false, 1, kNone, "the only request fails: no distance"},
        {cGrip, true, 1, 30, "a failing interfering pair neither stops nor counts"},
        {cBare, false, 0, kNone, "Creo cannot measure a part without body"},
    };
    for (const Case& c : cases) {
        if (c.failing) kitsim::FailCall("pro_compute_clearance", PRO_TK_GENERAL_ERROR, c.failing);
        EXPECT_DOUBLE_EQ(rootMdl.Distance(Path({cBlock}), Path({c.second}), c.stop), c.distance) << c.what;
    }
    // A Creo that did not answer is no pair left out.
    kitsim::FailCall("pro_compute_clearance", PRO_TK_COMM_ERROR);
    // PRO_TK_COMM_ERROR is thrown, unlike PRO_TK_GENERAL_ERROR above, which drops one pair and
    // keeps the rest.
    EXPECT_THROW_CODE_TEXT(rootMdl.Distance(Path({cBlock}), Path({cPin}), false), Zorv::Error, PRO_TK_COMM_ERROR,
                           kDistance);
}

// A read of an entry the measurement needs that fails is thrown: a
// component passed over would be reported as "no collision".
TEST_F(Clearance, FailingReadsOfTheEntriesAreThrown) {
    const char* const reads[] = {"ProFeatureTypeGet", "ProFeatureStatusGet", "ProComponentTypeGet",
                                 "ProAsmcompMdlGet",  "ProMdlTypeGet",       "ProMdlSubtypeGet"};
    for (const char* fn : reads) {
        // PRO_TK_E_NOT_FOUND is tried as well because it could be taken for a component that is
        // simply absent; it has to be thrown like any other failure.
        for (KitStatus status : {PRO_TK_GENERAL_ERROR, PRO_TK_E_NOT_FOUND}) {
            kitsim::FailCall(fn, status);
            EXPECT_THROW_CODE_TEXT(rootMdl.Distance(Path({cBlock}), Path({cArm}), false), Zorv::Error, status,
                                   "Zorv::plov2pMdl::Distance");
            EXPECT_EQ(kitsim::LiveAllocations(), 0) << fn;
        }
    }
    // With no failure pending the same call gives its usual result, so the throws above came from
    // the injected failures and left nothing behind.
    EXPECT_DOUBLE_EQ(rootMdl.Distance(Path({cBlock}), Path({cArm}), false), 90.0);
}

TEST_F(Clearance, RootsAndModels) {
    plov2pMdl otherMdl, none;
    Model(otherMdl, "OTHER", Zorv::PLOV2P_MDL_ASSEMBLY, kAssemblySubtype);
    const plov2pCompPath mine = Path({cBlock});
    plov2pCompPath foreign(otherMdl);
    // A path whose root is the part itself. It agrees with pinMdl and so passes the comparison of
    // roots, yet is still refused because a part holds no components to measure.
    plov2pCompPath ofPart(pinMdl);
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(rootMdl.Distance(mine, foreign, false), Zorv::Error, PRO_TK_BAD_CONTEXT, kDistance);
    EXPECT_THROW_CODE_TEXT(rootMdl.Distance(foreign, mine, true), Zorv::Error, PRO_TK_BAD_CONTEXT, kDistance);
    // The two paths agree with each other but not with the model asked, so comparing them with one
    // another would not be enough.
    EXPECT_THROW_CODE_TEXT(otherMdl.Distance(mine, mine, false), Zorv::Error, PRO_TK_BAD_CONTEXT, kDistance);
    // Must stay ahead of the pinMdl call, which may make requests before it is refused.
    EXPECT_TRUE(kitsim::CallNames().empty()) << "paths of another root are refused before any request";
    EXPECT_THROW_CODE_TEXT(pinMdl.Distance(ofPart, ofPart, false), Zorv::Error, PRO_TK_BAD_CONTEXT, kDistance);
    EXPECT_EQ(kitsim::CountOf("pro_compute_clearance"), 0);
    // This handle was never given a model, and that is reported ahead of the mismatch of roots.
    EXPECT_THROW_CODE_TEXT(none.Distance(mine, mine, false), Zorv::Error, PRO_TK_EMPTY, kDistance);
    // A model whose subtype cannot be read stops the measuring.
    kitsim::SetModelSubtype(pin, -1);
    EXPECT_THROW_CODE_TEXT(rootMdl.Distance(mine, Path({cPin}), false), Zorv::Error, PRO_TK_BAD_CONTEXT,
                           "Zorv::plov2pMdl::Distance");
}

// ------------------------------------------------------------ DistanceEval --

class ItemDistance : public testsupport::SimTest {
protected:
    // Builds one plate and places it three times in ROBOT: as it is, moved by 10 along x, and
    // turned as well as moved. Distances between the copies then depend on the placements alone.
    void SetUp() override {
        SimTest::SetUp();
        creo = testsupport::AttachClient();
        rootMdl.Create("ROBOT", Zorv::PLOV2P_MDL_ASSEMBLY);
        partMdl.Create("PLATE", Zorv::PLOV2P_MDL_PART);
        root = kitsim::FindModelByName(creo, L"ROBOT", PRO_MDL_ASSEMBLY);
        part = kitsim::FindModelByName(creo, L"PLATE", PRO_MDL_PART);
        pointFeature = Feature(PRO_FEAT_DATUM_POINT, L"PNT0");
        // The point's own identifier is kept besides its feature's, because DistanceEval accepts
        // either.
        point = kitsim::AddPoint(part, pointFeature, {{1, 2, 3}}, L"PNT0");
        planeFeature = Feature(PRO_FEAT_DATUM, L"DTM1");
        kitsim::AddSurface(part, PRO_SRF_PLANE, {{2, 0, 0}}, {{4, 0, 0}}, planeFeature);
        // One feature holding two points, so its identifier does not name a single item;
        // FailuresAreReported expects it to be refused.
        pairFeature = Feature(PRO_FEAT_DATUM_POINT, L"PNT_PAIR");
        kitsim::AddPoint(part, pairFeature, {{0, 0, 0}}, L"PNT1");
        kitsim::AddPoint(part, pairFeature, {{0, 0, 1}}, L"PNT2");
        at = Placement(0, 0, 0);
        movedAt = Placement(10, 0, 0);
        turnedAt = Placement(10, 0, 0, true);
        plain = kitsim::AddComponent(root, part, 0, at.m);
        moved = kitsim::AddComponent(root, part, 0, movedAt.m);
        turned = kitsim::AddComponent(root, part, 0, turnedAt.m);
        kitsim::ClearJournal();
    }

    // Adds to part, so it can be called only after SetUp has looked that model up.
    int Feature(int type, const wchar_t* name) {
        kitsim::FeatureSpec desc;
        desc.type = type;
        desc.name = name;
        return kitsim::AddFeature(part, desc);
    }

    plov2pCompPath Path(int id) const {
        plov2pCompPath p(rootMdl);
        p.Add(id);
        return p;
    }

    int creo = 0;
    plov2pMdl rootMdl, partMdl;
    ProMdl root = nullptr, part = nullptr;
    int pointFeature = 0, point = 0, planeFeature = 0, pairFeature = 0;
    // Placement has no default constructor, so these need starting values; SetUp replaces them.
    Placement at{0, 0, 0}, movedAt{0, 0, 0}, turnedAt{0, 0, 0};
    int plain = 0, moved = 0, turned = 0;
};

TEST_F(ItemDistance, PointsAndPlanesThroughPaths) {
    struct Case {
        int id1;
        plov2pCompPath path1;
        int id2;
        plov2pCompPath path2;
        double distance;
        const char* what;
    };
    // A path without components: the items are measured in the plate's own coordinates, where the
    // plane x = 4 is 3 away from the point at x = 1.
    const plov2pCompPath own(partMdl);
    // The turned point (8, 1, 3) differs from (1, 2, 3) by 7 and 1, giving the root of 50. The
    // turn also takes the plane x = 4 to y = 4, which is 2 from the point's y of 2.
    const std::vector<Case> cases = {
        {pointFeature, Path(plain), pointFeature, Path(moved), 10, "a point and its copy moved along x"},
        {pointFeature, Path(plain), pointFeature, Path(turned), std::sqrt(50.0),
         "(1, 2, 3) and its copy turned about z and moved: (8, 1, 3)"},
        {pointFeature, Path(plain), planeFeature, Path(moved), 13, "a point and the moved plane x = 14"},
        {planeFeature, Path(turned), pointFeature, Path(plain), 2, "the turned plane y = 4 and (1, 2, 3)"},
        {planeFeature, Path(plain), planeFeature, Path(moved), 10, "parallel planes"},
        {planeFeature, Path(plain), planeFeature, Path(turned), 0, "planes at right angles meet"},
        {point, Path(plain), pointFeature, Path(moved), 10, "an identifier that is no feature: the point"},
        {pointFeature, own, planeFeature, own, 3, "in the part itself"},
    };
    for (const Case& c : cases) {
        plov2pCompPath p1(c.path1), p2(c.path2);
        // Compared with a tolerance because the expected values include a square root.
        EXPECT_NEAR(partMdl.DistanceEval(c.id1, p1, c.id2, p2), c.distance, 1e-12) << c.what;
    }
    // The selections are made through the paths and freed again.
    EXPECT_EQ(kitsim::CountOf("ProSelectionAlloc"), 2 * static_cast<int>(cases.size()));
    EXPECT_EQ(kitsim::CountOf("ProSelectionFree"), 2 * static_cast<int>(cases.size()));
}

TEST_F(ItemDistance, FailuresAreReported) {
    plov2pMdl otherMdl;
    otherMdl.Create("OTHER", Zorv::PLOV2P_MDL_ASSEMBLY);
    const ProMdl other = kitsim::FindModelByName(creo, L"OTHER", PRO_MDL_ASSEMBLY);
    // The same plate placed in another assembly. The foreign path does lead to a valid item, so
    // its case fails on the differing roots and not on a missing component.
    const int elsewhere = kitsim::AddComponent(other, part);
    plov2pCompPath foreign(otherMdl);
    foreign.Add(elsewhere);

    struct Case {
        int id1;
        plov2pCompPath path2;
        const char* failing;   // the injected failure, null: none
        // Which call of the function fails, from 1. For ProSelectionAlloc, 2 means that the first
        // selection already exists when the error comes.
        int nth;
        int code;
        const char* what;
    };
    // The first three cases fail through their input. The others inject a status, which must reach
    // the caller unchanged, even PRO_TK_E_NOT_FOUND when it comes from the activity read and not
    // from the feature lookup.
    const std::vector<Case> cases = {
        {pairFeature, Path(moved), nullptr, 0, PRO_TK_NOT_IMPLEMENTED, "a feature of two points is no item Creo measures"},
        {9999, Path(moved), nullptr, 0, PRO_TK_E_NOT_FOUND, "neither a feature nor a point"},
        {pointFeature, foreign, nullptr, 0, PRO_TK_BAD_CONTEXT, "paths of different roots"},
        {pointFeature, Path(moved), "ProGeomitemDistanceEval", 1, PRO_TK_GENERAL_ERROR, "the evaluation fails"},
        {pointFeature, Path(moved), "ProSelectionAlloc", 1, PRO_TK_GENERAL_ERROR, "the first selection"},
        {pointFeature, Path(moved), "ProSelectionAlloc", 2, PRO_TK_OUT_OF_MEMORY, "the second selection"},
        {pointFeature, Path(moved), "ProFeatureInit", 1, PRO_TK_COMM_ERROR, "a lost Creo is no missing feature"},
        // Only "not found" from the lookup makes the identifier a point's;
        // an item list or activity that cannot be read is no item list.
        {pointFeature, Path(moved), "ProFeatureInit", 1, PRO_TK_GENERAL_ERROR, "a failing lookup is no missing feature"},
        {pointFeature, Path(moved), "ProFeatureGeomitemVisit", 2, PRO_TK_GENERAL_ERROR, "the items are not listed"},
        {pointFeature, Path(moved), "ProGeomitemIsInactive", 1, PRO_TK_GENERAL_ERROR, "an activity not read"},
        {pointFeature, Path(moved), "ProGeomitemIsInactive", 1, PRO_TK_E_NOT_FOUND, "an item whose activity is gone"},
    };
    for (const Case& c : cases) {
        if (c.failing) kitsim::FailCall(c.failing, c.code, c.nth);
        plov2pCompPath p2(c.path2);
        EXPECT_THROW_CODE_TEXT(partMdl.DistanceEval(c.id1, Path(plain), pointFeature, p2), Zorv::Error, c.code,
                               kDistanceEval);
        // Matters most for the second selection's failure, where the first one has to be freed on
        // the way out.
        EXPECT_EQ(kitsim::LiveAllocations(), 0) << c.what;
    }
    // A path that leads nowhere passes its own error.
    plov2pCompPath nowhere(rootMdl);
    nowhere.Add(4242);
    // The error keeps the path's own text, not kDistanceEval, so the caller can tell a bad path
    // from a failed measurement.
    EXPECT_THROW_CODE_TEXT(partMdl.DistanceEval(pointFeature, nowhere, pointFeature, Path(plain)), Zorv::Error,
                           PRO_TK_E_NOT_FOUND, "Zorv::CompPath::MdlGet");
}

}  // namespace

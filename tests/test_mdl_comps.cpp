// The exported model's components placed by default, by a matrix and by
// coordinate systems, and the exported path's transforms between named
// coordinate systems, checked numerically against the simulated Creo.
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "plov2p.h"
#include "support.h"

using Zorv::Matrix;
using Zorv::plov2pCompPath;
using Zorv::plov2pMdl;
using Zorv::Vector;

namespace {

constexpr double kPi = 3.141592653589793;

// The tolerance absorbs the rounding of sines, cosines and inversions; a quarter turn, for
// example, leaves a cosine near 6e-17 instead of 0.
void ExpectNear(const Matrix& got, const Matrix& want, const std::string& what) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(got.m[i][j], want.m[i][j], 1e-9) << what << " [" << i << "][" << j << "]";
}

void ExpectNear(const Vector& got, double x, double y, double z, const std::string& what) {
    EXPECT_NEAR(got.x, x, 1e-9) << what;
    EXPECT_NEAR(got.y, y, 1e-9) << what;
    EXPECT_NEAR(got.z, z, 1e-9) << what;
}

// Fixture with an assembly FRAME and a part PIN, each with a system at its own origin and one
// displaced and turned. Unlike orientations on both sides make a swapped or uninverted matrix show
// in the numbers.
class MdlComps : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        creo = testsupport::AttachClient();
        assembly.Create("FRAME", Zorv::PLOV2P_MDL_ASSEMBLY);
        part.Create("PIN", Zorv::PLOV2P_MDL_PART);
        asmModel = kitsim::FindModelByName(creo, L"FRAME", PRO_MDL_ASSEMBLY);
        partModel = kitsim::FindModelByName(creo, L"PIN", PRO_MDL_PART);
        kitsim::Frame identity;
        Csys(asmModel, L"ASM_DEF", identity);
        Csys(partModel, L"PRT_DEF", identity);
        kitsim::Frame r;   // rotated a quarter turn about z, off the origin
        // With x along (0, 1, 0), y along (-1, 0, 0) and z left as it is, the frame stays
        // right-handed, as a rigid transform needs.
        r.origin = {{10, 20, 30}};
        r.x = {{0, 1, 0}};
        r.y = {{-1, 0, 0}};
        Csys(asmModel, L"ROOT", r);
        kitsim::Frame c;   // rotated a quarter turn about x
        c.origin = {{1, 2, 3}};
        c.y = {{0, 0, 1}};
        c.z = {{0, -1, 0}};
        Csys(partModel, L"COMP", c);
        kitsim::FeatureSpec desc;
        desc.type = PRO_FEAT_DATUM_POINT;
        desc.name = L"TIP";
        // The point lies at (4, 5, 6) in the part's own coordinates. Its id is kept because the
        // transforms to a point take an id, not a name.
        tip = kitsim::AddPoint(partModel, kitsim::AddFeature(partModel, desc), {{4, 5, 6}}, L"TIP");
    }

    // Every system gets a feature of its own with the same name, so a lookup by either name leads
    // to it.
    void Csys(ProMdl model, const wchar_t* name, const kitsim::Frame& frame) {
        kitsim::FeatureSpec desc;
        desc.type = PRO_FEAT_CSYS;
        desc.name = name;
        kitsim::AddCsys(model, kitsim::AddFeature(model, desc), frame, name);
    }

    // Value initialisation zeroes the other fields; the id alone has to be enough for TransGet to
    // find the point.
    Zorv::plov2pPointData Tip() const {
        Zorv::plov2pPointData d{};
        d.id = tip;
        return d;
    }

    int creo = 0;
    plov2pMdl assembly, part;
    ProMdl asmModel = nullptr, partModel = nullptr;
    int tip = 0;
};

TEST_F(MdlComps, PlacementsByDefaultMatrixAndSystems) {
    ExpectNear(assembly.Add(part).TransGetStd(), Matrix(), "default: the identity");
    Matrix m;
    m.RotXYZ(0.2, 0.5, -1.0);
    m.TransAdd(3, -4, 5);
    ExpectNear(assembly.Add(part, m).TransGetStd(), m, "the caller's placement");

    // The first name is a system of the component, the second one of the assembly. PIN is placed
    // so that COMP falls on ROOT.
    plov2pCompPath placed = assembly.Add(part, "COMP", "ROOT");
    EXPECT_EQ(placed.Depth(), 1);
    // A takes ROOT's coordinates to the assembly, C takes COMP's to the part. A point of the part
    // therefore goes through C^-1 and then A: COMP's origin (1, 2, 3) becomes (0, 0, 0) and ends
    // at (10, 20, 30).
    const Matrix A = assembly.CsysGetTransform("ROOT");
    const Matrix C = part.CsysGetTransform("COMP");
    ExpectNear(placed.TransGetStd(), A * C.Inverse(), "TransGetStd = A C^-1");
    ExpectNear(placed.TransGet("ROOT", "COMP"), Matrix(), "the systems lie on each other");
    // Searching from the assembly's empty path, the system must lead back to the component that
    // was placed on it.
    EXPECT_TRUE(assembly.CsysComponent("ROOT", plov2pCompPath(assembly)) == placed);
    // An offset system of the assembly from the component's system, its
    // dimensions named.
    assembly.CsysCreateOffSet("AT_PIN", "COMP", placed, 0x40 | 0x01, 5, 0, 0, 0, 0, 0);
    // The shift stands to the right of A because it is measured in the offset system. ROOT's x
    // axis points along the assembly's y, so AT_PIN lies at (10, 25, 30), not at (15, 20, 30).
    Matrix shift;
    shift.TransAdd(5, 0, 0);
    ExpectNear(assembly.CsysGetTransform("AT_PIN"), A * shift, "onto ROOT, moved along its x");
    EXPECT_TRUE(assembly.CsysHasComponent("ROOT", plov2pCompPath(assembly)));
    EXPECT_FALSE(assembly.CsysHasComponent("ASM_DEF", plov2pCompPath(assembly)));

    // A part cannot hold components, so the placement is refused although both names exist in it.
    EXPECT_THROW_CODE_TEXT(part.Add(part, "COMP", "COMP"), Zorv::Error, PRO_TK_BAD_CONTEXT, "Zorv::Solid::Add");
    EXPECT_THROW_CODE_TEXT(assembly.Add(part, std::string(32, 'C').c_str(), "ROOT"), Zorv::Error,
                           PRO_TK_LINE_TOO_LONG, "Zorv::plov2pMdl::Add");
}

TEST_F(MdlComps, AddMultipleOverThreeSystemsOfAComponent) {
    plov2pMdl plate;
    plate.Create("PLATE", Zorv::PLOV2P_MDL_ASSEMBLY);
    ProMdl plateModel = kitsim::FindModelByName(creo, L"PLATE", PRO_MDL_ASSEMBLY);
    // Declared outside the loop so that the origin accumulates: the holes lie at x = 10, 20 and
    // 30.
    kitsim::Frame f;
    for (const wchar_t* name : {L"HOLE_1", L"HOLE_2", L"HOLE_3"}) {
        f.origin[0] += 10;
        Csys(plateModel, name, f);
    }
    // PLATE itself is moved 100 along y, so its own placement must enter the result and not just
    // the position of the hole inside it.
    Matrix at;
    at.TransAdd(0, 100, 0);
    plov2pCompPath platePath = assembly.Add(plate, at);
    // The count is taken after PLATE was added, so the difference consists of the new PINs alone.
    // They become components of FRAME, not of PLATE.
    const std::size_t before = kitsim::Features(asmModel).size();
    plov2pCompPath last = assembly.AddMultiple(part, "PRT_DEF", platePath, "HOLE_.*");
    EXPECT_EQ(kitsim::Features(asmModel).size(), before + 3);
    // PRT_DEF is the identity, so the placement's translation is HOLE_3 seen from FRAME: (30, 0,
    // 0) + (0, 100, 0).
    ExpectNear(last.TransGetStd().TransGet(), 30, 100, 0, "the third on HOLE_3");
}

TEST_F(MdlComps, CompRedefineByTheUserInCreo) {
    plov2pCompPath path = assembly.Add(part, "COMP", "ROOT");
    // A component is a feature of the assembly that holds it; the first id of the path names that
    // feature.
    const ProAsmcomp component{PRO_FEATURE, path.IdGetAt(0), asmModel};
    // Asks Creo afresh at each use, since the number changes between the checks. The array is
    // released here, or the allocation check at the end of the test would count it.
    auto constraints = [&component] {
        ProAsmcompconstraint* array = nullptr;
        const KitStatus st = ProAsmcompConstraintsGet(&component, &array);
        if (st != PRO_TK_NO_ERROR) return 0;
        int n = 0;
        KitArraySizeGet(array, &n);
        ProAsmcompconstraintArrayFree(array);
        return n;
    };
    // Without a scripted answer the redefinition is not accepted, which is reported as false and
    // not thrown. The constraint from the placement by systems stays.
    EXPECT_FALSE(assembly.CompRedefine(path, false)) << "the user closes the dialog";
    EXPECT_EQ(constraints(), 1);
    // The script must be in place before the call, because the dialog is answered while
    // CompRedefine runs. The flag true drops the old constraints before the user places the
    // component.
    kitsim::ScriptRedefinition(creo, kitsim::AcceptRedefinition());
    EXPECT_TRUE(assembly.CompRedefine(path, true));
    EXPECT_EQ(constraints(), 0) << "removed first";

    // With a second id the path no longer names a direct component of the assembly. That gives
    // false without any request, whereas the empty path below throws, as it has no first id.
    plov2pCompPath deeper(path);
    deeper.Add(1);
    kitsim::ClearJournal();
    EXPECT_FALSE(assembly.CompRedefine(deeper, true));
    EXPECT_TRUE(kitsim::CallNames().empty());
    EXPECT_THROW_CODE_TEXT(assembly.CompRedefine(plov2pCompPath(assembly), true), Zorv::Error, PRO_TK_BAD_INPUTS,
                           "Zorv::CompPath::IdGetAt");
    EXPECT_EQ(kitsim::LiveAllocations(), 0);
}

TEST_F(MdlComps, WhatAFlexibleComponentVariesIntoTheModelsLists) {
    plov2pCompPath path = assembly.Add(part);
    const int comp = path.IdGetAt(0);
    kitsim::DimensionSpec d;
    d.symbol = L"d0";
    // The dimension belongs to the part, while the parameter further down is attached to the
    // component feature in the assembly. The two exports thus gather what varies from different
    // owners.
    const ProDimension dim = kitsim::AddDimension(partModel, kitsim::AddFeature(partModel, kitsim::FeatureSpec()), d);
    kitsim::SetComponentFlexible(asmModel, comp, true);
    kitsim::SetVariantItems(asmModel, comp, {{PRO_DIMENSION, dim.id}});
    kitsim::AddParam(ProModelitem{PRO_FEATURE, comp, asmModel}, L"VAR", kitsim::IntegerParam(3));

    // The handle of the model the path leads to reads them back.
    plov2pMdl variant = path.MdlGet();
    // Asserted, since reading entry 0 makes sense only after a listing that found something.
    ASSERT_EQ(variant.ParamsVariantfeat(path, ".*"), 1);
    const Zorv::plov2pParamValue value = variant.ParamListAt(0);
    EXPECT_STREQ(value.name, "VAR");
    EXPECT_EQ(value.type, 52);
    EXPECT_EQ(value.value.intValue, 3);
    // A pattern without a match is a count of 0, not an error.
    EXPECT_EQ(variant.ParamsVariantfeat(path, "X.*"), 0);
    ASSERT_EQ(variant.DimsVariantfeat(path, ".*"), 1);
    // The list holds the id of the part's own dimension, the one named as variant item.
    EXPECT_EQ(variant.DimListAt(0), dim.id);

    // Another handle: the bare text, its lists as they were.
    ASSERT_EQ(part.DimList(".*"), 1);
    // Runs once for each of the two exports. Their refusal is a plain text and not a Zorv::Error,
    // so it takes a handler for const char*; the flag catches the case that nothing is thrown at
    // all.
    for (int dims = 0; dims < 2; ++dims) {
        bool thrown = false;
        try {
            if (dims) part.DimsVariantfeat(path, ".*");
            else part.ParamsVariantfeat(path, ".*");
        } catch (const char* text) {
            thrown = true;
            EXPECT_STREQ(text, "not the same model");
        }
        EXPECT_TRUE(thrown);
    }
    // The entry comes from the DimList call before the loop, so the refused calls did not clear or
    // refill the list.
    EXPECT_EQ(part.DimListAt(0), dim.id);

    const std::string tooLong(32, 'V');
    kitsim::ClearJournal();
    // The right handle is used here, so the length of the pattern is the one thing left to object
    // to.
    EXPECT_THROW_CODE_TEXT(variant.ParamsVariantfeat(path, tooLong.c_str()), Zorv::Error, PRO_TK_LINE_TOO_LONG,
                           "Zorv::plov2pMdl::ParamsVariantfeat");
    EXPECT_THROW_CODE_TEXT(variant.DimsVariantfeat(path, tooLong.c_str()), Zorv::Error, PRO_TK_LINE_TOO_LONG,
                           "Zorv::plov2pMdl::DimsVariantfeat");
    EXPECT_TRUE(kitsim::CallNames().empty());
}

TEST_F(MdlComps, TransformsBetweenNamedSystems) {
    // The placement P: a quarter turn about z, then 7 along x. A point (x, y, z) of the part goes
    // to (7 - y, x, z).
    Matrix m;
    m.RotXYZ(0, 0, kPi / 2);
    m.TransAdd(7, 0, 0);
    plov2pCompPath path = assembly.Add(part, m);
    // Both named systems are identities, so R^-1 P C shrinks to P.
    ExpectNear(path.TransGet("ASM_DEF", "PRT_DEF"), path.TransGetStd(), "default systems: the placement");
    Matrix identity;
    ExpectNear(path.TransGet(identity, "ROOT", "COMP"), path.TransGet("ROOT", "COMP"), "M the identity");

    // R^-1 P C, checked numerically.
    Matrix R = assembly.CsysGetTransform("ROOT");
    const Matrix C = part.CsysGetTransform("COMP");
    // Read from the right: COMP to part, part to assembly, assembly to ROOT. The inverse is needed
    // because CsysGetTransform gives the way from the system to its model.
    const Matrix want = R.Inverse() * m * C;
    ExpectNear(path.TransGet("ROOT", "COMP"), want, "R^-1 P C");
    Matrix M;
    M.RotXYZ(0.1, 0.2, 0.3);
    M.TransAdd(1, 1, 1);
    const Matrix before = M;
    // The extra matrix acts as a change of basis, so it appears on the left and inverted on the
    // right. Multiplying on one side alone would pass with the identity above but not here.
    ExpectNear(path.TransGet(M, "ROOT", "COMP"), M * want * M.Inverse(), "in M's frame");
    ExpectNear(M, before, "M unchanged");

    // The point (4, 5, 6) of the part is at P (4, 5, 6) = (7 - 5, 4, 6) in
    // the assembly; from ROOT's origin along the assembly's axes, although
    // ROOT is rotated.
    ExpectNear(path.TransGet("ROOT", Tip()), 2 - 10, 4 - 20, 6 - 30, "along the root's axes");
    ExpectNear(path.TransGet("ROOT", Tip(), identity), 2 - 10, 4 - 20, 6 - 30, "M the identity");
    // The difference to ROOT's origin is (-8, -16, -24); half a turn about z makes it (8, 16,
    // -24). Were the translation applied, each coordinate would be 100 larger.
    Matrix half;
    half.RotXYZ(0, 0, kPi);
    half.TransAdd(100, 100, 100);
    ExpectNear(path.TransGet("ROOT", Tip(), half), 8, 16, -24, "turned by M, its translation left out");

    // An unknown name gives the same error on either side, whether it is looked up in the assembly
    // or in the part.
    EXPECT_THROW_CODE_TEXT(path.TransGet("NONE", "COMP"), Zorv::Error, PRO_TK_E_NOT_FOUND,
                           "CsysGetTransform CSYS nicht gefunden");
    EXPECT_THROW_CODE_TEXT(path.TransGet("ROOT", "NONE"), Zorv::Error, PRO_TK_E_NOT_FOUND,
                           "CsysGetTransform CSYS nicht gefunden");
    // The default matrix is the identity; with its first diagonal element 0 the first row is zero,
    // so the determinant is 0 and the inverse that M's frame needs does not exist.
    Matrix singular;
    singular.m[0][0] = 0;
    EXPECT_THROW_CODE_TEXT(path.TransGet(singular, "ROOT", "COMP"), Zorv::Error, -1,
                           "keine inverse MAtrix moeglich");
}

// Coordinate-system names over 31 characters are refused by every form
// before any request, with the export's name.
TEST_F(MdlComps, TransformNamesOverTheirLimitAreRefusedBeforeAnyRequest) {
    plov2pCompPath path = assembly.Add(part, Matrix());
    const std::string s32(32, 'C');
    Matrix M;
    // The overloads differ in parameters and result, so each call is wrapped to fit one loop.
    // Every name position of every form listed here gets the long name once.
    const std::function<void()> calls[] = {
        [&] { path.TransGet(s32.c_str(), "COMP"); },
        [&] { path.TransGet("ROOT", s32.c_str()); },
        [&] { path.TransGet(M, s32.c_str(), "COMP"); },
        [&] { path.TransGet(M, "ROOT", s32.c_str()); },
        [&] { path.TransGet(s32.c_str(), Tip()); },
        [&] { path.TransGet(s32.c_str(), Tip(), M); },
    };
    for (const auto& call : calls) {
        // Cleared for each form, so a request shows up against the call that made it.
        kitsim::ClearJournal();
        EXPECT_THROW_CODE_TEXT(call(), Zorv::Error, PRO_TK_LINE_TOO_LONG, "Zorv::plov2pCompPath::TransGet");
        EXPECT_TRUE(kitsim::CallNames().empty());
    }
    // A null name counts as the empty one: no such system.
    EXPECT_THROW_CODE_TEXT(path.TransGet(nullptr, "COMP"), Zorv::Error, PRO_TK_E_NOT_FOUND,
                           "CsysGetTransform CSYS nicht gefunden");
}

}  // namespace

namespace {

// FRAME holds PIN, the sub-assembly PLATE (of two BOLTs), then NUT.
class Listing : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        creo = testsupport::AttachClient();
        frame = kitsim::AddModel(creo, L"FRAME", PRO_MDL_ASSEMBLY);
        plate = kitsim::AddModel(creo, L"PLATE", PRO_MDL_ASSEMBLY);
        ProMdl pin = kitsim::AddModel(creo, L"PIN", PRO_MDL_PART);
        ProMdl bolt = kitsim::AddModel(creo, L"BOLT", PRO_MDL_PART);
        ProMdl nut = kitsim::AddModel(creo, L"NUT", PRO_MDL_PART);
        // The order of adding is the order the listings are expected in. BOLT is placed twice in
        // PLATE, so that the component ids, not the model, have to tell the two apart.
        pinId = kitsim::AddComponent(frame, pin);
        plateId = kitsim::AddComponent(frame, plate);
        bolt1 = kitsim::AddComponent(plate, bolt);
        bolt2 = kitsim::AddComponent(plate, bolt);
        nutId = kitsim::AddComponent(frame, nut);
        mdl.Load("FRAME", Zorv::PLOV2P_MDL_ASSEMBLY, false);
    }

    // ComponetList fills a list kept in the handle and returns its length; ComponetListAt then
    // reads it by index. Each path is turned into its ids from the top assembly down, which makes
    // the order and the nesting comparable.
    std::vector<std::vector<int>> Listed() {
        std::vector<std::vector<int>> out;
        const int n = mdl.ComponetList(pattern);
        for (int i = 0; i < n; ++i) {
            plov2pCompPath p = mdl.ComponetListAt(i);
            std::vector<int> ids;
            for (int k = 0; k < p.Depth(); ++k) ids.push_back(p.IdGetAt(k));
            out.push_back(ids);
        }
        return out;
    }

    int creo = 0;
    ProMdl frame = nullptr, plate = nullptr;
    int pinId = 0, plateId = 0, bolt1 = 0, bolt2 = 0, nutId = 0;
    // A member rather than an argument: a test changes it and calls Listed again.
    const char* pattern = ".*";
    plov2pMdl mdl;
};

TEST_F(Listing, DepthFirstThroughMatchingSubassemblies) {
    using Ids = std::vector<std::vector<int>>;
    // A sub-assembly comes before its own components, and these before its next sibling, hence NUT
    // at the end.
    EXPECT_EQ(Listed(), (Ids{{pinId}, {plateId}, {plateId, bolt1}, {plateId, bolt2}, {nutId}}));
    pattern = "P.*|BOLT";
    EXPECT_EQ(Listed(), (Ids{{pinId}, {plateId}, {plateId, bolt1}, {plateId, bolt2}}));
    // Both BOLTs match, but they are reached through PLATE, which does not.
    pattern = "BOLT|NUT";
    EXPECT_EQ(Listed(), (Ids{{nutId}})) << "a sub-assembly that does not match hides its content";
    // The list has one entry, so index 1 is the first one past its end.
    EXPECT_THROW(mdl.ComponetListAt(1), std::out_of_range);

    // The open parenthesis is never closed. The error has code 0, as the pattern fails and no Creo
    // call does.
    try {
        mdl.ComponetList("PIN(");
        ADD_FAILURE() << "a malformed pattern was taken";
    } catch (const Zorv::Error& e) {
        EXPECT_EQ(e.code, 0);
    }
    EXPECT_EQ(mdl.ComponetListAt(0).IdGetAt(0), nutId) << "the list as it was";

    // The failing traversal must be reported under the export's name and not end as a short or
    // empty list.
    kitsim::FailCall("ProSolidFeatVisit", PRO_TK_GENERAL_ERROR, 1);
    EXPECT_THROW_CODE_TEXT(mdl.ComponetList(".*"), Zorv::Error, PRO_TK_GENERAL_ERROR, "Zorv::Solid::ComponetList");
    // A component whose status cannot be read is thrown, never passed over;
    // the list stays as it was.
    kitsim::FailCall("ProFeatureStatusGet", PRO_TK_GENERAL_ERROR, 1);
    EXPECT_THROW_CODE_TEXT(mdl.ComponetList(".*"), Zorv::Error, PRO_TK_GENERAL_ERROR, "Zorv::Solid::ComponetList");
    EXPECT_EQ(mdl.ComponetListAt(0).IdGetAt(0), nutId) << "the list as it was";

    // A part is refused outright instead of giving an empty list.
    plov2pMdl part;
    part.Load("PIN", Zorv::PLOV2P_MDL_PART, false);
    EXPECT_THROW_CODE_TEXT(part.ComponetList(".*"), Zorv::Error, PRO_TK_BAD_CONTEXT, "Zorv::Solid::ComponetList");
}

TEST_F(Listing, ModelsPlacingEachOtherStopAtTheDepthOfAPath) {
    // Each level opens the next one, so the models alone give no end to the descent. The depth
    // limit of a component path has to stop it.
    kitsim::AddComponent(plate, frame);   // FRAME holds PLATE holds FRAME ...
    std::vector<std::vector<int>> all = Listed();
    std::size_t deepest = 0;
    for (const auto& ids : all) deepest = std::max(deepest, ids.size());
    // Exactly 25 ids: a smaller number would mean that valid deep components are lost, and an
    // endless descent would never reach this line.
    EXPECT_EQ(deepest, 25u);
}

TEST_F(Listing, DependenciesLoadedAndAbsent) {
    kitsim::AddDependency(frame, L"GONE", PRO_MDL_PART);
    // BOLT is missing because PLATE, not FRAME, depends on it: the list goes one level down.
    ASSERT_EQ(mdl.DependenciesList(), 4);   // PIN, PLATE, NUT, GONE
    EXPECT_STREQ(mdl.DependenciesListAt(0).NameGet(), "PIN");
    EXPECT_TRUE(mdl.DependenciesListAt(1).IsAsm());
    // GONE was never loaded, yet its handle must answer name and type from the dependency entry.
    plov2pMdl gone = mdl.DependenciesListAt(3);
    EXPECT_STREQ(gone.NameGet(), "GONE");
    EXPECT_EQ(gone.TypeGet(), Zorv::PLOV2P_MDL_PART);
    EXPECT_THROW(mdl.DependenciesListAt(4), std::out_of_range);
    // An error while the handle of a single dependency is made must fail the whole listing, not
    // drop that entry.
    kitsim::FailCall("ProMdlInit", PRO_TK_GENERAL_ERROR, 2);
    EXPECT_THROW_CODE_TEXT(mdl.DependenciesList(), Zorv::Error, PRO_TK_GENERAL_ERROR,
                           "Zorv::Solid::DependenciesList");
    kitsim::FailCall("ProMdlDependenciesList", PRO_TK_GENERAL_ERROR, 1);
    EXPECT_THROW_CODE_TEXT(mdl.DependenciesList(), Zorv::Error, PRO_TK_GENERAL_ERROR,
                           "Zorv::Solid::DependenciesList");
}

TEST_F(Listing, DependenciesOnceAComponentModelIsErased) {
    plov2pMdl nut;
    nut.Load("NUT", Zorv::PLOV2P_MDL_PART, false);
    // Erasing takes NUT out of the session while FRAME still has it as a component, so the
    // dependency has to stay in the list.
    nut.Erase();
    ASSERT_EQ(mdl.DependenciesList(), 3);   // PIN, PLATE, NUT
    plov2pMdl gone = mdl.DependenciesListAt(2);
    EXPECT_STREQ(gone.NameGet(), "NUT");
    EXPECT_EQ(gone.TypeGet(), Zorv::PLOV2P_MDL_PART);
    // The handle names the model without bringing it back into the session; PLATE, which was left
    // alone, still counts as loaded.
    EXPECT_FALSE(gone.IsLoaded());
    EXPECT_TRUE(mdl.DependenciesListAt(1).IsLoaded());
}

}  // namespace

// Zorv::Solid: coordinate systems, datum points and components placed by
// coordinate systems, against the simulated Creo, which solves the
// constraints and computes the frames; the constraint redefinition a
// scripted user answers, what a flexible component varies, and the models
// an assembly depends on once one of them left the session.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "objects/comppath.h"
#include "objects/solid.h"
#include "plov2p/error.h"
#include "support.h"
#include "zorvtk/dim.h"
#include "zorvtk/errors.h"

namespace {

using Zorv::CompPath;
using Zorv::Matrix;
using Zorv::Solid;
using Names = std::vector<std::string>;

// Compares the transforms Solid and CompPath report with matrix products worked out here from the
// frames, and checks refusals by code, text, kept status and recorded requests. SolidCsys supplies
// a pin, an assembly and a sub-assembly with named systems; SolidComps adds two placed pins, from
// which the tests on redefinition, flexible components and dependencies start. User answers are
// queued before the dialog is opened and used up in order, so one left over would reach the next
// dialog. Where a test ends on LiveAllocations, it shows that the arrays, selections and element
// trees taken on the way were given back, failures included.
const int kUntouched = 12345;

// The axes become the first three columns and the origin the fourth, so the result maps a point in
// the system's coordinates to the model's. The last row stays as the default constructor leaves
// it; products and inverses here need it to be 0 0 0 1.
Matrix MatrixOf(const kitsim::Frame& f) {
    Matrix m;
    for (int i = 0; i < 3; ++i) {
        m.m[i][0] = f.x[i];
        m.m[i][1] = f.y[i];
        m.m[i][2] = f.z[i];
        m.m[i][3] = f.origin[i];
    }
    return m;
}

// The tolerance is absolute, 1e-9 for each of the 16 elements, and a mismatch does not end the
// loop, so a failing test shows the whole pattern of wrong elements.
void ExpectNear(const Matrix& got, const Matrix& want, const std::string& what) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(got.m[i][j], want.m[i][j], 1e-9) << what << " [" << i << "][" << j << "]";
}

// Looks only at what was recorded since the journal was last cleared.
bool Called(const std::string& name) {
    for (const std::string& n : kitsim::CallNames())
        if (n == name) return true;
    return false;
}

class SolidCsys : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        creo = testsupport::AttachClient();
        part = kitsim::AddModel(creo, L"PIN", PRO_MDL_PART);
        assembly = kitsim::AddModel(creo, L"FRAME", PRO_MDL_ASSEMBLY);
        sub = kitsim::AddModel(creo, L"PLATE", PRO_MDL_ASSEMBLY);
        // With x along the part's Y and y along its -X, the system is a quarter turn about Z at
        // (1, 2, 3). The point (1, 0, 0) in PIN_CS is (1, 3, 3) in the part. The turn matters:
        // with unrotated systems a wrong order of factors could go unnoticed.
        pinFrame.origin = {{1, 2, 3}};
        pinFrame.x = {{0, 1, 0}};
        pinFrame.y = {{-1, 0, 0}};
        partCsys = Csys(part, L"PIN_CS", pinFrame);
        kitsim::Frame a;
        a.origin = {{10, 20, 30}};
        asmCsys = Csys(assembly, L"ASM_CS", a);
        kitsim::Frame s;
        // A quarter turn about X. The three holes share it and differ in Y only: HOLE_1 at (5, 0,
        // 0), HOLE_2 at (5, 10, 0), HOLE_3 at (5, 20, 0).
        s.origin = {{5, 0, 0}};
        s.y = {{0, 0, 1}};
        s.z = {{0, -1, 0}};
        for (const wchar_t* name : {L"HOLE_1", L"HOLE_2", L"HOLE_3"}) {
            Csys(sub, name, s);
            s.origin[1] += 10;
        }
        kitsim::ClearJournal();
    }

    // Two items arise, a feature of the csys type and the coordinate system that belongs to it.
    // The identifier returned is the coordinate system's, which is what constraints and name
    // lookups refer to, not the feature's.
    int Csys(ProMdl model, const wchar_t* name, const kitsim::Frame& frame) {
        kitsim::FeatureSpec desc;
        desc.type = PRO_FEAT_CSYS;
        desc.name = name;
        return kitsim::AddCsys(model, kitsim::AddFeature(model, desc), frame, name);
    }

    // TransGet is called on a copy, so callers can pass a const path and their own object is left
    // alone.
    Matrix Placement(const CompPath& path) {
        CompPath p(path);
        return p.TransGet();
    }

    int creo = 0;
    ProMdl part = nullptr, assembly = nullptr, sub = nullptr;
    kitsim::Frame pinFrame;
    int partCsys = 0, asmCsys = 0;
};

TEST_F(SolidCsys, TransformLookupsAndRefusals) {
    Solid solid(assembly);
    const Matrix t = solid.CsysGetTransform(L"ASM_CS");
    // The translation sits in the fourth column, and since ASM_CS sets an origin only, the
    // rotation part is the identity.
    EXPECT_DOUBLE_EQ(t.m[0][3], 10);
    EXPECT_DOUBLE_EQ(t.m[1][3], 20);
    EXPECT_DOUBLE_EQ(t.m[2][3], 30);
    EXPECT_DOUBLE_EQ(t.m[3][3], 1);
    EXPECT_DOUBLE_EQ(t.m[0][0], 1);
    ExpectNear(Solid(part).CsysGetTransform(L"PIN_CS"), MatrixOf(kitsim::CsysFrameOf(part, partCsys)), "rotated");

    // The transform lookup puts its own text on an unknown name, while CsysFindByName, asked
    // directly, gives its method name. Both carry the same code, so callers can tell them apart by
    // text only.
    EXPECT_THROW_CODE_TEXT(solid.CsysGetTransform(L"NONE"), Zorv::Error, PRO_TK_E_NOT_FOUND,
                           "CsysGetTransform CSYS nicht gefunden");
    EXPECT_EQ(solid.Status(), PRO_TK_E_NOT_FOUND);
    EXPECT_THROW_CODE_TEXT(solid.CsysFindByName(L"NONE"), Zorv::Error, PRO_TK_E_NOT_FOUND,
                           "Zorv::Solid::CsysFindByName");
    // The name is matched as a pattern, so characters such as a dot or a star are not taken
    // literally.
    EXPECT_EQ(solid.CsysFindByName(L"ASM_.*").id, asmCsys);
    EXPECT_EQ(Solid(sub).CsysFindByRegEx("HOLE_.*").size(), 3u);
    try {
        // The open parenthesis has no partner, which the pattern parser rejects. It must arrive as
        // a Zorv::Error with code 0, since no toolkit status stands behind it.
        Solid(sub).CsysFindByRegEx("HOLE_(");
        ADD_FAILURE() << "a malformed pattern was taken";
    } catch (const Zorv::Error& e) {
        EXPECT_EQ(e.code, 0) << "the pattern error, as the object layer's";
    }
}

TEST_F(SolidCsys, LongNamesAreRefusedBeforeAnyRequest) {
    // The wide and the narrow name are both 32 characters long, because the methods differ in the
    // string type they take.
    const std::wstring w32(32, L'N');
    const std::string n32(32, 'N');
    Solid a(assembly);
    struct Case {
        const char* text;
        std::function<void()> run;
    };
    // The expected text names the method that notices the length, which need not be the one
    // called: a reference name that is too long in CsysCreateOffSet or Add is reported by
    // CsysFindByName.
    const std::vector<Case> cases = {
        {"Zorv::Solid::CsysCreate", [&] { a.CsysCreate(w32.c_str()); }},
        {"Zorv::Solid::CsysGetTransform", [&] { a.CsysGetTransform(w32.c_str()); }},
        {"Zorv::Solid::CsysFindByName", [&] { a.CsysFindByName(w32.c_str()); }},
        {"Zorv::Solid::CsysFindByRegEx", [&] { a.CsysFindByRegEx(n32.c_str()); }},
        {"Zorv::Solid::CsysCreateOffSet", [&] { a.CsysCreateOffSet(w32.c_str(), L"ASM_CS", 0, 0, 0, 0, 0, 0, 0); }},
        {"Zorv::Solid::CsysFindByName", [&] { a.CsysCreateOffSet(L"N", w32.c_str(), 0, 0, 0, 0, 0, 0, 0); }},
        {"Zorv::Solid::PntCreate", [&] { a.PntCreate(L"ASM_CS", w32.c_str(), 0, 0, 0); }},
        {"Zorv::Solid::PntList", [&] { a.PntList(n32.c_str()); }},
        {"Zorv::Solid::CsysFindByName", [&] { a.Add(Solid(part), w32.c_str(), L"ASM_CS"); }},
        {"Zorv::Solid::AddMultiple", [&] { a.AddMultiple(Solid(part), L"PIN_CS", CompPath(assembly), n32.c_str()); }},
    };
    for (const Case& c : cases) {
        kitsim::ClearJournal();
        EXPECT_THROW_CODE_TEXT(c.run(), Zorv::Error, PRO_TK_LINE_TOO_LONG, c.text);
        // The one request tolerated before the refusal is the question for the model's type; a
        // lookup or an allocation here would mean the length is tested too late.
        for (const std::string& call : kitsim::CallNames())
            EXPECT_TRUE(call == "ProMdlTypeGet") << c.text << " asked " << call;
    }
}

TEST_F(SolidCsys, OffsetSystemsCarryTheirMovesAsDimensions) {
    Solid solid(part);
    // The moves are 4, 5, 6 along the axes and the last argument turns by 90 degrees about Z, all
    // measured in PIN_CS.
    const ProFeature f = solid.CsysCreateOffSet(L"OFF", L"PIN_CS", 0, 4, 5, 6, 0, 0, 90);
    const std::vector<ProDimension> dims = zorvtk::FeatureDimensionList(f, L".*", -1);
    ASSERT_EQ(dims.size(), 6u);
    // The dimension list starts with the rotations, although the arguments start with the offsets:
    // the 90 passed last is read at index 2, the 4 at index 3.
    const double want[] = {0, 0, 90, 4, 5, 6};   // rotations x, y, z, then offsets x, y, z
    for (std::size_t i = 0; i < dims.size(); ++i) EXPECT_DOUBLE_EQ(kitsim::DimensionOf(dims[i]).desc.value, want[i]);
    // T(x, y, z) Rz(c) Ry(b) Rx(a) in the reference's frame.
    Matrix local;
    // Radians here, degrees in the call above. The turn has to come before TransAdd, so that (4,
    // 5, 6) is applied unrotated.
    local.RotXYZ(0, 0, 3.141592653589793 / 2);
    local.TransAdd(4, 5, 6);
    // The offset multiplies from the right because it is given in the reference's frame. Its
    // origin (4, 5, 6) in PIN_CS becomes (-5, 4, 6) through the axes and (-4, 6, 9) in the part
    // after adding (1, 2, 3).
    ExpectNear(solid.CsysGetTransform(L"OFF"), solid.CsysGetTransform(L"PIN_CS") * local, "offset frame");

    // Counted after OFF was made, so the comparison at the end shows that the four refused
    // attempts added no feature.
    const std::size_t features = kitsim::Features(part).size();
    EXPECT_THROW_CODE_TEXT(solid.CsysCreateOffSet(L"OFF", L"PIN_CS", 0, 1, 0, 0, 0, 0, 0), Zorv::Error,
                           PRO_TK_E_IN_USE, "Zorv::Solid::CsysCreateOffSet");
    kitsim::FailCall("ProFeatureCreate", PRO_TK_GENERAL_ERROR, 1);
    // A general failure of the feature creation is reported with code 0; the communication error
    // below keeps its own code. Callers can therefore recognise a lost connection.
    EXPECT_THROW_CODE_TEXT(solid.CsysCreateOffSet(L"OFF2", L"PIN_CS", 0, 1, 0, 0, 0, 0, 0), Zorv::Error, 0,
                           "Zorv::Solid::CsysCreateOffSet");
    kitsim::FailCall("ProFeatureCreate", PRO_TK_COMM_ERROR, 1);
    EXPECT_THROW_CODE_TEXT(solid.CsysCreateOffSet(L"OFF2", L"PIN_CS", 0, 1, 0, 0, 0, 0, 0), Zorv::Error,
                           PRO_TK_COMM_ERROR, "Zorv::Solid::CsysCreateOffSet");
    EXPECT_THROW_CODE_TEXT(solid.CsysCreateOffSet(L"OFF2", L"NONE", 0, 1, 0, 0, 0, 0, 0), Zorv::Error,
                           PRO_TK_E_NOT_FOUND, "Zorv::Solid::CsysFindByName");
    EXPECT_EQ(kitsim::Features(part).size(), features);
}

TEST_F(SolidCsys, OffsetFromASystemOfAComponent) {
    // This array is written for row vectors: the first three rows are the images of the axes and
    // the last row is the translation, 100 along X. Matrix holds the transpose of that, with the
    // translation in the fourth column.
    const double at[4][4] = {{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {100, 0, 0, 1}};
    const int c = kitsim::AddComponent(assembly, part, 0, at);
    // Owner, the component identifiers from the top down, and how many of them count. One
    // identifier means a component directly in the assembly.
    ProAsmcomppath record{assembly, {c}, 1};
    const CompPath path(record);
    Solid solid(assembly);
    solid.CsysCreateOffSet(L"AT_PIN", L"PIN_CS", path, 0, 1, 0, 0, 0, 0, 0);
    Matrix shift;
    shift.Trans(Zorv::Vector(1, 0, 0));
    // From right to left: the offset in PIN_CS, PIN_CS in the pin, the pin in the assembly. The
    // offset origin (1, 0, 0) becomes (1, 3, 3) in the pin, and the placement turns that to (-3,
    // 1, 3) and moves it to (97, 1, 3).
    ExpectNear(solid.CsysGetTransform(L"AT_PIN"), Placement(path) * Solid(part).CsysGetTransform(L"PIN_CS") * shift,
               "through the component's placement");
    // The form that takes a component path needs an assembly; a part is refused even with a path
    // that is just its own root.
    EXPECT_THROW_CODE_TEXT(Solid(part).CsysCreateOffSet(L"X", L"PIN_CS", CompPath(part), 0, 0, 0, 0, 0, 0, 0),
                           Zorv::Error, PRO_TK_BAD_CONTEXT, "Zorv::Solid::CsysCreateOffSet");
}

TEST_F(SolidCsys, DatumPointsInPartsAndAssemblies) {
    Solid p(part), a(assembly);
    p.PntCreate(L"PIN_CS", L"TIP", 1, 0, 0);
    a.PntCreate(L"ASM_CS", L"MARK", 0, 0, 1);
    const std::vector<ProPoint> tips = p.PntList("TIP");
    ASSERT_EQ(tips.size(), 1u);
    // The pattern that matches everything finds TIP alone, so the point made in the assembly does
    // not leak into the part's list.
    EXPECT_EQ(p.PntList(".*").size(), 1u);
    EXPECT_EQ(a.PntList("MARK").size(), 1u);
    // The newest feature is last in the identifier list, which picks out the point just created
    // without a search by name.
    const ProFeature mark{PRO_FEATURE, kitsim::FeatureIds(assembly).back(), assembly};
    const std::vector<ProDimension> dims = zorvtk::FeatureDimensionList(mark, L".*", -1);
    ASSERT_EQ(dims.size(), 3u) << "X, Y, Z of the point";
    EXPECT_DOUBLE_EQ(kitsim::DimensionOf(dims[2]).desc.value, 1);
    // The reference system is looked up first, so an unknown one is reported under the lookup's
    // name and not PntCreate's.
    EXPECT_THROW_CODE_TEXT(p.PntCreate(L"NONE", L"P", 0, 0, 0), Zorv::Error, PRO_TK_E_NOT_FOUND,
                           "Zorv::Solid::CsysFindByName");
    kitsim::FailCall("ProSelectionAlloc", PRO_TK_GENERAL_ERROR, 1);
    EXPECT_THROW_CODE_TEXT(a.PntCreate(L"ASM_CS", L"P", 0, 0, 0), Zorv::Error, PRO_TK_GENERAL_ERROR,
                           "Zorv::Solid::PntCreate");
    EXPECT_EQ(a.Status(), PRO_TK_GENERAL_ERROR);
}

TEST_F(SolidCsys, AddByCoordinateSystemsLaysTheSystemsOntoEachOther) {
    Solid a(assembly);
    const CompPath placed = a.Add(Solid(part), L"PIN_CS", L"ASM_CS");
    EXPECT_EQ(placed.Depth(), 1);
    EXPECT_EQ(placed.Owner(), assembly);
    const Matrix A = a.CsysGetTransform(L"ASM_CS");
    const Matrix C = Solid(part).CsysGetTransform(L"PIN_CS");
    // The placement P has to bring PIN_CS onto ASM_CS, so P C = A and P = A C^-1. The inverse of C
    // moves by (-2, 1, -3) and A adds (10, 20, 30), which puts the pin's own origin at (8, 21,
    // 27).
    ExpectNear(Placement(placed), A * C.Inverse(), "A C^-1");

    // Onto a system of a sub-assembly placed rotated.
    const double at[4][4] = {{1, 0, 0, 0}, {0, 0, 1, 0}, {0, -1, 0, 0}, {0, 7, 0, 1}};
    const int s = kitsim::AddComponent(assembly, sub, 0, at);
    ProAsmcomppath record{assembly, {s}, 1};
    const CompPath subPath(record);
    const CompPath onHole = a.Add(Solid(part), L"PIN_CS", subPath, L"HOLE_2");
    // The same relation without the inverse: both sides are the shared system seen from the
    // assembly. HOLE_2 lies at (5, 10, 0) in the plate, the placement turns that to (5, 0, 10) and
    // adds 7 along Y, so PIN_CS has to come out at (5, 7, 10).
    ExpectNear(Placement(onHole) * C, Placement(subPath) * Solid(sub).CsysGetTransform(L"HOLE_2"), "onto HOLE_2");
    EXPECT_EQ(kitsim::LiveAllocations(), 0);
}

TEST_F(SolidCsys, AddByCoordinateSystemsRefusals) {
    kitsim::ClearJournal();
    // A part is refused with a context error before an element tree is begun, which the journal
    // cleared above makes visible.
    EXPECT_THROW_CODE_TEXT(Solid(part).Add(Solid(sub), L"HOLE_1", L"PIN_CS"), Zorv::Error, PRO_TK_BAD_CONTEXT,
                           "Zorv::Solid::Add");
    EXPECT_FALSE(Called("ProElementAlloc")) << "no tree for a part";
    Solid a(assembly);
    const std::size_t features = kitsim::Features(assembly).size();
    // The failure is put at a different stage of the work in each round, from the first allocation
    // to the feature creation itself. Whatever was built up to that stage has to be released, and
    // the caller sees one and the same code and text.
    for (const char* call : {"ProElementAlloc", "ProSelectionAlloc", "ProElemtreeElementAdd", "ProMdlToModelitem",
                             "ProFeatureCreate"}) {
        kitsim::FailCall(call, PRO_TK_GENERAL_ERROR, 1);
        EXPECT_THROW_CODE_TEXT(a.Add(Solid(part), L"PIN_CS", L"ASM_CS"), Zorv::Error, PRO_TK_GENERAL_ERROR,
                               "Zorv::Solid::Add");
        EXPECT_EQ(a.Status(), PRO_TK_GENERAL_ERROR) << call;
        EXPECT_EQ(kitsim::LiveAllocations(), 0) << call;
    }
    // Compared once after the five rounds: an attempt that had left a half-made component behind
    // would raise the count.
    EXPECT_EQ(kitsim::Features(assembly).size(), features);
}

TEST_F(SolidCsys, AddMultiplePlacesOneComponentPerSystem) {
    Solid a(assembly);
    // No matrix is given, so the sub-assembly sits unmoved in the assembly and its systems have
    // the same transform in both.
    const int s = kitsim::AddComponent(assembly, sub, 0, nullptr);
    ProAsmcomppath record{assembly, {s}, 1};
    const CompPath subPath(record);
    // Taken after the sub-assembly was added, so the difference of 3 is made up of the pins for
    // HOLE_1 to HOLE_3.
    const std::size_t before = kitsim::Features(assembly).size();
    const CompPath last = a.AddMultiple(Solid(part), L"PIN_CS", subPath, "HOLE_.*");
    EXPECT_EQ(kitsim::Features(assembly).size(), before + 3);
    // The path returned is that of the last component placed, which is why its identifier equals
    // the newest feature's.
    EXPECT_EQ(last.IdGetAt(0), kitsim::FeatureIds(assembly).back());
    const Matrix C = Solid(part).CsysGetTransform(L"PIN_CS");
    // The placement of the sub-assembly drops out of the right side because it is the identity;
    // moving the plate in this test would require it as a factor.
    ExpectNear(Placement(last) * C, Solid(sub).CsysGetTransform(L"HOLE_3"), "the third onto HOLE_3");

    // A pattern without a match is an error rather than an empty success, and it has to come
    // before the first component is made.
    EXPECT_THROW_CODE_TEXT(a.AddMultiple(Solid(part), L"PIN_CS", subPath, "SLOT_.*"), Zorv::Error,
                           PRO_TK_E_NOT_FOUND, "Zorv::Solid::AddMultiple");
    EXPECT_EQ(kitsim::Features(assembly).size(), before + 3) << "nothing assembled";
}

TEST_F(SolidCsys, AddByDefaultAndByMatrix) {
    Solid a(assembly);
    EXPECT_EQ(a.Add(Solid(part)).Depth(), 1);
    Matrix m;
    // Turned first and moved second, so the translation column is exactly (1, 2, 3) and can be
    // compared with what the path reports.
    m.RotXYZ(0, 0, 3.141592653589793 / 2);
    m.TransAdd(1, 2, 3);
    ExpectNear(Placement(a.Add(Solid(part), m)), m, "the caller's placement");
    // The refusal surfaces as a zorvtk::Error under the text of zorvtk::Assemble, unlike the
    // overloads for coordinate systems, which throw Zorv::Error under their own name.
    EXPECT_THROW_CODE_TEXT(Solid(part).Add(Solid(part), m), zorvtk::Error, PRO_TK_BAD_CONTEXT, "zorvtk::Assemble");
}

TEST_F(SolidCsys, TheComponentPlacedOnASystem) {
    Solid a(assembly);
    const CompPath top = a.Add(Solid(part), L"PIN_CS", L"ASM_CS");
    // A path that is just the root asks for a system of the assembly itself.
    EXPECT_TRUE(a.CsysComponent("ASM_CS", CompPath(assembly)) == top) << "top level";

    const int s = kitsim::AddComponent(assembly, sub, 0, nullptr);
    ProAsmcomppath record{assembly, {s}, 1};
    const CompPath subPath(record);
    const CompPath onHole = a.Add(Solid(part), L"PIN_CS", subPath, L"HOLE_2");
    // HOLE_2 belongs to the plate but the pin on it is a component of the assembly, so the path
    // found has one step, not two.
    EXPECT_TRUE(a.CsysComponent("HOLE_2", subPath) == onHole) << "onto a system of a component";

    const CompPath inSub = Solid(sub).Add(Solid(part), L"PIN_CS", L"HOLE_1");
    // The path returned by the sub-assembly starts at the sub-assembly. Seen from the top it needs
    // the plate's identifier in front, which gives two steps: the plate, then the pin inside it.
    ProAsmcomppath deep{assembly, {s, inSub.IdGetAt(0)}, 2};
    EXPECT_TRUE(a.CsysComponent("HOLE_1", subPath) == CompPath(deep)) << "a component of the sub-assembly";

    EXPECT_THROW_CODE_TEXT(a.CsysComponent("HOLE_3", subPath), Zorv::Error, -1, "no component found");
    // The pattern matches three systems. Placement on a system is only defined for a single one,
    // so several matches are refused just like none.
    EXPECT_THROW_CODE_TEXT(a.CsysComponent("HOLE_.*", subPath), Zorv::Error, -1,
                           "KOS nicht oder mehrere KOS gefunden");
    // The yes-or-no form turns an unknown system into false. The communication and general errors
    // armed below still pass through it as exceptions, so false does not hide a request that
    // failed.
    EXPECT_FALSE(a.CsysHasComponent("NONE", subPath));
    EXPECT_TRUE(a.CsysHasComponent("HOLE_2", subPath));
    kitsim::FailCall("ProAsmcompConstraintsGet", PRO_TK_COMM_ERROR, 1);
    EXPECT_THROW_CODE_TEXT(a.CsysHasComponent("HOLE_2", subPath), Zorv::Error, PRO_TK_COMM_ERROR,
                           "Zorv::Solid::CsysComponent");
    kitsim::FailCall("ProAsmcompConstraintsGet", PRO_TK_GENERAL_ERROR, 1);
    // A component whose constraints cannot be read is thrown, never passed
    // over; one without constraints ("not found") is.
    EXPECT_THROW_CODE_TEXT(a.CsysComponent("ASM_CS", CompPath(assembly)), Zorv::Error, PRO_TK_GENERAL_ERROR,
                           "Zorv::Solid::CsysComponent");
    kitsim::FailCall("ProAsmcompConstraintsGet", PRO_TK_GENERAL_ERROR, 1);
    EXPECT_THROW_CODE_TEXT(a.CsysHasComponent("HOLE_2", subPath), Zorv::Error, PRO_TK_GENERAL_ERROR,
                           "Zorv::Solid::CsysComponent");
    // With this status the pin on ASM_CS counts as having no constraints and is passed over; as no
    // other component refers to ASM_CS, the search ends without a result.
    kitsim::FailCall("ProAsmcompConstraintsGet", PRO_TK_E_NOT_FOUND, 1);
    EXPECT_THROW_CODE_TEXT(a.CsysComponent("ASM_CS", CompPath(assembly)), Zorv::Error, -1, "no component found");
    EXPECT_EQ(kitsim::LiveAllocations(), 0);
}

// The pin placed once on ASM_CS (one constraint) and once by a matrix
// (none); the assembly has a second system ASM_CS2.
class SolidComps : public SolidCsys {
protected:
    void SetUp() override {
        // Has to run first: the models and the identifiers partCsys and asmCsys used below are
        // made there.
        SolidCsys::SetUp();
        // Origin 5 along Y and a quarter turn about X, so laying the pin onto ASM_CS2 gives a
        // placement clearly different from the one on ASM_CS.
        otherFrame.origin = {{0, 5, 0}};
        otherFrame.y = {{0, 0, 1}};
        otherFrame.z = {{0, -1, 0}};
        otherCsys = Csys(assembly, L"ASM_CS2", otherFrame);
        Solid a(assembly);
        constrained = a.Add(Solid(part), L"PIN_CS", L"ASM_CS");
        Matrix m;
        m.TransAdd(0, 7, 0);
        loose = a.Add(Solid(part), m);
        // Clears what the two placements recorded, so the request lists compared in the tests
        // start empty.
        kitsim::ClearJournal();
    }

    // Uses the first step of the path only, so it fits components directly in the assembly; a
    // deeper path would give the component that contains the one meant.
    ProAsmcomp Component(const CompPath& path) const { return ProAsmcomp{PRO_FEATURE, path.IdGetAt(0), assembly}; }

    // The assembly-side systems of the component's constraints, in order;
    // none: empty.
    std::vector<int> ConstraintTargets(const CompPath& path) const {
        const ProAsmcomp c = Component(path);
        ProAsmcompconstraint* array = nullptr;
        std::vector<int> targets;
        // Another failure looks the same as no constraints here, so an empty result alone does not
        // tell the two apart.
        if (ProAsmcompConstraintsGet(&c, &array) != PRO_TK_NO_ERROR) return targets;
        int n = 0;
        EXPECT_EQ(KitArraySizeGet(array, &n), PRO_TK_NO_ERROR);
        for (int i = 0; i < n; ++i) {
            ProSelection reference = nullptr;
            ProModelitem item{0, 0, nullptr};
            EXPECT_EQ(ProAsmcompconstraintAsmreferenceGet(array[i], &reference, nullptr), PRO_TK_NO_ERROR);
            EXPECT_EQ(ProSelectionModelitemGet(reference, &item), PRO_TK_NO_ERROR);
            targets.push_back(item.id);
        }
        // Releases the array once the identifiers are copied out; kept, it would show up in the
        // tests that end by counting live allocations.
        ProAsmcompconstraintArrayFree(array);
        return targets;
    }

    // The pin onto ASM_CS2, or back onto ASM_CS.
    kitsim::ElementSpec Onto(int csys) const {
        // The component's side comes first and the assembly's second. The empty path says the
        // system lies in the assembly itself, not in one of its components.
        return kitsim::CsysConstraint(ProModelitem{PRO_CSYS, partCsys, part}, ProModelitem{PRO_CSYS, csys, assembly},
                                      ProAsmcomppath{assembly, {}, 0});
    }
    kitsim::ElementSpec OntoOther() const { return Onto(otherCsys); }
    // The pin laid back onto ASM_CS by the user.
    void Restore() {
        // Queues an answer and opens the dialog at once, which uses it up. The queue has to be
        // empty beforehand, or an older answer would be taken and this one would wait for the next
        // dialog.
        kitsim::ScriptRedefinition(creo, kitsim::AcceptRedefinition({Onto(asmCsys)}));
        ProAsmcomp c = Component(constrained);
        ASSERT_EQ(ProAsmcompConstrRedefUI(&c), PRO_TK_NO_ERROR);
    }

    kitsim::Frame otherFrame;
    int otherCsys = 0;
    CompPath constrained, loose;
};

TEST_F(SolidComps, TheStandInRemovesConstraintsAndAsksTheScriptedUser) {
    ProAsmcomp c = Component(constrained);
    const Matrix before = Placement(constrained);
    // Constraints are counted from 0, so with a single one the index 1 is already past the end.
    // The only negative index accepted is -1, which removes whatever is there, even nothing; index
    // 0 needs a constraint to exist.
    EXPECT_EQ(ProAsmcompConstrRemove(&c, 1), PRO_TK_BAD_INPUTS) << "one constraint only";
    EXPECT_EQ(ProAsmcompConstrRemove(&c, -2), PRO_TK_BAD_INPUTS);
    EXPECT_EQ(ProAsmcompConstrRemove(&c, 0), PRO_TK_NO_ERROR);
    EXPECT_TRUE(ConstraintTargets(constrained).empty());
    ExpectNear(Placement(constrained), before, "the component stays where it was");
    EXPECT_EQ(ProAsmcompConstrRemove(&c, -1), PRO_TK_NO_ERROR) << "nothing left to remove";
    EXPECT_EQ(ProAsmcompConstrRemove(&c, 0), PRO_TK_BAD_INPUTS);
    // A plain feature of the assembly exists but is no component, which gives another status than
    // the unknown identifier 999 below.
    ProAsmcomp none{PRO_FEATURE, kitsim::AddFeature(assembly, kitsim::FeatureSpec()), assembly};
    EXPECT_EQ(ProAsmcompConstrRemove(&none, -1), PRO_TK_BAD_CONTEXT) << "no component";
    EXPECT_EQ(ProAsmcompConstrRedefUI(&none), PRO_TK_BAD_CONTEXT);
    ProAsmcomp missing{PRO_FEATURE, 999, assembly};
    EXPECT_EQ(ProAsmcompConstrRedefUI(&missing), PRO_TK_E_NOT_FOUND);

    // The user's answers, in the order scripted; none left: a cancel.
    EXPECT_EQ(ProAsmcompConstrRedefUI(&c), PRO_TK_USER_ABORT);
    kitsim::ScriptRedefinition(creo, kitsim::CancelRedefinition());
    kitsim::ScriptRedefinition(creo, kitsim::AcceptRedefinition({OntoOther()}));
    kitsim::ScriptRedefinition(creo, kitsim::AcceptRedefinition());
    kitsim::RedefinitionAnswer moved = kitsim::AcceptRedefinition();
    moved.move = true;
    // Row 3 is the translation in this layout, so the user's move is 4 along Z.
    moved.placement[3][2] = 4;
    kitsim::ScriptRedefinition(creo, moved);
    // Both sides name systems of the assembly, so the component side does not belong to the pin.
    // The answer can still be queued; it is refused when the dialog uses it.
    kitsim::RedefinitionAnswer wrong = kitsim::AcceptRedefinition(
        {kitsim::CsysConstraint(ProModelitem{PRO_CSYS, asmCsys, assembly}, ProModelitem{PRO_CSYS, otherCsys, assembly},
                                ProAsmcomppath{assembly, {}, 0})});
    kitsim::ScriptRedefinition(creo, wrong);
    // Cancel, redefine, accept, move and the wrong one, used below in that order.
    EXPECT_EQ(kitsim::RedefinitionsLeft(creo), 5);

    EXPECT_EQ(ProAsmcompConstrRedefUI(&c), PRO_TK_USER_ABORT);
    EXPECT_TRUE(ConstraintTargets(constrained).empty()) << "a cancel changes nothing";
    EXPECT_EQ(ProAsmcompConstrRedefUI(&c), PRO_TK_NO_ERROR);
    EXPECT_EQ(ConstraintTargets(constrained), std::vector<int>{otherCsys});
    // Laying PIN_CS onto ASM_CS2 follows the same rule as an assembly by systems, the target's
    // frame times the inverse of the pin's.
    const Matrix onOther = MatrixOf(otherFrame) * MatrixOf(pinFrame).Inverse();
    ExpectNear(Placement(constrained), onOther, "solved as a placement tree: A C^-1");
    EXPECT_EQ(ProAsmcompConstrRedefUI(&c), PRO_TK_NO_ERROR);
    EXPECT_EQ(ConstraintTargets(constrained), std::vector<int>{otherCsys}) << "accepted as it is";
    ExpectNear(Placement(constrained), onOther, "accepted as it is");
    EXPECT_EQ(ProAsmcompConstrRedefUI(&c), PRO_TK_NO_ERROR);
    // Only the 4 along Z, without the turn of the placement before: the move replaces the
    // placement and is not multiplied onto it. The constraint onto ASM_CS2 stays listed all the
    // same.
    Matrix up;
    up.TransAdd(0, 0, 4);
    ExpectNear(Placement(constrained), up, "moved by the user");
    EXPECT_EQ(ProAsmcompConstrRedefUI(&c), PRO_TK_BAD_INPUTS) << "the component side is no system of the pin";
    EXPECT_EQ(ConstraintTargets(constrained), std::vector<int>{otherCsys});
    ExpectNear(Placement(constrained), up, "refused: nothing changed");
    // The refused answer was used up too, so a refusal does not leave it waiting for the next
    // dialog.
    EXPECT_EQ(kitsim::RedefinitionsLeft(creo), 0);

    // A component without a tree gets its constraints all the same.
    ProAsmcomp l = Component(loose);
    kitsim::ScriptRedefinition(creo, kitsim::AcceptRedefinition({OntoOther()}));
    EXPECT_EQ(ProAsmcompConstrRedefUI(&l), PRO_TK_NO_ERROR);
    EXPECT_EQ(ConstraintTargets(loose), std::vector<int>{otherCsys});
    EXPECT_EQ(kitsim::LiveAllocations(), 0);
}

TEST_F(SolidComps, CompRedefineAsksTheUserForATopLevelComponent) {
    // One run of CompRedefine: whether the constraints are removed first, what the user answers,
    // and then the result, status, requests and constraints expected. With script false nothing is
    // queued, which the simulator treats as a dialog closed without an answer.
    struct Case {
        const char* what;
        bool removeFirst;
        bool script;
        kitsim::RedefinitionAnswer answer;
        bool expected;
        int status;
        Names calls;
        std::vector<int> targets;   // of the component afterwards
    };
    const Names withRemoval{"ProFeatureInit", "ProAsmcompConstrRemove", "ProAsmcompConstrRedefUI"};
    const Names withoutRemoval{"ProFeatureInit", "ProAsmcompConstrRedefUI"};
    const std::vector<int> kept{asmCsys}, other{otherCsys}, none;
    // Removal happens before the dialog and is not undone by a cancel: the row removed and then
    // cancelled returns false and leaves the pin with no constraints, while a cancel without
    // removal keeps ASM_CS.
    const Case cases[] = {
        {"accepted as it is", false, true, kitsim::AcceptRedefinition(), true, PRO_TK_NO_ERROR, withoutRemoval, kept},
        {"removed, then accepted without", true, true, kitsim::AcceptRedefinition(), true, PRO_TK_NO_ERROR,
         withRemoval, none},
        {"removed, then redefined", true, true, kitsim::AcceptRedefinition({OntoOther()}), true, PRO_TK_NO_ERROR,
         withRemoval, other},
        {"redefined", false, true, kitsim::AcceptRedefinition({OntoOther()}), true, PRO_TK_NO_ERROR, withoutRemoval,
         other},
        {"cancelled", false, true, kitsim::CancelRedefinition(), false, PRO_TK_USER_ABORT, withoutRemoval, kept},
        {"removed, then cancelled", true, true, kitsim::CancelRedefinition(), false, PRO_TK_USER_ABORT, withRemoval,
         none},
        {"the dialog closed", false, false, {}, false, PRO_TK_USER_ABORT, withoutRemoval, kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Solid a(assembly);
        // The row before may have moved the pin or stripped it, so it is laid back onto ASM_CS.
        // This opens a dialog of its own and therefore has to come before the answer is queued and
        // the journal cleared.
        Restore();
        if (c.script) kitsim::ScriptRedefinition(creo, c.answer);
        kitsim::ClearJournal();
        // Plants a value none of the rows expects, so a status that was never written cannot pass
        // for the right one.
        a.Status() = kUntouched;
        EXPECT_EQ(a.CompRedefine(constrained, c.removeFirst), c.expected);
        EXPECT_EQ(a.Status(), c.status);
        EXPECT_EQ(kitsim::CallNames(), c.calls);
        if (c.removeFirst) {
            // Index -1 takes all constraints off in one request, however many the component has.
            EXPECT_EQ(kitsim::CallsOf("ProAsmcompConstrRemove").at(0).args.at("index"), "-1");
        }
        EXPECT_EQ(ConstraintTargets(constrained), c.targets);
    }
    EXPECT_EQ(kitsim::LiveAllocations(), 0);
}

TEST_F(SolidComps, CompRedefineRefusalsAndFailures) {
    Solid a(assembly);
    // Deeper than the top level: nothing asked, nothing kept.
    ProAsmcomppath deep{assembly, {loose.IdGetAt(0), 1}, 2};
    // The marker has to survive: a path of two steps is turned down with false before any request,
    // so there is no status to store.
    a.Status() = kUntouched;
    EXPECT_FALSE(a.CompRedefine(CompPath(deep), true));
    EXPECT_TRUE(kitsim::CallNames().empty());
    EXPECT_EQ(a.Status(), kUntouched);
    // The root itself names no component.
    EXPECT_THROW_CODE_TEXT(a.CompRedefine(CompPath(assembly), false), Zorv::Error, PRO_TK_BAD_INPUTS,
                           "Zorv::CompPath::IdGetAt");
    EXPECT_TRUE(kitsim::CallNames().empty());
    // An identifier that names no feature: no dialog.
    ProAsmcomppath missing{assembly, {999}, 1};
    // The identifier is tried with the first request, which fails; the user is never asked about a
    // component that does not exist.
    EXPECT_FALSE(a.CompRedefine(CompPath(missing), false));
    EXPECT_EQ(a.Status(), PRO_TK_E_NOT_FOUND);
    EXPECT_EQ(kitsim::CallNames(), Names{"ProFeatureInit"});

    // A failing request ends the redefinition with false, its status kept:
    // a removal that failed opens no dialog; a lost Creo is thrown.
    struct Failure {
        const char* fn;
        KitStatus status;
        Names calls;
    };
    const Failure failures[] = {
        {"ProFeatureInit", PRO_TK_GENERAL_ERROR, {"ProFeatureInit"}},
        {"ProAsmcompConstrRemove", PRO_TK_GENERAL_ERROR, {"ProFeatureInit", "ProAsmcompConstrRemove"}},
        {"ProAsmcompConstrRedefUI", PRO_TK_GENERAL_ERROR,
         {"ProFeatureInit", "ProAsmcompConstrRemove", "ProAsmcompConstrRedefUI"}},
        {"ProFeatureInit", PRO_TK_COMM_ERROR, {"ProFeatureInit"}},
        {"ProAsmcompConstrRemove", PRO_TK_COMM_ERROR, {"ProFeatureInit", "ProAsmcompConstrRemove"}},
        {"ProAsmcompConstrRedefUI", PRO_TK_COMM_ERROR,
         {"ProFeatureInit", "ProAsmcompConstrRemove", "ProAsmcompConstrRedefUI"}},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(std::string(f.fn) + " " + std::to_string(f.status));
        // The answer is there so that a dialog opened by mistake would use it up and be noticed.
        // The failure is armed next and the journal cleared last, leaving only CompRedefine's own
        // requests in it.
        kitsim::ScriptRedefinition(creo, kitsim::AcceptRedefinition());
        kitsim::FailCall(f.fn, f.status);
        kitsim::ClearJournal();
        // Both kinds of failure store their status; only the communication error is thrown, as no
        // later request could succeed either.
        if (f.status == PRO_TK_COMM_ERROR) {
            EXPECT_THROW_CODE_TEXT(a.CompRedefine(constrained, true), Zorv::Error, PRO_TK_COMM_ERROR,
                                   "Zorv::Solid::CompRedefine");
        } else {
            EXPECT_FALSE(a.CompRedefine(constrained, true));
        }
        EXPECT_EQ(a.Status(), f.status);
        EXPECT_EQ(kitsim::CallNames(), f.calls);
        EXPECT_EQ(kitsim::RedefinitionsLeft(creo), 1) << "the user's answer unused";
        // Three recorded requests mean the removal went through and the dialog itself failed, so
        // the constraints are gone. With one or two, the removal was not reached or failed, and
        // ASM_CS is still the target.
        const bool removed = f.calls.size() == 3;
        EXPECT_EQ(ConstraintTargets(constrained), removed ? std::vector<int>{} : std::vector<int>{asmCsys});
        ProAsmcomp c = Component(constrained);
        // Takes the waiting answer off the queue; otherwise Restore would open its dialog on this
        // one, and the pin would not return to ASM_CS.
        EXPECT_EQ(ProAsmcompConstrRedefUI(&c), PRO_TK_NO_ERROR) << "the answer left, used up";
        Restore();
    }
}

// A flexible pin varying one dimension of its own and one parameter of the
// component feature; the other pin is rigid.
TEST_F(SolidComps, ThePathListsWhatAFlexibleComponentVaries) {
    const int boss = kitsim::AddFeature(part, kitsim::FeatureSpec());
    kitsim::DimensionSpec d0, d1;
    d0.symbol = L"d0";
    d1.symbol = L"d1";
    const ProDimension dim = kitsim::AddDimension(part, boss, d0);
    const ProDimension len = kitsim::AddDimension(part, boss, d1);
    const int comp = loose.IdGetAt(0);
    kitsim::SetComponentFlexible(assembly, comp, true);
    // The feature between the two dimensions has to be left out by the listing, which otherwise
    // would give three entries.
    kitsim::SetVariantItems(assembly, comp, {{PRO_DIMENSION, dim.id}, {PRO_FEATURE, boss}, {PRO_DIMENSION, len.id}});
    // These parameters belong to the component feature in the assembly, not to the pin's model, so
    // the other pin of the same model does not get them.
    kitsim::AddParam(ProModelitem{PRO_FEATURE, comp, assembly}, L"VAR", kitsim::IntegerParam(3));
    kitsim::AddParam(ProModelitem{PRO_FEATURE, comp, assembly}, L"COILS", kitsim::DoubleParam(7));
    kitsim::ClearJournal();

    CompPath path(loose);
    const std::vector<ProParameter> params = path.ParamsVariantfeat(".*");
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(std::wstring(params[0].id), L"VAR");
    EXPECT_EQ(params[0].owner.who.item.id, comp);
    // The component's model is fetched and tested for flexibility before the parameters are
    // visited. A rigid component is therefore refused without a visit.
    EXPECT_EQ(kitsim::CallNames(), (Names{"ProAsmcomppathMdlGet", "ProMdlIsVariantfeatMdl", "ProVariantfeatParamsVisit"}));
    // Parameters do carry names, so the pattern applies: C.* takes COILS and leaves VAR.
    EXPECT_EQ(path.ParamsVariantfeat("C.*").size(), 1u);
    const std::vector<ProDimension> dims = path.DimsVariantfeat(".*");
    ASSERT_EQ(dims.size(), 2u) << "dimensions only";
    EXPECT_EQ(dims[0].id, dim.id);
    EXPECT_EQ(dims[1].owner, part);
    EXPECT_EQ(path.DimsVariantfeat("X").size(), 2u) << "a dimension carries no item name: kept";
    EXPECT_EQ(path.Status(), PRO_TK_NO_ERROR);

    // Not flexible: the rigid pin, the root itself, a pin made rigid.
    const CompPath rigid(constrained);
    // The constrained pin is of the same model as the flexible one, which shows that flexibility
    // is a property of the component and not of the part.
    for (const CompPath& p : {rigid, CompPath(assembly)}) {
        CompPath q(p);
        EXPECT_THROW_CODE_TEXT(q.ParamsVariantfeat(".*"), Zorv::Error, 0, "component is not flexible");
        EXPECT_THROW_CODE_TEXT(q.DimsVariantfeat(".*"), Zorv::Error, 0, "component is not flexible");
    }
    // Over a name's length: refused before any request.
    const std::string tooLong(32, 'P');
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(path.ParamsVariantfeat(tooLong.c_str()), Zorv::Error, PRO_TK_LINE_TOO_LONG,
                           "Zorv::CompPath::ParamsVariantfeat");
    EXPECT_THROW_CODE_TEXT(path.DimsVariantfeat(tooLong.c_str()), Zorv::Error, PRO_TK_LINE_TOO_LONG,
                           "Zorv::CompPath::DimsVariantfeat");
    EXPECT_TRUE(kitsim::CallNames().empty());
    EXPECT_EQ(path.ParamsVariantfeat(nullptr).size(), 0u) << "a null pattern is the empty one";
    // Failures: the flexibility test's with its text, the listings' as they are.
    kitsim::FailCall("ProMdlIsVariantfeatMdl", PRO_TK_GENERAL_ERROR);
    // This request belongs to the flexibility test, so its failure is a Zorv::Error under that
    // test's name, and the path keeps the status.
    EXPECT_THROW_CODE_TEXT(path.ParamsVariantfeat(".*"), Zorv::Error, PRO_TK_GENERAL_ERROR,
                           "Zorv::CompPath::IsFlexible");
    EXPECT_EQ(path.Status(), PRO_TK_GENERAL_ERROR);
    // The flexibility test passes again and the failure strikes the visit. It comes up as a
    // zorvtk::Error with an empty text, so a handler for listing failures has to expect that type.
    kitsim::FailCall("ProVariantfeatParamsVisit", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(path.ParamsVariantfeat(".*"), zorvtk::Error, PRO_TK_GENERAL_ERROR, "");
    kitsim::FailCall("ProVariantfeatItemsVisit", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(path.DimsVariantfeat(".*"), zorvtk::Error, PRO_TK_COMM_ERROR, "");
    // The same path object was accepted before, so flexibility has to be asked anew with each
    // listing and not remembered.
    kitsim::SetComponentFlexible(assembly, comp, false);
    EXPECT_THROW_CODE_TEXT(path.DimsVariantfeat(".*"), Zorv::Error, 0, "component is not flexible");
}

TEST_F(SolidComps, DependenciesOfAnAssemblyWhoseComponentModelWasErased) {
    kitsim::AddComponent(assembly, sub);
    ProMdlnameShortdata* entries = nullptr;
    int count = 0;
    ASSERT_EQ(ProMdlDependenciesList(assembly, &entries, &count), PRO_TK_NO_ERROR);
    // Three components but two models, in the order they were first placed: the pin, then the
    // plate.
    ASSERT_EQ(count, 2);
    EXPECT_EQ(std::wstring(entries[0].type), L"PRT");
    EXPECT_EQ(std::wstring(entries[1].type), L"ASM");
    // The free function takes the address of a generic array pointer, so the typed one is copied
    // into such a variable first.
    KitArray raw = entries;
    KitArrayFree(&raw);

    // Erasing succeeds although the assembly still refers to both models; its components stay and
    // only the handles are gone.
    ASSERT_EQ(ProMdlErase(part), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProMdlErase(sub), PRO_TK_NO_ERROR);
    Solid a(assembly);
    std::vector<Solid> deps = a.DependenciesList();
    ASSERT_EQ(deps.size(), 2u) << "the pin once, though placed twice; the plate";
    // Without a model in session there is no handle to hold. Name and type still come through from
    // the dependency entry, so callers have to test the handle before using such a Solid for
    // requests.
    EXPECT_EQ(deps[0].HandleGet(), nullptr);
    EXPECT_STREQ(deps[0].NameGet(), "PIN");
    EXPECT_EQ(deps[0].TypeGet(), PRO_MDL_PART);
    EXPECT_EQ(deps[1].HandleGet(), nullptr);
    EXPECT_STREQ(deps[1].NameGet(), "PLATE");
    EXPECT_EQ(deps[1].TypeGet(), PRO_MDL_ASSEMBLY);
    EXPECT_EQ(a.Status(), PRO_TK_NO_ERROR);

    // Back in session: with its handle again.
    const ProMdl again = kitsim::AddModel(creo, L"PIN", PRO_MDL_PART);
    const std::vector<Solid> reloaded = a.DependenciesList();
    ASSERT_EQ(reloaded.size(), 2u);
    // The model is found again by what the entry says about it, so the handle is that of the newly
    // added PIN and not the erased one. The plate is still out of session but keeps its place in
    // the list.
    EXPECT_EQ(reloaded[0].HandleGet(), again);
    EXPECT_EQ(kitsim::LiveAllocations(), 0);
}

}  // namespace

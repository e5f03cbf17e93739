// Zorv::Solid: coordinate systems, datum points and components placed by
// coordinate systems, against the simulated Creo, which solves the
// constraints and computes the frames.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "objects/comppath.h"
#include "objects/solid.h"
#include "plov2p/error.h"
#include "support.h"
#include "zorvtk/dim.h"

namespace {

using Zorv::CompPath;
using Zorv::Matrix;
using Zorv::Solid;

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

void ExpectNear(const Matrix& got, const Matrix& want, const std::string& what) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(got.m[i][j], want.m[i][j], 1e-9) << what << " [" << i << "][" << j << "]";
}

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
        kitsim::Frame c;
        c.origin = {{1, 2, 3}};
        c.x = {{0, 1, 0}};
        c.y = {{-1, 0, 0}};
        partCsys = Csys(part, L"PIN_CS", c);
        kitsim::Frame a;
        a.origin = {{10, 20, 30}};
        asmCsys = Csys(assembly, L"ASM_CS", a);
        kitsim::Frame s;
        s.origin = {{5, 0, 0}};
        s.y = {{0, 0, 1}};
        s.z = {{0, -1, 0}};
        for (const wchar_t* name : {L"HOLE_1", L"HOLE_2", L"HOLE_3"}) {
            Csys(sub, name, s);
            s.origin[1] += 10;
        }
        kitsim::ClearJournal();
    }

    int Csys(ProMdl model, const wchar_t* name, const kitsim::Frame& frame) {
        kitsim::FeatureSpec desc;
        desc.type = 979;
        desc.name = name;
        return kitsim::AddCsys(model, kitsim::AddFeature(model, desc), frame, name);
    }

    Matrix Placement(const CompPath& path) {
        CompPath p(path);
        return p.TransGet();
    }

    int creo = 0;
    ProMdl part = nullptr, assembly = nullptr, sub = nullptr;
    int partCsys = 0, asmCsys = 0;
};

TEST_F(SolidCsys, TransformLookupsAndRefusals) {
    Solid solid(assembly);
    const Matrix t = solid.CsysGetTransform(L"ASM_CS");
    EXPECT_DOUBLE_EQ(t.m[0][3], 10);
    EXPECT_DOUBLE_EQ(t.m[1][3], 20);
    EXPECT_DOUBLE_EQ(t.m[2][3], 30);
    EXPECT_DOUBLE_EQ(t.m[3][3], 1);
    EXPECT_DOUBLE_EQ(t.m[0][0], 1);
    ExpectNear(Solid(part).CsysGetTransform(L"PIN_CS"), MatrixOf(kitsim::CsysFrameOf(part, partCsys)), "rotated");

    EXPECT_THROW_CODE_TEXT(solid.CsysGetTransform(L"NONE"), Zorv::Error, PRO_TK_E_NOT_FOUND,
                           "CsysGetTransform CSYS nicht gefunden");
    EXPECT_EQ(solid.Status(), PRO_TK_E_NOT_FOUND);
    EXPECT_THROW_CODE_TEXT(solid.CsysFindByName(L"NONE"), Zorv::Error, PRO_TK_E_NOT_FOUND,
                           "Zorv::Solid::CsysFindByName");
    EXPECT_EQ(solid.CsysFindByName(L"ASM_.*").id, asmCsys);
    EXPECT_EQ(Solid(sub).CsysFindByRegEx("HOLE_.*").size(), 3u);
    try {
        Solid(sub).CsysFindByRegEx("HOLE_(");
        ADD_FAILURE() << "a malformed pattern was taken";
    } catch (const Zorv::Error& e) {
        EXPECT_EQ(e.code, 0) << "the pattern error, as the object layer's";
    }
}

TEST_F(SolidCsys, LongNamesAreRefusedBeforeAnyRequest) {
    const std::wstring w32(32, L'N');
    const std::string n32(32, 'N');
    Solid a(assembly);
    struct Case {
        const char* text;
        std::function<void()> run;
    };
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
        for (const std::string& call : kitsim::CallNames())
            EXPECT_TRUE(call == "ProMdlTypeGet") << c.text << " asked " << call;
    }
}

TEST_F(SolidCsys, OffsetSystemsCarryTheirMovesAsDimensions) {
    Solid solid(part);
    const ProFeature f = solid.CsysCreateOffSet(L"OFF", L"PIN_CS", 0, 4, 5, 6, 0, 0, 90);
    const std::vector<ProDimension> dims = zorvtk::FeatureDimensionList(f, L".*", -1);
    ASSERT_EQ(dims.size(), 6u);
    const double want[] = {0, 0, 90, 4, 5, 6};   // rotations x, y, z, then offsets x, y, z
    for (std::size_t i = 0; i < dims.size(); ++i) EXPECT_DOUBLE_EQ(kitsim::DimensionOf(dims[i]).desc.value, want[i]);
    // T(x, y, z) Rz(c) Ry(b) Rx(a) in the reference's frame.
    Matrix local;
    local.RotXYZ(0, 0, 3.141592653589793 / 2);
    local.TransAdd(4, 5, 6);
    ExpectNear(solid.CsysGetTransform(L"OFF"), solid.CsysGetTransform(L"PIN_CS") * local, "offset frame");

    const std::size_t features = kitsim::Features(part).size();
    EXPECT_THROW_CODE_TEXT(solid.CsysCreateOffSet(L"OFF", L"PIN_CS", 0, 1, 0, 0, 0, 0, 0), Zorv::Error,
                           PRO_TK_E_IN_USE, "Zorv::Solid::CsysCreateOffSet");
    kitsim::FailCall("ProFeatureCreate", PRO_TK_GENERAL_ERROR, 1);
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
    const double at[4][4] = {{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {100, 0, 0, 1}};
    const int c = kitsim::AddComponent(assembly, part, 0, at);
    ProAsmcomppath record{assembly, {c}, 1};
    const CompPath path(record);
    Solid solid(assembly);
    solid.CsysCreateOffSet(L"AT_PIN", L"PIN_CS", path, 0, 1, 0, 0, 0, 0, 0);
    Matrix shift;
    shift.Trans(Zorv::Vector(1, 0, 0));
    ExpectNear(solid.CsysGetTransform(L"AT_PIN"), Placement(path) * Solid(part).CsysGetTransform(L"PIN_CS") * shift,
               "through the component's placement");
    EXPECT_THROW_CODE_TEXT(Solid(part).CsysCreateOffSet(L"X", L"PIN_CS", CompPath(part), 0, 0, 0, 0, 0, 0, 0),
                           Zorv::Error, PRO_TK_BAD_CONTEXT, "Zorv::Solid::CsysCreateOffSet");
}

TEST_F(SolidCsys, DatumPointsInPartsAndAssemblies) {
    Solid p(part), a(assembly);
    p.PntCreate(L"PIN_CS", L"TIP", 1, 0, 0);
    a.PntCreate(L"ASM_CS", L"MARK", 0, 0, 1);
    const std::vector<ProPoint> tips = p.PntList("TIP");
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(p.PntList(".*").size(), 1u);
    EXPECT_EQ(a.PntList("MARK").size(), 1u);
    const ProFeature mark{PRO_FEATURE, kitsim::FeatureIds(assembly).back(), assembly};
    const std::vector<ProDimension> dims = zorvtk::FeatureDimensionList(mark, L".*", -1);
    ASSERT_EQ(dims.size(), 3u) << "X, Y, Z of the point";
    EXPECT_DOUBLE_EQ(kitsim::DimensionOf(dims[2]).desc.value, 1);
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
    ExpectNear(Placement(placed), A * C.Inverse(), "A C^-1");

    // Onto a system of a sub-assembly placed rotated.
    const double at[4][4] = {{1, 0, 0, 0}, {0, 0, 1, 0}, {0, -1, 0, 0}, {0, 7, 0, 1}};
    const int s = kitsim::AddComponent(assembly, sub, 0, at);
    ProAsmcomppath record{assembly, {s}, 1};
    const CompPath subPath(record);
    const CompPath onHole = a.Add(Solid(part), L"PIN_CS", subPath, L"HOLE_2");
    ExpectNear(Placement(onHole) * C, Placement(subPath) * Solid(sub).CsysGetTransform(L"HOLE_2"), "onto HOLE_2");
    EXPECT_EQ(kitsim::LiveAllocations(), 0);
}

TEST_F(SolidCsys, AddByCoordinateSystemsRefusals) {
    kitsim::ClearJournal();
    EXPECT_THROW_CODE_TEXT(Solid(part).Add(Solid(sub), L"HOLE_1", L"PIN_CS"), Zorv::Error, PRO_TK_BAD_CONTEXT,
                           "Zorv::Solid::Add");
    EXPECT_FALSE(Called("ProElementAlloc")) << "no tree for a part";
    Solid a(assembly);
    const std::size_t features = kitsim::Features(assembly).size();
    for (const char* call : {"ProElementAlloc", "ProSelectionAlloc", "ProElemtreeElementAdd", "ProMdlToModelitem",
                             "ProFeatureCreate"}) {
        kitsim::FailCall(call, PRO_TK_GENERAL_ERROR, 1);
        EXPECT_THROW_CODE_TEXT(a.Add(Solid(part), L"PIN_CS", L"ASM_CS"), Zorv::Error, PRO_TK_GENERAL_ERROR,
                               "Zorv::Solid::Add");
        EXPECT_EQ(a.Status(), PRO_TK_GENERAL_ERROR) << call;
        EXPECT_EQ(kitsim::LiveAllocations(), 0) << call;
    }
    EXPECT_EQ(kitsim::Features(assembly).size(), features);
}

TEST_F(SolidCsys, AddMultiplePlacesOneComponentPerSystem) {
    Solid a(assembly);
    const int s = kitsim::AddComponent(assembly, sub, 0, nullptr);
    ProAsmcomppath record{assembly, {s}, 1};
    const CompPath subPath(record);
    const std::size_t before = kitsim::Features(assembly).size();
    const CompPath last = a.AddMultiple(Solid(part), L"PIN_CS", subPath, "HOLE_.*");
    EXPECT_EQ(kitsim::Features(assembly).size(), before + 3);
    EXPECT_EQ(last.IdGetAt(0), kitsim::FeatureIds(assembly).back());
    const Matrix C = Solid(part).CsysGetTransform(L"PIN_CS");
    ExpectNear(Placement(last) * C, Solid(sub).CsysGetTransform(L"HOLE_3"), "the third onto HOLE_3");

    EXPECT_THROW_CODE_TEXT(a.AddMultiple(Solid(part), L"PIN_CS", subPath, "SLOT_.*"), Zorv::Error,
                           PRO_TK_E_NOT_FOUND, "Zorv::Solid::AddMultiple");
    EXPECT_EQ(kitsim::Features(assembly).size(), before + 3) << "nothing assembled";
}

TEST_F(SolidCsys, AddByDefaultAndByMatrix) {
    Solid a(assembly);
    EXPECT_EQ(a.Add(Solid(part)).Depth(), 1);
    Matrix m;
    m.RotXYZ(0, 0, 3.141592653589793 / 2);
    m.TransAdd(1, 2, 3);
    ExpectNear(Placement(a.Add(Solid(part), m)), m, "the caller's placement");
    EXPECT_THROW_CODE_TEXT(Solid(part).Add(Solid(part), m), zorvtk::Error, PRO_TK_BAD_CONTEXT, "zorvtk::Assemble");
}

TEST_F(SolidCsys, TheComponentPlacedOnASystem) {
    Solid a(assembly);
    const CompPath top = a.Add(Solid(part), L"PIN_CS", L"ASM_CS");
    EXPECT_TRUE(a.CsysComponent("ASM_CS", CompPath(assembly)) == top) << "top level";

    const int s = kitsim::AddComponent(assembly, sub, 0, nullptr);
    ProAsmcomppath record{assembly, {s}, 1};
    const CompPath subPath(record);
    const CompPath onHole = a.Add(Solid(part), L"PIN_CS", subPath, L"HOLE_2");
    EXPECT_TRUE(a.CsysComponent("HOLE_2", subPath) == onHole) << "onto a system of a component";

    const CompPath inSub = Solid(sub).Add(Solid(part), L"PIN_CS", L"HOLE_1");
    ProAsmcomppath deep{assembly, {s, inSub.IdGetAt(0)}, 2};
    EXPECT_TRUE(a.CsysComponent("HOLE_1", subPath) == CompPath(deep)) << "a component of the sub-assembly";

    EXPECT_THROW_CODE_TEXT(a.CsysComponent("HOLE_3", subPath), Zorv::Error, -1, "no component found");
    EXPECT_THROW_CODE_TEXT(a.CsysComponent("HOLE_.*", subPath), Zorv::Error, -1,
                           "KOS nicht oder mehrere KOS gefunden");
    EXPECT_FALSE(a.CsysHasComponent("NONE", subPath));
    EXPECT_TRUE(a.CsysHasComponent("HOLE_2", subPath));
    kitsim::FailCall("ProAsmcompConstraintsGet", PRO_TK_COMM_ERROR, 1);
    EXPECT_THROW_CODE_TEXT(a.CsysHasComponent("HOLE_2", subPath), Zorv::Error, PRO_TK_COMM_ERROR,
                           "Zorv::Solid::CsysComponent");
    kitsim::FailCall("ProAsmcompConstraintsGet", PRO_TK_GENERAL_ERROR, 1);
    // A component whose constraints cannot be read is passed over.
    EXPECT_THROW_CODE_TEXT(a.CsysComponent("ASM_CS", CompPath(assembly)), Zorv::Error, -1, "no component found");
    EXPECT_EQ(kitsim::LiveAllocations(), 0);
}

}  // namespace

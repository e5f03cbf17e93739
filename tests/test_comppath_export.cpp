// The exported component path: a handle that owns its path, and what the
// simulated Creo answers for it.
#include <string>

#include "plov2p.h"
#include "support.h"

using Zorv::plov2pCompPath;
using Zorv::plov2pMdl;

namespace {

// An assembly ASM whose component 1 places the sub-assembly SUB (moved by
// (10, 0, 0), component type 3), and SUB whose component 1 places the part
// PIN (turned a quarter about z, moved by (0, 5, 0)).
class ExportedPath : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        creo = testsupport::AttachClient();
        assembly.Create("ASM", Zorv::PLOV2P_MDL_ASSEMBLY);
        asm_ = kitsim::FindModelByName(creo, L"ASM", PRO_MDL_ASSEMBLY);
        sub_ = kitsim::AddModel(creo, L"SUB", PRO_MDL_ASSEMBLY);
        pin_ = kitsim::AddModel(creo, L"PIN", PRO_MDL_PART);
        const double moved[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {10, 0, 0, 1}};
        const double turned[4][4] = {{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {0, 5, 0, 1}};
        subId = kitsim::AddComponent(asm_, sub_, Zorv::PLOV2P_ASMCOMP_FIXTURE, moved);
        pinId = kitsim::AddComponent(sub_, pin_, Zorv::PLOV2P_ASMCOMP_NONE, turned);
        kitsim::ClearJournal();
    }

    plov2pCompPath ToPin() {
        plov2pCompPath path(assembly);
        path.Add(subId);
        path.Add(pinId);
        return path;
    }

    int creo = 0;
    plov2pMdl assembly;
    ProMdl asm_ = nullptr, sub_ = nullptr, pin_ = nullptr;
    int subId = 0, pinId = 0;
};

}  // namespace

TEST_F(ExportedPath, CopiesAreIndependentAndCompareByRootAndIdentifiers) {
    plov2pCompPath path = ToPin();
    plov2pCompPath copy(path);
    EXPECT_TRUE(copy == path);
    copy.Add(7);
    EXPECT_EQ(copy.Depth(), 3);
    EXPECT_EQ(path.Depth(), 2);
    EXPECT_FALSE(copy == path);
    copy = path;
    EXPECT_TRUE(copy == path);
    const auto& self = copy;   // assigned to itself
    copy = self;
    EXPECT_EQ(copy.Depth(), 2);
    EXPECT_EQ(copy.IdGetAt(1), pinId);
    // Built on the same model with the same identifiers: equal.
    EXPECT_TRUE(ToPin() == path);
    // Another root: not equal.
    plov2pMdl other;
    other.Create("OTHER", Zorv::PLOV2P_MDL_ASSEMBLY);
    plov2pCompPath elsewhere(other);
    elsewhere.Add(subId);
    elsewhere.Add(pinId);
    EXPECT_FALSE(elsewhere == path);
    EXPECT_TRUE(plov2pCompPath() == plov2pCompPath());
}

TEST_F(ExportedPath, LevelsOutsideThePathAndA26thIdentifierAreRefused) {
    plov2pCompPath path = ToPin();
    EXPECT_THROW_CODE_TEXT(path.IdGetAt(2), Zorv::Error, PRO_TK_BAD_INPUTS, "Zorv::CompPath::IdGetAt");
    EXPECT_THROW_CODE_TEXT(path.IdGetAt(-1), Zorv::Error, PRO_TK_BAD_INPUTS, "Zorv::CompPath::IdGetAt");
    EXPECT_THROW_CODE_TEXT(plov2pCompPath().IdGetAt(0), Zorv::Error, PRO_TK_BAD_INPUTS,
                           "Zorv::CompPath::IdGetAt");
    for (int i = 2; i < PRO_ASMCOMPPATH_SIZE; ++i) path.Add(i);
    EXPECT_THROW_CODE_TEXT(path.Add(99), Zorv::Error, PRO_TK_BAD_INPUTS, "Zorv::CompPath::Add");
    EXPECT_EQ(path.Depth(), PRO_ASMCOMPPATH_SIZE);
}

TEST_F(ExportedPath, RootSetResetsAndAnswersAnEqualCopy) {
    plov2pCompPath path = ToPin();
    path.Add(5);
    ASSERT_EQ(path.Depth(), 3);
    plov2pMdl other;
    other.Create("OTHER", Zorv::PLOV2P_MDL_ASSEMBLY);
    const plov2pCompPath reset = path.RootSet(other);
    EXPECT_EQ(path.Depth(), 0);
    EXPECT_TRUE(reset == path);
    EXPECT_STREQ(path.RootGet().NameGet(), "OTHER");
}

TEST_F(ExportedPath, TypeModelsAndPlacementComeFromCreo) {
    plov2pCompPath toSub(assembly);
    toSub.Add(subId);
    EXPECT_EQ(toSub.TypeGet(), Zorv::PLOV2P_ASMCOMP_FIXTURE);
    plov2pCompPath path = ToPin();
    EXPECT_EQ(path.TypeGet(), Zorv::PLOV2P_ASMCOMP_NONE);
    EXPECT_STREQ(path.MdlGet().NameGet(), "PIN");
    EXPECT_STREQ(path.RootGet().NameGet(), "ASM");
    EXPECT_STREQ(plov2pCompPath(assembly).MdlGet().NameGet(), "ASM");
    // PIN's x axis runs along ASM's y; its origin sits at (10, 5, 0).
    const Zorv::Matrix m = path.TransGetStd();
    const double expected[4][4] = {{0, -1, 0, 10}, {1, 0, 0, 5}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_DOUBLE_EQ(m.m[i][j], expected[i][j]) << i << j;
}

TEST_F(ExportedPath, FailuresPassThroughWithThePathsNames) {
    // The root itself is no component: the path's status (none yet) is the
    // code.
    EXPECT_THROW_CODE_TEXT(plov2pCompPath(assembly).TypeGet(), Zorv::Error, 0, "Zorv::CompPath::TypeGet");
    plov2pCompPath wrong(assembly);
    wrong.Add(9999);
    EXPECT_THROW_CODE_TEXT(wrong.MdlGet(), Zorv::Error, PRO_TK_E_NOT_FOUND, "Zorv::CompPath::MdlGet");
    EXPECT_THROW_CODE_TEXT(wrong.TransGetStd(), Zorv::Error, PRO_TK_E_NOT_FOUND, "Zorv::CompPath::TransGet");
    EXPECT_THROW_CODE_TEXT(wrong.TypeGet(), Zorv::Error, PRO_TK_E_NOT_FOUND, "Zorv::CompPath::TypeGet");
    // A failure the path received stays its status: TypeGet on the reset
    // path reports it.
    wrong.RootSet(assembly);
    EXPECT_THROW_CODE_TEXT(wrong.TypeGet(), Zorv::Error, PRO_TK_E_NOT_FOUND, "Zorv::CompPath::TypeGet");
}

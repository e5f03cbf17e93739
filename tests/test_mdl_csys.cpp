// The exported model's coordinate systems and datum points end to end
// against the simulated Creo: creation and renaming, highlighting, the
// listing, offset systems with their dimension names (by values and by a
// matrix), datum points and their coordinates, and the length guards.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "plov2p.h"
#include "support.h"

using Zorv::Matrix;
using Zorv::plov2pMdl;
using Zorv::plov2pPointData;

namespace {

constexpr double kPi = 3.141592653589793;

// Compares the full 4x4, so rotation, origin and bottom row are all checked. The expectations are
// non-fatal: a wrong matrix reports each differing element with its indices instead of stopping at
// the first.
void ExpectNear(const Matrix& got, const Matrix& want, const std::string& what) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(got.m[i][j], want.m[i][j], 1e-9) << what << " [" << i << "][" << j << "]";
}

class MdlCsys : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        creo = testsupport::AttachClient();
        mdl.Create("PIN", Zorv::PLOV2P_MDL_PART);
        part = kitsim::FindModelByName(creo, L"PIN", PRO_MDL_PART);
        ASSERT_NE(part, nullptr);
        kitsim::FeatureSpec desc;
        desc.type = PRO_FEAT_CSYS;
        desc.name = L"REF";
        kitsim::Frame f;
        f.origin = {{10, 20, 30}};
        f.x = {{0, 1, 0}};
        f.y = {{-1, 0, 0}};
        kitsim::AddCsys(part, kitsim::AddFeature(part, desc), f, L"REF");
        kitsim::ClearJournal();
    }

    // The symbols of the last feature's dimensions, in their order.
    std::vector<std::wstring> LastSymbols() {
        std::vector<std::wstring> out;
        // Takes the newest feature, so call this directly after the creation under test. back()
        // needs at least one feature, which REF's provides.
        for (const ProDimension& d : kitsim::FeatureDimensions(part, kitsim::FeatureIds(part).back()))
            out.push_back(kitsim::DimensionOf(d).desc.symbol);
        return out;
    }
    // Same feature and order as LastSymbols(), so entry i of both belongs to one dimension. Angles
    // appear here in degrees.
    std::vector<double> LastValues() {
        std::vector<double> out;
        for (const ProDimension& d : kitsim::FeatureDimensions(part, kitsim::FeatureIds(part).back()))
            out.push_back(kitsim::DimensionOf(d).desc.value);
        return out;
    }

    int creo = 0;
    ProMdl part = nullptr;
    plov2pMdl mdl;
};

TEST_F(MdlCsys, CreateRenameListAndTransform) {
    mdl.CsysCreate("CS1");
    EXPECT_EQ(mdl.CsysList("CS.*"), 1);
    EXPECT_STREQ(mdl.CsysListAt(0), "CS1");
    EXPECT_THROW(mdl.CsysListAt(1), std::out_of_range);
    EXPECT_THROW(mdl.CsysListAt(-1), std::out_of_range);

    const std::string forty(40, 'R');
    struct Case {
        const char* from;
        std::string to;
        const char* listed;
    } renames[] = {
        {"CS1", "CS2", "CS2"},
        {"CS2", forty, "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR"},   // cut to 31
    };
    for (const Case& c : renames) {
        mdl.CsysRename(c.from, c.to.c_str());
        ASSERT_EQ(mdl.CsysList(c.listed), 1) << c.listed;
        EXPECT_STREQ(mdl.CsysListAt(0), c.listed);
    }
    EXPECT_THROW_CODE_TEXT(mdl.CsysRename("NONE", "X"), Zorv::Error, PRO_TK_E_NOT_FOUND,
                           "Zorv::plov2pMdl::CsysRename");

    EXPECT_EQ(mdl.CsysList(".*"), 2);
    kitsim::FailCall("ProModelitemNameGet", PRO_TK_E_NOT_FOUND, 1);
    EXPECT_STREQ(mdl.CsysListAt(0), "") << "a system without a name";
    kitsim::FailCall("ProModelitemNameGet", PRO_TK_GENERAL_ERROR, 1);
    EXPECT_THROW_CODE_TEXT(mdl.CsysListAt(0), Zorv::Error, PRO_TK_GENERAL_ERROR, "Zorv::plov2pMdl::CsysListAt");
    kitsim::FailCall("ProModelitemNameGet", PRO_TK_COMM_ERROR, 1);
    EXPECT_THROW_CODE_TEXT(mdl.CsysListAt(0), Zorv::Error, PRO_TK_COMM_ERROR, "Zorv::plov2pMdl::CsysListAt");

    const Matrix t = mdl.CsysGetTransform("REF");
    EXPECT_DOUBLE_EQ(t.m[0][3], 10);
    EXPECT_DOUBLE_EQ(t.m[1][3], 20);
    EXPECT_DOUBLE_EQ(t.m[2][3], 30);
    EXPECT_DOUBLE_EQ(t.m[1][0], 1) << "x axis along the model's y";
}

TEST_F(MdlCsys, HighlightShowsAndFrees) {
    // Without a colour the system is displayed, with one it is highlighted; the records below tell
    // the two apart by their "how".
    mdl.CsysHighlight("REF", Zorv::PLOV2P_COLOR_NONE);
    mdl.CsysHighlight("REF", static_cast<Zorv::plov2pColortype>(3));
    mdl.CsysUnHighlight("REF");
    const std::vector<kitsim::SelectionShown> shown = kitsim::SelectionsShown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].how, "display");
    EXPECT_EQ(shown[1].how, "highlight");
    EXPECT_EQ(shown[1].colour, 3);
    EXPECT_EQ(shown[2].how, "unhighlight");
    EXPECT_EQ(shown[2].item.type, PRO_CSYS);
    EXPECT_FALSE(shown[2].hasPath);
    // A failure to free the selection is reported just like a failure to allocate it.
    for (const char* call : {"ProSelectionAlloc", "ProSelectionFree"}) {
        kitsim::FailCall(call, PRO_TK_GENERAL_ERROR, 1);
        EXPECT_THROW_CODE_TEXT(mdl.CsysHighlight("REF", Zorv::PLOV2P_COLOR_NONE), Zorv::Error,
                               PRO_TK_GENERAL_ERROR, "Zorv::plov2pMdl::CsysHighlight");
    }
    // An unknown name is reported under the lookup's own text, not under that of the called
    // method.
    EXPECT_THROW_CODE_TEXT(mdl.CsysUnHighlight("NONE"), Zorv::Error, PRO_TK_E_NOT_FOUND,
                           "Zorv::Solid::CsysFindByName");
}

TEST_F(MdlCsys, OffsetDimensionsAreNamedByTheFlagWord) {
    struct Case {
        std::int32_t flags;
        std::vector<std::wstring> symbols;   // in the dimensions' order: rotations, then offsets
    } cases[] = {
        {0x40 | 0x01 | 0x08, {L"N_A", L"N_X", L"d2", L"d3", L"d4", L"d5"}},
        {127, {L"N_A", L"N_B", L"N_C", L"N_X", L"N_Y", L"N_Z"}},
        {0x3f, {L"d0", L"d1", L"d2", L"d3", L"d4", L"d5"}},
    };
    for (const Case& c : cases) {
        kitsim::Reset();
        SetUp();
        mdl.CsysCreateOffSet("N", "REF", c.flags, 1, 2, 3, 10, 20, 30);
        EXPECT_EQ(LastSymbols(), c.symbols) << c.flags;
        EXPECT_EQ(LastValues(), (std::vector<double>{10, 20, 30, 1, 2, 3})) << c.flags;
    }
    const std::size_t features = kitsim::FeatureIds(part).size();
    EXPECT_THROW_CODE_TEXT(mdl.CsysCreateOffSet(std::string(30, 'L').c_str(), "REF", 0x40, 0, 0, 0, 0, 0, 0),
                           Zorv::Error, PRO_TK_LINE_TOO_LONG, "Zorv::plov2pMdl::CsysCreateOffSet");
    EXPECT_EQ(kitsim::FeatureIds(part).size(), features) << "refused before the feature exists";
    mdl.CsysCreateOffSet(std::string(30, 'L').c_str(), "REF", 0x3f, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(kitsim::FeatureIds(part).size(), features + 1) << "30 characters without renaming";
    // A dimension that cannot be renamed is thrown with the feature kept, as
    // every naming failure is: never a success with the dimension unnamed.
    kitsim::FailCall("ProDimensionSymbolSet", PRO_TK_GENERAL_ERROR, 2);
    EXPECT_THROW_CODE_TEXT(mdl.CsysCreateOffSet("M", "REF", 0x40 | 0x01 | 0x08, 0, 0, 0, 0, 0, 0), Zorv::Error,
                           PRO_TK_GENERAL_ERROR, "Zorv::plov2pMdl::CsysCreateOffSet");
    EXPECT_EQ(kitsim::FeatureIds(part).size(), features + 2) << "the feature kept";
    const std::vector<std::wstring> symbols = LastSymbols();
    ASSERT_EQ(symbols.size(), 6u);
    EXPECT_EQ(symbols[0], L"M_A");
    EXPECT_NE(symbols[1], L"M_X") << "the renaming that failed";
}

TEST_F(MdlCsys, TheMatrixFormGivesBackTheCallersMatrix) {
    Matrix quarter;
    quarter.RotXYZ(0, 0, kPi / 2);
    quarter.TransAdd(10, 0, 0);
    mdl.CsysCreateOffSet("Q", "REF", quarter, 0);
    const std::vector<double> v = LastValues();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_NEAR(v[0], 0, 1e-9);
    EXPECT_NEAR(v[1], 0, 1e-9);
    EXPECT_NEAR(v[2], 90, 1e-9) << "a quarter turn";
    EXPECT_NEAR(v[3], 10, 1e-9);
    EXPECT_NEAR(v[4], 0, 1e-9);
    EXPECT_NEAR(v[5], 0, 1e-9);
    // The matrix is applied in REF's coordinates, so it stands on the right of the product. Its
    // offset of 10 along REF's x moves the origin from (10, 20, 30) to (10, 30, 30).
    ExpectNear(mdl.CsysGetTransform("Q"), mdl.CsysGetTransform("REF") * quarter, "quarter turn");

    // Three non-zero angles of mixed sign make the order and sense of the rotations count, which
    // the single turn above cannot show.
    Matrix general;
    general.RotXYZ(0.3, -0.4, 1.1);
    general.TransAdd(-5, 7, 2.5);
    mdl.CsysCreateOffSet("G", "REF", general, 0);
    ExpectNear(mdl.CsysGetTransform("G"), mdl.CsysGetTransform("REF") * general, "general round trip");
}

TEST_F(MdlCsys, DatumPointsAndTheirCoordinates) {
    mdl.PntCreate("REF", "TIP", 0x40 | 0x01 | 0x04, 1, 2, 3);
    // Dimension k takes the k-th set bit.
    EXPECT_EQ(LastSymbols(), (std::vector<std::wstring>{L"TIP_X", L"TIP_Z", L"d2"}));
    EXPECT_EQ(mdl.PntList("NONE"), 0);
    // After a listing without matches the access fails with Zorv::Error and code -1; past the end
    // of a filled list it is std::out_of_range.
    EXPECT_THROW_CODE_TEXT(mdl.PntListAt(0), Zorv::Error, -1, "Zorv::plov2pMdl::PntListAt");
    ASSERT_EQ(mdl.PntList(".*"), 1);
    const plov2pPointData tip = mdl.PntListAt(0);
    EXPECT_STREQ(tip.name, "TIP");
    EXPECT_THROW(mdl.PntListAt(1), std::out_of_range);

    // REF: origin (10, 20, 30), x along the model's y, y along -x.
    const Zorv::Vector at = mdl.TransGet(tip);
    EXPECT_NEAR(at.x, 10 - 2, 1e-12);
    EXPECT_NEAR(at.y, 20 + 1, 1e-12);
    EXPECT_NEAR(at.z, 30 + 3, 1e-12);
    Matrix half;
    half.RotXYZ(0, 0, kPi);
    // Model position less REF's origin is (8, 21, 33) - (10, 20, 30) = (-2, 1, 3), and the half
    // turn makes it (2, -1, 3). REF's own axes play no part.
    const Zorv::Vector rel = mdl.TransGet("REF", tip, half);
    EXPECT_NEAR(rel.x, 2, 1e-12) << "only the origin is taken off, then the caller's rotation";
    EXPECT_NEAR(rel.y, -1, 1e-12);
    EXPECT_NEAR(rel.z, 3, 1e-12);

    plov2pPointData none{};
    // The point is found again by the id in the record, so an unknown id fails at ProPointInit.
    none.id = 9999;
    EXPECT_THROW_CODE_TEXT(mdl.TransGet(none), Zorv::Error, PRO_TK_E_NOT_FOUND, "ProPointInit");
    kitsim::FailCall("ProPointCoordGet", PRO_TK_GENERAL_ERROR, 1);
    EXPECT_THROW_CODE_TEXT(mdl.TransGet(tip), Zorv::Error, PRO_TK_GENERAL_ERROR, "ProPointCoordGet");
    // Unlike CsysListAt(), PntListAt() throws on a general error while reading the name.
    kitsim::FailCall("ProModelitemNameGet", PRO_TK_GENERAL_ERROR, 1);
    EXPECT_THROW_CODE_TEXT(mdl.PntListAt(0), Zorv::Error, PRO_TK_GENERAL_ERROR, "Zorv::plov2pMdl::PntListAt");
    kitsim::FailCall("ProPointIdGet", PRO_TK_GENERAL_ERROR, 1);
    EXPECT_THROW_CODE_TEXT(mdl.PntListAt(0), zorvtk::Error, 0, "");
}

TEST_F(MdlCsys, LongTextsAreRefusedBeforeAnyRequest) {
    // 32 characters are one too many for a name or pattern; 30 are too many only where 0x40 asks
    // for a suffix.
    const std::string n32(32, 'N'), n30(30, 'N');
    const Matrix m;
    const plov2pPointData p{};
    // The text is the method named in the error, which can differ from the one called: TransGet()
    // with a system's name reports as CsysGetTransform.
    struct Case {
        const char* text;
        std::function<void()> run;
    } cases[] = {
        {"Zorv::plov2pMdl::CsysCreate", [&] { mdl.CsysCreate(n32.c_str()); }},
        {"Zorv::plov2pMdl::CsysHighlight", [&] { mdl.CsysHighlight(n32.c_str(), Zorv::PLOV2P_COLOR_NONE); }},
        {"Zorv::plov2pMdl::CsysUnHighlight", [&] { mdl.CsysUnHighlight(n32.c_str()); }},
        {"Zorv::plov2pMdl::CsysGetTransform", [&] { mdl.CsysGetTransform(n32.c_str()); }},
        {"Zorv::plov2pMdl::CsysList", [&] { mdl.CsysList(n32.c_str()); }},
        {"Zorv::plov2pMdl::CsysCreateOffSet", [&] { mdl.CsysCreateOffSet(n32.c_str(), "REF", 0, 0, 0, 0, 0, 0, 0); }},
        {"Zorv::plov2pMdl::CsysCreateOffSet", [&] { mdl.CsysCreateOffSet("N", n32.c_str(), 0, 0, 0, 0, 0, 0, 0); }},
        {"Zorv::plov2pMdl::CsysCreateOffSet", [&] { mdl.CsysCreateOffSet(n30.c_str(), "REF", m, 0x40); }},
        {"Zorv::plov2pMdl::PntCreate", [&] { mdl.PntCreate(n32.c_str(), "P", 0, 0, 0, 0); }},
        {"Zorv::plov2pMdl::PntCreate", [&] { mdl.PntCreate("REF", n30.c_str(), 0x47, 0, 0, 0); }},
        {"Zorv::plov2pMdl::PntList", [&] { mdl.PntList(n32.c_str()); }},
        {"Zorv::plov2pMdl::CsysGetTransform", [&] { mdl.TransGet(n32.c_str(), p, m); }},
    };
    for (const Case& c : cases) {
        kitsim::ClearJournal();
        EXPECT_THROW_CODE_TEXT(c.run(), Zorv::Error, PRO_TK_LINE_TOO_LONG, c.text);
        // An empty journal proves that the refusal came before a call reached the simulated Creo.
        EXPECT_TRUE(kitsim::CallNames().empty()) << c.text;
    }
}

}  // namespace

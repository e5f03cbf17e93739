// The exported model's colour (through the 272-byte surface-properties
// record), its element-tree printing and the fixed test edit of the
// feature "F1", against the simulated Creo. Each test runs in a process of
// its own, in a current folder of its own (the dumps land there).
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "plov2p.h"
#include "support.h"

namespace fs = std::filesystem;
using kitsim::ElementSpec;
using Zorv::plov2pMdl;
using Zorv::plov2pModelColor;

namespace {

// The offset counts bytes, so double n of the record starts at n * 8: offset 40 is double 5. The
// copy through memcpy reads the value without asking the byte buffer to be aligned for a double.
double DoubleAt(const std::vector<unsigned char>& bytes, std::size_t offset) {
    double v = 0;
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

// Fixture with one part, PLATE, seen from two sides: mdl is the exported handle under test, part
// the simulator's handle for the same model, through which the tests read what was really stored.
class MdlAppearance : public testsupport::SimTest {
protected:
    // The old current folder is recorded before the change, because TearDown has to return to it.
    // The process and the simulated Creo each get the same folder, so dumps and saved models land
    // together.
    void SetUp() override {
        SimTest::SetUp();
        creo = testsupport::AttachClient();
        home = fs::current_path();
        folder = testsupport::OwnTempFolder("mdl_appearance");
        fs::current_path(folder);
        kitsim::SetWorkingFolder(creo, folder.wstring());
        mdl.Create("PLATE", Zorv::PLOV2P_MDL_PART);
        part = kitsim::FindModelByName(creo, L"PLATE", PRO_MDL_PART);
        // Every byte of the record different, so that a lost byte shows.
        for (std::size_t k = 0; k < raw.size(); ++k) raw[k] = static_cast<unsigned char>(k * 7 + 3);
        // The model starts with a known record, so a colour operation has something to preserve.
        // Clearing the journal afterwards keeps the calls of this preparation out of the tests'
        // counts.
        kitsim::SetSurfaceProps(part, raw);
        kitsim::ClearJournal();
    }
    void TearDown() override {
        // The process leaves the folder before it is removed, since Windows refuses to delete a
        // current folder. The error code form of remove_all keeps a failed cleanup from throwing.
        fs::current_path(home);
        std::error_code ec;
        fs::remove_all(folder, ec);
        SimTest::TearDown();
    }

    // The bytes no colour operation may touch: double 4 and everything
    // after double 11.
    void ExpectUncarriedBytesKept() {
        // Double 4 covers bytes 32 to 39, and byte 96 = 12 * 8 is the first one after double 11.
        // The size is asserted first because the loops index up to it.
        const std::vector<unsigned char> now = kitsim::SurfaceProps(part);
        ASSERT_EQ(now.size(), 272u);
        for (std::size_t k = 32; k < 40; ++k) EXPECT_EQ(now[k], raw[k]) << "double 4, byte " << k;
        for (std::size_t k = 96; k < now.size(); ++k) EXPECT_EQ(now[k], raw[k]) << "byte " << k;
    }

    // A feature "F1" whose MFG_PARAMS hold the parameters (name, value).
    int AddF1(const std::vector<std::pair<std::string, ElementSpec>>& params) {
        // Builds the tree that Test walks: the root holds the feature type, then the MFG_PARAMS
        // array; each array entry holds a name, then a value. ValueOf relies on exactly this order
        // of children.
        std::vector<ElementSpec> entries;
        for (const auto& p : params)
            entries.push_back(ElementSpec::Node(488, {ElementSpec::String(PRO_E_MFG_PARAM_NAME, p.first), p.second}));
        ElementSpec array = ElementSpec::Node(PRO_E_MFG_PARAMS, entries);
        // Node yields a plain compound element, so the array flag is set by hand before the
        // element is copied into the tree.
        array.array = true;
        const ElementSpec tree =
            ElementSpec::Node(PRO_E_FEATURE_TREE, {ElementSpec::Int(PRO_E_FEATURE_TYPE, 1100), array});
        kitsim::FeatureSpec desc;
        desc.type = 1100;
        desc.name = L"F1";
        const int id = kitsim::AddTreeFeature(part, desc, tree);
        kitsim::ClearJournal();
        return id;
    }
    // Child 1 of the root is the parameter array, then comes the entry by its zero-based position,
    // then child 1 of the entry, its value. The tree is fetched anew, so the result shows the
    // state after a redefinition.
    ElementSpec ValueOf(int feature, std::size_t param) {
        return kitsim::FeatureTree(part, feature).children.at(1).children.at(param).children.at(1);
    }

    int creo = 0;
    fs::path home, folder;
    plov2pMdl mdl;
    ProMdl part = nullptr;
    // The parentheses matter: they give 272 bytes, where braces would give a vector holding the
    // number 272 as an element.
    std::vector<unsigned char> raw = std::vector<unsigned char>(272);
};

// Setting by three numbers fills the rest of the colour with fixed defaults, yet reads the old
// record first so that the bytes without a place in plov2pModelColor survive.
TEST_F(MdlAppearance, ColorSetByRgbKeepsWhatTheRecordDoesNotCarry) {
    mdl.ColorSet(1, 0, 0);
    // Checked before ColorGet is called, which adds a read of its own to the journal.
    EXPECT_EQ(kitsim::CallNames(), (std::vector<std::string>{"prodb_get_surface_props", "prodb_set_surface_props"}));
    const plov2pModelColor c = mdl.ColorGet();
    const double got[] = {c.ambient,   c.diffuse,     c.highlight,   c.shininess,        c.transparency,
                          c.color.red, c.color.green, c.color.blue,  c.highlightColor.red,
                          c.highlightColor.green,     c.highlightColor.blue};
    // Same order as got: five scalars, the colour, then the highlight colour. Exact comparison is
    // right here, since the values are stored and fetched without arithmetic.
    const double want[] = {0.6, 0.7, 0.5, 0.35, 0.0, 1, 0, 0, 1, 1, 1};
    for (std::size_t k = 0; k < 11; ++k) EXPECT_EQ(got[k], want[k]) << "double " << k;
    // In the record: doubles 0-3, 5-11.
    const std::vector<unsigned char> now = kitsim::SurfaceProps(part);
    EXPECT_EQ(DoubleAt(now, 40), 0.0) << "transparency is double 5";
    EXPECT_EQ(DoubleAt(now, 48), 1.0) << "red is double 6";
    ExpectUncarriedBytesKept();
    // By now the journal holds the read and write of ColorSet and the read of ColorGet, so both
    // directions must address the model with the same arguments.
    for (const kitsim::Call& call : kitsim::Journal()) {
        EXPECT_EQ(call.args.at("type"), "69");
        EXPECT_EQ(call.args.at("id"), "-1");
        EXPECT_EQ(call.args.at("flag"), "0");
    }
}

TEST_F(MdlAppearance, ColorRecordRoundTripsThroughTheModelFile) {
    plov2pModelColor c{0.1, 0.2, 0.3, 0.4, 0.5, {0.6, 0.7, 0.8}, {0.9, 0.25, 0.75}};
    mdl.ColorSet(c);
    const std::vector<unsigned char> written = kitsim::SurfaceProps(part);
    ExpectUncarriedBytesKept();
    // The same record set again changes nothing.
    mdl.ColorSet(mdl.ColorGet());
    EXPECT_EQ(kitsim::SurfaceProps(part), written);

    // The model is saved and then erased from the session, so that Load has to take the colour
    // from the file and not from memory. The lower-case name must still find PLATE.
    mdl.Save();
    mdl.Erase();
    plov2pMdl loaded;
    loaded.Load("plate", Zorv::PLOV2P_MDL_PART, false);
    const plov2pModelColor back = loaded.ColorGet();
    // Compared bit for bit, without a tolerance. The lookup below is done afresh because part
    // belongs to the erased model.
    EXPECT_EQ(std::memcmp(&back, &c, sizeof c), 0);
    EXPECT_EQ(kitsim::SurfaceProps(kitsim::FindModelByName(creo, L"PLATE", PRO_MDL_PART)), written);
}

TEST_F(MdlAppearance, ColorFailures) {
    plov2pMdl none;
    EXPECT_THROW_CODE_TEXT(none.ColorGet(), Zorv::Error, PRO_TK_EMPTY, "Zorv::Solid::ColorGet");
    // ColorSet reads the record before it writes, so a handle without a model already fails in the
    // read and the error carries ColorGet's name.
    EXPECT_THROW_CODE_TEXT(none.ColorSet(1, 1, 1), Zorv::Error, PRO_TK_EMPTY, "Zorv::Solid::ColorGet");

    // A failed read must stop the operation: writing without the old bytes would lose the
    // uncarried part of the record.
    kitsim::FailCall("prodb_get_surface_props", PRO_TK_GENERAL_ERROR);
    EXPECT_THROW_CODE_TEXT(mdl.ColorSet(1, 0, 0), Zorv::Error, PRO_TK_GENERAL_ERROR, "Zorv::Solid::ColorGet");
    EXPECT_EQ(kitsim::CountOf("prodb_set_surface_props"), 0);
    kitsim::FailCall("prodb_set_surface_props", PRO_TK_COMM_ERROR);
    EXPECT_THROW_CODE_TEXT(mdl.ColorSet(1, 0, 0), Zorv::Error, PRO_TK_COMM_ERROR, "Zorv::Solid::ColorSet");
    // After both failures the record is still the one from SetUp, byte for byte.
    EXPECT_EQ(kitsim::SurfaceProps(part), raw);
    // A result of 0 or more is success.
    kitsim::FailCall("prodb_set_surface_props", 1);
    mdl.ColorSet(1, 0, 0);
}

TEST_F(MdlAppearance, TestSetsTheFirstToolIdAndRedefines) {
    // The wanted name stands second and third, so the test can tell the first match from the first
    // entry and from the last match.
    const int f1 = AddF1({{"FEED", ElementSpec::Double(PRO_E_MFG_PARAMVAL, 0.1)},
                          {"TOOL_ID", ElementSpec::Wstring(PRO_E_MFG_PARAMVAL, L"T1")},
                          {"TOOL_ID", ElementSpec::Wstring(PRO_E_MFG_PARAMVAL, L"T2")}});
    // The argument is a handle without a model; the edit happens in the model that Test is called
    // on.
    plov2pMdl unused;
    mdl.Test(unused);
    EXPECT_EQ(ValueOf(f1, 1), ElementSpec::Wstring(PRO_E_MFG_PARAMVAL, L"102572")) << "stored";
    EXPECT_EQ(ValueOf(f1, 2), ElementSpec::Wstring(PRO_E_MFG_PARAMVAL, L"T2")) << "the scan stops";
    EXPECT_EQ(ValueOf(f1, 0), ElementSpec::Double(PRO_E_MFG_PARAMVAL, 0.1));
    const std::vector<kitsim::Call> redefine = kitsim::CallsOf("ProFeatureRedefine");
    // Asserted, because the next lines index the first call.
    ASSERT_EQ(redefine.size(), 1u);
    EXPECT_EQ(redefine[0].args.at("options"), "2");
    EXPECT_EQ(redefine[0].args.at("path"), "(null)");
    // Each element path went as soon as it was used.
    EXPECT_EQ(kitsim::CountOf("ProElempathFree"), kitsim::CountOf("ProElempathAlloc"));
}

TEST_F(MdlAppearance, TestRedefinesWithoutToolIdAndReportsFailures) {
    // No entry is named TOOL_ID, so the scan runs to the end without an edit. The redefinition is
    // still sent, with the tree unchanged.
    const int f1 = AddF1({{"FEED", ElementSpec::Double(PRO_E_MFG_PARAMVAL, 0.1)}});
    const ElementSpec before = kitsim::FeatureTree(part, f1);
    mdl.Test(mdl);
    EXPECT_EQ(kitsim::CountOf("ProFeatureRedefine"), 1);
    EXPECT_EQ(kitsim::FeatureTree(part, f1), before);

    // Each step of Test fails in turn. Whatever was acquired before the failing step must be
    // released on the way out, which the allocation count shows.
    for (const char* fn : {"ProFeatureElemtreeCreate", "ProElementArrayCount", "ProElemtreeElementGet",
                           "ProElempathAlloc", "ProValueDataGet", "ProFeatureRedefine"}) {
        kitsim::FailCall(fn, PRO_TK_GENERAL_ERROR);
        EXPECT_THROW_CODE_TEXT(mdl.Test(mdl), Zorv::Error, PRO_TK_GENERAL_ERROR, "Zorv::Solid::Test");
        EXPECT_EQ(kitsim::LiveAllocations(), 0) << fn;
    }
    // Without a feature "F1" the lookup's error passes.
    plov2pMdl other;
    // The failure comes from the feature lookup, so it has the other error type and the code -1
    // instead of Test's name.
    other.Create("OTHER", Zorv::PLOV2P_MDL_PART);
    EXPECT_THROW_CODE_TEXT(other.Test(mdl), zorvtk::Error, -1, "nothing found");
}

TEST_F(MdlAppearance, PrintFeatTreeByNameAndByIdentifier) {
    kitsim::FeatureSpec desc;
    desc.type = PRO_FEAT_PROTRUSION;
    desc.name = L"BASE";
    const int base = kitsim::AddFeature(part, desc);
    mdl.PrintFeatTree(base);
    EXPECT_TRUE(fs::exists("elemtree.inf"));
    EXPECT_TRUE(fs::exists("fixt.xml"));
    // The dumps are deleted between the calls; otherwise a file left by the first one would
    // satisfy the next check.
    fs::remove("elemtree.inf");
    fs::remove("fixt.xml");
    // The name is a pattern, so BAS.* finds BASE.
    mdl.PrintFeatTree("BAS.*");
    EXPECT_TRUE(fs::exists("elemtree.inf"));
    fs::remove("elemtree.inf");
    // A feature not found is not dumped.
    mdl.PrintFeatTree(9999);
    mdl.PrintFeatTree("NONE");
    EXPECT_FALSE(fs::exists("elemtree.inf"));
    kitsim::ClearJournal();
    // 32 characters is one more than the limit of 31. The empty journal proves that the length is
    // checked before any request goes to Creo.
    EXPECT_THROW_CODE_TEXT(mdl.PrintFeatTree(std::string(32, 'B').c_str()), Zorv::Error, PRO_TK_LINE_TOO_LONG,
                           "Zorv::plov2pMdl::PrintFeatTree");
    EXPECT_TRUE(kitsim::Journal().empty());
}

}  // namespace

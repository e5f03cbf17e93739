// Zorv::Solid::PrintFeatTree: a feature's element tree dumped to
// "elemtree.inf" and written by Creo as "fixt.xml". Each test runs in a
// process of its own, in a current folder of its own run (Creo's working
// folder is the same one).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "kitsim/control.h"
#include "kitsim/elemtree.h"
#include "kitsim/mfg.h"
#include "objects/solid.h"
#include "plov2p/error.h"
#include "support.h"

namespace fs = std::filesystem;

namespace {

class PrintFeatTree : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        creo = testsupport::AttachClient();
        home = fs::current_path();
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The test name and the clock's tick count keep folders of different tests and runs apart,
        // so Written() cannot see files from another run.
        folder = fs::temp_directory_path() / ("plov2p_print_feat_tree_" + test + "_" +
                                              std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::current_path(folder);
        kitsim::SetWorkingFolder(creo, folder.wstring());
        part = kitsim::AddModel(creo, L"BRACKET", PRO_MDL_PART);
        base = Feature(part, L"BASE");
        Feature(part, L"BOSS");
        // Cleared last, so the counts in a test cover only the calls it makes itself.
        kitsim::ClearJournal();
    }
    void TearDown() override {
        // Windows does not delete the current folder of a process, so the old one is restored
        // first. The error_code overload keeps a failed removal from throwing out of TearDown.
        fs::current_path(home);
        std::error_code ec;
        fs::remove_all(folder, ec);
        SimTest::TearDown();
    }

    static int Feature(ProMdl solid, const wchar_t* name) {
        kitsim::FeatureSpec desc;
        desc.type = PRO_FEAT_PROTRUSION;
        desc.name = name;
        return kitsim::AddFeature(solid, desc);
    }
    static std::string FileText(const char* file) {
        std::ifstream in(file);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static bool Written() { return fs::exists("elemtree.inf") || fs::exists("fixt.xml"); }

    int creo = 0;
    fs::path home, folder;
    ProMdl part = nullptr;
    int base = 0;
};

}  // namespace

TEST_F(PrintFeatTree, ByIdentifierDumpsTheTreeAndKeepsTheWritesStatus) {
    Zorv::Solid solid(part);
    EXPECT_EQ(solid.PrintFeatTree(base), PRO_TK_NO_ERROR);
    EXPECT_EQ(solid.Status(), PRO_TK_NO_ERROR);
    EXPECT_NE(FileText("elemtree.inf").find("FEATURE_TREE"), std::string::npos);
    EXPECT_TRUE(fs::exists("fixt.xml"));
    // The extracted tree must be released exactly once, also when everything succeeds.
    EXPECT_EQ(kitsim::CountOf("ProFeatureElemtreeFree"), 1);
}

TEST_F(PrintFeatTree, AFeatureCreoDoesNotKnowIsNotDumped) {
    Zorv::Solid solid(part);
    EXPECT_EQ(solid.PrintFeatTree(9999), PRO_TK_E_NOT_FOUND);
    EXPECT_EQ(solid.Status(), PRO_TK_E_NOT_FOUND);
    // The status comes from looking the feature up, before a tree is extracted, so there is
    // nothing to free or write.
    EXPECT_EQ(kitsim::CountOf("ProFeatureElemtreeExtract"), 0);
    EXPECT_FALSE(Written());
}

TEST_F(PrintFeatTree, AManufacturingModelsFeatureIsFoundInItsSolid) {
    const ProMdl mfg = kitsim::AddMfgModel(creo, L"MILL");
    const int op = Feature(kitsim::MfgSolidOf(mfg), L"OP010");
    Zorv::Solid solid(mfg);
    EXPECT_EQ(solid.PrintFeatTree(op), PRO_TK_NO_ERROR);
    // The wrapper holds the manufacturing model, while the feature lives in the solid inside it.
    // The journal keeps arguments as text, hence the conversion of the id.
    EXPECT_EQ(kitsim::CallsOf("ProFeatureInit").at(0).args.at("id"), std::to_string(op));
    EXPECT_TRUE(fs::exists("elemtree.inf"));
}

TEST_F(PrintFeatTree, ByNameDumpsOnlyASingleMatch) {
    Zorv::Solid solid(part);
    solid.PrintFeatTree("B.*");   // two features: nothing, no error
    EXPECT_FALSE(Written());
    solid.PrintFeatTree("NONE");
    EXPECT_FALSE(Written());
    // An unclosed group is no valid pattern, and it is reported by an exception, unlike a pattern
    // that matches nothing.
    EXPECT_THROW(solid.PrintFeatTree("("), zorvtk::Error);
    EXPECT_FALSE(Written());
    // No file exists up to here, so both files found below come from this call.
    solid.PrintFeatTree("BASE");
    EXPECT_EQ(solid.Status(), PRO_TK_NO_ERROR);
    EXPECT_TRUE(fs::exists("elemtree.inf"));
    EXPECT_TRUE(fs::exists("fixt.xml"));
}

// What a review of the stand-in found, tried as a hostile host would: long
// loops, broken model files, reloads after erasing, read-only files.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "plov2p.h"
#include "support.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// Replaces the first line that starts with `start` by `line`.
std::string ReplaceLine(std::string text, const std::string& start, const std::string& line) {
    const std::size_t at = text.find("\n" + start);
    if (at == std::string::npos) return text;
    const std::size_t end = text.find('\n', at + 1);
    return text.replace(at + 1, end - at - 1, line);
}

// An attached client working in a folder of this process's own.
class KitReview : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        session_ = testsupport::AttachClient();
        folder_ = testsupport::OwnTempFolder("plov2p_test_kit_review");
        kitsim::SetWorkingFolder(session_, folder_.wstring());
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ec);
        for (const auto& e : fs::directory_iterator(folder_, ec))
            fs::permissions(e.path(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
        fs::remove_all(folder_, ec);
        SimTest::TearDown();
    }
    // The session's models of every type.
    int ModelsInSession() {
        int all = 0;
        for (int type : {PRO_MDL_PART, PRO_MDL_ASSEMBLY, PRO_MDL_MFG, PRO_MDL_DRAWING}) {
            ProMdl* models = nullptr;
            int count = 0;
            if (ProSessionMdlList(type, &models, &count) != PRO_TK_NO_ERROR) continue;
            all += count;
            KitArrayFree(reinterpret_cast<KitArray*>(&models));
        }
        return all;
    }

    int session_ = 0;
    fs::path folder_;
};

// The values read from a feature's tree are the stand-in's: a host loop
// that lists operations and reads each one's workcell again and again
// leaves the records it holds flat.
TEST_F(KitReview, ALongLoopOfOperationListingsHoldsNoMoreRecords) {
    const ProMdl mfg = kitsim::AddMfgModel(session_, L"MILL01");
    kitsim::WcellSpec wc;
    wc.name = L"MILL3X";
    wc.heads = {1};
    const int cell = kitsim::AddWorkcell(mfg, wc);
    for (const wchar_t* name : {L"OP010", L"OP020", L"OP030"})
        kitsim::AddOperation(mfg, kitsim::OperationSpec{name, cell, 0});
    kitsim::SetCurrentModel(session_, mfg);
    Zorv::plov2pMfg m;
    m.Current();
    kitsim::SetJournal(false);
    const auto loop = [&m] {
        m.OperList(".*");
        return m.OperList(2).WcellGet().Type();
    };
    const Zorv::plov2pWcellType type = loop();
    const int held = kitsim::HeldRecords();
    for (int i = 0; i < 100000; ++i) loop();
    EXPECT_EQ(kitsim::HeldRecords(), held);
    EXPECT_EQ(loop(), type);

    // Released when their model goes.
    EXPECT_GT(held, kitsim::LiveAllocations());
    ASSERT_EQ(ProMdlErase(mfg), PRO_TK_NO_ERROR);
    EXPECT_EQ(kitsim::HeldRecords(), kitsim::LiveAllocations());
}

// A value read again from an unchanged tree is the same record; one read
// after the tree changed is new, and the old one is gone.
TEST_F(KitReview, ValuesReadFromAFeaturesTreeAreReleasedWhenTheTreeChanges) {
    const ProMdl part = kitsim::AddModel(session_, L"BLOCK", PRO_MDL_PART);
    kitsim::FeatureSpec desc;
    desc.type = PRO_FEAT_PROTRUSION;
    const int id = kitsim::AddFeature(part, desc);
    ProFeature feature{PRO_FEATURE, id, part};
    ProElempath path = nullptr;
    ASSERT_EQ(ProElempathAlloc(&path), PRO_TK_NO_ERROR);
    const ProElempathItem items[] = {{PRO_ELEM_PATH_ITEM_TYPE_ID, PRO_E_FEATURE_TYPE}};
    ASSERT_EQ(ProElempathDataSet(path, items, 1), PRO_TK_NO_ERROR);
    ProValue first = nullptr, again = nullptr;
    ASSERT_EQ(ProFeatureElemValueGet(&feature, path, &first), PRO_TK_NO_ERROR);
    const int held = kitsim::HeldRecords();
    ASSERT_EQ(ProFeatureElemValueGet(&feature, path, &again), PRO_TK_NO_ERROR);
    EXPECT_EQ(again, first);
    EXPECT_EQ(kitsim::HeldRecords(), held);

    kitsim::SetFeatureTree(part, id, kitsim::FeatureTree(part, id));
    EXPECT_EQ(kitsim::HeldRecords(), held - 1) << "released with the tree it was read from";
    ProValueData data{};
    EXPECT_EQ(ProValueDataGet(first, &data), PRO_TK_BAD_INPUTS);
    ASSERT_EQ(ProFeatureElemValueGet(&feature, path, &again), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProValueDataGet(again, &data), PRO_TK_NO_ERROR);
    EXPECT_EQ(data.v.i, PRO_FEAT_PROTRUSION);

    const int option = 0;
    ASSERT_EQ(ProFeatureDelete(part, &id, 1, &option, 1), PRO_TK_NO_ERROR);
    EXPECT_EQ(kitsim::HeldRecords(), held - 1) << "released with its feature";
    ASSERT_EQ(ProElempathFree(&path), PRO_TK_NO_ERROR);
    EXPECT_EQ(kitsim::HeldRecords(), kitsim::LiveAllocations());
}

// Model files that break the rules the model itself keeps are refused as
// corrupt ones are, with nothing of the load left in session.
TEST_F(KitReview, ModelFilesThatBreakTheModelsOwnRulesAreRefused) {
    const ProMdl mfg = kitsim::AddMfgModel(session_, L"MILL01");
    kitsim::WcellSpec wc;
    wc.name = L"MILL3X";
    wc.heads = {1};
    const int cell = kitsim::AddWorkcell(mfg, wc);
    kitsim::SetActiveOperation(mfg, kitsim::AddOperation(mfg, kitsim::OperationSpec{L"OP010", cell, 0}));
    for (const wchar_t* id : {L"T1", L"T2"}) {
        kitsim::ToolState t;
        t.id = id;
        t.type = 11;
        t.attribute = 1;
        kitsim::AddTool(mfg, t);
    }
    ASSERT_EQ(ProMdlSave(mfg), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProMdlErase(mfg), PRO_TK_NO_ERROR);
    const fs::path mfgFile = folder_ / "mill01.mfg", solidFile = folder_ / "mill01.asm";
    const std::string mfgText = ReadText(mfgFile), solidText = ReadText(solidFile);
    ASSERT_NE(mfgText.find("\ntool 11 \"T2"), std::string::npos) << mfgText;
    ASSERT_NE(solidText.find("\nactiveoper "), std::string::npos) << solidText;

    struct Case {
        const char* what;
        std::string mfg, solid;
        bool solidThere;
    } const cases[] = {
        {"as saved", mfgText, solidText, true},
        {"duplicate tool identifiers", ReplaceLine(mfgText, "tool 11 \"T2", "tool 11 \"t1"), solidText, true},
        {"a 200-character tool identifier", ReplaceLine(mfgText, "tool 11 \"T2", "tool 11 \"" + std::string(200, 'L')),
         solidText, true},
        {"an unknown tool attribute", ReplaceLine(mfgText, "toolattr ", "toolattr 7"), solidText, true},
        {"an active operation that does not exist", mfgText, ReplaceLine(solidText, "activeoper ", "activeoper 9999"),
         true},
        {"a manufacturing solid that does not exist", mfgText, solidText, false},
    };
    for (const Case& c : cases) {
        WriteText(mfgFile, c.mfg);
        std::error_code ec;
        fs::remove(solidFile, ec);
        if (c.solidThere) WriteText(solidFile, c.solid);
        ProMdl loaded = nullptr;
        const KitStatus st = ProMdlLoad(L"mill01", PRO_MDL_MFG, 0, &loaded);
        if (std::string(c.what) == "as saved") {
            ASSERT_EQ(st, PRO_TK_NO_ERROR);
            EXPECT_EQ(ModelsInSession(), 2) << "the model and its solid";
            ASSERT_EQ(ProMdlErase(loaded), PRO_TK_NO_ERROR);
            ASSERT_EQ(ModelsInSession(), 0);
            continue;
        }
        EXPECT_EQ(st, PRO_TK_GENERAL_ERROR) << c.what;
        EXPECT_EQ(loaded, nullptr) << c.what;
        EXPECT_EQ(ModelsInSession(), 0) << c.what << ": nothing left in session";
        if (ModelsInSession() && loaded) ProMdlErase(loaded);
    }
}

// A part keeps an external reference whose own path starts at an assembly.
// Once that assembly was erased and comes back from its file, the part's
// reference finds it by name, as a component finds its model.
TEST_F(KitReview, ExternalReferencesFindTheirAssemblyByNameAfterItCameBack) {
    const ProMdl holder = kitsim::AddModel(session_, L"HOLDER", PRO_MDL_PART);
    const ProMdl assembly = kitsim::AddModel(session_, L"TOOLASM", PRO_MDL_ASSEMBLY);
    kitsim::FeatureSpec desc;
    desc.type = PRO_FEAT_CSYS;
    desc.name = L"CS_C";
    const int csys = kitsim::AddFeature(holder, desc);
    desc.type = PRO_FEAT_PROTRUSION;
    desc.name = L"USES_CS";
    const int owner = kitsim::AddFeature(assembly, desc);
    const int comp = kitsim::AddComponent(assembly, holder);
    kitsim::ExternalReference ref;
    ref.ownerFeature = owner;
    ref.own = ProAsmcomppath{assembly, {}, 0};
    ref.referenced = ProAsmcomppath{assembly, {comp}, 1};
    kitsim::AddExternalReference(holder, csys, ref);
    ASSERT_EQ(ProMdlSave(holder), PRO_TK_NO_ERROR);
    ASSERT_EQ(ProMdlSave(assembly), PRO_TK_NO_ERROR);

    for (bool both : {false, true}) {
        const ProMdl top = kitsim::FindModelByName(session_, L"TOOLASM", PRO_MDL_ASSEMBLY);
        ASSERT_EQ(ProMdlEraseAll(top), PRO_TK_NO_ERROR);
        if (both) {
            ASSERT_EQ(ProMdlEraseAll(kitsim::FindModelByName(session_, L"HOLDER", PRO_MDL_PART)), PRO_TK_NO_ERROR);
        }
        ProMdl loaded = nullptr;
        ASSERT_EQ(ProMdlLoad(L"toolasm", PRO_MDL_ASSEMBLY, 0, &loaded), PRO_TK_NO_ERROR);
        const ProMdl part = kitsim::FindModelByName(session_, L"HOLDER", PRO_MDL_PART);
        const auto kept = kitsim::ExternalReferences(part, csys);
        ASSERT_EQ(kept.size(), 1u) << (both ? "both erased" : "the assembly erased");
        EXPECT_EQ(kept[0].own.owner, loaded) << (both ? "both erased" : "the assembly erased");
        EXPECT_EQ(kept[0].referenced.owner, loaded);
        EXPECT_EQ(kept[0].referenced.comp_id_table[0], comp);
        ASSERT_EQ(ProMdlSave(part), PRO_TK_NO_ERROR);   // and the file names it again
    }
}

// Saving over a read-only file is refused and leaves the file as it was,
// whoever runs the test: the file's own write permission decides.
TEST_F(KitReview, SavingOverAReadOnlyFileIsRefused) {
    const ProMdl part = kitsim::AddModel(session_, L"BRACKET", PRO_MDL_PART);
    ASSERT_EQ(ProMdlSave(part), PRO_TK_NO_ERROR);
    const fs::path file = folder_ / "bracket.prt";
    const std::string saved = ReadText(file);
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    kitsim::AddParam(kitsim::OwnItem(part), L"CHANGED", kitsim::DoubleParam(1));
    EXPECT_EQ(ProMdlSave(part), PRO_TK_GENERAL_ERROR);
    EXPECT_EQ(ReadText(file), saved) << "the file unchanged";
    EXPECT_FALSE(fs::exists(folder_ / "bracket.prt.saving")) << "no temporary file left";

    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(ProMdlSave(part), PRO_TK_NO_ERROR);
    EXPECT_NE(ReadText(file), saved);
}

}  // namespace

// The stand-in's model-file format, through the requests that save and load:
// what a file keeps comes back as it was written, a file read back writes
// the same text again, and a file that is not whole and well formed is
// refused with nothing brought into session.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kitsim/control.h"
#include "support.h"

namespace fs = std::filesystem;

namespace {

using kitsim::ElementSpec;
using kitsim::ValueSpec;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

class KitModelfile : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        session = testsupport::AttachClient();
        folder = testsupport::OwnTempFolder("kit_modelfile");
        kitsim::SetWorkingFolder(session, folder.wstring());
        ASSERT_EQ(ProSolidCreate(L"PLATE", PRO_MDL_PART, &part), PRO_TK_NO_ERROR);
        // Names and texts with what a field has to escape: blanks, '%',
        // quotes, characters outside ASCII.
        kitsim::FeatureSpec hole;
        hole.type = PRO_FEAT_HOLE;
        hole.name = L"HOLE 1 %20 \"\u00e9\u0416";
        first = kitsim::AddFeature(part, hole);
        kitsim::AddFeatureItem(part, first, PRO_AXIS, L"A 1");
        kitsim::FeatureSpec cut;
        cut.type = PRO_FEAT_PROTRUSION;
        cut.status = PRO_FEAT_SUPPRESSED;
        cut.parents = {first};
        ElementSpec tree = ElementSpec::Node(PRO_E_FEATURE_TREE, {ElementSpec::Int(PRO_E_FEATURE_TYPE, PRO_FEAT_PROTRUSION)});
        tree.children.push_back(ElementSpec::Wstring(PRO_E_STD_FEATURE_NAME, L"CUT \u00e9%"));
        tree.children.push_back(ElementSpec::Double(3001, 1.0 / 3));
        tree.children.push_back(ElementSpec::Double(3002, -std::numeric_limits<double>::infinity()));
        tree.children.push_back(ElementSpec::String(3003, "a b:c 5:"));
        second = kitsim::AddTreeFeature(part, cut, tree);
        const ProModelitem own = kitsim::OwnItem(part);
        kitsim::AddParam(own, L"LENGTH", kitsim::DoubleParam(12.5), L"the length %");
        kitsim::AddParam(own, L"MATERIAL", kitsim::StringParam(L"STEEL \u00e9"));
        kitsim::AddParam(own, L"COUNT", kitsim::IntegerParam(-3));
        kitsim::AddParam(own, L"DONE", kitsim::BooleanParam(1));
        kitsim::AddLayer(session, part, L"LAYER A");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
        SimTest::TearDown();
    }

    // Saves the part, erases it and answers its file's text.
    std::string SavedText() {
        EXPECT_EQ(ProMdlSave(part), PRO_TK_NO_ERROR);
        EXPECT_EQ(ProMdlErase(part), PRO_TK_NO_ERROR);
        return ReadText(folder / "plate.prt");
    }

    int session = 0;
    fs::path folder;
    ProMdl part = nullptr;
    int first = 0;
    int second = 0;
};

TEST_F(KitModelfile, WhatAFileKeepsComesBackAndIsWrittenAlike) {
    const std::vector<kitsim::FeatureState> features = kitsim::Features(part);
    const ElementSpec tree = kitsim::FeatureTree(part, second);
    const std::vector<kitsim::ParamState> params = kitsim::Params(kitsim::OwnItem(part));
    const std::string text = SavedText();
    const std::vector<std::string> lines = Lines(text);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), "plov2p-sim-model 5");
    EXPECT_EQ(lines.back(), "end");
    for (const std::string& line : lines)
        for (char c : line) EXPECT_TRUE(c >= ' ' && c < 0x7F) << "printable ASCII only: " << line;

    ProMdl loaded = nullptr;
    ASSERT_EQ(ProMdlLoad(L"plate.prt", PRO_MDL_PART, 0, &loaded), PRO_TK_NO_ERROR);
    const std::vector<kitsim::FeatureState> after = kitsim::Features(loaded);
    ASSERT_EQ(after.size(), features.size());
    for (std::size_t k = 0; k < after.size(); ++k) {
        EXPECT_EQ(after[k].id, features[k].id);
        EXPECT_EQ(after[k].type, features[k].type);
        EXPECT_EQ(after[k].name, features[k].name);
        EXPECT_EQ(after[k].status, features[k].status);
        EXPECT_EQ(after[k].parents, features[k].parents);
        EXPECT_EQ(after[k].items, features[k].items);
    }
    EXPECT_EQ(kitsim::FeatureTree(loaded, second), tree);
    const std::vector<kitsim::ParamState> paramsAfter = kitsim::Params(kitsim::OwnItem(loaded));
    ASSERT_EQ(paramsAfter.size(), params.size());
    for (std::size_t k = 0; k < params.size(); ++k) {
        EXPECT_EQ(paramsAfter[k].name, params[k].name);
        EXPECT_EQ(paramsAfter[k].value.type, params[k].value.type);
        EXPECT_EQ(paramsAfter[k].value.d, params[k].value.d);
        EXPECT_EQ(paramsAfter[k].value.s, params[k].value.s);
        EXPECT_EQ(paramsAfter[k].value.i, params[k].value.i);
        EXPECT_EQ(paramsAfter[k].value.b, params[k].value.b);
        EXPECT_EQ(paramsAfter[k].description, params[k].description);
    }

    // The model read back writes the same file again (a backup keeps the
    // version it was read with).
    const fs::path elsewhere = folder / "backup";
    fs::create_directory(elsewhere);
    ProMdldata target{};
    const std::wstring where = elsewhere.wstring();
    ASSERT_LT(where.size(), static_cast<std::size_t>(PRO_MDLDATA_PATH_SIZE));
    where.copy(target.path, where.size());
    ASSERT_EQ(ProMdlBackup(loaded, &target), PRO_TK_NO_ERROR);
    EXPECT_EQ(ReadText(elsewhere / "plate.prt"), text);
}

TEST_F(KitModelfile, MalformedFilesAreRefused) {
    const std::vector<std::string> good = Lines(SavedText());
    ASSERT_GE(good.size(), 3u);
    // The index of the first line that starts with the key.
    auto lineOf = [&](const std::string& key) {
        for (std::size_t k = 0; k < good.size(); ++k)
            if (good[k].compare(0, key.size() + 1, key + " ") == 0) return k;
        ADD_FAILURE() << "no line " << key;
        return std::size_t{0};
    };
    struct Case {
        const char* what;
        std::function<void(std::vector<std::string>&)> change;
    };
    const Case cases[] = {
        {"another format", [](std::vector<std::string>& l) { l[0] = "plov2p-sim-drawing 5"; }},
        {"a newer version", [](std::vector<std::string>& l) { l[0] = "plov2p-sim-model 6"; }},
        {"version 0", [](std::vector<std::string>& l) { l[0] = "plov2p-sim-model 0"; }},
        {"a version that is no number", [](std::vector<std::string>& l) { l[0] = "plov2p-sim-model 5x"; }},
        {"no end", [](std::vector<std::string>& l) { l.pop_back(); }},
        {"a line after the end", [](std::vector<std::string>& l) { l.push_back("end"); }},
        {"an empty line", [](std::vector<std::string>& l) { l.insert(l.begin() + 1, ""); }},
        {"an unknown kind of line", [](std::vector<std::string>& l) { l.insert(l.end() - 1, "colour 3"); }},
        {"no name", [&](std::vector<std::string>& l) { l.erase(l.begin() + static_cast<std::ptrdiff_t>(lineOf("name"))); }},
        {"a name without its quote", [&](std::vector<std::string>& l) { l[lineOf("name")] = "name PLATE"; }},
        {"a name with a broken escape", [&](std::vector<std::string>& l) { l[lineOf("name")] = "name \"PL%zz;ATE"; }},
        {"an escape without its end", [&](std::vector<std::string>& l) { l[lineOf("name")] = "name \"PL%41"; }},
        {"a field too many", [&](std::vector<std::string>& l) { l[lineOf("name")] += " 1"; }},
        {"a feature identifier that is no number",
         [&](std::vector<std::string>& l) {
             std::string& f = l[lineOf("feature")];
             f.replace(f.find(' ') + 1, 0, "x");
         }},
        {"a parent before any feature",
         [&](std::vector<std::string>& l) {
             const std::size_t at = lineOf("parent");
             const std::string parent = l[at];
             l.erase(l.begin() + static_cast<std::ptrdiff_t>(at));
             l.insert(l.begin() + 1, parent);
         }},
        {"a feature tree that does not parse",
         [&](std::vector<std::string>& l) { l[lineOf("tree")] = "tree \"1%20"; }},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = good;
        c.change(lines);
        WriteText(folder / "plate.prt", Joined(lines));
        ProMdl loaded = nullptr;
        EXPECT_EQ(ProMdlLoad(L"plate.prt", PRO_MDL_PART, 0, &loaded), PRO_TK_GENERAL_ERROR) << c.what;
        EXPECT_EQ(loaded, nullptr) << c.what;
        EXPECT_EQ(kitsim::FindModelByName(session, L"PLATE", PRO_MDL_PART), nullptr) << c.what << ": nothing comes into session";
    }
    // The file as written still loads.
    WriteText(folder / "plate.prt", Joined(good));
    ProMdl loaded = nullptr;
    EXPECT_EQ(ProMdlLoad(L"plate.prt", PRO_MDL_PART, 0, &loaded), PRO_TK_NO_ERROR);
}

}  // namespace

// Shared set-up of the drawing tests: an attached session with a working
// folder of its own, a part "BOX" with an outline box and a saved view
// "FASYS", a format "FRAME" of two sheets, and a template "TPL" of two
// sheets (the first with the format's sheet 1, scaled by 2 and shifted).
#pragma once

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "kitsim/control.h"
#include "support.h"

namespace drwtest {

namespace fs = std::filesystem;

// A point through a kit-layout matrix (row vector, translation in row 3).
inline void Apply(const double p[3], const double (*m)[4], double out[3]) {
    double r[3];
    for (int j = 0; j < 3; ++j) r[j] = p[0] * m[0][j] + p[1] * m[1][j] + p[2] * m[2][j] + m[3][j];
    for (int j = 0; j < 3; ++j) out[j] = r[j];
}

inline std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline int Occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// The saved view's orientation: a quarter turn about z, scaled by 2 (so
// that a normalisation shows), with a shift.
const double kFasys[4][4] = {{0, 2, 0, 0}, {-2, 0, 0, 0}, {0, 0, 2, 0}, {5, 6, 7, 1}};

class DrawingWorld : public testsupport::SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        kitsim::SessionSpec desc;
        for (const wchar_t* option : {L"display_planes", L"display_points", L"display_coord_sys", L"display_axes"})
            desc.options[option] = {L"yes"};
        creo = testsupport::AttachClient(desc);
        folder = testsupport::OwnTempFolder("drw");
        kitsim::SetWorkingFolder(creo, folder.wstring());
        part = kitsim::AddModel(creo, L"BOX", PRO_MDL_PART);
        kitsim::OutlineBox box;
        box.max[0] = 10;
        box.max[1] = 20;
        box.max[2] = 30;
        kitsim::SetOutline(part, box);
        ProView saved = nullptr;
        EXPECT_EQ(ProViewMatrixSet(part, nullptr, kFasys), PRO_TK_NO_ERROR);
        EXPECT_EQ(ProViewStore(part, L"FASYS", &saved), PRO_TK_NO_ERROR);
        format = kitsim::AddFormat(creo, L"FRAME", {L"A3", L"A4"});
        kitsim::WriteTemplate(creo, L"TPL",
                              {kitsim::ScaledSheet(L"A3", 2, 10, 20, format, 1), kitsim::ScaledSheet(L"A4", 1, 0, 0)});
        kitsim::ClearJournal();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
        SimTest::TearDown();
    }

    // The file in the working folder.
    fs::path InFolder(const std::string& name) const { return folder / name; }

    int creo = 0;
    fs::path folder;
    ProMdl part = nullptr;
    ProMdl format = nullptr;
};

}  // namespace drwtest

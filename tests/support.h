// Shared test support: a fresh simulated world per test and checks of the
// errors the library throws.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#if defined(_WIN32)
#include <process.h>
#else
#include <unistd.h>
#endif

#include "kitsim/control.h"

namespace testsupport {

// A file that stands for Creo's message module (PRO_COMM_MSG_EXE). Test
// processes running at once share it: it is written only while missing,
// never emptied under another process's check.
inline std::string MessageModule() {
    static const std::string path = [] {
        const std::string p = "pro_comm_msg_stand_in.exe";
        std::error_code ec;
        if (std::filesystem::exists(p, ec)) return p;
        if (std::FILE* f = std::fopen(p.c_str(), "w")) {
            std::fputs("stand-in\n", f);
            std::fclose(f);
        }
        return p;
    }();
    return path;
}

// Makes a new, empty folder of this process's own under the temporary
// folder and answers it. Other test processes and other builds' runs use
// the machine at the same time: the name holds the process id and a clock
// reading, and a folder that is there already is never taken over.
inline std::filesystem::path OwnTempFolder(const std::string& stem) {
    namespace fs = std::filesystem;
#if defined(_WIN32)
    const long pid = static_cast<long>(_getpid());
#else
    const long pid = static_cast<long>(getpid());
#endif
    const fs::path base = fs::temp_directory_path();
    for (long long tick = std::chrono::steady_clock::now().time_since_epoch().count();; ++tick) {
        const fs::path folder = base / (stem + "_" + std::to_string(pid) + "_" + std::to_string(tick));
        std::error_code ec;
        if (fs::create_directory(folder, ec)) return folder;
        if (ec) throw fs::filesystem_error("cannot make a test folder", folder, ec);
    }
}

// Sets the client up and attaches it to a new running Creo session made
// from desc; answers the session's number.
inline int AttachClient(const kitsim::SessionSpec& desc = kitsim::SessionSpec()) {
    (void)AsyncInit();
    const int session = kitsim::AddSession(desc);
    int chose = 0;
    ProProcessHandle process{0, 0};
    EXPECT_EQ(AsyncConnect(kitsim::SessionIdentifier(session).c_str(), nullptr, nullptr, nullptr, 1, 20,
                           &chose, &process),
              PRO_TK_NO_ERROR)
        << "attaching the client";
    return session;
}

// The manufacturing model's tool of that identifier; one of type -99 when
// the model has none.
inline kitsim::ToolState ToolNamed(ProMdl mfg, const std::wstring& id) {
    for (const kitsim::ToolState& t : kitsim::Tools(mfg))
        if (t.id == id) return t;
    kitsim::ToolState none;
    none.type = -99;
    return none;
}

// Adds the tool BALL (BALL MILL, attribute 1) whose tool model is `model`.
inline void AddBallTool(ProMdl mfg, ProMdl model) {
    kitsim::ToolState t;
    t.id = L"BALL";
    t.type = 11;
    t.attribute = 1;
    t.model = model;
    kitsim::AddTool(mfg, t);
}

// Every test starts from a fresh world and must leave no kit allocation
// live and no exception escaped into the kit.
class SimTest : public ::testing::Test {
protected:
    void SetUp() override { kitsim::Reset(); }
    void TearDown() override {
        EXPECT_EQ(kitsim::LiveAllocations(), 0) << "kit allocations left live";
        EXPECT_EQ(kitsim::EscapedExceptions(), 0) << "exceptions escaped into the kit";
    }
};

// A client attached to a running Creo whose working folder is a folder of
// the test's own, removed with everything in it when the test ends.
class FolderTest : public SimTest {
protected:
    void AttachInFolder(const std::string& stem) {
        creo = AttachClient();
        folder = OwnTempFolder(stem);
        kitsim::SetWorkingFolder(creo, folder.wstring());
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        SimTest::TearDown();
    }

    int creo = 0;
    std::filesystem::path folder;
};

}  // namespace testsupport

// Expects `statement` to throw exactly `type` with the given code and text.
#define EXPECT_THROW_CODE_TEXT(statement, type, expected_code, expected_text)                 \
    do {                                                                                      \
        bool thrown_ = false;                                                                 \
        try {                                                                                 \
            statement;                                                                        \
        } catch (const type& e_) {                                                            \
            thrown_ = true;                                                                   \
            EXPECT_EQ(e_.code, (expected_code)) << #statement;                                \
            EXPECT_STREQ(e_.text, (expected_text)) << #statement;                             \
        }                                                                                     \
        EXPECT_TRUE(thrown_) << #statement << " did not throw " #type;                        \
    } while (0)

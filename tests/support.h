// Shared test support: a fresh simulated world per test and checks of the
// errors the library throws.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "kitsim/control.h"

namespace testsupport {

// A file that stands for Creo's message module (PRO_COMM_MSG_EXE).
inline std::string MessageModule() {
    static const std::string path = [] {
        const std::string p = "pro_comm_msg_stand_in.exe";
        if (std::FILE* f = std::fopen(p.c_str(), "w")) {
            std::fputs("stand-in\n", f);
            std::fclose(f);
        }
        return p;
    }();
    return path;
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

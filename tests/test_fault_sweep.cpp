// Runs every registered exported operation once cleanly, then once per kit
// call it made with that call failing, and checks that each failure arrives
// as an error of the interface's own types (or as the documented result),
// that nothing is left allocated and that nothing crossed into the kit.
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "kitsim/control.h"
#include "plov2p.h"
#include "sweep.h"

namespace sweep {

std::vector<Case>& Cases() {
    static std::vector<Case> cases;
    return cases;
}

namespace {

// The status every injected failure answers: one no kit call answers on its
// own in these scenarios, so that a pass-through is recognisable.
const KitStatus kInjected = PRO_TK_E_DEADLOCK;

struct Outcome {
    enum Kind { Returned, ZorvError, ToolkitError, OutOfRange, Other } kind = Returned;
    int code = 0;
    std::string text;
};

class Recorder : public Stage {
public:
    // fn empty: a clean run that records the journal.
    Recorder(std::string fn, int nth) : fn_(std::move(fn)), nth_(nth) {}
    void Ready() override {
        ready_ = true;
        kitsim::ClearJournal();
        if (!fn_.empty()) kitsim::FailCall(fn_, kInjected, nth_);
    }
    bool ready() const { return ready_; }

private:
    std::string fn_;
    int nth_;
    bool ready_ = false;
};

Outcome RunScenario(const Case& c, Recorder& r) {
    kitsim::Reset();
    Outcome o;
    try {
        c.scenario(r);
    } catch (const Zorv::Error& e) {
        o = {Outcome::ZorvError, e.code, e.text};
    } catch (const zorvtk::Error& e) {
        o = {Outcome::ToolkitError, e.code, e.text};
    } catch (const std::out_of_range& e) {
        o = {Outcome::OutOfRange, 0, e.what()};
    } catch (...) {
        o.kind = Outcome::Other;
    }
    return o;
}

bool IsRelease(const std::string& fn) {
    const std::string suffix = "Free";
    return fn.size() >= suffix.size() && fn.compare(fn.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

TEST(FaultSweep, EveryInjectedFailureArrivesCleanly) {
    int operations = 0;
    int injected = 0;
    int passedThrough = 0;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.operation);
        Recorder clean("", 0);
        const Outcome first = RunScenario(c, clean);
        ASSERT_TRUE(clean.ready()) << "the scenario never reached its operation";
        ASSERT_EQ(first.kind, Outcome::Returned) << "the clean run failed: " << first.code << " " << first.text;
        ASSERT_EQ(kitsim::LiveAllocations(), 0);
        ASSERT_EQ(kitsim::EscapedExceptions(), 0);
        ++operations;

        // The calls the operation made, each identified by its name and its
        // occurrence among calls of that name.
        const std::vector<std::string> calls = kitsim::CallNames();
        std::vector<std::string> seen;
        for (const std::string& fn : calls) {
            seen.push_back(fn);
            // A release that fails leaves its block live whatever the
            // library does: releases are not broken.
            if (IsRelease(fn)) continue;
            int nth = 0;
            for (const std::string& s : seen) nth += s == fn;
            SCOPED_TRACE(fn + " #" + std::to_string(nth));
            Recorder broken(fn, nth);
            const Outcome o = RunScenario(c, broken);
            ++injected;
            EXPECT_NE(o.kind, Outcome::Other) << "a failure arrived as a foreign exception";
            if ((o.kind == Outcome::ZorvError || o.kind == Outcome::ToolkitError) && o.code == kInjected)
                ++passedThrough;
            EXPECT_EQ(kitsim::LiveAllocations(), 0) << "kit allocations left live";
            EXPECT_EQ(kitsim::EscapedExceptions(), 0) << "an exception crossed into the kit";
        }
    }
    std::printf("fault sweep: %d operations, %d injected failures, %d passed through as the kit's status\n",
                operations, injected, passedThrough);
    EXPECT_GT(operations, 0);
}

}  // namespace sweep

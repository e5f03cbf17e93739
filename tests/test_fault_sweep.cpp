// Runs every registered exported operation once cleanly, then once per kit
// call it made with that call failing (see sweep.h for what is broken and
// what each failure must become), and checks that every failure arrives,
// that nothing is left allocated and that nothing crossed into the kit.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "kitsim/control.h"
#include "plov2p.h"
#include "sweep.h"

namespace sweep {

// Breaks kit calls one by one and checks what the operation makes of it. SweepCase takes the
// journal of a clean run as the list of calls to break, replays the scenario with RunScenario, and
// compares the outcome with the injected status and the case's rules. Where a failure arrived, the
// later calls of that failed run are broken as well, in pairs with the first. Breaks are armed in
// Recorder::Ready(), so a scenario's preparation before it is neither listed nor counted. The case
// list is a function static, so it exists even for a case registered during static initialisation.
std::vector<Case>& Cases() {
    static std::vector<Case> cases;
    return cases;
}

// SecondStatus steps through this list in its order, so it needs at least two different entries
// for a second failure to be told from the first.
const std::vector<KitStatus>& Statuses() {
    static const std::vector<KitStatus> statuses = {PRO_TK_GENERAL_ERROR, PRO_TK_E_NOT_FOUND,
                                                    PRO_TK_COMM_ERROR};
    return statuses;
}

// An nth of 0 covers each occurrence of the call. A rule without statuses does not cover
// PRO_TK_COMM_ERROR: with an empty list it excuses the general error and "not found", while a lost
// connection must be named explicitly.
bool Rule::Covers(const std::string& call, int occurrence, KitStatus status) const {
    if (call != fn || (nth != 0 && nth != occurrence)) return false;
    if (statuses.empty()) return status != PRO_TK_COMM_ERROR;
    for (KitStatus s : statuses)
        if (s == status) return true;
    return false;
}

namespace {

// How a scenario ended. The code is meaningful for the two error kinds alone and stays 0 for the
// others, so test IsError() before comparing it.
struct Outcome {
    enum Kind { Returned, ZorvError, ToolkitError, OutOfRange, Answered, BareText, Other } kind = Returned;
    int code = 0;
    std::string text;

    bool IsError() const { return kind == ZorvError || kind == ToolkitError; }
    std::string Describe() const {
        switch (kind) {
        case Returned: return "returned normally";
        case ZorvError: return "Zorv::Error(" + std::to_string(code) + ", \"" + text + "\")";
        case ToolkitError: return "zorvtk::Error(" + std::to_string(code) + ", \"" + text + "\")";
        case OutOfRange: return "out of range: " + text;
        case Answered: return "answer \"" + text + "\"";
        case BareText: return "bare text \"" + text + "\"";
        // Leaves the switch for the common ending, which also covers a value outside the
        // enumeration.
        case Other: break;
        }
        return "a foreign exception";
    }
};

// One kit call to break: the nth call of fn after Ready().
struct Break {
    std::string fn;
    // Counts from 1 among calls of the same name, the way Numbered() counts the journal.
    int nth;
    KitStatus status;
    std::string Describe() const { return fn + " #" + std::to_string(nth) + " (" + std::to_string(status) + ")"; }
};

// The stage handed to a scenario. It arms the breaks when the scenario reports that its
// preparation is done, and keeps the scenario's checks until the outcome is known.
class Recorder : public Stage {
public:
    explicit Recorder(std::vector<Break> breaks) : breaks_(std::move(breaks)) {}
    void Ready() override {
        ready_ = true;
        // Clearing comes before arming, so that both the journal and the occurrence numbers start
        // at the operation itself.
        kitsim::ClearJournal();
        for (const Break& b : breaks_) kitsim::FailCall(b.fn, b.status, b.nth);
    }
    // The check is stored, not run: it is called after the scenario has ended, even by an
    // exception, so it must not refer to locals of the scenario.
    void After(std::function<void(const Run&)> check) override { checks_.push_back(std::move(check)); }
    bool ready() const { return ready_; }
    void RunChecks(const Run& run) const {
        for (const auto& check : checks_) check(run);
    }

private:
    std::vector<Break> breaks_;
    std::vector<std::function<void(const Run&)>> checks_;
    bool ready_ = false;
};

struct Result {
    Outcome outcome;
    std::vector<std::string> calls;   // the journal from Ready() on
};

// Runs one scenario from a reset simulation and turns whatever it throws into an Outcome.
// Allocation and escape checks are made here, so they hold for clean, broken and doubly broken
// runs alike.
Result RunScenario(const Case& c, const std::vector<Break>& breaks) {
    kitsim::Reset();
    Recorder r(breaks);
    Result result;
    Outcome& o = result.outcome;
    try {
        c.scenario(r);
    } catch (const Zorv::Error& e) {
        // The text is copied into a string inside the handler, as the exception object may be gone
        // once the handler ends.
        o = {Outcome::ZorvError, e.code, e.text};
    } catch (const zorvtk::Error& e) {
        o = {Outcome::ToolkitError, e.code, e.text};
    } catch (const std::out_of_range& e) {
        o = {Outcome::OutOfRange, 0, e.what()};
    } catch (const Answer& a) {
        o = {Outcome::Answered, 0, a.what};
    } catch (const char* text) {
        // A thrown character pointer may be null, and building a string from null is undefined.
        o = {Outcome::BareText, 0, text ? text : ""};
    } catch (...) {
        o.kind = Outcome::Other;
    }
    // Taken before the checks run, so kit calls made by a check do not end up among the calls to
    // break.
    result.calls = kitsim::CallNames();
    // A scenario that ends before Ready() has armed nothing, and its result would say nothing
    // about the break.
    EXPECT_TRUE(r.ready()) << "the scenario never reached its operation";
    EXPECT_EQ(kitsim::LiveAllocations(), 0) << "kit allocations left live";
    EXPECT_EQ(kitsim::EscapedExceptions(), 0) << "an exception crossed into the kit";
    Run run;
    if (!breaks.empty()) {
        run.broken = breaks.front().Describe();
        for (std::size_t i = 1; i < breaks.size(); ++i) run.broken += ", then " + breaks[i].Describe();
        // The list holds both breaks of a pair, whereas fn, nth and status describe the first one
        // alone. In a clean run they keep their defaults.
        for (const Break& b : breaks) run.calls.push_back(Run::Call{b.fn, b.nth});
        run.fn = breaks.front().fn;
        run.nth = breaks.front().nth;
        run.status = breaks.front().status;
    }
    // An Answer counts as failed here too: anything but a normal return does.
    run.failed = o.kind != Outcome::Returned;
    r.RunChecks(run);
    return result;
}

// The frees, and the clean of a data source (which frees what its
// initialisation allocated).
bool IsRelease(const std::string& fn) {
    for (const std::string suffix : {"Free", "Clean"})
        if (fn.size() >= suffix.size() && fn.compare(fn.size() - suffix.size(), suffix.size(), suffix) == 0)
            return true;
    return false;
}

// The first rule of the case that covers the break, or null.
const Rule* RuleFor(const Case& c, const Break& b) {
    // The order of a case's rules matters: a rule for one occurrence has to stand before a general
    // rule for the same call, or it is never reached.
    for (const Rule& r : c.rules)
        if (r.Covers(b.fn, b.nth, b.status)) return &r;
    return nullptr;
}

// True when the outcome is what the rule documents for the failure.
bool Documented(const Rule* rule, const Outcome& o) {
    if (!rule) return false;
    switch (rule->kind) {
    // A rule that lets a failure vanish does not make it arrive; SweepCase counts that result
    // separately.
    case Rule::Vanishes: return false;
    case Rule::Error: return o.IsError() && o.code == rule->code && (rule->anyText || o.text == rule->text);
    case Rule::Answered: return o.kind == Outcome::Answered && o.text == rule->text;
    case Rule::Range: return o.kind == Outcome::OutOfRange;
    }
    return false;
}

// The status a second failure answers, told apart from the first one.
KitStatus SecondStatus(KitStatus first) {
    const std::vector<KitStatus>& all = Statuses();
    // Takes the next status and wraps around at the end, so the last one is followed by the first.
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] == first) return all[(i + 1) % all.size()];
    return all.front();
}

// Each injected failure ends in exactly one of arrived, letPass and vanished, so these three add
// up to injected; secondOrder is a part of injected.
struct Figures {
    int operations = 0;
    int injected = 0;
    int secondOrder = 0;
    int arrived = 0;
    int letPass = 0;
    int vanished = 0;
};

// Each call of the journal with its occurrence among calls of that name.
std::vector<std::pair<std::string, int>> Numbered(const std::vector<std::string>& calls) {
    std::map<std::string, int> seen;
    std::vector<std::pair<std::string, int>> out;
    // A new name starts at 0 in the map and is raised before use: the calls A, B, A become (A,1),
    // (B,1), (A,2).
    for (const std::string& fn : calls) out.emplace_back(fn, ++seen[fn]);
    return out;
}

void SweepCase(const Case& c, Figures& f) {
    const Result clean = RunScenario(c, {});
    // Leaves this case alone when the clean run fails, since its journal would be no reliable list
    // of calls; the sweep goes on with the next case.
    ASSERT_EQ(clean.outcome.kind, Outcome::Returned) << "the clean run failed: " << clean.outcome.Describe();
    ++f.operations;
    for (const Rule& r : c.rules) {
        // Catches rules that no longer fit the operation. Only the name is compared, so an
        // occurrence number that is too high is not noticed here.
        bool made = false;
        for (const std::string& fn : clean.calls) made = made || fn == r.fn;
        EXPECT_TRUE(made) << "a rule names " << r.fn << ", which the operation never calls (" << r.why << ")";
    }

    for (const auto& call : Numbered(clean.calls)) {
        if (IsRelease(call.first)) continue;
        for (KitStatus status : Statuses()) {
            const Break first{call.first, call.second, status};
            SCOPED_TRACE(first.Describe());
            const Result broken = RunScenario(c, {first});
            const Outcome& o = broken.outcome;
            const Rule* rule = RuleFor(c, first);
            ++f.injected;
            // An error carrying the injected status counts without any rule. Rules are needed only
            // where the operation turns the failure into something else.
            const bool arrived = (o.IsError() && o.code == status) || Documented(rule, o);
            if (arrived) {
                ++f.arrived;
            } else if (rule && rule->kind == Rule::Vanishes && o.kind != Outcome::Other) {
                // Tolerated because the rule says so, but not when a foreign exception came out.
                ++f.letPass;
            } else {
                ++f.vanished;
                ADD_FAILURE() << "the failure vanished: the operation " << o.Describe()
                              << (rule ? " (its rule: " + rule->why + ")" : "");
            }
            if (!arrived) continue;

            // The recovery: every call after the broken one fails in turn.
            const std::vector<std::pair<std::string, int>> calls = Numbered(broken.calls);
            // Finds the broken call in the failed run's own journal, which may differ from the
            // clean one after that point. If it is not there, the index ends at the size and the
            // loop below does nothing.
            std::size_t at = 0;
            while (at < calls.size() && !(calls[at].first == first.fn && calls[at].second == first.nth)) ++at;
            for (std::size_t i = at + 1; i < calls.size(); ++i) {
                if (IsRelease(calls[i].first)) continue;
                const Break second{calls[i].first, calls[i].second, SecondStatus(status)};
                SCOPED_TRACE("then " + second.Describe());
                const Result twice = RunScenario(c, {first, second});
                const Outcome& t = twice.outcome;
                ++f.injected;
                ++f.secondOrder;
                // Either failure may be the one reported, but one of them must be. The rule is
                // still that of the first break.
                if ((t.IsError() && (t.code == first.status || t.code == second.status)) || Documented(rule, t)) {
                    ++f.arrived;
                } else {
                    ++f.vanished;
                    ADD_FAILURE() << "both failures vanished: the operation " << t.Describe();
                }
            }
        }
    }
}

}  // namespace

TEST(FaultSweep, EveryInjectedFailureArrives) {
    Figures f;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.operation);
        SweepCase(c, f);
    }
    std::string statuses;
    for (KitStatus s : Statuses()) statuses += (statuses.empty() ? "" : " ") + std::to_string(s);
    std::printf("fault sweep: %d operations, %d injected failures (%d second-order; statuses %s): "
                "%d arrived, %d let pass by their operation, %d vanished unexpectedly\n",
                f.operations, f.injected, f.secondOrder, statuses.c_str(), f.arrived, f.letPass, f.vanished);
    // Without this an empty case list would pass with nothing tested.
    EXPECT_GT(f.operations, 0);
    EXPECT_EQ(f.vanished, 0);
}

}  // namespace sweep

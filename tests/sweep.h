// The fault sweep: every exported operation runs once cleanly in a scenario
// of its own, and then once per kit call it made with that call failing.
//
// What the sweep breaks and what it expects
// ------------------------------------------
// - First order: every kit call made after the scenario's Ready() (releases
//   excepted: a failing free cannot be mended by its caller) fails in turn,
//   once with each status of Statuses() (-1, -4 and -11).
// - Second order: in every run where the first failure reached the host,
//   each call made after the broken one (the recovery: restores, releases'
//   neighbours, destructors) fails in turn as well, with another status.
// - An injected failure ARRIVES when the operation throws Zorv::Error or
//   zorvtk::Error with the injected status as its code, or the outcome
//   that a rule of the scenario documents for it. It is LET PASS when a
//   rule of the scenario says the operation may go on without it. Any
//   other outcome (a normal return, another code, a foreign exception) is
//   a failure that VANISHED and fails the test. A second-order run must
//   still report one of its two failures (or the first one's documented
//   outcome).
// - Every run must leave no kit allocation live and no exception escaped
//   into the kit; a scenario's After() check runs after every run.
//
// Adding a scenario
// -----------------
// Scenarios live in tests/sweep_<area>.cpp (listed with test_fault_sweep in
// tests/CMakeLists.txt), one per exported operation and per form worth a
// run of its own, registered by a namespace-scope object:
//
//   sweep::Register plov2pMdl_DimSet_sign(
//       "plov2pMdl_DimSet_sign",
//       [](sweep::Stage& stage) {
//           Part p;                               // the simulated world
//           kitsim::SetOption(...);               // everything the run needs
//           stage.After([model = p.model](const sweep::Run& run) {
//               // nothing half-done: the model is as before or as documented
//               EXPECT_EQ(..., run.failed ? before : after) << run.broken;
//           });
//           stage.Ready();                        // recorded and broken from here
//           p.mdl.DimSet("d0", 6);                // the operation under test
//       },
//       {   // the kit calls whose failure the operation lets pass, each
//           // with the reason (what the operation's description says)
//           sweep::Lets("ProConfigoptGet", "an unread sign option counts as not NO"),
//           sweep::Lets("ProConfigoptSet", "...").Nth(2),
//       });
//
// Rules (the scenario's pass-list; every rule gives its reason):
// - Lets(fn, why): a failure of fn may vanish or surface as another error.
// - Becomes(fn, code, text, why): it arrives as this documented error
//   (either error type; a null text matches any text).
// - Answers(fn, answer, why): it arrives as a documented result, which the
//   scenario turns into `throw sweep::Answer("answer")`, e.g.
//   `if (!m.IsLoaded()) throw sweep::Answer("not loaded");`.
// - OutOfRange(fn, why): it arrives as the standard out-of-range exception.
// - .Nth(n): only the nth call of fn after Ready() (default: every call).
// - .On({statuses}): only these injected statuses. Without it a rule
//   covers every status except PRO_TK_COMM_ERROR: a Creo that did not
//   answer is never swallowed, so a rule that must cover it says so with
//   .AlsoCommError() (and why: a destructor, a call whose answer is the
//   attachment state itself).
// A rule that names a call the clean run never makes fails the test.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "kit/status.h"

namespace sweep {

// What a run ended with, as the sweep saw it.
struct Run {
    struct Call {
        std::string fn;
        int nth;               // its occurrence after Ready()
    };
    std::string broken;        // "" in the clean run, else e.g. "ProMdlSave #1 (-1)"
    std::string fn;            // the first broken call ("" in the clean run)
    int nth = 0;               // ... its occurrence after Ready()
    KitStatus status = 0;      // ... and its injected status
    std::vector<Call> calls;   // every broken call, the first one first
    bool failed = false;       // an error (or a documented answer) reached the host

    // True when the nth call of fn (0: any call of fn) was broken.
    bool Broke(const std::string& name, int occurrence = 0) const {
        for (const Call& c : calls)
            if (c.fn == name && (occurrence == 0 || c.nth == occurrence)) return true;
        return false;
    }
};

// Handed to a scenario: the scenario sets up the simulated session and its
// objects, calls Ready() right before the operation under test, then runs
// the operation. Everything from Ready() to the scenario's end (destructors
// included) is what the sweep records and breaks. A check given to After()
// runs once the scenario has ended, in every run.
class Stage {
public:
    virtual ~Stage() = default;
    virtual void Ready() = 0;
    virtual void After(std::function<void(const Run&)> check) = 0;
};

// Thrown by a scenario to report a documented result that tells a failure.
struct Answer {
    explicit Answer(std::string what) : what(std::move(what)) {}
    std::string what;
};

struct Rule {
    enum Kind { Vanishes, Error, Answered, Range };
    Kind kind = Vanishes;
    std::string fn;
    int nth = 0;                          // 0: every call of fn
    std::vector<KitStatus> statuses;      // empty: all but PRO_TK_COMM_ERROR
    int code = 0;                         // Error: the documented code
    bool anyText = true;                  // Error: any text
    std::string text;                     // Error: the text; Answered: the answer
    std::string why;

    Rule& Nth(int n) {
        nth = n;
        return *this;
    }
    Rule& On(std::initializer_list<KitStatus> s) {
        statuses = s;
        return *this;
    }
    // Every injected status, PRO_TK_COMM_ERROR included.
    Rule& AlsoCommError() {
        statuses = {PRO_TK_GENERAL_ERROR, PRO_TK_E_NOT_FOUND, PRO_TK_COMM_ERROR};
        return *this;
    }
    bool Covers(const std::string& call, int occurrence, KitStatus status) const;
};

inline Rule Lets(std::string fn, std::string why) {
    Rule r;
    r.kind = Rule::Vanishes;
    r.fn = std::move(fn);
    r.why = std::move(why);
    return r;
}

inline Rule Becomes(std::string fn, int code, const char* text, std::string why) {
    Rule r;
    r.kind = Rule::Error;
    r.fn = std::move(fn);
    r.code = code;
    r.anyText = text == nullptr;
    if (text) r.text = text;
    r.why = std::move(why);
    return r;
}

inline Rule Answers(std::string fn, std::string answer, std::string why) {
    Rule r;
    r.kind = Rule::Answered;
    r.fn = std::move(fn);
    r.text = std::move(answer);
    r.why = std::move(why);
    return r;
}

inline Rule OutOfRange(std::string fn, std::string why) {
    Rule r;
    r.kind = Rule::Range;
    r.fn = std::move(fn);
    r.why = std::move(why);
    return r;
}

using Rules = std::vector<Rule>;

// The statuses every call is broken with.
const std::vector<KitStatus>& Statuses();

struct Case {
    std::string operation;
    std::function<void(Stage&)> scenario;
    Rules rules;
};

// Cases register themselves through a static Register object.
std::vector<Case>& Cases();
struct Register {
    Register(std::string operation, std::function<void(Stage&)> scenario, Rules rules = {}) {
        Cases().push_back(Case{std::move(operation), std::move(scenario), std::move(rules)});
    }
};

}  // namespace sweep

// A case over a fixture of its file: `p` is a fresh Fixture and `m` its
// exported model `p.mdl`; `setup` runs before Ready(), `body` after it.
#define SWEEP_FIXTURE_CASE(Fixture, id, setup, body, ...) \
    sweep::Register id(                                   \
        #id,                                              \
        [](sweep::Stage& stage) {                         \
            Fixture p;                                    \
            auto& m = p.mdl;                              \
            (void)m;                                      \
            setup;                                        \
            stage.Ready();                                \
            body;                                         \
        },                                                \
        sweep::Rules{__VA_ARGS__})

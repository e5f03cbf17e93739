// The measuring loops the benchmarks share: an operation run in batches,
// the state restored between batches outside the timing (Run), or prepared
// afresh before every operation (RunEach), and the counters calls/op,
// requests/op, per_call and per_request (see bench/README.md).
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "kitsim/control.h"

namespace benchrun {

// Operations between two pauses: the journal is emptied and the state
// restored there.
const int kBatch = 16;

// The requests to Creo (the Pro* functions) among journaled calls.
inline int RequestsOf(const std::vector<std::string>& names) {
    int requests = 0;
    for (const std::string& n : names) requests += n.compare(0, 3, "Pro") == 0;
    return requests;
}

// Runs f once with the journal on and answers the names of its kit calls.
template <typename F>
inline std::vector<std::string> Probe(F f) {
    kitsim::SetJournal(true);
    kitsim::ClearJournal();
    f();
    std::vector<std::string> names = kitsim::CallNames();
    kitsim::ClearJournal();
    return names;
}

// The counters of a run: `calls` kit calls over all iterations, `names`
// those of one journaled operation.
inline void Report(benchmark::State& state, long long calls, const std::vector<std::string>& names) {
    kitsim::SetJournal(true);
    const int requests = RequestsOf(names);
    state.counters["calls/op"] = benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kAvgIterations);
    state.counters["requests/op"] = static_cast<double>(requests);
    if (calls > 0)
        state.counters["per_call"] = benchmark::Counter(static_cast<double>(calls),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (requests > 0)
        state.counters["per_request"] =
            benchmark::Counter(static_cast<double>(requests) * static_cast<double>(state.iterations()),
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (static_cast<std::size_t>(calls) != names.size() * static_cast<std::size_t>(state.iterations()))
        state.SkipWithError("the operation made a varying number of kit calls");
}

// Runs op(i) (i: the place in the batch) and restore() after each batch,
// outside the timing, and reports the counters.
template <typename Op, typename Restore>
inline void Run(benchmark::State& state, Op op, Restore restore) {
    const bool journal = state.range(0) != 0;

    // One journaled probe: which calls one operation makes.
    const std::vector<std::string> names = Probe([&] { op(0); });
    restore();

    kitsim::SetJournal(journal);
    kitsim::ClearJournal();
    long long calls = 0;
    long long start = kitsim::CallCount();
    int inBatch = 0;
    for (auto _ : state) {
        op(inBatch);
        if (++inBatch == kBatch) {
            state.PauseTiming();
            calls += kitsim::CallCount() - start;
            kitsim::ClearJournal();
            restore();
            inBatch = 0;
            start = kitsim::CallCount();
            state.ResumeTiming();
        }
    }
    calls += kitsim::CallCount() - start;
    Report(state, calls, names);
}

// Runs prepare() and then op() for every iteration, prepare outside the
// timing and the counts (for an operation that uses up what it works on,
// such as a write that empties its pending list).
template <typename Prepare, typename Op>
inline void RunEach(benchmark::State& state, Prepare prepare, Op op) {
    const bool journal = state.range(0) != 0;

    prepare();
    const std::vector<std::string> names = Probe(op);

    kitsim::SetJournal(journal);
    long long calls = 0;
    long long start = -1;
    for (auto _ : state) {
        state.PauseTiming();
        if (start >= 0) calls += kitsim::CallCount() - start;
        prepare();
        kitsim::ClearJournal();
        start = kitsim::CallCount();
        state.ResumeTiming();
        op();
    }
    if (start >= 0) calls += kitsim::CallCount() - start;
    Report(state, calls, names);
}

}  // namespace benchrun

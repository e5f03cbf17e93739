// The measuring loop the benchmarks share: an operation run in batches,
// the state restored between batches outside the timing, and the counters
// calls/op, requests/op and per_call (see bench/README.md).
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "kitsim/control.h"

namespace benchrun {

// Operations between two pauses: the journal is emptied and the state
// restored there.
const int kBatch = 16;

// Runs op(i) (i: the place in the batch) and restore() after each batch,
// outside the timing, and reports the counters.
template <typename Op, typename Restore>
inline void Run(benchmark::State& state, Op op, Restore restore) {
    const bool journal = state.range(0) != 0;

    // One journaled probe: which calls one operation makes.
    kitsim::SetJournal(true);
    kitsim::ClearJournal();
    op(0);
    const std::vector<std::string> names = kitsim::CallNames();
    restore();
    int requests = 0;
    for (const std::string& n : names) requests += n.compare(0, 3, "Pro") == 0;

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
    kitsim::SetJournal(true);

    state.counters["calls/op"] = benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kAvgIterations);
    state.counters["requests/op"] = static_cast<double>(requests);
    if (calls > 0)
        state.counters["per_call"] = benchmark::Counter(static_cast<double>(calls),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (static_cast<std::size_t>(calls) != names.size() * static_cast<std::size_t>(state.iterations()))
        state.SkipWithError("the operation made a varying number of kit calls");
}

}  // namespace benchrun

// The main road end to end: parameters, a dimension and relations set and
// read through the exported model handle against the simulated Creo
// session. Each benchmark runs with the stand-in's journal on (/1) and off
// (/0) and reports, besides the time per operation:
//
//   calls/op     kit calls per operation (every journaled kit function,
//                the client-side ones such as KitParamValueSet included)
//   requests/op  of these, the requests that go to Creo (Pro* functions)
//   per_call     time per kit call: the library's and the stand-in's work
//                together, as a real call would add a round trip to Creo
//
// See bench/README.md for how to run it and what it measured.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kitsim/control.h"
#include "plov2p.h"

namespace {

using Zorv::plov2pMdl;

// Operations between two pauses: the journal is emptied and the state
// restored there.
const int kBatch = 16;

// A part in an attached Creo session, with a handful of parameters, a
// feature with five dimensions and three relation lines waiting in the
// library's list.
struct Bench {
    Bench() {
        kitsim::Reset();
        if (AsyncInit() != PRO_TK_NO_ERROR) Fail("AsyncInit");
        // Creo always answers this option; the dimension write sets it
        // for its own request and back.
        kitsim::SessionSpec desc;
        desc.options[L"show_dim_sign"] = {L"yes"};
        const int session = kitsim::AddSession(desc);
        int chose = 0;
        ProProcessHandle process{0, 0};
        if (AsyncConnect(kitsim::SessionIdentifier(session).c_str(), nullptr, nullptr, nullptr, 1, 20,
                         &chose, &process) != PRO_TK_NO_ERROR)
            Fail("AsyncConnect");
        mdl.Create("BENCH", Zorv::PLOV2P_MDL_PART);
        const ProMdl part = kitsim::FindModelByName(session, L"BENCH", PRO_MDL_PART);
        for (int i = 0; i < 10; ++i)
            kitsim::AddParam(kitsim::OwnItem(part), L"P" + std::to_wstring(i), kitsim::IntegerParam(i));
        kitsim::AddParam(kitsim::OwnItem(part), L"LENGTH", kitsim::DoubleParam(10));
        kitsim::FeatureSpec feature;
        feature.type = 917;
        feature.name = L"BOSS";
        const int boss = kitsim::AddFeature(part, feature);
        for (int i = 0; i < 5; ++i) {
            kitsim::DimensionSpec dim;
            dim.symbol = L"d" + std::to_wstring(i);
            dim.value = 1 + i;
            kitsim::AddDimension(part, boss, dim);
        }
        mdl.RelationsClear();
        mdl.RelationsAdd("d0 = 2 * d1");
        mdl.RelationsAdd("d3 = d4 + 1");
        mdl.RelationsAdd("LENGTH = d2");
        for (int i = 0; i < kBatch; ++i) fresh.push_back("NEW_" + std::to_string(i));
    }
    ~Bench() { kitsim::SetJournal(true); }

    static void Fail(const char* what) {
        std::fprintf(stderr, "bench set-up failed: %s\n", what);
        std::exit(1);
    }

    plov2pMdl mdl;
    std::vector<std::string> fresh;   // names of parameters not there yet
};

// Runs op(i) (i: the place in the batch) and restore() after each batch,
// outside the timing, and reports the counters.
template <typename Op, typename Restore>
void Run(benchmark::State& state, Op op, Restore restore) {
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
    state.counters["per_call"] = benchmark::Counter(static_cast<double>(calls),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (static_cast<std::size_t>(calls) != names.size() * static_cast<std::size_t>(state.iterations()))
        state.SkipWithError("the operation made a varying number of kit calls");
}

void ParamSetNew(benchmark::State& state) {
    Bench b;
    Run(
        state, [&](int i) { b.mdl.ParamSet(b.fresh[static_cast<std::size_t>(i)].c_str(), 2.5); },
        [&] {
            for (const std::string& name : b.fresh)
                if (b.mdl.ParamExist(name.c_str())) b.mdl.ParamDelete(name.c_str());
        });
}

void ParamSetExisting(benchmark::State& state) {
    Bench b;
    double v = 0;
    Run(state, [&](int) { b.mdl.ParamSet("LENGTH", v += 1); }, [] {});
}

void ParamGet(benchmark::State& state) {
    Bench b;
    Run(
        state, [&](int) { benchmark::DoNotOptimize(b.mdl.ParamGet("LENGTH")); }, [] {});
}

void DimSet(benchmark::State& state) {
    Bench b;
    double v = 0;
    Run(state, [&](int) { b.mdl.DimSet("d2", v += 1); }, [] {});
}

void RelationsSet(benchmark::State& state) {
    Bench b;
    Run(state, [&](int) { b.mdl.RelationsSet(false); }, [] {});
}

}  // namespace

BENCHMARK(ParamSetNew)->ArgName("journal")->Arg(1)->Arg(0);
BENCHMARK(ParamSetExisting)->ArgName("journal")->Arg(1)->Arg(0);
BENCHMARK(ParamGet)->ArgName("journal")->Arg(1)->Arg(0);
BENCHMARK(DimSet)->ArgName("journal")->Arg(1)->Arg(0);
BENCHMARK(RelationsSet)->ArgName("journal")->Arg(1)->Arg(0);

BENCHMARK_MAIN();

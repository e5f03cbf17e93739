// The main road end to end, and the lookups that grow with the model:
// parameters, dimensions, relations and layers set, read and found through
// the exported model handle (the layer through the model object) against
// the simulated Creo session, on parts of 10, 100, 1,000 and 10,000
// elements. Each benchmark runs with the stand-in's journal on (journal:1)
// and off (journal:0) and reports, besides the time per operation:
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
#include "objects/mdl.h"
#include "plov2p.h"
#include "run.h"

namespace {

using Zorv::plov2pMdl;
using benchrun::kBatch;
using benchrun::Run;

// A part in an attached Creo session with `size` of each element: its own
// parameters P0 ..., features F0 ... each with one dimension d0 ... and a
// relation set of its own, and layers L0 ...; then the feature BOSS (last)
// with the parameter D, and three relation lines waiting in the library's
// list.
struct Bench {
    explicit Bench(int size) {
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
        part = kitsim::FindModelByName(session, L"BENCH", PRO_MDL_PART);
        const ProModelitem own = kitsim::OwnItem(part);
        for (int i = 0; i < size; ++i) {
            const std::wstring n = std::to_wstring(i);
            kitsim::AddParam(own, L"P" + n, kitsim::DoubleParam(i));
            kitsim::FeatureSpec feature;
            feature.type = 917;
            feature.name = L"F" + n;
            const int id = kitsim::AddFeature(part, feature);
            kitsim::DimensionSpec dim;
            dim.symbol = L"d" + n;
            dim.value = 1 + i;
            kitsim::AddDimension(part, id, dim);
            kitsim::AddRelset(part, kitsim::RelsetOwner::Feature, {L"d" + n + L" = " + n}, id);
            kitsim::AddLayer(session, part, L"L" + n, PRO_LAYER_DISPLAY_NORMAL);
        }
        kitsim::FeatureSpec boss;
        boss.type = 917;
        boss.name = L"BOSS";
        const int bossId = kitsim::AddFeature(part, boss);
        kitsim::AddParam(ProModelitem{PRO_FEATURE, bossId, part}, L"D", kitsim::DoubleParam(1));
        lastParam = "P" + std::to_string(size - 1);
        lastSymbol = "d" + std::to_string(size - 1);
        mdl.RelationsClear();
        mdl.RelationsAdd("d0 = 2 * d1");
        mdl.RelationsAdd("d1 = d0 + 1");
        mdl.RelationsAdd("P0 = d0");
        for (int i = 0; i < kBatch; ++i) fresh.push_back("NEW_" + std::to_string(i));
    }
    ~Bench() { kitsim::SetJournal(true); }

    static void Fail(const char* what) {
        std::fprintf(stderr, "bench set-up failed: %s\n", what);
        std::exit(1);
    }

    plov2pMdl mdl;
    ProMdl part = nullptr;
    std::string lastParam, lastSymbol;
    std::vector<std::string> fresh;   // names of parameters not there yet
};

int Size(const benchmark::State& state) { return static_cast<int>(state.range(1)); }

void ParamSetNew(benchmark::State& state) {
    Bench b(Size(state));
    Run(
        state, [&](int i) { b.mdl.ParamSet(b.fresh[static_cast<std::size_t>(i)].c_str(), 2.5); },
        [&] {
            for (const std::string& name : b.fresh)
                if (b.mdl.ParamExist(name.c_str())) b.mdl.ParamDelete(name.c_str());
            // A deletion makes the stand-in rebuild its indexes at the
            // next lookup: here, not in the timing.
            b.mdl.ParamExist("P0");
        });
}

void ParamSetExisting(benchmark::State& state) {
    Bench b(Size(state));
    double v = 0;
    Run(state, [&](int) { b.mdl.ParamSet(b.lastParam.c_str(), v += 1); }, [] {});
}

void ParamGet(benchmark::State& state) {
    Bench b(Size(state));
    Run(
        state, [&](int) { benchmark::DoNotOptimize(b.mdl.ParamGet(b.lastParam.c_str())); }, [] {});
}

// The feature form: the feature is found by name first; BOSS is the last
// feature, so every name before it is read.
void ParamSetFeature(benchmark::State& state) {
    Bench b(Size(state));
    double v = 0;
    Run(state, [&](int) { b.mdl.ParamSet("BOSS", "D", v += 1); }, [] {});
}

// The last dimension: the search reads every symbol up to it.
void DimSetLast(benchmark::State& state) {
    Bench b(Size(state));
    double v = 0;
    Run(state, [&](int) { b.mdl.DimSet(b.lastSymbol.c_str(), v += 1); }, [] {});
}

// The part's own set among `size` feature sets.
void RelationsSet(benchmark::State& state) {
    Bench b(Size(state));
    Run(state, [&](int) { b.mdl.RelationsSet(false); }, [] {});
}

// A pattern that takes one parameter in ten thousand names or fewer.
void ParamListPattern(benchmark::State& state) {
    Bench b(Size(state));
    Run(
        state, [&](int) { benchmark::DoNotOptimize(b.mdl.ParamList("P1")); }, [] {});
}

// A layer by name: the display status of the first layer.
void LayerByName(benchmark::State& state) {
    Bench b(Size(state));
    Zorv::Mdl m(b.part);
    Run(
        state, [&](int) { benchmark::DoNotOptimize(m.LayerDisplaystatus(L"L0")); }, [] {});
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"journal", "size"})->ArgsProduct({{1, 0}, {10, 100, 1000, 10000}});
}

}  // namespace

BENCHMARK(ParamSetNew)->Apply(Sizes);
BENCHMARK(ParamSetExisting)->Apply(Sizes);
BENCHMARK(ParamGet)->Apply(Sizes);
BENCHMARK(ParamSetFeature)->Apply(Sizes);
BENCHMARK(DimSetLast)->Apply(Sizes);
BENCHMARK(RelationsSet)->Apply(Sizes);
BENCHMARK(ParamListPattern)->Apply(Sizes);
BENCHMARK(LayerByName)->Apply(Sizes);

BENCHMARK_MAIN();

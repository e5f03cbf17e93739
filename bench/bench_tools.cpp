// A tool's definition sent to Creo through the internal tool object
// against the simulated Creo session: the redefinition of a tool in the
// parameter form with 10, 1,000 and 10,000 parameters (P + 8 kit calls: one
// parameter element holding them all). Counters as in bench/run.h; see
// bench/README.md.
#include <benchmark/benchmark.h>

#include <string>

#include "kitsim/control.h"
#include "objects/mfg.h"
#include "objects/tool.h"
#include "run.h"
#include "world.h"

namespace {

using benchrun::Run;

// A manufacturing model with the tool T1, and a definition of T1 with
// `params` parameters P0 ...
struct Bench {
    explicit Bench(int params) {
        const int session = benchrun::AttachedWorld();
        model = kitsim::AddMfgModel(session, L"BENCH");
        kitsim::ToolState t;
        t.id = L"T1";
        kitsim::AddTool(model, t);
        mfg = Zorv::Mfg(model);
        tool.IdSet(L"T1");
        for (int i = 0; i < params; ++i) tool.ToolParamAdd(("P" + std::to_string(i)).c_str(), static_cast<double>(i));
    }
    ~Bench() { kitsim::SetJournal(true); }

    ProMdl model = nullptr;
    Zorv::Mfg mfg;
    Zorv::Tool tool;
};

void ToolRedefine(benchmark::State& state) {
    Bench b(static_cast<int>(state.range(1)));
    Run(
        state, [&](int) { benchmark::DoNotOptimize(b.tool.Redefine(b.mfg)); }, [] {});
    state.counters["params"] = static_cast<double>(state.range(1));
}

}  // namespace

BENCHMARK(ToolRedefine)
    ->ArgNames({"journal", "params"})
    ->Args({1, 10})
    ->Args({0, 10})
    ->Args({1, 1000})
    ->Args({0, 1000})
    ->Args({0, 10000});

BENCHMARK_MAIN();

// Curve segments end to end against the simulated Creo session: reading a
// curve feature into the segment list, joining shuffled segments into a
// chain, both features built from 100 segments, and the coordinate-system
// listing. Counters as bench_params (bench/README.md), and per segment:
//
//   calls/segment  kit calls per segment beyond the operation's fixed ones
//   calls/fixed    those fixed ones
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "kitsim/control.h"
#include "plov2p.h"
#include "run.h"
#include "world.h"
#include "zorvtk/csys.h"

namespace {

using Zorv::plov2pCurveElement;
using Zorv::plov2pMdl;

const double kPi = 3.141592653589793;

plov2pCurveElement Segment(double x0, double y0, double x1, double y1) {
    plov2pCurveElement e;
    e.start = Zorv::Point(x0, y0, 0);
    e.end = Zorv::Point(x1, y1, 0);
    e.isLine = true;
    return e;
}

// A closed profile of n segments beside the axis: a staircase of n - 3
// lines from (1, 0) up to (1, h), then three lines back round.
std::vector<plov2pCurveElement> Staircase(int n) {
    std::vector<plov2pCurveElement> out;
    const int steps = n - 3;
    double x = 1, y = 0;
    for (int i = 0; i < steps; ++i) {
        const double nx = i % 2 ? x + 0.5 : x, ny = i % 2 ? y : y + 1;
        out.push_back(Segment(x, y, nx, ny));
        x = nx;
        y = ny;
    }
    out.push_back(Segment(x, y, 0, y));
    out.push_back(Segment(0, y, 0, 0));
    out.push_back(Segment(0, 0, 1, 0));
    return out;
}

// A part in an attached Creo session with a coordinate system "CS0" and a
// curve feature of 99 lines and arcs and one sampled curve of length 10.
struct Bench {
    Bench() { Restart(); }

    // A fresh world with the part as above.
    void Restart() {
        const int session = benchrun::AttachedWorld();
        mdl.Create("BENCH", Zorv::PLOV2P_MDL_PART);
        part = kitsim::FindModelByName(session, L"BENCH", PRO_MDL_PART);
        kitsim::FeatureSpec desc;
        desc.type = 979;
        kitsim::AddCsys(part, kitsim::AddFeature(part, desc), kitsim::Frame(), L"CS0");
        desc.type = 949;
        curve = kitsim::AddFeature(part, desc);
        for (int i = 0; i < 99; ++i) {
            if (i % 3 == 2)
                kitsim::AddCurve(part, curve,
                                 kitsim::CurveSpec::Arc({{double(i), 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}, 0, kPi / 2, 1));
            else
                kitsim::AddCurve(part, curve, kitsim::CurveSpec::Line({{double(i), 0, 0}}, {{double(i + 1), 0, 0}}));
        }
        kitsim::AddCurve(part, curve, kitsim::CurveSpec::Polyline(PRO_ENT_SPLINE, {{{0, 0, 0}}, {{10, 0, 0}}}));
        mdl.CurveElementsClear();
    }
    ~Bench() { kitsim::SetJournal(true); }

    void Fill(const std::vector<plov2pCurveElement>& segments) {
        mdl.CurveElementsClear();
        for (const plov2pCurveElement& e : segments) mdl.CurveElementsAdd(e);
    }

    plov2pMdl mdl;
    ProMdl part = nullptr;
    int curve = 0;
};

// The kit calls of one journaled run of op.
template <typename Op>
int Calls(Op op) {
    kitsim::SetJournal(true);
    kitsim::ClearJournal();
    op();
    const int n = static_cast<int>(kitsim::CallNames().size());
    kitsim::ClearJournal();
    return n;
}

// Kit calls per segment: the difference between profiles of 100 and of 4
// segments; the rest is the operation's fixed count.
template <typename Op>
void PerSegment(benchmark::State& state, Bench& b, Op op) {
    b.Fill(Staircase(4));
    const int small = Calls(op);
    b.Fill(Staircase(100));
    const int large = Calls(op);
    state.counters["calls/segment"] = (large - small) / 96.0;
    state.counters["calls/fixed"] = small - 4 * (large - small) / 96.0;
}

void CurveElements(benchmark::State& state) {
    Bench b;
    benchrun::Run(state, [&](int) { benchmark::DoNotOptimize(b.mdl.CurveElements(b.curve, false, 1.0)); }, [] {});
}

void MakeChain(benchmark::State& state) {
    Bench b;
    std::vector<plov2pCurveElement> segments = Staircase(static_cast<int>(state.range(1)));
    std::mt19937 shuffle(42);
    std::shuffle(segments.begin(), segments.end(), shuffle);
    for (plov2pCurveElement& e : segments)
        if (shuffle() % 2) std::swap(e.start, e.end);
    benchrun::Run(
        state,
        [&](int) {
            b.Fill(segments);
            b.mdl.CurveElementsMakeChain();
        },
        [] {});
}

void CreateIntfCurveFeature(benchmark::State& state) {
    Bench b;
    const std::vector<plov2pCurveElement> profile = Staircase(100);
    b.Fill(profile);
    // Each batch starts from the part as it was, without the features made.
    const auto restart = [&] {
        b.Restart();
        b.Fill(profile);
    };
    benchrun::Run(state, [&](int) { benchmark::DoNotOptimize(b.mdl.CreateIntfCurveFeature("CS0", "")); }, restart);
    PerSegment(state, b, [&] { b.mdl.CreateIntfCurveFeature("CS0", ""); });
}

void CreateRevolveFeature(benchmark::State& state) {
    Bench b;
    const std::vector<plov2pCurveElement> profile = Staircase(100);
    b.Fill(profile);
    const auto restart = [&] {
        b.Restart();
        b.Fill(profile);
    };
    benchrun::Run(
        state, [&](int) { benchmark::DoNotOptimize(b.mdl.CreateRevolveFeature("CS0", "")); }, restart);
    PerSegment(state, b, [&] { b.mdl.CreateRevolveFeature("CS0", ""); });
}

void SolidCsysList(benchmark::State& state) {
    Bench b;
    kitsim::FeatureSpec desc;
    desc.type = 979;
    for (int i = 1; i < 20; ++i)
        kitsim::AddCsys(b.part, kitsim::AddFeature(b.part, desc), kitsim::Frame(), L"CS" + std::to_wstring(i));
    benchrun::Run(state, [&](int) { benchmark::DoNotOptimize(zorvtk::SolidCsysList(b.part, "CS1.*")); }, [] {});
    state.counters["requests/csys"] = (state.counters["requests/op"] - 1) / 20.0;
}

}  // namespace

BENCHMARK(CurveElements)->ArgName("journal")->Arg(1)->Arg(0);
BENCHMARK(MakeChain)->ArgNames({"journal", "segments"})->Args({0, 100})->Args({0, 1000});
BENCHMARK(CreateIntfCurveFeature)->ArgName("journal")->Arg(1)->Arg(0);
BENCHMARK(CreateRevolveFeature)->ArgName("journal")->Arg(1)->Arg(0);
BENCHMARK(SolidCsysList)->ArgName("journal")->Arg(1)->Arg(0);

BENCHMARK_MAIN();

// The workcell tool tables through the toolkit layer against the simulated
// Creo session: reading two tables of 20 rows, writing 20 entries, and
// marking the rows 20 NC sequences of an operation use. Counters as in
// bench/run.h; see bench/README.md.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kitsim/control.h"
#include "run.h"
#include "world.h"
#include "zorvtk/tooltable.h"

namespace {

using benchrun::Cell;
using benchrun::Run;
using kitsim::ElementSpec;
using kitsim::ValueSpec;

// Sizes the tools, the rows of each table, the NC sequences and the entries together, so that
// index i means the same tool in all of them.
const int kRows = 20;

// A row as the writer writes it: its 33 cells.
ElementSpec Row(int pocket, const std::wstring& tool) {
    // The first five cells are numbered 1 to 4 and 8. The loops add 7 whole numbers (9 to 15), 7
    // texts (16 to 22) and 14 doubles (23 to 36), which gives 33.
    std::vector<ElementSpec> cells{Cell(1, ValueSpec::Int(pocket)), Cell(2, ValueSpec::Wstring(tool)),
                                   Cell(3, ValueSpec::Int(1)), Cell(4, ValueSpec::Wstring(L"tip")),
                                   Cell(8, ValueSpec::Int(1))};
    for (int n = 9; n <= 15; ++n) cells.push_back(Cell(n, ValueSpec::Int(n)));
    for (int n = 16; n <= 22; ++n) cells.push_back(Cell(n, ValueSpec::Wstring(L"t")));
    for (int n = 23; n <= 36; ++n) cells.push_back(Cell(n, ValueSpec::Double(n)));
    return ElementSpec::Node(PRO_E_MFG_TABLE_ROW, cells);
}

std::wstring ToolId(int i) { return L"T" + std::to_wstring(i); }

// A manufacturing model with 20 tools of 11 parameters each, a workcell
// with the tables of heads 1 and 2 (20 rows each, or empty), and an
// operation of that workcell with 20 NC sequences, each using one row of
// head 1.
struct Bench {
    // The order matters: the operation's tree holds the workcell's id and each sequence's tree
    // holds the operation's id, so each must exist before the next is built.
    explicit Bench(bool rows) {
        const int session = benchrun::AttachedWorld();
        mfg = kitsim::AddMfgModel(session, L"BENCH");
        solid = kitsim::MfgSolidOf(mfg);
        for (int i = 0; i < kRows; ++i) {
            kitsim::ToolState t;
            t.id = ToolId(i);
            t.type = 10;
            for (const wchar_t* p : {L"GAUGE_X_LENGTH", L"GAUGE_Y_LENGTH", L"GAUGE_Z_LENGTH"})
                t.params.push_back({p, kitsim::DoubleParam(i)});
            // Eight diameters after the three gauge lengths make the 11 parameters of a tool.
            for (int d = 1; d <= 8; ++d)
                t.params.push_back({L"TIP" + std::to_wstring(d) + L"_DIAMETER", kitsim::DoubleParam(d)});
            kitsim::AddTool(mfg, t);
        }
        std::vector<ElementSpec> tables;
        for (int head = 1; head <= 2; ++head) {
            std::vector<ElementSpec> list;
            // With rows false the loop ends at once, but both tables still exist with their head
            // numbers and an empty row list.
            for (int i = 0; rows && i < kRows; ++i) list.push_back(Row(i + 1, ToolId(i)));
            tables.push_back(ElementSpec::Node(
                PRO_E_MFG_TOOL_TABLE, {ElementSpec::Int(492, head), ElementSpec::Node(PRO_E_MFG_TABLE, list)}));
        }
        // Kept as a member because the write benchmark puts this same tree back before every
        // write.
        tree = ElementSpec::Node(PRO_E_FEATURE_TREE, {ElementSpec::Int(PRO_E_FEATURE_TYPE, 1102),
                                                      ElementSpec::Node(PRO_E_TOOL_TABLES, tables)});
        kitsim::FeatureSpec desc;
        desc.type = 1102;
        workcell = ProFeature{PRO_FEATURE, kitsim::AddTreeFeature(solid, desc, tree), solid};
        desc.type = 1101;
        operation = ProFeature{
            PRO_FEATURE,
            kitsim::AddTreeFeature(solid, desc,
                                   ElementSpec::Node(PRO_E_FEATURE_TREE, {ElementSpec::Int(PRO_E_FEATURE_TYPE, 1101),
                                                                          ElementSpec::Int(190, workcell.id)})),
            solid};
        desc.type = 1113;
        // Set only now, as the same description object already served for the workcell and the
        // operation, which must not be marked as sequences.
        desc.ncseq = true;
        // Sequence i matches row i of head 1: sequence 0 holds T0 and the value 1, which is that
        // row's pocket, and sequence 19 holds T19 and 20.
        for (int i = 0; i < kRows; ++i)
            kitsim::AddTreeFeature(solid, desc,
                                   ElementSpec::Node(PRO_E_FEATURE_TREE,
                                                     {ElementSpec::Int(PRO_E_FEATURE_TYPE, 1113), ElementSpec::Int(208, operation.id),
                                                      ElementSpec::Wstring(153, ToolId(i)), ElementSpec::Int(492, 1),
                                                      ElementSpec::Int(3186, i + 1)}));
        for (int i = 0; i < kRows; ++i) {
            zorvtk::ToolTableEntry e;
            const std::wstring id = ToolId(i);
            id.copy(e.tool.tool_id, id.size());
            e.tool.owner_mfg = mfg;
            // Even entries go to head 1 and odd ones to head 2, ten each, while pockets run from 1
            // to 20 across both: entry 0 is head 1 pocket 1, entry 1 is head 2 pocket 2.
            e.head = 1 + i % 2;
            e.pocket = i + 1;
            entries.push_back(e);
        }
    }
    // Leaves the journal on for whatever runs next, also after a run with journal 0.
    ~Bench() { kitsim::SetJournal(true); }

    ProMdl mfg = nullptr, solid = nullptr;
    ElementSpec tree;
    ProFeature workcell{}, operation{};
    std::vector<zorvtk::ToolTableEntry> entries;
};

void ToolListWcell(benchmark::State& state) {
    Bench b(true);
    Run(
        state, [&](int) { benchmark::DoNotOptimize(zorvtk::ToolListWcell(b.mfg, b.workcell)); }, [] {});
    // Both heads carry the full set, so one listing covers 40 rows.
    state.counters["rows"] = 2 * kRows;
}

void ToolTableWrite(benchmark::State& state) {
    Bench b(false);
    Run(
        state,
        [&](int) {
            // Every write starts from the empty tables (the control makes no
            // request and is timed with the write).
            kitsim::SetFeatureTree(b.solid, b.workcell.id, b.tree);
            // The write gets its own copy, so b.entries stays the same for every iteration
            // whatever happens to the list passed in. The copying is timed too.
            std::vector<zorvtk::ToolTableEntry> pending = b.entries;
            zorvtk::ToolTableWrite(b.workcell, pending);
        },
        [] {});
    state.counters["entries"] = kRows;
}

// The tables are filled here, since the sequences refer to rows. All 20 name head 1, so the rows
// of head 2 are there but no sequence uses them.
void ToolListOperation(benchmark::State& state) {
    Bench b(true);
    Run(
        state, [&](int) { benchmark::DoNotOptimize(zorvtk::ToolListOperation(b.mfg, b.operation, false)); },
        [] {});
    state.counters["sequences"] = kRows;
}

}  // namespace

// Each benchmark is registered twice, with the journal on (1) and off (0), so the two times show
// what journaling costs.
BENCHMARK(ToolListWcell)->ArgName("journal")->Arg(1)->Arg(0);
BENCHMARK(ToolTableWrite)->ArgName("journal")->Arg(1)->Arg(0);
BENCHMARK(ToolListOperation)->ArgName("journal")->Arg(1)->Arg(0);

BENCHMARK_MAIN();

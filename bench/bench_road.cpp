// The second main road end to end through the exported interface, against
// the simulated Creo session: tools entered into the pending list of the
// manufacturing model (an existing tool, a new one with three parameters),
// the list written into the tool tables of the active operation's workcell
// (1, 8 and 64 entries into tables already holding 0 and 200 rows each;
// one entry into tables of 10, 1,000 and 10,000 rows),
// the same through the workcell handle with two-tip records, and the
// tables read back through the workcell handle. Counters as in
// bench/run.h (bench/README.md), and:
//
//   requests/entry  requests of one entry more in the write (of a head
//                   that takes entries already)
//   requests/fixed  the write's requests beyond those of its entries
//   requests/row    requests per row listed beyond those of the listing
//                   without rows (its requests/fixed)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kitsim/control.h"
#include "plov2p.h"
#include "run.h"
#include "world.h"

namespace {

using benchrun::Cell;
using benchrun::kBatch;
using benchrun::RequestsOf;
using kitsim::ElementSpec;
using kitsim::ValueSpec;

const int kTools = 3;

// A row as the library writes one tip: pocket, tool, number and text.
ElementSpec Row(int pocket, const std::wstring& tool) {
    return ElementSpec::Node(PRO_E_MFG_TABLE_ROW,
                             {Cell(1, ValueSpec::Int(pocket)), Cell(2, ValueSpec::Wstring(tool)),
                              Cell(3, ValueSpec::Int(pocket)), Cell(4, ValueSpec::Wstring(L"tip"))});
}

std::wstring ToolId(int i) { return L"T" + std::to_wstring(i); }

// The tables of heads 1 and 2 in a workcell's tree, each given `rows` rows
// of the three tools in turn.
ElementSpec WithRows(ElementSpec tree, int rows) {
    for (ElementSpec& e : tree.children) {
        if (e.id != PRO_E_TOOL_TABLES) continue;
        for (ElementSpec& table : e.children)
            for (ElementSpec& t : table.children)
                if (t.id == PRO_E_MFG_TABLE)
                    for (int r = 0; r < rows; ++r) t.children.push_back(Row(r + 1, ToolId(r % kTools)));
    }
    return tree;
}

// Heads 1 and 2 in turn for the first `entries` entries, head 1 for any
// entry after them.
int HeadOf(int i, int entries) { return i % 2 != 0 && i < entries ? 2 : 1; }

// A manufacturing model ROAD, current in an attached Creo session, with the
// tools T0, T1, T2 (three parameters each), an operation OP010 made active
// and its workcell MILL with the tables of heads 1 and 2, each holding
// `rows` rows; the exported handles of the model (the current one) and of
// the workcell (found by name), and tool handles of the three tools.
struct Bench {
    explicit Bench(int rows) {
        const int session = benchrun::AttachedWorld();
        model = kitsim::AddMfgModel(session, L"ROAD");
        solid = kitsim::MfgSolidOf(model);
        for (int i = 0; i < kTools; ++i) {
            kitsim::ToolState t;
            t.id = ToolId(i);
            for (const wchar_t* p : {L"CUTTER_DIAM", L"LENGTH", L"GAUGE_Z_LENGTH"})
                t.params.push_back({p, kitsim::DoubleParam(10 + i)});
            kitsim::AddTool(model, t);
        }
        kitsim::WcellSpec wc;
        wc.name = L"MILL";
        wc.heads = {1, 2};
        workcellId = kitsim::AddWorkcell(model, wc);
        kitsim::OperationSpec op;
        op.name = L"OP010";
        op.workcell = workcellId;
        kitsim::SetActiveOperation(model, kitsim::AddOperation(model, op));
        kitsim::SetCurrentModel(session, model);
        empty = kitsim::FeatureTree(solid, workcellId);
        tables = WithRows(empty, rows);
        RestoreTables();

        mfg.Current();
        if (mfg.WcellList("MILL") != 1) benchrun::Fail("WcellList");
        wcell = mfg.WcellList(0);
        for (int i = 0; i < kTools; ++i) {
            existing.emplace_back();
            existing.back().IdSet(("T" + std::to_string(i)).c_str());
        }
    }
    ~Bench() { kitsim::SetJournal(true); }

    // The tables as they were before any write (a control: no request).
    void RestoreTables() { kitsim::SetFeatureTree(solid, workcellId, tables); }

    // The model's pending list emptied and given n entries of the existing
    // tools (one ProToolVerify each), heads as HeadOf says.
    void Pending(int n, int entries) {
        mfg.ToolAdd2WcellToolListInit();
        for (int i = 0; i < n; ++i)
            mfg.ToolAdd2WcellToolList(existing[static_cast<std::size_t>(i % kTools)],
                                      static_cast<Zorv::plov2pMachHead>(HeadOf(i, entries)), 100 + i, i, "tip");
    }

    ProMdl model = nullptr, solid = nullptr;
    int workcellId = 0;
    ElementSpec empty, tables;
    Zorv::plov2pMfg mfg;
    Zorv::plov2pWcell wcell;
    std::vector<Zorv::plov2pTool> existing;
};

// An existing tool: one request (ProToolVerify), one entry more.
void AddExisting(benchmark::State& state) {
    Bench b(0);
    benchrun::Run(
        state, [&](int i) { b.mfg.ToolAdd2WcellToolList(b.existing[0], Zorv::PLOV2P_MACH_HEAD_1, i, 5, "tip"); },
        [&] { b.mfg.ToolAdd2WcellToolListInit(); });
}

// A tool not there yet, three parameters: created, then one entry more. The
// tools made are taken out of the model again between the batches.
void AddNew(benchmark::State& state) {
    Bench b(0);
    std::vector<Zorv::plov2pTool> fresh(kBatch);
    for (int i = 0; i < kBatch; ++i) {
        Zorv::plov2pTool& t = fresh[static_cast<std::size_t>(i)];
        t.IdSet(("NEW_" + std::to_string(i)).c_str());
        t.ToolParamAdd("CUTTER_DIAM", 6.0);
        t.ToolParamAdd("LENGTH", 40.0);
        t.ToolParamAdd("COMMENTS", "finishing");
    }
    benchrun::Run(
        state,
        [&](int i) {
            b.mfg.ToolAdd2WcellToolList(fresh[static_cast<std::size_t>(i)], Zorv::PLOV2P_MACH_HEAD_2, i, 5, "tip");
        },
        [&] {
            b.mfg.ToolAdd2WcellToolListInit();
            for (int i = 0; i < kBatch; ++i) kitsim::RemoveTool(b.model, L"NEW_" + std::to_wstring(i));
        });
}

int Entries(const benchmark::State& state) { return static_cast<int>(state.range(1)); }
int Rows(const benchmark::State& state) { return static_cast<int>(state.range(2)); }


// A write of the pending entries: fill(n) makes n entries pending, write()
// writes them. Before every write (outside the timing) the tables are
// restored and the entries added again; a probe with one entry more (of
// head 1, which takes entries already) gives requests/entry.
template <typename Fill, typename Write>
void MeasureWrite(benchmark::State& state, Bench& b, Fill fill, Write write) {
    const int entries = Entries(state);
    fill(entries + 1);
    const int oneMore = RequestsOf(benchrun::Probe(write));
    benchrun::RunEach(
        state,
        [&] {
            b.RestoreTables();
            fill(entries);
        },
        write);
    const double requests = state.counters["requests/op"];
    const double perEntry = oneMore - requests;
    state.counters["requests/entry"] = perEntry;
    state.counters["requests/fixed"] = requests - perEntry * entries;
}

// The manufacturing model's pending entries written into the workcell of
// the active operation.
void Write(benchmark::State& state) {
    Bench b(Rows(state));
    const int entries = Entries(state);
    MeasureWrite(
        state, b,
        [&](int n) { b.Pending(n, entries); },
        [&] { b.mfg.ToolAdd2Wcell(); });
}

// The workcell handle's pending two-tip records (rows of all the table's
// cells) written into its tables.
void WcellWrite(benchmark::State& state) {
    Bench b(Rows(state));
    const int entries = Entries(state);
    Zorv::plov2pMachTool record;
    record.tipCount = 2;
    record.tipNumber[0] = 1;
    record.tipNumber[1] = 2;
    std::strcpy(record.tipText[0], "upper");
    std::strcpy(record.tipText[1], "lower");
    record.tipGauge[1][0] = 4.5;
    record.tipGauge[1][2] = 32.0;
    MeasureWrite(
        state, b,
        [&](int n) {
            b.wcell.ToolAdd2ToolListInit();
            for (int i = 0; i < n; ++i) {
                record.head = HeadOf(i, entries);
                record.pocket = 100 + i;
                b.wcell.ToolAdd2ToolList(b.existing[static_cast<std::size_t>(i % kTools)], record);
            }
        },
        [&] { b.wcell.ToolAdd(); });
}

// The tables after such a write read back: ToolList of the workcell handle.
void List(benchmark::State& state) {
    Bench b(Rows(state));
    const auto list = [&] { benchmark::DoNotOptimize(b.wcell.ToolList()); };
    // Without rows: the listing's fixed requests.
    kitsim::SetFeatureTree(b.solid, b.workcellId, b.empty);
    const int fixed = RequestsOf(benchrun::Probe(list));
    b.RestoreTables();
    b.Pending(Entries(state), Entries(state));
    b.mfg.ToolAdd2Wcell();
    const int rows = 2 * Rows(state) + Entries(state);
    if (b.wcell.ToolList() != rows) benchrun::Fail("ToolList");
    benchrun::Run(
        state, [&](int) { list(); }, [] {});
    const double requests = state.counters["requests/op"];
    state.counters["rows"] = rows;
    state.counters["requests/fixed"] = fixed;
    state.counters["requests/row"] = (requests - fixed) / rows;
}

void Journal(benchmark::internal::Benchmark* b) { b->ArgNames({"journal"})->Args({1})->Args({0}); }

void Tables(benchmark::internal::Benchmark* b) {
    b->ArgNames({"journal", "entries", "rows"})->ArgsProduct({{1, 0}, {1, 8, 64}, {0, 200}});
}

// One entry written into tables of 10, 1,000 and 10,000 rows each: what one
// kit call of the write costs the stand-in as the tables grow.
void LargeTables(benchmark::internal::Benchmark* b) {
    b->ArgNames({"journal", "entries", "rows"})->Args({0, 1, 10})->Args({0, 1, 1000})->Args({0, 1, 10000});
}

}  // namespace

BENCHMARK(AddExisting)->Apply(Journal);
BENCHMARK(AddNew)->Apply(Journal);
BENCHMARK(Write)->Apply(Tables);
BENCHMARK(Write)->Apply(LargeTables);
BENCHMARK(WcellWrite)->Apply(Tables);
BENCHMARK(List)->Apply(Tables);

BENCHMARK_MAIN();

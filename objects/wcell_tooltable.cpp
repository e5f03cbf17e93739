// A workcell's pending tool-table entries, their writing into the
// workcell's tool tables, and the removal of tables and rows.
#include <cwchar>
#include <string>
#include <vector>

#include "objects/mfg.h"
#include "objects/tool.h"
#include "objects/toolentry.h"
#include "objects/wcell.h"
#include "plov2p/error.h"
#include "zorvtk/check.h"
#include "zorvtk/elemtree.h"
#include "zorvtk/guard.h"
#include "zorvtk/text.h"

namespace Zorv {

using zorvtk::ToolTableEntry;

namespace {

// Cells of a row beyond the first four, written for more than one tip.
constexpr int kTipCountCell = 8;
constexpr int kFirstTipNumberCell = 9;
constexpr int kFirstTipTextCell = 16;
constexpr int kFirstTipGaugeZCell = 23;
constexpr int kFirstTipGaugeXCell = 30;
constexpr int kGaugeX = 0;
constexpr int kGaugeZ = 2;

// Element paths and the kit's other failures inside a tree: the toolkit
// layer's error without a text.
// The items of an array element (tables of TOOL_TABLES, rows of a
// MFG_TABLE), in order.
std::vector<ProElement> ArrayItems(ProElement array) {
    zorvtk::ArrayGuard items;
    zorvtk::Check(KitArrayAlloc(0, static_cast<int>(sizeof(ProElement)), 1, items.out()));
    zorvtk::Check(ProElementArrayGet(array, nullptr, reinterpret_cast<ProElement**>(items.inout())));
    int size = 0;
    zorvtk::Check(KitArraySizeGet(items.get(), &size));
    if (size <= 0) return {};
    return std::vector<ProElement>(items.as<ProElement>(), items.as<ProElement>() + size);
}

ProElempathItem ById(int id) { return ProElempathItem{PRO_ELEM_PATH_ITEM_TYPE_ID, id}; }
ProElempathItem ByIndex(int index) { return ProElempathItem{PRO_ELEM_PATH_ITEM_TYPE_INDEX, index}; }

// The workcell's tree; a failing read is thrown as `Thrown`(status, text).
template <typename Thrown>
void ReadTree(const ProFeature& workcell, zorvtk::ElementGuard& tree, const char* text) {
    const KitStatus st = ProFeatureElemtreeCreate(&workcell, tree.out());
    if (st != PRO_TK_NO_ERROR) throw Thrown(st, text);
}

// Dumps the tree into "elemtree.inf". The dump goes on past what it cannot
// read; a Creo that stopped answering is thrown as `Thrown`(status, text).
template <typename Thrown>
void Dump(ProElement tree, const char* text) {
    const int st = zorvtk::ElemtreeDump(tree);
    if (st == PRO_TK_COMM_ERROR) throw Thrown(st, text);
}

// Redefines the workcell with the tree; a failure is thrown as
// `Thrown`(status, text).
template <typename Thrown>
void Redefine(const ProFeature& workcell, ProElement tree, const char* text) {
    const int options[] = {0};
    ProErrorlist errors{};
    const KitStatus st = ProFeatureRedefine(nullptr, &workcell, tree, options, 1, &errors);
    if (st != PRO_TK_NO_ERROR) throw Thrown(st, text);
}

// TOOL_TABLES of a tree whose tables are to be changed; a failing array
// test is zorvtk::Error(status, "NO PRO_E_TOOL_TABLES").
ProElement TablesToChange(ProElement tree) {
    const ProElement tables = zorvtk::ElemtreeElementGet(tree, zorvtk::kToolTables);
    int isArray = 0;
    zorvtk::Check(ProElementIsArray(tables, nullptr, &isArray), "NO PRO_E_TOOL_TABLES");
    return tables;
}

// An integer element's value; false for a value of another type.
bool IntegerOf(const ProValueData& value, int& out) {
    if (value.type != PRO_VALUE_TYPE_INT) return false;
    out = value.v.i;
    return true;
}

// A text field read within its size: a field without a terminator is cut
// to its size less one.
template <std::size_t N>
std::wstring FieldText(const wchar_t (&field)[N]) {
    std::size_t n = 0;
    while (n + 1 < N && field[n] != L'\0') ++n;
    return std::wstring(field, n);
}

void ValueAdd(ProElement& cell, int value) { zorvtk::ElementIntegerAdd(cell, zorvtk::kCellValue, value); }
void ValueAdd(ProElement& cell, const std::wstring& value) {
    zorvtk::ElementWstringAdd(cell, zorvtk::kCellValue, value.c_str());
}
void ValueAdd(ProElement& cell, double value) { zorvtk::ElementDoubleAdd(cell, zorvtk::kCellValue, value); }

// Appends one cell: its number, then its value.
template <typename Value>
void CellAdd(ProElement& row, int number, const Value& value) {
    ProElement cell = nullptr;
    zorvtk::ElementCompoundAdd(row, zorvtk::kTableCell, cell);
    zorvtk::ElementIntegerAdd(cell, zorvtk::kCellType, number);
    ValueAdd(cell, value);
}

// Appends an empty table of the head to TOOL_TABLES; answers its MFG_TABLE.
ProElement TableAdd(int head, ProElement& tables) {
    ProElement table = nullptr;
    zorvtk::ElementCompoundAdd(tables, zorvtk::kToolTable, table);
    zorvtk::ElementIntegerAdd(table, zorvtk::kMachHead, head);
    ProElement rows = nullptr;
    zorvtk::ElementCompoundAdd(table, zorvtk::kMfgTable, rows);
    return rows;
}

// One table of a workcell being written: its head and MFG_TABLE, each read
// at most once, when first needed.
class Table {
public:
    explicit Table(ProElement table) : table_(table) {}
    // A table just added: both are known.
    Table(int head, ProElement rows) : headRead_(true), head_(head), rows_(rows) {}

    // The MACH_HEAD value; one that is no integer is no head.
    bool Has(int head) {
        if (!headRead_) {
            headValid_ = IntegerOf(zorvtk::ElemtreeValueGet(table_, zorvtk::kMachHead), head_);
            headRead_ = true;
        }
        return headValid_ && head_ == head;
    }
    ProElement Rows() {
        if (!rows_) rows_ = zorvtk::ElemtreeElementGet(table_, zorvtk::kMfgTable);
        return rows_;
    }

private:
    ProElement table_ = nullptr;
    bool headRead_ = false;
    bool headValid_ = true;
    int head_ = 0;
    ProElement rows_ = nullptr;
};

}  // namespace

// ------------------------------------------------------------- writing ----

void WcellToolTableElemAdd(int head, ProElement& parent) { (void)TableAdd(head, parent); }

void WcellToolTableEntryBuild(ToolTableEntry entry, ProElement& row) {
    CellAdd(row, 1, entry.pocket);
    CellAdd(row, 2, FieldText(entry.tool.tool_id));
    CellAdd(row, 3, entry.tipNumber[0] > 0 ? entry.tipNumber[0] : -1);
    CellAdd(row, 4, FieldText(entry.tipText[0]));
    if (entry.tipCount <= 1) return;
    CellAdd(row, kTipCountCell, entry.tipCount);
    for (int slot = 1; slot < zorvtk::kTipSlots; ++slot)
        CellAdd(row, kFirstTipNumberCell + slot - 1, entry.tipNumber[slot]);
    for (int slot = 1; slot < zorvtk::kTipSlots; ++slot)
        CellAdd(row, kFirstTipTextCell + slot - 1, FieldText(entry.tipText[slot]));
    for (int slot = 1; slot < zorvtk::kTipSlots; ++slot)
        CellAdd(row, kFirstTipGaugeZCell + slot - 1, entry.tipGauge[slot][kGaugeZ]);
    for (int slot = 1; slot < zorvtk::kTipSlots; ++slot)
        CellAdd(row, kFirstTipGaugeXCell + slot - 1, entry.tipGauge[slot][kGaugeX]);
}

void WcellToolTableWrite(const ProFeature& workcell, std::vector<ToolTableEntry>& entries) {
    zorvtk::ElementGuard tree;
    ReadTree<Error>(workcell, tree, "no active operation found");
    ProElement tablesElement = zorvtk::ElemtreeElementGet(tree.get(), zorvtk::kToolTables);
    std::vector<Table> tables;
    for (ProElement t : ArrayItems(tablesElement)) tables.emplace_back(t);
    // The tables of heads 1 and 2 where the workcell has none yet.
    std::vector<int> missing;
    if (tables.empty())
        missing = {1, 2};
    else if (tables.size() == 1 && tables[0].Has(1))
        missing = {2};
    else if (tables.size() == 1 && tables[0].Has(2))
        missing = {1};
    for (int head : missing) {
        const ProElement rows = TableAdd(head, tablesElement);
        tables.emplace_back(head, rows);
    }
    // Each entry goes to the first table of its head.
    for (const ToolTableEntry& entry : entries) {
        std::size_t t = 0;
        while (t < tables.size() && !tables[t].Has(entry.head)) ++t;
        if (t == tables.size()) continue;
        zorvtk::ElementGuard row;
        zorvtk::Check(ProElementAlloc(zorvtk::kTableRow, row.out()));
        WcellToolTableEntryBuild(entry, row.ref());
        zorvtk::Check(ProElemtreeElementAdd(tables[t].Rows(), nullptr, row.get()));
        row.release();
    }
    Redefine<Error>(workcell, tree.get(), "Zorv::WcellToolTableWrite");
    entries.clear();
}

// ------------------------------------------------------ pending entries ----

namespace toolentry {

void AddOneTip(std::vector<ToolTableEntry>& pending, const Mfg& mfg, Tool& tool, int head, int pocket, int number,
               const char* text, const char* function) {
    const std::wstring tip = zorvtk::Widen(text);
    if (tip.size() >= static_cast<std::size_t>(zorvtk::kTipTextSize)) throw Error(PRO_TK_LINE_TOO_LONG, function);
    ToolTableEntry entry;
    entry.tool = tool.Create(mfg);
    entry.head = head;
    entry.pocket = pocket;
    entry.tipCount = 1;
    entry.tipNumber[0] = number;
    zorvtk::CopyCut(entry.tipText[0], tip.c_str());
    pending.push_back(entry);
}

}  // namespace toolentry

void Wcell::ToolAdd2ToolListInit() { toolEntries_.clear(); }

void Wcell::ToolAdd2ToolList(Tool& tool, int head, int pocket, int number, const char* text) {
    const Mfg mfg(mfg_);
    mfg.IsInit();
    toolentry::AddOneTip(toolEntries_, mfg, tool, head, pocket, number, text, "Zorv::Wcell::ToolAdd2ToolList");
}

void Wcell::ToolAdd2ToolList(Tool tool, ToolTableEntry entry) {
    const Mfg mfg(mfg_);
    mfg.IsInit();
    entry.tool = tool.Create(mfg);
    toolEntries_.push_back(entry);
}

void Wcell::ToolAdd() { WcellToolTableWrite(feature_, toolEntries_); }

// ------------------------------------------------------------ removing ----

void Wcell::DeleteToolTable() {
    const char* const text = "Zorv::Wcell::DeleteToolTable";
    zorvtk::ElementGuard tree;
    ReadTree<Error>(feature_, tree, text);
    zorvtk::ElempathGuard tables;
    zorvtk::ElempathMake(tables, {ById(zorvtk::kToolTables)});
    Dump<Error>(tree.get(), text);
    {
        zorvtk::ElementGuard removed;
        Check(ProElemtreeElementRemove(tree.get(), tables.get(), removed.out()), text);
    }
    Dump<Error>(tree.get(), text);
    zorvtk::ElementGuard empty;
    zorvtk::Check(ProElementAlloc(zorvtk::kToolTables, empty.out()));
    zorvtk::Check(ProElemtreeElementAdd(tree.get(), nullptr, empty.get()));
    empty.release();
    Dump<Error>(tree.get(), text);
    Redefine<Error>(feature_, tree.get(), text);
}

void Wcell::DeleteTool(const wchar_t* id, int pocket, int head) {
    const char* const text = "Zorv::Wcell::DeleteTool";
    const std::wstring tool = id ? id : L"";
    zorvtk::ElementGuard tree;
    ReadTree<zorvtk::Error>(feature_, tree, text);
    Dump<zorvtk::Error>(tree.get(), text);
    // The first cell's value (the pocket) and the second's (the tool) below
    // a row; made once for every row.
    zorvtk::ElempathGuard pocketCell;
    zorvtk::ElempathMake(pocketCell, {ByIndex(0), ByIndex(1)});
    zorvtk::ElempathGuard toolCell;
    zorvtk::ElempathMake(toolCell, {ByIndex(1), ByIndex(1)});
    bool removed = false;
    for (ProElement table : ArrayItems(TablesToChange(tree.get()))) {
        int tableHead = 0;
        if (!IntegerOf(zorvtk::ElemtreeValueGet(table, zorvtk::kMachHead), tableHead) || tableHead != head) continue;
        Dump<zorvtk::Error>(table, text);
        const std::vector<ProElement> rows = ArrayItems(zorvtk::ElemtreeElementGet(table, zorvtk::kMfgTable));
        std::vector<int> matching;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            auto valueBelow = [&](const zorvtk::ElempathGuard& path) {
                ProElement element = nullptr;
                zorvtk::Check(ProElemtreeElementGet(rows[r], path.get(), &element));
                return zorvtk::ElementValueGet(element);
            };
            int rowPocket = 0;
            if (!IntegerOf(valueBelow(pocketCell), rowPocket) || rowPocket != pocket) continue;
            const ProValueData rowTool = valueBelow(toolCell);
            if (rowTool.type == PRO_VALUE_TYPE_WSTRING && rowTool.v.w && tool == rowTool.v.w)
                matching.push_back(static_cast<int>(r));
        }
        // From the last matching row back, so that every index still names
        // the row it was taken for.
        for (auto r = matching.rbegin(); r != matching.rend(); ++r) {
            zorvtk::ElempathGuard row;
            zorvtk::ElempathMake(row, {ById(zorvtk::kMfgTable), ByIndex(*r)});
            zorvtk::ElementGuard taken;
            zorvtk::Check(ProElemtreeElementRemove(table, row.get(), taken.out()));
            removed = true;
        }
    }
    if (removed) Redefine<zorvtk::Error>(feature_, tree.get(), text);
}

void Wcell::DeleteTool2(const wchar_t*, int, int) {
    const char* const text = "Zorv::Wcell::DeleteTool2";
    zorvtk::ElementGuard tree;
    ReadTree<zorvtk::Error>(feature_, tree, text);
    Dump<zorvtk::Error>(tree.get(), text);
    const std::vector<ProElement> tables = ArrayItems(TablesToChange(tree.get()));
    if (tables.empty()) return;
    const ProElement rows = zorvtk::ElemtreeElementGet(tables.back(), zorvtk::kMfgTable);
    if (!zorvtk::ElemtreeElementRemove(rows, zorvtk::kTableRow)) return;
    Dump<zorvtk::Error>(tree.get(), text);
    Redefine<zorvtk::Error>(feature_, tree.get(), text);
}

}  // namespace Zorv

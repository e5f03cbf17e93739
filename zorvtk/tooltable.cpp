// Workcell tool tables: reading, marking and writing rows.
#include "zorvtk/tooltable.h"

#include <cstring>
#include <cwchar>
#include <map>
#include <string>

#include "plov2p/error.h"
#include "zorvtk/check.h"
#include "zorvtk/elemtree.h"
#include "zorvtk/featlist.h"
#include "zorvtk/guard.h"
#include "zorvtk/mfg.h"
#include "zorvtk/text.h"
#include "zorvtk/tool.h"

namespace zorvtk {

namespace {

// The element of an NC operation that names its workcell.

// The cells a row gets, in order: 1 to 4, then 8 to 36.
constexpr int kWrittenCells[] = {1,  2,  3,  4,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36};

// The entries of an array element, in order.
std::vector<ProElement> Entries(ProElement array) {
    ArrayGuard entries;
    Check(KitArrayAlloc(0, static_cast<int>(sizeof(ProElement)), 1, entries.out()));
    Check(ProElementArrayGet(array, nullptr, reinterpret_cast<ProElement**>(entries.inout())));
    int count = 0;
    Check(KitArraySizeGet(entries.get(), &count));
    const ProElement* at = entries.as<ProElement>();
    return std::vector<ProElement>(at, at + (count > 0 ? count : 0));
}

// The value of the child `path` names below `parent`; a failing lookup or
// read is thrown.
ProValueData ValueBelow(const ElempathGuard& path, ProElement parent) {
    ProElement element = nullptr;
    Check(ProElemtreeElementGet(parent, path.get(), &element));
    return ElementValueGet(element);
}

// Where a cell number's value lives in a record: its value type and field.
struct CellField {
    int type = 0;                 // 0: a number the record has no field for
    int* integer = nullptr;
    wchar_t* text = nullptr;      // a field of kTipTextSize characters
    double* real = nullptr;
};

CellField FieldOf(ToolTableEntry& e, int number) {
    CellField f;
    if (number == 1) {
        f.type = PRO_VALUE_TYPE_INT;
        f.integer = &e.pocket;
    } else if (number == 2) {
        f.type = PRO_VALUE_TYPE_WSTRING;   // the tool identifier: its own field
    } else if (number == 3 || number == 5) {
        f.type = PRO_VALUE_TYPE_INT;
        f.integer = &e.tipNumber[0];
    } else if (number == 4) {
        f.type = PRO_VALUE_TYPE_WSTRING;
        f.text = e.tipText[0];
    } else if (number == 6 || number == 7) {
        f.type = PRO_VALUE_TYPE_DOUBLE;
        f.real = &e.tipGauge[0][number == 6 ? 2 : 0];
    } else if (number == 8) {
        f.type = PRO_VALUE_TYPE_INT;
        f.integer = &e.tipCount;
    } else if (number >= 9 && number <= 15) {
        f.type = PRO_VALUE_TYPE_INT;
        f.integer = &e.tipNumber[number - 8];
    } else if (number >= 16 && number <= 22) {
        f.type = PRO_VALUE_TYPE_WSTRING;
        f.text = e.tipText[number - 15];
    } else if (number >= 23 && number <= 29) {
        f.type = PRO_VALUE_TYPE_DOUBLE;
        f.real = &e.tipGauge[number - 22][2];
    } else if (number >= 30 && number <= 36) {
        f.type = PRO_VALUE_TYPE_DOUBLE;
        f.real = &e.tipGauge[number - 29][0];
    }
    return f;
}

// Stores a cell's value; a value whose type is not the one the number
// fixes is not stored.
void StoreCell(ToolTableEntry& e, int number, const ProValueData& value) {
    const CellField f = FieldOf(e, number);
    if (f.type == 0 || value.type != f.type) return;
    if (f.integer) *f.integer = value.v.i;
    if (f.real) *f.real = value.v.d;
    if (f.text) CopyCut(f.text, kTipTextSize, value.v.w);
    if (number == 1) e.pocketText = std::to_wstring(value.v.i);
    if (number == 2) {
        CopyCut(e.tool.tool_id, value.v.w);
        e.toolIdText = e.tool.tool_id;
    }
}

// The tool's gauge lengths of slot 0, its tip diameters and its type.
// What a row takes from its tool: the gauge lengths, the type and the tip
// diameters. Read once per tool and listing; the rows of one tool share it.
struct ToolFacts {
    double gauge[3];
    int type;
    double tipDiameter[kTipSlots];
};

// A length parameter of the row's tool: 0.0 when the tool has no such
// parameter ("not found"). Any other failing read is thrown: the host
// writes the rows back, and a silent 0.0 would replace the tool's length.
double LengthOf(const ProTool& tool, const std::string& name) {
    try {
        return ToolParamDoubleGet(tool, name);
    } catch (const Error& e) {
        if (e.code != PRO_TK_E_NOT_FOUND || e.text[0] != '\0') throw;
        return 0.0;
    }
}

ToolFacts ReadToolFacts(const ProTool& tool) {
    ToolFacts f{};
    f.gauge[0] = LengthOf(tool, "GAUGE_X_LENGTH");
    f.gauge[1] = LengthOf(tool, "GAUGE_Y_LENGTH");
    f.gauge[2] = LengthOf(tool, "GAUGE_Z_LENGTH");
    int type = 0;
    const KitStatus st = ProToolTypeGet(&tool, &type);
    // A tool that is not found has no type (-1); any other failure is thrown.
    if (st != PRO_TK_NO_ERROR && st != PRO_TK_E_NOT_FOUND) throw Error(st, "");
    f.type = st == PRO_TK_NO_ERROR ? type : -1;
    for (int i = 1; i <= kTipSlots; ++i) f.tipDiameter[i - 1] = LengthOf(tool, "TIP" + std::to_string(i) + "_DIAMETER");
    return f;
}

void CompleteFromTool(ToolTableEntry& e, std::map<std::wstring, ToolFacts>& known) {
    const std::wstring id(e.tool.tool_id, wcsnlen(e.tool.tool_id, sizeof(e.tool.tool_id) / sizeof(wchar_t)));
    auto it = known.find(id);
    if (it == known.end()) {
        // A row without a tool identifier names no tool: nothing to ask,
        // its lengths 0.0 and no type.
        ToolFacts none{};
        none.type = -1;
        it = known.emplace(id, id.empty() ? none : ReadToolFacts(e.tool)).first;
    }
    const ToolFacts& f = it->second;
    for (int k = 0; k < 3; ++k) e.tipGauge[0][k] = f.gauge[k];
    e.toolType = f.type;
    for (int i = 0; i < kTipSlots; ++i) e.tipDiameter[i] = f.tipDiameter[i];
}

// A feature's tree, the caller's while the reader lives.
void TreeOf(const ProFeature& feature, ElementGuard& tree, const char* text) {
    Check(ProFeatureElemtreeCreate(&feature, tree.out()), text);
}

// An NC sequence's tree, each element read at most once.
class Sequence {
public:
    explicit Sequence(const ProFeature& ncseq) { TreeOf(ncseq, tree_, ""); }

    // The integer or text of an element; false when the sequence has no such
    // element or its value is of another type. Any other failing read is
    // thrown: a row left unmarked would lose its "used" mark.
    bool Integer(int id, int& value) {
        ProValueData data{};
        if (!Value(id, data) || data.type != PRO_VALUE_TYPE_INT) return false;
        value = data.v.i;
        return true;
    }
    bool Text(int id, std::wstring& value) {
        ProValueData data{};
        if (!Value(id, data) || data.type != PRO_VALUE_TYPE_WSTRING || !data.v.w) return false;
        value = data.v.w;
        return true;
    }
    // The element's value; its lookup's error is thrown.
    ProValueData Read(int id) { return ElemtreeValueGet(tree_.get(), id); }

    // Marks the first record not yet used whose tool, head and pocket are
    // the sequence's. `lenient`: a head or pocket the sequence does not have
    // passes it over; else the lookup's error is thrown.
    void Mark(std::vector<ToolTableEntry>& records, const std::wstring& tool, bool lenient) {
        bool headRead = false, pocketRead = false;
        int head = 0, pocket = 0;
        for (ToolTableEntry& r : records) {
            if (r.used || tool != r.tool.tool_id) continue;
            if (!headRead) {
                if (!Lookup(kMachHead, head, lenient)) return;
                headRead = true;
            }
            if (head != r.head) continue;
            if (!pocketRead) {
                if (!Lookup(PRO_E_POCKET_NUMBER, pocket, lenient)) return;
                pocketRead = true;
            }
            if (pocket != r.pocket) continue;
            r.used = true;
            return;
        }
    }

private:
    bool Value(int id, ProValueData& data) {
        const ProElement element = ElemtreeElementFind(tree_.get(), id);
        if (!element) return false;
        data = ElementValueGet(element);
        return true;
    }
    bool Lookup(int id, int& value, bool lenient) {
        if (lenient) return Integer(id, value);
        const ProValueData data = Read(id);
        if (data.type != PRO_VALUE_TYPE_INT) return false;
        value = data.v.i;
        return true;
    }

    ElementGuard tree_;
};

}  // namespace

ToolTableEntry::ToolTableEntry()
    : tool{},
      toolType(0),
      pocket(0),
      head(1),
      used(false),
      tipCount(0),
      tipNumber{},
      tipText{},
      tipGauge{},
      tipDiameter{},
      pocketText(),
      toolIdText() {}

std::vector<ToolTableEntry> ToolListWcell(ProMdl model, ProFeature workcell) {
    std::vector<ToolTableEntry> result;
    ElementGuard tree;
    TreeOf(workcell, tree, "zorvtk::ToolListWcell");
    const ProElement tables = ElemtreeElementGet(tree.get(), kToolTables);
    int isArray = 0;
    Check(ProElementIsArray(tables, nullptr, &isArray), "NO PRO_E_TOOL_TABLES");
    // One record serves every row: a cell a row lacks keeps what an earlier
    // row put there.
    ToolTableEntry record;
    record.tool.owner_mfg = model;
    // The two paths into a cell serve every cell.
    ElempathGuard number, content;
    ElempathMake(number, {{PRO_ELEM_PATH_ITEM_TYPE_ID, kCellType}});
    ElempathMake(content, {{PRO_ELEM_PATH_ITEM_TYPE_ID, kCellValue}});
    std::map<std::wstring, ToolFacts> known;
    for (ProElement table : Entries(tables)) {
        for (int& n : record.tipNumber) n = -1;
        const ProValueData head = ElemtreeValueGet(table, kMachHead);
        record.head = head.type == PRO_VALUE_TYPE_INT ? head.v.i : 0;
        const std::vector<ProElement> rows = Entries(ElemtreeElementGet(table, kMfgTable));
        result.reserve(result.size() + rows.size());
        for (ProElement row : rows) {
            record.tipCount = 1;
            record.used = false;
            for (ProElement cell : Entries(row)) {
                const ProValueData n = ValueBelow(number, cell);
                const ProValueData value = ValueBelow(content, cell);
                if (n.type == PRO_VALUE_TYPE_INT) StoreCell(record, n.v.i, value);
            }
            CompleteFromTool(record, known);
            result.push_back(record);
        }
    }
    return result;
}

std::vector<ToolTableEntry> ToolListOperation(ProMdl model, ProFeature operation, bool skipUnreadable) {
    std::vector<ToolTableEntry> result = ToolListWcell(model, OperWcellGet(operation));
    for (const ProFeature& ncseq : SolidFeatList(operation.owner, kNcseqFeatures, ".*", true)) {
        Sequence seq(ncseq);
        int owner = 0;
        if (!seq.Integer(PRO_E_OPERATION, owner)) {
            if (skipUnreadable) continue;
            throw Error(0, "invalid nc sequence");
        }
        if (owner != operation.id) continue;
        std::wstring tool;
        if (!seq.Text(PRO_E_TOOL, tool)) continue;
        seq.Mark(result, tool, false);
    }
    return result;
}

std::vector<ToolTableEntry> ToolListWcellUsage(ProMdl model, ProFeature workcell, bool markUsed) {
    std::vector<ToolTableEntry> result = ToolListWcell(model, workcell);
    if (!markUsed) return result;
    // Any active NC sequence of the model, whatever its workcell.
    for (const ProFeature& ncseq : SolidFeatList(workcell.owner, kNcseqFeatures, ".*", true)) {
        Sequence seq(ncseq);
        std::wstring tool;
        if (!seq.Text(PRO_E_TOOL, tool)) continue;
        seq.Mark(result, tool, true);
    }
    return result;
}

void ToolTableElemAdd(int head, ProElement& parent) {
    ProElement table = nullptr;
    ElementCompoundAdd(parent, kToolTable, table);
    ElementIntegerAdd(table, kMachHead, head);
    ProElement rows = nullptr;
    ElementCompoundAdd(table, kMfgTable, rows);
}

void ToolTableRowAdd(ToolTableEntry entry, ProElement& row) {
    for (int number : kWrittenCells) {
        ProElement cell = nullptr;
        ElementCompoundAdd(row, kTableCell, cell);
        ElementIntegerAdd(cell, kCellType, number);
        const CellField f = FieldOf(entry, number);
        if (number == 2) {
            // Read within its field.
            ProTool id{};
            CopyCut(id.tool_id, entry.tool.tool_id);
            ElementWstringAdd(cell, kCellValue, id.tool_id);
        } else if (f.integer) {
            ElementIntegerAdd(cell, kCellValue, *f.integer);
        } else if (f.text) {
            wchar_t text[kTipTextSize] = {};
            CopyCut(text, f.text);
            ElementWstringAdd(cell, kCellValue, text);
        } else {
            ElementDoubleAdd(cell, kCellValue, *f.real);
        }
    }
}

void ToolTableWrite(const ProFeature& workcell, std::vector<ToolTableEntry>& entries) {
    ElementGuard tree;
    TreeOf(workcell, tree, "no active operation found");
    ProElement tables = ElemtreeElementGet(tree.get(), kToolTables);
    std::vector<ProElement> list = Entries(tables);
    std::vector<int> heads;
    for (ProElement table : list) {
        const ProValueData head = ElemtreeValueGet(table, kMachHead);
        heads.push_back(head.type == PRO_VALUE_TYPE_INT ? head.v.i : 0);
    }
    // The tables of heads 1 and 2, where the workcell has none yet.
    std::vector<int> added;
    if (list.empty()) added = {1, 2};
    else if (list.size() == 1 && heads[0] == 1) added = {2};
    else if (list.size() == 1 && heads[0] == 2) added = {1};
    if (!added.empty()) {
        for (int head : added) ToolTableElemAdd(head, tables);
        list = Entries(tables);
        heads.insert(heads.end(), added.begin(), added.end());
    }
    // Each entry goes to the first table of its head.
    std::vector<ProElement> rowsOf(list.size(), nullptr);
    for (const ToolTableEntry& entry : entries) {
        std::size_t t = 0;
        while (t < list.size() && heads[t] != entry.head) ++t;
        if (t == list.size()) continue;
        if (!rowsOf[t]) rowsOf[t] = ElemtreeElementGet(list[t], kMfgTable);
        ElementGuard row;
        Check(ProElementAlloc(kTableRow, row.out()));
        ToolTableRowAdd(entry, row.ref());
        Check(ProElemtreeElementAdd(rowsOf[t], nullptr, row.get()));
        row.release();
    }
    const int options[] = {0};
    ProErrorlist errors{};
    // A redefinition that failed keeps the rows pending.
    Check(ProFeatureRedefine(nullptr, &workcell, tree.get(), options, 1, &errors), "zorvtk::ToolTableWrite");
    entries.clear();
}

int DeleteToolTable(const ProFeature& workcell) {
    ElementGuard tree;
    TreeOf(workcell, tree, "zorvtk::DeleteToolTable");
    ElempathGuard tables;
    ElempathMake(tables, {{PRO_ELEM_PATH_ITEM_TYPE_ID, kToolTables}});
    ElementGuard removed;
    Check(ProElemtreeElementRemove(tree.get(), tables.get(), removed.out()));
    Check(tables.Free());
    ElementGuard empty;
    Check(ProElementAlloc(kToolTables, empty.out()));
    Check(ProElemtreeElementAdd(tree.get(), nullptr, empty.get()));
    empty.release();
    const int options[] = {0};
    ProErrorlist errors{};
    return ProFeatureRedefine(nullptr, &workcell, tree.get(), options, 1, &errors);
}

}  // namespace zorvtk

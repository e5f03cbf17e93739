// Workcells redefined from an element tree: the tree is stored once its
// tool tables have the layout Creo keeps them in. TOOL_TABLES (491) holds
// tables (MFG_TOOL_TABLE 510), each with one integer MACH_HEAD (492) and
// one MFG_TABLE (493); a MFG_TABLE holds rows (MFG_TABLE_ROW 494), a row
// cells (MFG_TABLE_CELL 495), and a cell one integer MFG_TABLE_CELL_TYPE
// (496), the cell number 1 to 36, and one MFG_TABLE_CELL_VALUE (497) of the
// value type that number fixes. Any other tree: PRO_TK_BAD_INPUTS, the
// element at fault reported, and the workcell keeps its tree.
#include <utility>

#include "elemtree.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

// The value type a cell number fixes; 0 for a number outside 1 to 36.
int CellValueType(int number) {
    if (number < 1 || number > 36) return 0;
    if (number == 2 || number == 4 || (number >= 16 && number <= 22)) return PRO_VALUE_TYPE_WSTRING;
    if (number == 6 || number == 7 || number >= 23) return PRO_VALUE_TYPE_DOUBLE;
    return PRO_VALUE_TYPE_INT;
}

// The element with exactly one value of the type, and no children.
bool HoldsOne(const ElementSpec& e, int type) {
    return e.children.empty() && e.values.size() == 1 && e.values[0].type == type && !e.values[0].null;
}

// The children of `parent` are exactly one of each id, in any order.
bool ExactlyOneEach(const ElementSpec& parent, int first, int second) {
    if (parent.children.size() != 2) return false;
    const int a = parent.children[0].id, b = parent.children[1].id;
    return (a == first && b == second) || (a == second && b == first);
}

// The first element at fault below TOOL_TABLES (its id), 0 when none.
int Fault(const ElementSpec& tables) {
    if (!IsArrayElement(tables)) return tables.id;
    for (const ElementSpec& table : tables.children) {
        if (table.id != PRO_E_MFG_TOOL_TABLE || !ExactlyOneEach(table, PRO_E_MACH_HEAD, PRO_E_MFG_TABLE))
            return table.id;
        if (!HoldsOne(*Child(table, PRO_E_MACH_HEAD), PRO_VALUE_TYPE_INT)) return PRO_E_MACH_HEAD;
        const ElementSpec& rows = *Child(table, PRO_E_MFG_TABLE);
        if (!IsArrayElement(rows) || !rows.values.empty()) return rows.id;
        for (const ElementSpec& row : rows.children) {
            if (row.id != PRO_E_MFG_TABLE_ROW || !row.values.empty()) return row.id;
            for (const ElementSpec& cell : row.children) {
                if (cell.id != PRO_E_MFG_TABLE_CELL ||
                    !ExactlyOneEach(cell, PRO_E_MFG_TABLE_CELL_TYPE, PRO_E_MFG_TABLE_CELL_VALUE))
                    return cell.id;
                const ElementSpec& number = *Child(cell, PRO_E_MFG_TABLE_CELL_TYPE);
                if (!HoldsOne(number, PRO_VALUE_TYPE_INT)) return PRO_E_MFG_TABLE_CELL_TYPE;
                const int type = CellValueType(number.values[0].i);
                if (!type) return PRO_E_MFG_TABLE_CELL_TYPE;
                if (!HoldsOne(*Child(cell, PRO_E_MFG_TABLE_CELL_VALUE), type)) return PRO_E_MFG_TABLE_CELL_VALUE;
            }
        }
    }
    return 0;
}

bool HasToolTables(const ElementSpec& tree) { return Child(tree, PRO_E_TOOL_TABLES) != nullptr; }
int WorkcellFault(const ElementSpec& tree) { return Fault(*Child(tree, PRO_E_TOOL_TABLES)); }

KitStatus RedefineWorkcell(FeatureRequest& r) {
    if (const int at = WorkcellFault(r.tree)) {
        r.Report(at, PRO_TK_BAD_INPUTS);
        return PRO_TK_BAD_INPUTS;
    }
    // Kept as it stands: the frame's copy is taken, not copied again.
    if (r.takeable)
        SetTree(*r.feature, std::move(*r.takeable));
    else
        SetTree(*r.feature, r.tree);
    Touch(r.solid);
    return PRO_TK_NO_ERROR;
}

const FeatureKindRegistration kWorkcell{{"workcell", -1, HasToolTables, nullptr, RedefineWorkcell, WorkcellFault}};

}  // namespace

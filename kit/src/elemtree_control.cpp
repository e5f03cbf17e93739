// Test controls of elemtree.cpp: the descriptions of element trees
// (ValueSpec, ElementSpec) with the kinds the kit gives their elements, and
// live trees made from them and read back. Internal to the stand-in.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "elemtree.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

// Builds descriptions of values and element trees, compares them, and turns them into live trees
// and back. A value description carries a type tag and the field that goes with it; an element
// description carries an id with values or children. Whether an element is an array, compound or
// multivalued is worked out from its flag, its id or its contents, and equality goes by that
// result and not by the raw flags. MakeElementTree and ElementTree are the two directions between
// descriptions and live handles.
bool ArrayId(int id) { return id == PRO_E_TOOL_TABLES || id == PRO_E_MFG_TABLE || id == PRO_E_MFG_TABLE_ROW; }
bool CompoundId(int id) {
    return id == PRO_E_FEATURE_TREE || id == PRO_E_MFG_TOOL_TABLE || id == PRO_E_MFG_TABLE_CELL;
}
bool MultivalId(int id) { return id == PRO_E_FIXT_COMPONENTS; }

}  // namespace

namespace kitsim {

// ------------------------------------------------------ descriptions ----

ValueSpec ValueSpec::Int(int v) { ValueSpec s; s.type = PRO_VALUE_TYPE_INT; s.i = v; return s; }
ValueSpec ValueSpec::Double(double v) { ValueSpec s; s.type = PRO_VALUE_TYPE_DOUBLE; s.d = v; return s; }
ValueSpec ValueSpec::Pointer(void* v) { ValueSpec s; s.type = PRO_VALUE_TYPE_POINTER; s.p = v; return s; }
ValueSpec ValueSpec::String(const std::string& v) { ValueSpec s; s.type = PRO_VALUE_TYPE_STRING; s.s = v; return s; }
ValueSpec ValueSpec::Wstring(const std::wstring& v) {
    ValueSpec s;
    s.type = PRO_VALUE_TYPE_WSTRING;
    s.w = v;
    return s;
}
ValueSpec ValueSpec::Selection(const ProModelitem& item) {
    ValueSpec s;
    s.type = PRO_VALUE_TYPE_SELECTION;
    s.item = item;
    return s;
}
ValueSpec ValueSpec::Selection(const ProModelitem& item, const ProAsmcomppath& path) {
    ValueSpec s = Selection(item);
    s.hasPath = true;
    s.path = path;
    return s;
}
ValueSpec ValueSpec::Transform(const double (*m)[4]) {
    ValueSpec s;
    s.type = PRO_VALUE_TYPE_TRANSFORM;
    // The parameter is only a pointer to rows of four, so the size comes from the member; the
    // caller's matrix must be at least that large.
    std::memcpy(s.m, m, sizeof s.m);
    return s;
}
ValueSpec ValueSpec::Null(int type) { ValueSpec s; s.type = type; s.null = true; return s; }

ElementSpec ElementSpec::Of(int id, const ValueSpec& v) { ElementSpec e; e.id = id; e.values = {v}; return e; }
ElementSpec ElementSpec::Int(int id, int v) { return Of(id, ValueSpec::Int(v)); }
ElementSpec ElementSpec::Double(int id, double v) { return Of(id, ValueSpec::Double(v)); }
ElementSpec ElementSpec::String(int id, const std::string& v) { return Of(id, ValueSpec::String(v)); }
ElementSpec ElementSpec::Wstring(int id, const std::wstring& v) { return Of(id, ValueSpec::Wstring(v)); }
ElementSpec ElementSpec::Multi(int id, const std::vector<ValueSpec>& values) {
    ElementSpec e;
    e.id = id;
    e.values = values;
    // Set outright because IsMultivalElement infers the kind from the values only when there are
    // two or more; a list of none or one would lose it.
    e.multival = true;
    return e;
}
ElementSpec ElementSpec::Node(int id, const std::vector<ElementSpec>& children) {
    ElementSpec e;
    e.id = id;
    e.children = children;
    return e;
}

bool operator==(const ValueSpec& a, const ValueSpec& b) {
    if (a.type != b.type || a.null != b.null) return false;
    // Two nulls of the same type are equal whatever their other fields hold.
    if (a.null) return true;
    switch (a.type) {
    case PRO_VALUE_TYPE_INT: return a.i == b.i;
    case PRO_VALUE_TYPE_DOUBLE: return a.d == b.d;
    case PRO_VALUE_TYPE_POINTER: return a.p == b.p;
    case PRO_VALUE_TYPE_STRING: return a.s == b.s;
    case PRO_VALUE_TYPE_WSTRING: return a.w == b.w;
    case PRO_VALUE_TYPE_SELECTION:
        if (a.hasPath != b.hasPath) return false;
        // The table_num test comes before std::equal, so both tables are read over the same
        // length; entries past table_num do not count.
        if (a.hasPath && (a.path.owner != b.path.owner || a.path.table_num != b.path.table_num ||
                          !std::equal(a.path.comp_id_table, a.path.comp_id_table + a.path.table_num,
                                      b.path.comp_id_table)))
            return false;
        return a.item.type == b.item.type && a.item.id == b.item.id && a.item.owner == b.item.owner;
    // Compared byte by byte, so 0.0 and -0.0 differ here although the double case above takes them
    // as equal.
    case PRO_VALUE_TYPE_TRANSFORM: return std::memcmp(a.m, b.m, sizeof a.m) == 0;
    default: return true;
    }
}

bool operator==(const ElementSpec& a, const ElementSpec& b) {
    // An element with an ordinary id and one child equals the same element with `compound` set,
    // since both count as compound.
    return a.id == b.id && IsArrayElement(a) == IsArrayElement(b) && IsCompoundElement(a) == IsCompoundElement(b) &&
           IsMultivalElement(a) == IsMultivalElement(b) && a.values == b.values && a.children == b.children;
}

bool IsArrayElement(const ElementSpec& e) { return e.array || ArrayId(e.id); }
bool IsCompoundElement(const ElementSpec& e) {
    // Children alone make an element compound, except in an array, whose children are its rows or
    // entries; the flag or the id counts even then.
    return e.compound || CompoundId(e.id) || (!e.children.empty() && !IsArrayElement(e));
}
bool IsMultivalElement(const ElementSpec& e) { return e.multival || MultivalId(e.id) || e.values.size() > 1; }

ProElement MakeElementTree(const ElementSpec& tree) { return reinterpret_cast<ProElement>(MakeLive(tree)); }

ElementSpec ElementTree(ProElement element) {
    if (!LiveElement(element)) std::abort();   // the test names an element the kit does not hold
    return Describe(Value(element));
}

// Elements of copied trees that are still pending count too, so the total covers children not yet
// made live.
int LiveElements() { return static_cast<int>(TheWorld().elements.size() + TheWorld().pendingElements); }

}  // namespace kitsim

#include "zorvtk/mfg.h"

#include <cstring>
#include <cwchar>

#include "plov2p/error.h"
#include "zorvtk/check.h"
#include "zorvtk/elemtree.h"
#include "zorvtk/guard.h"

namespace zorvtk {

namespace {

// The integer value of the feature's element; any failing request throws
// Error(status, function), a value of another type Error(-2, function).
int FeatureIntGet(const ProFeature& feature, int id, const char* function) {
    ProValueData data{};
    try {
        data = FeatureElemValueGet(feature, id);
    } catch (const Error& e) {
        // Keeps the code but replaces the text, so the caller sees the public function it called
        // and not the inner read.
        throw Error(e.code, function);
    }
    if (data.type != PRO_VALUE_TYPE_INT) throw Error(PRO_TK_BAD_INPUTS, function);
    return data.v.i;
}

// The feature of that id in the owner of `of`.
ProFeature FeatureOfSameOwner(const ProFeature& of, int id, const char* function) {
    ProFeature feature{0, 0, nullptr};
    Check(ProFeatureInit(of.owner, id, &feature), function);
    return feature;
}

// What the MACH_HEAD of a workcell's only table tells.
int LoneTableHead(ProElement table) {
    const ProValueData head = ElemtreeValueGet(table, PRO_E_MACH_HEAD);
    if (head.type != PRO_VALUE_TYPE_INT) return -1;
    // Head 1 gives 0 and head 2 gives 1; any other number, such as 3, gives -1.
    return head.v.i == 1 ? 0 : head.v.i == 2 ? 1 : -1;
}

}  // namespace

int ToolTypeFromName(const wchar_t* name) {
    if (!name) name = L"";
    // The comparison is exact: "BALL MILL" gives 11, "ball mill" gives -1.
    for (const ToolTypeRow& row : kToolTypes)
        if (std::wcscmp(row.name, name) == 0) return row.code;
    return -1;
}

int ToolTypeFromName(const char* name) {
    if (!name) name = "";
    // Besides refusing names that match no row, this keeps the conversion inside the buffer: 81
    // characters and the terminator fill its 82 places.
    if (std::strlen(name) > kMaxToolTypeName) return -1;
    wchar_t wide[kMaxToolTypeName + 1] = {};
    KitStringToWstring(wide, name);
    wide[kMaxToolTypeName] = L'\0';
    return ToolTypeFromName(wide);
}

int ToolTypeFromName(const std::string& name) { return ToolTypeFromName(name.c_str()); }

ProMdl MfgSolidGet(const ProMdl& model) {
    ProMdl solid = nullptr;
    Check(ProMfgSolidGet(model, &solid), "zorvtk::MfgSolidGet");
    return solid;
}

ProFeature OperActiveGet(ProMdl model) {
    ProMdl solid = nullptr;
    Check(ProMfgSolidGet(model, &solid), "zorvtk::OperActiveGet");
    ProFeature operation{0, 0, nullptr};
    Check(ProMfgoperActiveGet(solid, &operation), "no active operation found");
    return operation;
}

ProFeature OperWcellGet(ProFeature operation) {
    const char* const function = "zorvtk::OperWcellGet";
    return FeatureOfSameOwner(operation, FeatureIntGet(operation, PRO_E_WCELL, function), function);
}

ProFeature OperActiveWcellGet(ProMdl model) { return OperWcellGet(OperActiveGet(model)); }

int WcellTypeGet(ProFeature workcell) {
    // Read directly and not through FeatureIntGet, so that a failing read keeps its own error
    // text.
    const ProValueData data = FeatureElemValueGet(workcell, PRO_E_WCELL_TYPE);
    if (data.type != PRO_VALUE_TYPE_INT) throw Error(PRO_TK_BAD_INPUTS, "zorvtk::WcellTypeGet");
    return data.v.i;
}

int WcellHeads(ProFeature workcell) {
    const char* const function = "zorvtk::WcellHeads";
    ElementGuard tree;
    Check(ProFeatureElemtreeCreate(&workcell, tree.out()), function);
    ProElement tables = ElemtreeElementGet(tree.get(), PRO_E_TOOL_TABLES);
    int isArray = 0;
    Check(ProElementIsArray(tables, nullptr, &isArray), "NO PRO_E_TOOL_TABLES");
    ArrayGuard entries;
    Check(KitArrayAlloc(0, static_cast<int>(sizeof(ProElement)), 1, entries.out()), function);
    Check(ProElementArrayGet(tables, nullptr, reinterpret_cast<ProElement**>(entries.inout())), function);
    int count = 0;
    Check(ProElementArrayCount(tables, nullptr, &count), function);
    if (count == 2) return 2;
    if (count == 1) return LoneTableHead(entries.as<ProElement>()[0]);
    return -1;
}

ProFeature FeatureFixtureGet(const ProFeature& feature) {
    const char* const function = "zorvtk::FeatureFixtureGet";
    return FeatureOfSameOwner(feature, FeatureIntGet(feature, PRO_E_FIXTURE, function), function);
}

int NcseqNumGet(const ProFeature& ncseq) {
    int number = 0;
    Check(ProNcseqNumGet(&ncseq, &number));
    return number;
}

}  // namespace zorvtk

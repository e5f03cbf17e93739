/*
 * Reads typed parameters of a manufacturing tool, compares and verifies tool records, and collects
 * a model's tools. The parameter getters share one helper that checks the type but hands a failing
 * status back, so the getter decides between throwing and its fallback. The std::string forms
 * shorten the name and forward to the const char* forms.
 */
#include "zorvtk/tool.h"

#include <cwchar>

#include "plov2p/error.h"
#include "zorvtk/check.h"
#include "zorvtk/filter.h"
#include "zorvtk/text.h"

namespace zorvtk {

namespace {

// Reads the parameter into value; answers the status of the read. A read
// that succeeded with another type than `type` throws.
KitStatus ReadParam(const ProTool& tool, const char* name, int type, ProParamvalue& value) {
    const KitStatus st = ProToolParamGet(&tool, name ? name : "", &value);
    // Testing the type after a failed read could turn a missing parameter into a type error and
    // bypass the fallback.
    if (st == PRO_TK_NO_ERROR && value.type != type) throw Error(0, "wrong parametertype");
    return st;
}

// A 40-character name becomes its first 31; a shorter one passes unchanged.
std::string Cut(const std::string& name) { return name.substr(0, kToolParamNameMax); }

}  // namespace

double ToolParamDoubleGet(const ProTool& tool, const char* name) {
    ProParamvalue value{};
    Check(ReadParam(tool, name, PRO_PARAM_DOUBLE, value));
    return value.value.d_val;
}

double ToolParamDoubleGet(const ProTool& tool, const std::string& name) {
    // The temporary from Cut lives until the call returns, so its c_str() stays valid throughout.
    return ToolParamDoubleGet(tool, Cut(name).c_str());
}

double ToolParamDoubleGet(const ProTool& tool, const char* name, double fallback) {
    ProParamvalue value{};
    const KitStatus st = ReadParam(tool, name, PRO_PARAM_DOUBLE, value);
    if (st == PRO_TK_COMM_ERROR) throw Error(st, "");
    return st == PRO_TK_NO_ERROR ? value.value.d_val : fallback;
}

double ToolParamDoubleGet(const ProTool& tool, const std::string& name, double fallback) {
    return ToolParamDoubleGet(tool, Cut(name).c_str(), fallback);
}

std::string ToolParamStringGet(const ProTool& tool, const char* name) {
    ProParamvalue value{};
    Check(ReadParam(tool, name, PRO_PARAM_STRING, value));
    // The text is read within its field only.
    wchar_t text[PRO_PARAM_STRING_SIZE] = {};
    CopyCut(text, value.value.s_val);
    return Narrow(text);
}

bool SameToolId(const ProTool& a, const ProTool& b) {
    // The count ends the comparison at the field's end even without a terminator. owner_mfg is not
    // compared, so equal identifiers in two models match.
    return std::wcsncmp(a.tool_id, b.tool_id, sizeof(a.tool_id) / sizeof(a.tool_id[0])) == 0;
}

bool ToolExists(const ProTool& tool) {
    const KitStatus st = ProToolVerify(&tool);
    if (st != PRO_TK_NO_ERROR && st != PRO_TK_E_NOT_FOUND) throw Error(st, "zorvtk::ToolExists");
    return st == PRO_TK_NO_ERROR;
}

std::vector<ProTool> ToolList(ProMdl model) {
    std::vector<ProTool> tools;
    Visit visit([&](ProTool* tool) -> KitStatus {
        tools.push_back(*tool);
        return PRO_TK_NO_ERROR;
    });
    const KitStatus st = ProMfgToolVisit(model, &decltype(visit)::Action, visit.Data());
    // Comes before the status check, so an exception from the callback takes precedence over the
    // visit's status.
    visit.RethrowIfAny();
    Check(st, "zorvtk::ToolList");
    // Creo visits a model without tools without a word: none is "not found".
    if (tools.empty()) throw Error(PRO_TK_E_NOT_FOUND, "zorvtk::ToolList");
    return tools;
}

}  // namespace zorvtk

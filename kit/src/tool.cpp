// Tools of manufacturing models (Model::mfg.tools): identifiers, types,
// parameters, tool models, and the visit of a model's tools.
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "mfg.h"
#include "paramvalue.h"
#include "tool.h"
#include "visit.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

// The journal's text of a record's identifier, never read past its field.
std::string IdText(const ProTool* tool) {
    if (!tool) return "(null)";
    std::wstring id;
    // Taking the characters by count needs no terminator in the field; c_str() then supplies the
    // one that Text gets.
    if (!ReadField(tool->tool_id, PRO_TOOL_ID_SIZE, id)) id.assign(tool->tool_id, PRO_TOOL_ID_SIZE);
    return Text(id.c_str());
}

// The model and tool a record names: the checks every request on a tool
// makes first (see kit/tool.h). `tool` is null when the model has no such
// tool; the status is then PRO_TK_E_NOT_FOUND.
KitStatus FindTool(const ProTool* record, Model*& mfg, Tool*& tool) {
    // Cleared ahead of the checks, so an early return also leaves the caller with null.
    tool = nullptr;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    if (!record) return PRO_TK_BAD_INPUTS;
    std::wstring id;
    // The identifier is checked before the owner: a record with both an empty identifier and a bad
    // owner gives PRO_TK_BAD_INPUTS.
    if (!ReadField(record->tool_id, PRO_TOOL_ID_SIZE, id) || id.empty()) return PRO_TK_BAD_INPUTS;
    if (KitStatus st = FindMfgModel(record->owner_mfg, s, mfg)) return st;
    tool = ToolById(*mfg, id);
    return tool ? PRO_TK_NO_ERROR : PRO_TK_E_NOT_FOUND;
}

// A narrow text in the kit's code page: byte n is character n.
std::wstring FromCodePage(const char* text) {
    std::wstring out;
    // The step through unsigned char matters where char is signed: byte 0xE9 would be negative
    // there and widen to 0xFFE9 in a 16-bit wchar_t instead of 0x00E9.
    for (const char* c = text; *c; ++c) out += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    return out;
}

ProTool RecordOf(const std::wstring& id, ProMdl mfg) {
    ProTool record;
    // Only two fields are set below; clearing first keeps leftover stack bytes out of the rest of
    // the record.
    std::memset(&record, 0, sizeof record);
    CopyField(record.tool_id, PRO_TOOL_ID_SIZE, id);
    record.owner_mfg = mfg;
    return record;
}

}  // namespace

namespace kitsim {
namespace detail {

// The pointer leads into the model's tool vector, so adding or removing a tool can invalidate it.
// AddTool uses the same SameName match to refuse a second tool of one identifier.
Tool* ToolById(Model& mfg, const std::wstring& id) {
    for (Tool& t : mfg.mfg.tools)
        if (SameName(t.id, id)) return &t;
    return nullptr;
}

}  // namespace detail
}  // namespace kitsim

extern "C" {

// Fills in a record without searching the model's tools, so it can name a tool that does not exist
// yet, as ProToolCreate requires. ProToolVerify is the call that tests for existence.
KIT_API KitStatus ProToolInit(const wchar_t* tool_id, ProMdl mfg, ProTool* tool) {
    if (KitStatus st = Enter("ProToolInit", {{"id", Text(tool_id)}})) return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindMfgModel(mfg, s, m)) return st;
    if (!tool || !tool_id || !*tool_id) return PRO_TK_BAD_INPUTS;
    if (std::wcslen(tool_id) > kMaxToolId) return PRO_TK_LINE_TOO_LONG;
    *tool = RecordOf(tool_id, mfg);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProToolVerify(const ProTool* tool) {
    if (KitStatus st = Enter("ProToolVerify", {{"id", IdText(tool)}})) return st;
    Model* m = nullptr;
    Tool* t = nullptr;
    return FindTool(tool, m, t);
}

KIT_API KitStatus ProToolTypeGet(const ProTool* tool, int* type) {
    if (KitStatus st = Enter("ProToolTypeGet", {{"id", IdText(tool)}})) return st;
    Model* m = nullptr;
    Tool* t = nullptr;
    if (KitStatus st = FindTool(tool, m, t)) return st;
    // Checked after the lookup, so a missing tool gives PRO_TK_E_NOT_FOUND even when `type` is
    // null.
    if (!type) return PRO_TK_BAD_INPUTS;
    *type = t->type;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProToolParamGet(const ProTool* tool, const char* name, ProParamvalue* value) {
    if (KitStatus st = Enter("ProToolParamGet", {{"id", IdText(tool)}, {"name", Text(name)}})) return st;
    Model* m = nullptr;
    Tool* t = nullptr;
    if (KitStatus st = FindTool(tool, m, t)) return st;
    if (!name || !*name || !value) return PRO_TK_BAD_INPUTS;
    // Parameter names are stored wide, so the narrow name is widened once before the comparisons.
    const std::wstring wanted = FromCodePage(name);
    for (const ToolParam& p : t->params) {
        if (!SameName(p.name, wanted)) continue;
        WriteParamvalue(p.value, *value);
        return PRO_TK_NO_ERROR;
    }
    // The same status as for a missing tool; a caller who must tell the two apart can ask
    // ProToolVerify first.
    return PRO_TK_E_NOT_FOUND;
}

KIT_API KitStatus ProToolModelGet(const ProTool* tool, ProName name, int* type) {
    if (KitStatus st = Enter("ProToolModelGet", {{"id", IdText(tool)}})) return st;
    Model* m = nullptr;
    Tool* t = nullptr;
    if (KitStatus st = FindTool(tool, m, t)) return st;
    if (!name || !type) return PRO_TK_BAD_INPUTS;
    // AddTool and Define set handle and type together, so both being zero means that no tool model
    // was attached.
    if (!t->model && !t->modelType) return PRO_TK_E_NOT_FOUND;
    // The name comes from the copy the tool holds, cut to leave room for the terminator; Tools
    // asks the session first.
    CopyField(name, PRO_NAME_SIZE, t->modelName.substr(0, PRO_NAME_SIZE - 1));
    *type = t->modelType;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProMfgToolVisit(ProMdl mfg, ProMfgToolAction action, void* data) {
    if (KitStatus st = Enter("ProMfgToolVisit")) return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindMfgModel(mfg, s, m)) return st;
    if (!action) return PRO_TK_BAD_INPUTS;
    std::vector<ProTool> tools;
    for (const Tool& t : m->mfg.tools) tools.push_back(RecordOf(t.id, mfg));
    const KitStatus st = RunVisit(
        tools, [](const ProTool&) { return PRO_TK_NO_ERROR; }, [&](ProTool t, KitStatus) { return action(&t, data); });
    // Documented: no tool is no error.
    return st == PRO_TK_E_NOT_FOUND && tools.empty() ? PRO_TK_NO_ERROR : st;
}

}  // extern "C"

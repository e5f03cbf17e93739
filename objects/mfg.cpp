/*
 * Adds machining to the model part: the manufacturing solid, tools, NC sequences, operations,
 * workcells and fixtures of one manufacturing model. A tool is addressed by a ProTool record
 * initialised from its identifier and handle_. Features are listed from the solid that SolidOf
 * fetches, not from the manufacturing model directly. Errors come in two types, Error from this
 * class and zorvtk::Error from the toolkit layer, and some methods translate the second into the
 * first to add the operation's name.
 */
#include "objects/mfg.h"

#include <algorithm>

#include "plov2p/error.h"
#include "zorvtk/check.h"
#include "zorvtk/featlist.h"
#include "zorvtk/fixture.h"
#include "zorvtk/guard.h"
#include "zorvtk/mfg.h"
#include "zorvtk/param.h"
#include "zorvtk/text.h"
#include "zorvtk/tool.h"

namespace Zorv {

namespace {

// A TOOL_ID value the setter takes: fewer than 33 characters.
constexpr std::size_t kToolIdLimit = 33;
const wchar_t* const kToolId = L"TOOL_ID";
const char kToolRedefine[] = "Zorv::Mfg::ToolRedefine";

// Whether a failed load is one Creo did not answer.
bool CreoLost(int code) { return code == PRO_TK_COMM_ERROR; }

std::vector<ProAsmcomppath> Paths(const std::vector<CompPath>& components) {
    std::vector<ProAsmcomppath> paths;
    paths.reserve(components.size());
    for (const CompPath& c : components) paths.push_back(c.AsmcomppathGet());
    return paths;
}

std::vector<CompPath> CompPaths(const std::vector<ProAsmcomppath>& paths) {
    std::vector<CompPath> components;
    components.reserve(paths.size());
    for (const ProAsmcomppath& p : paths) components.emplace_back(p);
    return components;
}

// Runs the request; a failing kit request it throws without a text is
// reported with the operation's name.
template <typename Fn>
auto Named(const char* text, Fn fn) -> decltype(fn()) {
    try {
        return fn();
    } catch (const zorvtk::Error& e) {
        // An error that already has a text passes unchanged. One with an empty text keeps its code
        // but becomes this namespace's Error, so a handler for zorvtk::Error no longer sees it.
        if (e.text[0] != '\0') throw;
        throw Error(e.code, text);
    }
}

}  // namespace

Mfg::Mfg() : toolId_{} {}

// Does not check that the handle is a manufacturing model; Current is the call that does.
Mfg::Mfg(ProMdl handle) : Mdl(handle), toolId_{} {}

Mfg::~Mfg() = default;

// Hides both Load overloads of the model part, hence the qualified call, and fixes the type to
// manufacturing.
void Mfg::Load(const char* name) { Mdl::Load(name, PRO_MDL_MFG, false); }

bool Mfg::Current() {
    Mdl::Current();
    if (!IsMfg()) {
        // Mdl::Current has already attached the model, so it must be detached before the throw;
        // otherwise later calls would send manufacturing requests to some other kind of model.
        handle_ = nullptr;
        throw Error(status_, "KEIN MFG-MODELL!");
    }
    return true;
}

// Relies on its callers to have checked the handle, and reports a failure under the name they
// pass.
ProMdl Mfg::SolidOf(const char* text) {
    ProMdl solid = nullptr;
    Keep(ProMfgSolidGet(handle_, &solid), text);
    return solid;
}

Solid Mfg::GetSolid() {
    IsInit();
    return Solid(SolidOf("Zorv::Mfg::GetSolid"));
}

bool Mfg::ToolExists(const wchar_t* id, const char* text) {
    ProTool tool{};
    // This only fills in the record; whether the model has such a tool is asked separately below.
    Keep(ProToolInit(id ? id : L"", handle_, &tool), text);
    try {
        return zorvtk::ToolExists(tool);
    } catch (const zorvtk::Error& e) {
        // The toolkit layer does not write status_, so its code is stored here before the error is
        // thrown again under the operation's name.
        status_ = e.code;
        throw Error(e.code, text);
    }
}

bool Mfg::ToolExist(const wchar_t* id) {
    IsInit();
    return ToolExists(id, "Zorv::Mfg::ToolExist");
}

ProTool Mfg::ToolOf(const char* id, const char* text) {
    IsInit();
    // This limit is itself an allowed length: 81 characters pass and 82 are refused.
    if (zorvtk::TextLength(id) > Tool::kIdLength) throw Error(PRO_TK_LINE_TOO_LONG, text);
    ProTool tool{};
    Keep(ProToolInit(zorvtk::Widen(id).c_str(), handle_, &tool), text);
    return tool;
}

bool Mfg::ToolHasModelGet(const char* id) {
    const char text[] = "Zorv::Mfg::ToolHasModelGet";
    const ProTool tool = ToolOf(id, text);
    ProName name{};
    int type = 0;
    status_ = ProToolModelGet(&tool, name, &type);
    // Only "not found" means the tool has no model.
    if (status_ != PRO_TK_NO_ERROR && status_ != PRO_TK_E_NOT_FOUND) throw Error(status_, text);
    return status_ == PRO_TK_NO_ERROR;
}

Solid Mfg::ToolModelGet(const char* id) {
    const ProTool tool = ToolOf(id, "Zorv::Mfg::ToolModelGet");
    ProName name{};
    int type = 0;
    Keep(ProToolModelGet(&tool, name, &type), "no tool model");
    // The search ends one short of the field's size, so even a name without a terminator gives at
    // most 31 characters, which NameSet accepts.
    const std::wstring modelName(name, std::find(name, name + PRO_NAME_SIZE - 1, L'\0'));
    Solid model;
    try {
        model.Load(zorvtk::Narrow(modelName).c_str(), type, false);
    } catch (const Error& e) {
        // If Creo did not answer, nothing is known about the model and the error goes on to the
        // caller. Other load failures fall through to the result by name and type.
        if (CreoLost(e.code)) throw;
    } catch (const zorvtk::Error& e) {
        if (CreoLost(e.code)) throw;
    } catch (...) {
        // Not loaded: the host may load it later by name and type.
    }
    // The handle tells whether the load worked. NameSet and TypeSet take effect only without one,
    // which is exactly this case.
    if (!model.HandleGet()) {
        model.NameSet(modelName.c_str());
        model.TypeSet(type);
    }
    return model;
}

ProTool Mfg::ToolAdd(Tool& tool) {
    IsInit();
    return tool.Create(*this);
}

void Mfg::ToolRedefine(Tool& tool) {
    IsInit();
    // Asked first, so a missing tool is reported as "not found" before an input is allocated.
    if (!ToolExists(tool.IdGet(), kToolRedefine)) throw Error(PRO_TK_E_NOT_FOUND, kToolRedefine);
    ProTool handle{};
    Keep(ProToolInit(tool.IdGet(), handle_, &handle), kToolRedefine);
    // Owns the input from here on, so it is released even if a step before the explicit free
    // throws.
    zorvtk::ToolinputGuard input;
    Keep(ProToolinputAlloc(input.out()), kToolRedefine);
    Keep(ProToolinputTypeSet(input.get(), tool.TypeGet()), kToolRedefine);
    tool.InputFill(input.get(), tool.ModelIsSet(), status_, kToolRedefine);
    ProErrorlist errors{};
    Keep(ProToolRedefine(&handle, input.get(), &errors), kToolRedefine);
    // Freed by hand on the normal path, so that a failing free is reported as well.
    Keep(input.Free(), kToolRedefine);
}

void Mfg::ToolSetCutData(Tool& tool) {
    IsInit();
    tool.CutDataSet(*this);
}

std::vector<ProTool> Mfg::ToolList() {
    IsInit();
    return zorvtk::ToolList(handle_);
}

const char* Mfg::NcseqToolid(const ProFeature& ncseq) {
    const ProParamvalue value = zorvtk::ParameterValueGet(ncseq, kToolId);
    // The value is a union, so s_val may be read only when the type says string.
    if (value.type != PRO_PARAM_STRING) throw Error(PRO_TK_BAD_INPUTS, "Zorv::Mfg::NcseqToolid");
    std::size_t n = 0;
    while (n < PRO_PARAM_STRING_SIZE && value.value.s_val[n]) ++n;   // only within its field
    // Building the string from exactly n characters gives Narrow a proper end even when the value
    // fills its whole field.
    zorvtk::CopyCut(toolId_, zorvtk::Narrow(std::wstring(value.value.s_val, n)).c_str());
    return toolId_;
}

void Mfg::NcseqToolid(const ProFeature& ncseq, const char* value) {
    // Here the limit itself is refused: 32 characters pass, 33 throw.
    if (zorvtk::TextLength(value) >= kToolIdLimit) throw Error(PRO_TK_LINE_TOO_LONG, "Zorv::Mfg::NcseqToolid");
    zorvtk::ParameterValueSet(ncseq, kToolId, zorvtk::Widen(value).c_str());
}

std::vector<ProFeature> Mfg::Features(int type, const char* pattern, const char* text) {
    NeedHandle(text);
    // Common to the four feature lists. The solid is fetched anew on each call, so no solid handle
    // is kept that could go stale.
    return zorvtk::SolidFeatList(SolidOf(text), type, pattern, true);
}

std::vector<ProFeature> Mfg::NcSeqList() {
    return Features(zorvtk::kNcseqFeatures, ".*", "Zorv::Mfg::NcSeqList");
}

std::vector<ProFeature> Mfg::FixtureList() { return Features(PRO_FEAT_FIXSETUP, ".*", "Zorv::Mfg::FixtureList"); }

std::vector<Operation> Mfg::OperList(const char* pattern) {
    IsInit();
    std::vector<Operation> list;
    // The features come from the solid, so each Operation is also given the manufacturing model's
    // handle; WcellList does the same.
    for (const ProFeature& f : Features(PRO_FEAT_OPERATION, pattern, "Zorv::Mfg::OperList"))
        list.emplace_back(f, handle_);
    return list;
}

std::vector<Wcell> Mfg::WcellList(const char* pattern) {
    IsInit();
    std::vector<Wcell> list;
    for (const ProFeature& f : Features(PRO_FEAT_WORKCELL, pattern, "Zorv::Mfg::WcellList"))
        list.emplace_back(f, handle_);
    return list;
}

Operation Mfg::OperCurrent() { return Operation(zorvtk::OperActiveGet(handle_), handle_); }

int Mfg::FixtureCreate(const wchar_t* name, std::vector<CompPath> components, int operation, double setupTime) {
    NeedHandle("Zorv::Mfg::FixtureCreate");
    const ProFeature fixture = zorvtk::FixtureCreate(handle_, name, Paths(components), operation, setupTime);
    // The fixture exists from here on and is kept; an activation that fails
    // is reported all the same, as the host would take it for the active one.
    Check(ProMfgFixtActivate(handle_, &fixture), "Zorv::Mfg::FixtureCreate");
    return fixture.id;
}

std::vector<CompPath> Mfg::FixtureCompList(const ProFeature& fixture) {
    const char* const text = "Zorv::Mfg::FixtureCompList";
    NeedHandle(text);
    return CompPaths(Named(text, [&] { return zorvtk::FixtureComponentsGet(fixture); }));
}

std::vector<CompPath> Mfg::FixtureAdd(const ProFeature& fixture, std::vector<CompPath>& components) {
    const char* const text = "Zorv::Mfg::FixtureAdd";
    NeedHandle(text);
    // Converted outside Named, so only errors from the fixture request itself are given the
    // operation's name.
    std::vector<ProAsmcomppath> paths = Paths(components);
    return CompPaths(Named(text, [&] { return zorvtk::FixtureComponentsAdd(fixture, paths); }));
}

}  // namespace Zorv

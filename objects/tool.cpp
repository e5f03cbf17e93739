// A tool's definition and its creation or redefinition through a tool
// input.
#include "objects/tool.h"

#include <cstring>

#include "objects/comppath.h"
#include "objects/mfg.h"
#include "zorvtk/check.h"
#include "zorvtk/guard.h"
#include "zorvtk/mfg.h"
#include "zorvtk/text.h"
#include "zorvtk/tool.h"

namespace Zorv {

namespace {

// Collects a tool's identifier, type, parameters and model in members, then writes them to a
// manufacturing model through a tool input. Create and Redefine share Make, which first asks
// whether the tool exists and only then allocates the input. The type picks the content: type 0
// sends the collected parameters, any other type the attribute and the model. ModelSet can derive
// that type from a model parameter, so it has to run before Make to have an effect.
const char kIdSet[] = "Zorv::Tool::IdSet";
const char kParamAdd[] = "Zorv::Tool::ToolParamAdd";
const char kCreate[] = "Zorv::Tool::Create";
const char kRedefine[] = "Zorv::Tool::Redefine";
const char kNoToolType[] = "Parameter TOOL_TYPE not defined";
const wchar_t kToolTypeParam[] = L"TOOL_TYPE";

// Rows "MILLING" to "LOLLIPOP" name the types a tool model may give.
const std::size_t kModelTypeRows = 26;

ToolParam NamedParam(const char* name) {
    if (zorvtk::TextLength(name) > Tool::kParamNameLength) throw Error(PRO_TK_LINE_TOO_LONG, kParamAdd);
    ToolParam p;
    // Zeroes the value as well as the name, so the callers fill in only the type and the one
    // member they use.
    std::memset(&p, 0, sizeof p);
    zorvtk::CopyCut(p.name, name);
    return p;
}

// The code of the first of the model rows that equals the text; `fallback`
// when none does.
int ModelToolType(const wchar_t* name, int fallback) {
    // Reads rows 0 to 25, so the table must keep its model types in front. The comparison is
    // exact: "milling" does not match "MILLING".
    for (std::size_t n = 0; n < kModelTypeRows; ++n)
        if (std::wcscmp(zorvtk::kToolTypes[n].name, name) == 0) return zorvtk::kToolTypes[n].code;
    return fallback;
}

}  // namespace

// Gives an empty identifier and a null owner, so IdGet and HandleGet can be read before anything
// is set.
Tool::Tool() { std::memset(&tool_, 0, sizeof tool_); }

Tool::~Tool() = default;

void Tool::IdSet(const wchar_t* id) {
    // Tested before the copy, which would otherwise cut an overlong identifier silently.
    if (!zorvtk::Fits(tool_.tool_id, id)) throw Error(PRO_TK_LINE_TOO_LONG, kIdSet);
    zorvtk::CopyCut(tool_.tool_id, id);
}

void Tool::ToolParamAdd(const char* name, double value) {
    ToolParam p = NamedParam(name);
    p.value.type = PRO_PARAM_DOUBLE;
    p.value.value.d_val = value;
    params_.push_back(p);
}

void Tool::ToolParamAdd(const char* name, const wchar_t* value) {
    ToolParam p = NamedParam(name);
    // Only the local entry exists at this point, so a refusal leaves params_ as it was.
    if (!zorvtk::Fits(p.value.value.s_val, value)) throw Error(PRO_TK_LINE_TOO_LONG, kParamAdd);
    p.value.type = PRO_PARAM_STRING;
    zorvtk::CopyCut(p.value.value.s_val, value);
    params_.push_back(p);
}

void Tool::ModelSet(const Solid& model, int attribute, bool nameAsId, bool searchComponents) {
    model_ = model;
    attribute_ = attribute;
    modelSet_ = true;
    // A model name too long for an identifier throws here, with the text of IdSet, after model,
    // attribute and flag were stored but before the type is read.
    if (nameAsId) IdSet(zorvtk::Widen(model_.NameGet()).c_str());
    // The model itself is the fallback. In a component search the first component with the
    // parameter wins, even if the assembly has one of its own.
    Solid carrier = model_;
    if (searchComponents && model_.IsAsm()) {
        for (CompPath& path : model_.ComponetList(".*")) {
            Solid component = path.MdlGet();
            if (component.ParamExist(kToolTypeParam)) {
                carrier = component;
                break;
            }
        }
    }
    ProParamvalue value{};
    try {
        // Only toolkit errors get the TOOL_TYPE text; an Error already thrown by ParamGet passes
        // unchanged.
        value = carrier.ParamGet(kToolTypeParam);
    } catch (const zorvtk::Error& e) {
        throw Error(e.code, kNoToolType);
    }
    if (value.type != PRO_PARAM_STRING) return;   // names no row
    wchar_t name[PRO_PARAM_STRING_SIZE] = {};
    zorvtk::CopyCut(name, value.value.s_val);
    type_ = ModelToolType(name, type_);
}

ProTool Tool::Create(const Mfg& mfg) { return Make(mfg, false); }

ProTool Tool::Redefine(const Mfg& mfg) { return Make(mfg, true); }

ProTool Tool::Make(const Mfg& mfg, bool redefine) {
    const char* text = redefine ? kRedefine : kCreate;
    tool_.owner_mfg = mfg.HandleGet();
    bool exists = false;
    try {
        exists = zorvtk::ToolExists(tool_);
    } catch (const zorvtk::Error& e) {
        throw Error(e.code, text);
    }
    if (exists != redefine) {
        if (exists) return tool_;
        throw Error(PRO_TK_E_NOT_FOUND, text);
    }
    zorvtk::ToolinputGuard input;
    // Every request's status is kept, the failing one thrown.
    Check(status_ = ProToolinputAlloc(input.out()), text);
    Check(status_ = ProToolinputTypeSet(input.get(), type_), text);
    InputFill(input.get(), type_ != 0, status_, text);
    const ProTool asked = tool_;
    ProErrorlist errors{};
    Check(status_ = redefine ? ProToolRedefine(&tool_, input.get(), &errors)
                             : ProToolCreate(&tool_, input.get(), &errors),
          text);
    Check(status_ = input.Free(), text);
    // Creo makes a clashing identifier unique: that tool is not the one
    // asked for (it stays made).
    if (!zorvtk::SameToolId(tool_, asked)) {
        tool_ = asked;
        throw Error(PRO_TK_E_FOUND, text);
    }
    return tool_;
}

void Tool::InputFill(ProToolinputPtr input, bool modelForm, int& status, const char* text) const {
    // Every request's status is kept, the failing one thrown.
    // The input owns an element once it is added; one whose add failed
    // stays the guard's.
    auto store = [&](zorvtk::ElementGuard& element) {
        Check(status = ProToolinputElemAdd(input, element.get()), text);
        element.release();
    };
    if (!modelForm) {
        if (params_.empty()) return;
        // Every parameter into one element, added once they are all set.
        zorvtk::ElementGuard element;
        Check(status = ProElementAlloc(PRO_E_PARAMS, element.out()), text);
        for (const ToolParam& p : params_)
            Check(status = ProToolElemParamAdd(element.get(), &p.value, p.name), text);
        store(element);
        return;
    }
    {
        zorvtk::ElementGuard attributes;
        Check(status = ProElementAlloc(PRO_E_ATTRIBUTES, attributes.out()), text);
        Check(status = ProToolElemAttrSet(attributes.get(), attribute_), text);
        store(attributes);
    }
    zorvtk::ElementGuard toolModel;
    Check(status = ProElementAlloc(PRO_E_TOOL_MODEL, toolModel.out()), text);
    Check(status = ProToolElemModelSet(toolModel.get(), model_.HandleGet()), text);
    store(toolModel);
}

void Tool::AddCuttingData(const char*, plov2pCutData) {}

void Tool::CutDataSet(const Mfg&) {}

}  // namespace Zorv

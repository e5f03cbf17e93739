// Tool creation from a tool model.
#include "zorvtk/toolcreate.h"

#include <cwchar>
#include <string>

#include "plov2p/error.h"
#include "zorvtk/asm.h"
#include "zorvtk/check.h"
#include "zorvtk/filter.h"
#include "zorvtk/guard.h"
#include "zorvtk/mdl.h"
#include "zorvtk/mfg.h"
#include "zorvtk/param.h"
#include "zorvtk/text.h"
#include "zorvtk/tool.h"

namespace zorvtk {

namespace {

const char kToolTypeParam[] = "TOOL_TYPE";
const char kNoToolType[] = "Parameter TOOL_TYPE not defined";
const char kText[] = "zorvtk::ToolCreate";

// Adds an element to the input, which owns it from then on; an element
// whose add failed stays the guard's.
void Store(ProToolinputPtr input, ElementGuard& element) {
    Check(ProToolinputElemAdd(input, element.get()), kText);
    element.release();
}

// The model whose "TOOL_TYPE" gives the type.
ProMdl Carrier(ProMdl toolModel) {
    if (!MdlIsAssembly(toolModel)) return toolModel;
    for (const ProAsmcomppath& path : AsmcompList(toolModel, L".*")) {
        const ProMdl component = AsmcomppathMdlGet(&path);
        // Only the name is tested, not the type: a component whose "TOOL_TYPE" is a number still
        // ends the search, and ToolType then throws with code 0.
        if (ParameterExists(component, kToolTypeParam)) return component;
    }
    return toolModel;
}

// The carrier's "TOOL_TYPE" as a tool-type code (-1: no such name).
int ToolType(ProMdl carrier) {
    ProParamvalue value{};
    try {
        value = ParameterValueGet(carrier, std::string(kToolTypeParam));
    } catch (const Error& e) {
        // The code of the failed read is kept and only the text is replaced, so a lost connection
        // still shows in the code.
        throw Error(e.code, kNoToolType);
    }
    if (value.type != PRO_PARAM_STRING) throw Error(0, kNoToolType);
    // Read within its field.
    wchar_t name[PRO_PARAM_STRING_SIZE] = {};
    CopyCut(name, value.value.s_val);
    // A -1 is not rejected here; it goes on to ProToolinputTypeSet, whose status decides.
    return ToolTypeFromName(name);
}

}  // namespace

ProTool ToolCreate(const ProMdl& model, const ProMdl& toolModel, bool attribute) {
    const std::wstring id = MdlNameGet(toolModel);
    ProTool tool{};
    Check(ProToolInit(id.c_str(), model, &tool), kText);
    const KitStatus exists = ProToolVerify(&tool);
    if (exists == PRO_TK_NO_ERROR) return tool;
    if (exists != PRO_TK_E_NOT_FOUND) Check(exists, kText);
    ToolinputGuard input;
    Check(ProToolinputAlloc(input.out()), kText);
    const int type = ToolType(Carrier(toolModel));
    Check(ProToolinputTypeSet(input.get(), type), kText);
    {
        ElementGuard attributes;
        Check(ProElementAlloc(PRO_E_ATTRIBUTES, attributes.out()), kText);
        Check(ProToolElemAttrSet(attributes.get(), attribute ? 0 : 1), kText);
        Store(input.get(), attributes);
    }
    {
        ElementGuard toolModelElement;
        Check(ProElementAlloc(PRO_E_TOOL_MODEL, toolModelElement.out()), kText);
        Check(ProToolElemModelSet(toolModelElement.get(), toolModel), kText);
        Store(input.get(), toolModelElement);
    }
    const ProTool asked = tool;
    ProErrorlist errors{};
    Check(ProToolCreate(&tool, input.get(), &errors), kText);
    Check(input.Free(), kText);
    // Creo makes a clashing identifier unique: that tool is not the one
    // asked for.
    if (!SameToolId(tool, asked)) throw Error(PRO_TK_E_FOUND, kText);
    return tool;
}

}  // namespace zorvtk

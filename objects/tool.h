// One cutting tool as the host describes it, and its creation or
// redefinition in a manufacturing model through a tool input.
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"
#include "objects/solid.h"
#include "plov2p/tool.h"

namespace Zorv {

class Mfg;

// One named tool parameter: a narrow name of at most 31 characters and a
// value of type PRO_PARAM_DOUBLE or PRO_PARAM_STRING (at most 80).
struct ToolParam {
    char name[PRO_NAME_SIZE];
    ProParamvalue value;
};

// No virtual functions; copies are independent (parameters and model
// copied).
class Tool {
public:
    static constexpr std::size_t kIdLength = PRO_TOOL_ID_SIZE - 1;          // 81
    static constexpr std::size_t kParamNameLength = PRO_NAME_SIZE - 1;      // 31
    static constexpr std::size_t kParamValueLength = PRO_PARAM_STRING_SIZE - 1;   // 80

    Tool();
    Tool(const Tool&) = default;
    Tool& operator=(const Tool&) = default;
    ~Tool();

    void TypeSet(int type) { type_ = type; }
    int TypeGet() const { return type_; }
    // At most 81 characters, else (PRO_TK_LINE_TOO_LONG,
    // "Zorv::Tool::IdSet") and nothing changes. Null is the empty text.
    void IdSet(const wchar_t* id);
    const wchar_t* IdGet() const { return tool_.tool_id; }
    bool ModelIsSet() const { return modelSet_; }
    int AttributeGet() const { return attribute_; }
    ProMdl ModelHandleGet() const { return model_.HandleGet(); }
    int StatusGet() const { return status_; }
    const ProTool& HandleGet() const { return tool_; }
    const std::vector<ToolParam>& Params() const { return params_; }

    // Appended in the order given, duplicates kept. A name over 31
    // characters or a text value over 80 is refused with
    // (PRO_TK_LINE_TOO_LONG, "Zorv::Tool::ToolParamAdd") and nothing is
    // added. Null texts are empty.
    void ToolParamAdd(const char* name, double value);
    void ToolParamAdd(const char* name, const wchar_t* value);

    // The model, attribute and flag first; then, with nameAsId, the model's
    // name as identifier; then the type from "TOOL_TYPE" of the carrier
    // (the model, or with searchComponents in an assembly the first
    // component whose model has the parameter). A failing read of the
    // toolkit layer is (its code, "Parameter TOOL_TYPE not defined"); what
    // was set before stays set. A text naming no tool type, or a value
    // that is no text, leaves the type.
    void ModelSet(const Solid& model, int attribute, bool nameAsId, bool searchComponents);

    // The tool in the manufacturing model: the owner is set, an existing
    // tool is returned as it is (one request), else it is made from the
    // type and the parameters (type 0) or the attribute and the model.
    // Every status is kept; a failure is (status, "Zorv::Tool::Create"). A
    // tool Creo made under another identifier (it made a clashing one
    // unique) is (PRO_TK_E_FOUND, "Zorv::Tool::Create"), the tool kept.
    ProTool Create(const Mfg& mfg);
    // The existing tool given this definition; a missing tool is
    // (PRO_TK_E_NOT_FOUND, "Zorv::Tool::Redefine"), status untouched.
    ProTool Redefine(const Mfg& mfg);

    // Adds the definition to a tool input: with modelForm the attribute
    // and the model, else one parameter element once every parameter is
    // set (never without parameters). Each status goes into `status`; a
    // failing one is (status, text). The input owns what was added; an
    // element whose add failed is freed here.
    void InputFill(ProToolinputPtr input, bool modelForm, int& status, const char* text) const;

    // Cutting data are accepted and dropped: the tool keeps none and
    // nothing is written to Creo.
    void AddCuttingData(const char* name, plov2pCutData data);
    void CutDataSet(const Mfg& mfg);

private:
    ProTool Make(const Mfg& mfg, bool redefine);

    ProTool tool_;
    int type_ = 0;
    int status_ = 0;
    int attribute_ = 1;
    std::vector<ToolParam> params_;
    Solid model_;
    bool modelSet_ = false;
};

}  // namespace Zorv

// Tools of a manufacturing model: parameter reads, existence, the list of
// a model's tools.
//
// Parameter names are narrow: the const char* forms pass the name whole,
// the std::string forms cut it to 31 characters. A null name is the empty
// name.
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"

namespace zorvtk {

// The longest parameter name the std::string forms pass on.
constexpr std::size_t kToolParamNameMax = 31;

// A double parameter. Without a default a failing read throws
// Error(status, ""); with one, the default is answered instead (a lost
// connection, PRO_TK_COMM_ERROR, is thrown all the same). A parameter of
// another type throws Error(0, "wrong parametertype") in every form.
double ToolParamDoubleGet(const ProTool& tool, const char* name);
double ToolParamDoubleGet(const ProTool& tool, const std::string& name);
double ToolParamDoubleGet(const ProTool& tool, const char* name, double fallback);
double ToolParamDoubleGet(const ProTool& tool, const std::string& name, double fallback);

// A text parameter, narrowed with the kit's converter. A failing read
// throws Error(status, ""), another type Error(0, "wrong parametertype").
std::string ToolParamStringGet(const ProTool& tool, const char* name);

// Whether two tool records name the same identifier, as written (read
// within the field).
bool SameToolId(const ProTool& a, const ProTool& b);

// Whether the model has the tool (ProToolVerify answers 0; "not found"
// answers false). Any other failure is thrown as
// Error(status, "zorvtk::ToolExists").
bool ToolExists(const ProTool& tool);

// Every tool of the model in the kit's visit order. Any failing visit
// throws Error(status, "zorvtk::ToolList"); so does a model without tools,
// with PRO_TK_E_NOT_FOUND.
std::vector<ProTool> ToolList(ProMdl model);

}  // namespace zorvtk

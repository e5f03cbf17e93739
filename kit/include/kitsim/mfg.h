// Test controls of the simulated manufacturing models and their tools.
// Included from kitsim/control.h.
//
// The controls need no attached client and make no request; they are no
// change of the model (its modified flag and version stamp stay). Those
// that take a manufacturing model abort the test program when the world
// holds no such model, when it is of another type, or, for those that add
// features, when it has no manufacturing solid.
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"
#include "kitsim/params.h"

namespace kitsim {

// ------------------------------------------------ manufacturing models ----

// Adds a manufacturing model and its manufacturing solid, an assembly of
// the same name, to the session; answers the manufacturing model. (A model
// of type PRO_MDL_MFG added with AddModel has no solid.)
KIT_API ProMdl AddMfgModel(int session, const std::wstring& name);
// The manufacturing solid of a manufacturing model; null when it has none.
KIT_API ProMdl MfgSolidOf(ProMdl mfg);

// The active NC operation, a feature identifier of the manufacturing
// solid; 0 clears it. ActiveOperation answers 0 when none is set.
KIT_API void SetActiveOperation(ProMdl mfg, int operation);
KIT_API int ActiveOperation(ProMdl mfg);

// Gives an NC sequence of the manufacturing solid its number (ProNcseqNumGet).
KIT_API void SetNcseqNumber(ProMdl mfg, int ncseq, int number);

// ---------------------------------------------------------------- tools ----

struct ToolParamState {
    std::wstring name;
    ParamValueState value;   // 50 double, 51 string, or another type
};

struct ToolState {
    std::wstring id;                      // 1 to 81 characters
    int type = 0;                         // kit tool-type code
    std::vector<ToolParamState> params;   // in the order given
    ProMdl model = nullptr;               // the tool model, null: none
    // The tool model by name and type (Tools answers them; AddTool takes
    // them from `model`). A tool model that left the session is kept by
    // these.
    std::wstring modelName;
    int modelType = 0;
};

// Adds a tool to the manufacturing model, after those it has. An empty
// identifier, one of more than 81 characters, or one the model has already
// (without regard to case) aborts; so does a tool model that is not in
// the manufacturing model's session.
KIT_API void AddTool(ProMdl mfg, const ToolState& tool);
// The model's tools in the order they were made.
KIT_API std::vector<ToolState> Tools(ProMdl mfg);

}  // namespace kitsim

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
#include "kitsim/elemtree.h"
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

// ------------------------------------------- manufacturing features ----
//
// Features of the manufacturing solid with the element trees Creo gives
// them; each is added as AddTreeFeature adds a feature (active, named
// `name`) and answers its identifier. Below the root FEATURE_TREE (386)
// every tree holds FEATURE_TYPE (387) first, then FEAT_NAME (151, wide)
// when the name is not empty, then the elements listed with each kind.

// An NC operation (1007): WCELL (190, integer) naming its workcell, then
// FIXTURE (212, integer) naming its fixture, each only when not 0.
struct OperationSpec {
    std::wstring name;
    int workcell = 0;
    int fixture = 0;
};
KIT_API int AddOperation(ProMdl mfg, const OperationSpec& desc);

// A workcell (1008): WCELL_TYPE (483, integer), NUM_AXES (482, integer),
// then TOOL_TABLES (491, an array) with one MFG_TOOL_TABLE (510) for each
// head in order, holding MACH_HEAD (492, integer) and an empty MFG_TABLE
// (493, array).
struct WcellSpec {
    std::wstring name;
    int type = 1;
    int axes = 3;
    std::vector<int> heads;
};
KIT_API int AddWorkcell(ProMdl mfg, const WcellSpec& desc);

// An NC sequence (the feature type given, NC-sequence flag set):
// OPERATION (208, integer), TOOL (153, wide text), MACH_HEAD (492,
// integer), POCKET_NUMBER (3186, integer), each only when not 0 (empty);
// its number (ProNcseqNumGet) when not 0.
struct NcseqSpec {
    std::wstring name;
    int type = 0;
    int operation = 0;
    std::wstring tool;
    int head = 0;
    int pocket = 0;
    int number = 0;
};
KIT_API int AddNcseq(ProMdl mfg, const NcseqSpec& desc);

// A fixture setup (1002) as the toolkit layer builds one: element 3304
// (integer 0), then after the name SETUP_TIME (333, double), OPERATION
// (208, integer) when above 0, FIXT_COMPONENTS (332, multivalued integers)
// when there are components.
struct FixtureSpec {
    std::wstring name;
    double setupTime = 0;
    int operation = 0;
    std::vector<int> components;
};
KIT_API int AddFixture(ProMdl mfg, const FixtureSpec& desc);
// The active fixture (ProMfgFixtActivate), a feature identifier of the
// manufacturing solid; 0 when none was made active.
KIT_API int ActiveFixture(ProMdl mfg);

// ---------------------------------------------------------------- tools ----

struct ToolParamState {
    std::wstring name;
    ParamValueState value;   // 50 double, 51 string, or another type
};

struct ToolState {
    std::wstring id;                      // 1 to 81 characters
    int type = 0;                         // kit tool-type code
    int attribute = 0;                    // the ATTRIBUTES value (0 or 1)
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
// Takes the tool of that identifier (without regard to case) out of the
// model, as if a Creo user had deleted it; answers whether it was there.
KIT_API bool RemoveTool(ProMdl mfg, const std::wstring& id);

}  // namespace kitsim

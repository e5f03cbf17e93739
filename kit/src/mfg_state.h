// The manufacturing side of a model: its tools and the state of its solid.
// Internal to the stand-in; world.h keeps them in each model, session or
// world.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "params_state.h"

namespace kitsim {
namespace detail {

// A tool of a manufacturing model and its named parameters.
struct ToolParam {
    std::wstring name;
    ParamValue value;             // 50 double, 51 string, or another type
};
struct Tool {
    std::wstring id;              // 1 to 81 characters
    int type = 0;                 // kit tool-type code
    int attribute = 0;            // the ATTRIBUTES value it was made with
    std::vector<ToolParam> params;
    // The tool model, 0: none; by name and type too, so that a file names
    // it and a tool whose model left the session still knows it.
    std::uintptr_t model = 0;
    std::wstring modelName;
    int modelType = 0;
};

// The manufacturing side of a model. A manufacturing model names its
// manufacturing solid (an assembly of the same name, which holds its
// features) and keeps its tools; the solid keeps what belongs to its
// features: the active NC operation and the NC sequences' numbers.
struct Manufacturing {
    std::uintptr_t solid = 0;     // 0: none
    std::vector<Tool> tools;      // in the order they were made
    int activeOperation = 0;      // feature identifier, 0: none
    int activeFixture = 0;        // feature identifier, 0: none
    std::map<int, int> ncseqNumbers;   // by feature identifier
};

}  // namespace detail
}  // namespace kitsim

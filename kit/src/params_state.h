// Parameters, dimensions and relation sets of a model. Internal to the
// stand-in; world.h keeps them in each model, session or world.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kitsim/control.h"

namespace kitsim {
namespace detail {

// A parameter's typed value: 50 double, 51 string, 52 integer, 53 boolean;
// the test controls describe it in the same form.
using ParamValue = ParamValueState;

// A parameter of a model item (the model itself, a feature, ...).
struct Param {
    std::wstring name;
    ParamValue value;
    std::wstring description;
};

// A dimension, owned by a feature of the solid.
struct Dimension {
    int id = 0;
    int feature = 0;
    std::wstring symbol;
    double value = 0;
    int type = 0;
    int tolType = 0;
    int bound = 0;
    bool regenNegative = false;
    bool relDriven = false;
    bool shown = false;
    std::vector<std::wstring> text;
    std::vector<std::wstring> symtext;
};

// A relation set and its lines; its owner is a model item of the solid.
struct RelationSet {
    std::uintptr_t handle = 0;
    int ownerType = 0;
    int ownerId = 0;
    std::vector<std::wstring> lines;
};

}  // namespace detail
}  // namespace kitsim

// Test controls of the simulated parameters. Included from kitsim/control.h.
//
// The controls need no attached client and make no request; they are no
// change of the model (its modified flag and version stamp stay). Those
// that take an owner item abort the test program when the world holds no
// model of the item's owner; the item itself is not checked.
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"

namespace kitsim {

// A parameter's typed value: type 50 double (d), 51 string (s), 52 integer
// (i), 53 boolean (b, kept as given: any non-zero value is true).
struct ParamValueState {
    int type = PRO_PARAM_DOUBLE;
    double d = 0;
    std::wstring s;
    int i = 0;
    short b = 0;
};
KIT_API ParamValueState DoubleParam(double value);
KIT_API ParamValueState StringParam(const std::wstring& value);
KIT_API ParamValueState IntegerParam(int value);
KIT_API ParamValueState BooleanParam(short value);

struct ParamState {
    std::wstring name;
    ParamValueState value;
    std::wstring description;   // empty: none
};

// The model's own item, the owner of the model's parameters.
KIT_API ProModelitem OwnItem(ProMdl model);

// Adds a parameter to the end of the owner's parameters. A name the owner
// already has (without regard to case), or an empty one, aborts. The
// string of a string value is not cut: one over 80 characters is answered
// cut to 80.
KIT_API void AddParam(const ProModelitem& owner, const std::wstring& name,
                      const ParamValueState& value, const std::wstring& description = L"");
// The owner's parameters, in creation order.
KIT_API std::vector<ParamState> Params(const ProModelitem& owner);
KIT_API int ParamCount(const ProModelitem& owner);

}  // namespace kitsim

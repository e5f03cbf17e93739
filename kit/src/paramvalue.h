// Parameters inside the stand-in (param.cpp): the kit's parameter value
// records, and the parameters of an owner item. Internal to the stand-in.
#pragma once

#include "world.h"

namespace kitsim {
namespace detail {

// The kit's parameter value records from and to the world's values: a
// record of an unknown type or with a string not terminated within its
// field answers PRO_TK_BAD_INPUTS; a record is filled in every byte, a
// string cut to 80 characters.
KitStatus ReadParamvalue(const ProParamvalue* record, ParamValue& value);
void WriteParamvalue(const ParamValue& value, ProParamvalue& record);

// The key of an owner's parameters in Model::params: the item's (type,
// identifier), except for the model's own item, whose parameters are kept
// under (0, 0) so that they stay the model's when a copy of it gets an
// identifier of its own.
std::pair<int, int> KeyOf(const Model& m, const ProModelitem& owner);
// An owner's parameters; null when it has none yet.
std::vector<Param>* ParamsOf(Model& m, const ProModelitem& owner);

}  // namespace detail
}  // namespace kitsim

// The kit's parameter value records (param.cpp). Internal to the stand-in.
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

}  // namespace detail
}  // namespace kitsim

// What udfplace.cpp offers its controls. Internal to the stand-in.
#pragma once

#include "world.h"

namespace kitsim {
namespace detail {

// The first field of a UDF file's first line.
const char kUdfMagic[] = "plov2p-sim-udf";

}  // namespace detail
}  // namespace kitsim

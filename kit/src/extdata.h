// What extdata.cpp offers its controls. Internal to the stand-in.
#pragma once

#include "world.h"

namespace kitsim {
namespace detail {

// Class names compare exactly.
ExtdataClassState* ClassNamed(Model& m, const std::wstring& name);

}  // namespace detail
}  // namespace kitsim

// What section.cpp offers its controls. Internal to the stand-in.
#pragma once

#include "world.h"

namespace kitsim {
namespace detail {

// Adds an entity to the section (unsolved since), answering its identifier.
int AddEntity(Section& sec, const SectionEntity& e);

}  // namespace detail
}  // namespace kitsim

// What geom.cpp offers its controls. Internal to the stand-in.
#pragma once

#include <cstdint>

#include "world.h"

namespace kitsim {
namespace detail {

// Where a surface, contour or edge lives: its model (handle and record),
// the surface, and the contour and the edge when the handle names one.
struct Place {
    std::uintptr_t model = 0;
    Model* m = nullptr;
    Surface* surface = nullptr;
    Contour* contour = nullptr;
    Edge* edge = nullptr;
};

}  // namespace detail
}  // namespace kitsim

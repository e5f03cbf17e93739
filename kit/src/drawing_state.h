// What a drawing or format holds: sheets, solids and views. Internal to the
// stand-in; world.h keeps them in each model, session or world.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kitsim {
namespace detail {

// A drawing's or format's sheet (drawing.cpp): size name, transform (kit
// layout, drawing to screen), its format (0: none; by name too, so that a
// file names it) and the format's sheet on it.
struct DrawingSheet {
    std::wstring size = L"A3";
    double transform[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    std::uintptr_t format = 0;
    std::wstring formatName;
    int formatSheet = 0;
};

// A general view of a drawing: the solid (by name too), the sheet, the
// position, scale and orientation it was made with, the exploded flag and
// the display record's six integers.
struct DrawingView {
    std::uintptr_t handle = 0;
    std::uintptr_t solid = 0;
    std::wstring solidName;
    int solidType = 0;
    int sheet = 1;
    bool exploded = false;
    double position[3] = {0, 0, 0};
    double scale = 0;
    double orientation[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    int display[6] = {0, 0, 10, 20, 0, 0};
};

// What a drawing or format holds besides the model's own parts.
struct DrawingPart {
    std::vector<DrawingSheet> sheets;
    std::vector<std::uintptr_t> solids;    // in the order added
    std::vector<DrawingView> views;        // in the order made
};

}  // namespace detail
}  // namespace kitsim

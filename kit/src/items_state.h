// Layers, views, surfaces, quilts, notes and the geometry items of features
// that a model holds. Internal to the stand-in; world.h keeps them in each
// model, session or world.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kitsim {
namespace detail {

struct LayerItem {
    int type = 0;
    int id = 0;
    std::uintptr_t owner = 0;
};

struct Layer {
    int id = 0;
    std::wstring name;
    int display = 0;
    std::vector<LayerItem> items;
};

struct View {
    std::uintptr_t handle = 0;
    std::wstring name;
    double matrix[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

struct Edge {
    std::uintptr_t handle = 0;
    int id = 0;
    int type = 0;
};

struct Contour {
    std::uintptr_t handle = 0;
    int traversal = 1;
    std::vector<Edge> edges;
};

struct Surface {
    std::uintptr_t handle = 0;
    int id = 0;
    int type = 0;                // 34: plane
    double normal[3] = {0, 0, 1};
    double origin[3] = {0, 0, 0};
    std::vector<Contour> contours;
    int feature = 0;             // the feature that makes it, 0: none
};

struct Quilt {
    std::uintptr_t handle = 0;
    int id = 0;
    int feature = 0;
};

struct Note {
    int id = 0;
};

// A geometry item a feature makes, other than its surfaces and quilts
// (which name their feature themselves): edges, curves, coordinate
// systems, points, axes ...
struct FeatureItem {
    int type = 0;                 // model item type
    int id = 0;
    bool inactive = false;
    std::wstring name;
};

}  // namespace detail
}  // namespace kitsim

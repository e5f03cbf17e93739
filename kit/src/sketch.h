// Curve geometry and sketch sections the models hold. Internal to the
// stand-in; world.h keeps them in each model.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "kit/kit.h"

namespace kitsim {
namespace detail {

struct Model;

typedef std::array<double, 3> Xyz;

// The geometry of a curve item or an edge. Lines and arcs by their data;
// any other type is the polyline through `points`, parameterised by its
// length (so its points and its length agree).
struct CurveGeom {
    int type = PRO_ENT_LINE;
    ProLinedata line{};
    ProArcdata arc{};
    std::vector<Xyz> points;
};

// Length and point at parameter t (0 to 1) of a curve's geometry.
double CurveLength(const CurveGeom& g);
Xyz CurvePoint(const CurveGeom& g, double t);

struct SectionEntity {
    int id = 0;
    Pro2dEntdef def{};
    bool projection = false;
    bool construction = false;
    // A projection: the reference it stands for (model item).
    ProModelitem reference{0, 0, nullptr};
};

// A sketch section of a sketched feature of the model.
struct Section {
    std::uintptr_t handle = 0;
    int feature = 0;                       // the feature whose sketch it is, 0: none yet
    std::vector<SectionEntity> entities;   // in the order they came
    int nextEntity = 0;
    double location[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    double epsilon = 1e-6;
    bool dimensioned = false;
    bool solved = false;                   // the last solve or regeneration succeeded
};

// The origin of a reference that a sketch projects (a coordinate system);
// false when it has none.
bool ReferenceOrigin(const Model& m, const ProModelitem& item, double origin[3]);

}  // namespace detail
}  // namespace kitsim

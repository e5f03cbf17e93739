// Curve geometry, coordinate-system frames, datum point positions and
// sketch sections the models hold. Internal to the
// stand-in; world.h keeps them in each model.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kitsim/curves.h"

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

// The frame of a coordinate system: origin and unit axes (rows of the
// kit's matrix layout).
struct CsysFrame {
    double origin[3] = {0, 0, 0};
    double axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

// The frame as a kit-layout transform (axes in rows 0 to 2, origin in row
// 3), and a frame moved by such a transform (constraint.cpp).
void FrameTransform(const CsysFrame& frame, double out[4][4]);
CsysFrame MovedFrame(const CsysFrame& frame, const double placement[4][4]);

// A handle the kit issued for a geometry item (a curve, a coordinate
// system, a point): the model and the item.
struct ItemHandle {
    std::uintptr_t model = 0;
    int type = 0;
    int id = 0;
};

// A curve entity of interface data, and the data itself.
struct CurveEntity {
    int id = 0;
    int type = 0;
    std::wstring name;
    bool hasGeometry = false;
    CurveGeom geometry;
};

// The copy of an entity a section hands out (ProSectionEntityGet): the
// record of its type.
union EntityRecord {
    Pro2dEntdef any;
    Pro2dLinedef line;
    Pro2dArcdef arc;
};

struct SectionEntity {
    int id = 0;
    kitsim::SketchDef def{};
    // What ProSectionEntityGet handed out last, kept by the section.
    std::shared_ptr<EntityRecord> handed;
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

// A handle for the item (a new one each time), and the item behind one in
// the answering session: COMM_ERROR without a session, BAD_INPUTS for null,
// INVALID_PTR for a handle not issued for that type or whose item is gone.
std::uintptr_t IssueItemHandle(ProMdl model, int type, int id);
KitStatus FindItemHandle(const void* handle, int type, Model*& model, int& id);

// What keeps a section from solving, as messages (none: it solves): its
// profile must close within the epsilon and it needs a centre line.
std::vector<std::wstring> SectionProblems(const Section& section);

// The origin of a reference that a sketch projects (a coordinate system);
// false when it has none.
bool ReferenceOrigin(const Model& m, const ProModelitem& item, double origin[3]);

}  // namespace detail
}  // namespace kitsim

// Test controls of curve geometry: the curves features make and the
// geometry of edges. Included from kitsim/control.h.
//
// The controls need no attached client, make no request and are no change
// of the model; given a model, feature or contour the world does not hold
// they abort the test program.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "kit/kit.h"

namespace kitsim {

typedef std::array<double, 3> Xyz3;

// A curve's geometry: a line, an arc in the kit's form
// (origin + radius (cos t vector1 + sin t vector2), t from startAngle to
// endAngle), or, for any other type (PRO_ENT_SPLINE, PRO_ENT_CMP_CRV ...),
// the polyline through `points`, parameterised by its length.
struct CurveSpec {
    int type = PRO_ENT_LINE;
    Xyz3 end1{};
    Xyz3 end2{};
    Xyz3 vector1{{1, 0, 0}};
    Xyz3 vector2{{0, 1, 0}};
    Xyz3 origin{};
    double startAngle = 0;
    double endAngle = 0;
    double radius = 0;
    std::vector<Xyz3> points;

    static CurveSpec Line(const Xyz3& from, const Xyz3& to) {
        CurveSpec s;
        s.type = PRO_ENT_LINE;
        s.end1 = from;
        s.end2 = to;
        return s;
    }
    static CurveSpec Arc(const Xyz3& origin, const Xyz3& vector1, const Xyz3& vector2,
                         double startAngle, double endAngle, double radius) {
        CurveSpec s;
        s.type = PRO_ENT_ARC;
        s.origin = origin;
        s.vector1 = vector1;
        s.vector2 = vector2;
        s.startAngle = startAngle;
        s.endAngle = endAngle;
        s.radius = radius;
        return s;
    }
    static CurveSpec Polyline(int type, const std::vector<Xyz3>& points) {
        CurveSpec s;
        s.type = type;
        s.points = points;
        return s;
    }
};

// A curve item (PRO_CURVE) the feature makes, after its other items; an
// empty name: none. Answers its identifier.
KIT_API int AddCurve(ProMdl solid, int feature, const CurveSpec& geometry,
                     const std::wstring& name = L"");
// An edge of the contour with that geometry; its edge type is the
// geometry's type.
KIT_API ProEdge AddCurveEdge(ProContour contour, const CurveSpec& geometry);
// The geometry of a curve item or an edge of the model, by identifier.
KIT_API CurveSpec CurveOf(ProMdl model, int item);

// A sketch section of the model that belongs to no feature, placed by the
// location (kit layout: sketch x axis, y axis, normal and origin as rows).
KIT_API ProSection AddSection(ProMdl model, const double location[4][4]);
// A sketch entity as the stand-in keeps it: its type and the record of
// that type (a line, a centre line or a projected coordinate system:
// `line`, the system's origin in both ends; an arc: `arc`).
struct SketchDef {
    int type = 0;
    Pro2dLinedef line{};
    Pro2dArcdef arc{};
};

// An entity of the section (a projection when projection is set); answers
// its identifier.
KIT_API int AddSectionEntity(ProSection section, const SketchDef& entity, bool projection = false);

struct SectionState {
    struct Entity {
        int id = 0;
        SketchDef def{};
        bool projection = false;
        bool construction = false;
    };
    int feature = 0;
    std::vector<Entity> entities;
    double epsilon = 0;
    bool dimensioned = false;
    bool solved = false;
    double location[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};
KIT_API SectionState SectionOf(ProSection section);

}  // namespace kitsim

// Zorv::plov2pMdl: the library-wide segment list, and the interface curve
// features and revolved solids built from it.
#include <cstddef>
#include <iterator>
#include <list>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "kit/kit.h"
#include "objects/solid.h"
#include "plov2p/mdl.h"
#include "zorvtk/check.h"
#include "zorvtk/csys.h"
#include "zorvtk/curve.h"
#include "zorvtk/datum.h"
#include "zorvtk/elemtree.h"
#include "zorvtk/featlist.h"
#include "zorvtk/filter.h"
#include "zorvtk/guard.h"
#include "zorvtk/intf.h"
#include "zorvtk/text.h"

namespace Zorv {

// The host's segment record has the bytes of the toolkit's.
static_assert(std::is_standard_layout<plov2pCurveElement>::value, "plain record");
// These checks pin the layout that callers rely on. With a Point of 24 bytes the members start at
// 0, 24, 48 and 72, isLine is at 96, flag at 97, and the record takes 104 bytes. Reordering or
// adding a member stops the build here.
static_assert(offsetof(plov2pCurveElement, start) == 0, "start first");
static_assert(offsetof(plov2pCurveElement, end) == sizeof(Point), "end");
static_assert(offsetof(plov2pCurveElement, centre) == 2 * sizeof(Point), "centre");
static_assert(offsetof(plov2pCurveElement, normal) == 3 * sizeof(Point), "normal");
// The normal is a Vector while the offsets are counted in Points, so its size matters for where
// isLine lands.
static_assert(sizeof(Vector) == 3 * sizeof(double), "a vector is x, y, z");
static_assert(offsetof(plov2pCurveElement, isLine) == 4 * sizeof(Point), "isLine after the normal");
static_assert(sizeof(plov2pCurveElement::isLine) == 1 && sizeof(plov2pCurveElement::flag) == 1,
              "one byte each");
static_assert(offsetof(plov2pCurveElement, flag) == 4 * sizeof(Point) + 1, "flag last");
// The two single bytes are padded to the size of one double, which keeps records in an array
// aligned.
static_assert(sizeof(plov2pCurveElement) == 4 * sizeof(Point) + sizeof(double), "padded to doubles");
static_assert(offsetof(plov2pCurveElement, isLine) == offsetof(zorvtk::CurveElement, isLine) &&
                  offsetof(plov2pCurveElement, flag) == offsetof(zorvtk::CurveElement, flag) &&
                  sizeof(plov2pCurveElement) == sizeof(zorvtk::CurveElement),
              "the toolkit's twin");

namespace {

// The segment list behind the curve-element exports.
zorvtk::CurveElementList curveElementList;

// The chain tolerance of the export.
const double kChainTolerance = 0.01;

// Records are converted member by member in both directions, even though the checks above hold the
// two layouts equal.
zorvtk::Point ToToolkit(const Point& p) { return zorvtk::Point(p.x, p.y, p.z); }
zorvtk::Vector ToToolkit(const Vector& v) { return zorvtk::Vector(v.x, v.y, v.z); }
Point FromToolkit(const zorvtk::Point& p) { return Point(p.x, p.y, p.z); }
Vector FromToolkit(const zorvtk::Vector& v) { return Vector(v.x, v.y, v.z); }

// The segments of the model's curve feature; the list untouched.
zorvtk::CurveElementList FeatureSegments(ProMdl model, int featureId, bool flag, double step, const char* op) {
    ProFeature feature{};
    Check(ProFeatureInit(model, featureId, &feature), op);
    // The segments are built in a list of their own. The callers change the shared list only after
    // this has returned, so a failed read leaves it as it was.
    return zorvtk::CurveElementsGet(feature, flag, step);
}

int Length() { return static_cast<int>(curveElementList.size()); }

// A feature name that fits the kit's name field, as wide text; refused with
// the export's name before any request.
std::wstring WideFeatureName(const char* name, const char* op) {
    // The field's size includes the terminator, hence the test for equal as well: a name of
    // exactly PRO_NAME_SIZE characters is already one too long.
    if (zorvtk::TextLength(name) >= PRO_NAME_SIZE) throw Error(PRO_TK_LINE_TOO_LONG, op);
    return zorvtk::Widen(name);
}

// The coordinate systems matching the pattern (a null one is the empty
// pattern); none: (-4, "no csys found").
std::vector<ProGeomitem> CsysMatches(ProMdl model, const char* pattern) {
    std::vector<ProGeomitem> found = zorvtk::SolidCsysList(model, pattern ? pattern : "");
    // Callers may therefore use front() on the result without testing it for empty.
    if (found.empty()) throw Error(PRO_TK_E_NOT_FOUND, "no csys found");
    return found;
}

const char* const kRevolve = "Zorv::plov2pMdl::CreateRevolveFeature";

// A request whose status the operation does not test still reports a
// Creo that did not answer.
void Lost(KitStatus status) {
    // Every other status passes silently, so a refused request wrapped in this does not stop the
    // revolve. Use Check where the step has to succeed.
    if (status == PRO_TK_COMM_ERROR) throw Error(status, kRevolve);
}

// The surface of a new datum plane through the coordinate system.
ProGeomitem PlaneSurface(ProMdl model, ProSelection csys, int axis) {
    // This adds a real datum plane feature to the model, at offset 0 from the system along the
    // given axis, with no name. Each call makes another one.
    const ProFeature plane = zorvtk::DtmPlaneOffsetCsys(model, csys, axis, 0.0, L"");
    const std::vector<ProGeomitem> surfaces = zorvtk::FeatureGeomitemListWhole(plane, PRO_SURFACE);
    if (surfaces.empty()) throw Error(PRO_TK_E_NOT_FOUND, kRevolve);
    return surfaces.front();
}

// Adds a selection of the item under the parent.
void SelectionAdd(ProElement& parent, int id, const ProGeomitem& item) {
    zorvtk::SelectionGuard selection;
    Check(ProSelectionAlloc(nullptr, &item, selection.out()), kRevolve);
    ProSelection s = selection.get();
    zorvtk::ElementSelectionAdd(parent, id, s);
}

using zorvtk::FeatureTreeGuard;
// A section error list, freed at the end; the requests that fill it take
// the list the guard holds.
using SecerrorGuard = zorvtk::Owner<ProWSecerror, ProSecerrorFree>;

// The sketch entities of the segments: lines, and arcs counter-clockwise
// from the start angle to the end angle (polar angles about the centre).
void ProfileAdd(ProSection section) {
    // Arc angles are measured from this axis, the sketch's horizontal.
    const zorvtk::Vector X(1.0, 0.0, 0.0);
    // Reads the shared list in its present order and leaves it unchanged. The x and y of each
    // segment are used as sketch coordinates as they stand, so any move into the sketch's frame
    // has to be made beforehand, with CurveElementsTransform.
    for (const zorvtk::CurveElement& e : curveElementList) {
        // Each entity goes to the section as the record of its type.
        Pro2dLinedef line{};
        // Both records are declared outside the branches because entity points at one of them
        // until the section has taken it.
        Pro2dArcdef arc{};
        const Pro2dEntdef* entity = nullptr;
        if (e.isLine) {
            line.type = PRO_2D_LINE;
            line.end1[0] = e.start.x;
            line.end1[1] = e.start.y;
            line.end2[0] = e.end.x;
            line.end2[1] = e.end.y;
            entity = reinterpret_cast<const Pro2dEntdef*>(&line);
        } else {
            // Both vectors run from the centre; the radius is taken from the start point alone.
            const zorvtk::Vector u(e.start.x - e.centre.x, e.start.y - e.centre.y, e.start.z - e.centre.z);
            const zorvtk::Vector w(e.end.x - e.centre.x, e.end.y - e.centre.y, e.end.z - e.centre.z);
            arc.type = PRO_2D_ARC;
            arc.center[0] = e.centre.x;
            arc.center[1] = e.centre.y;
            arc.radius = u.Length();
            // A normal pointing down means the segment runs clockwise in the sketch, so its ends
            // are swapped to get a counter-clockwise arc. Take centre (0, 0), start (0, 1), end
            // (1, 0) and normal (0, 0, -1): the start angle comes from the end point and is 0, the
            // end angle comes from the start point and is a quarter turn.
            if (e.normal.z < 0) {
                arc.start_angle = w.Angle(X, e.normal);
                arc.end_angle = u.Angle(X, e.normal);
            } else {
                arc.start_angle = X.Angle(u, e.normal);
                arc.end_angle = X.Angle(w, e.normal);
            }
            entity = reinterpret_cast<const Pro2dEntdef*>(&arc);
        }
        int id = 0;
        // The id of the new entity is not needed. A segment the section refuses is left out and
        // the loop goes on.
        Lost(ProSectionEntityAdd(section, entity, &id));
    }
}

// The curve loop of the curve feature.
void CurveLoopAdd(ProMdl model, ProSection section, int curveFeatureId) {
    ProFeature curve{};
    Check(ProFeatureInit(model, curveFeatureId, &curve), kRevolve);
    // Any type of item is accepted, and the first one stands for the whole curve: the loop request
    // below gathers the other entities from it.
    const std::vector<ProGeomitem> items = zorvtk::FeatureGeomitemListWhole(curve, zorvtk::kAnyItemType);
    if (items.empty()) throw Error(PRO_TK_E_NOT_FOUND, kRevolve);
    zorvtk::SelectionGuard selection;
    Check(ProSelectionAlloc(nullptr, &items.front(), selection.out()), kRevolve);
    ProIntlist ids = nullptr;
    int count = 0;
    const KitStatus st = ProSectionEntityUseCurveLoop(section, selection.get(), &ids, &count);
    Lost(st);
    // The call hands over an array of entity ids, which nobody reads here but which must be freed.
    // The free takes the address of a KitArray, hence the local copy.
    if (st == PRO_TK_NO_ERROR && ids) {
        KitArray array = ids;
        KitArrayFree(&array);
    }
}

// The revolved solid, its profile from the curve feature or (fromCurve
// clear) from the segment list.
int Revolve(ProMdl model, const char* csysPattern, const char* featureName, bool fromCurve, int curveFeatureId) {
    // The name and the coordinate system are checked before the first datum plane is made, so a
    // refusal at this stage leaves the model unchanged.
    const std::wstring name = WideFeatureName(featureName, kRevolve);
    const std::vector<ProGeomitem> found = CsysMatches(model, csysPattern);
    // With a curve feature the pattern must match exactly one system; with the segment list the
    // first match is used. A pattern that finds three systems is thus refused in the first case
    // and accepted in the second.
    if (fromCurve && found.size() != 1) throw Error(PRO_TK_E_NOT_FOUND, "no csys found");
    zorvtk::SelectionGuard csys;
    Check(ProSelectionAlloc(nullptr, &found.front(), csys.out()), kRevolve);
    // The plane for the Y axis carries the sketch and the one for the Z axis orients it. The third
    // plane is created too, but its surface is not used.
    const ProGeomitem sketchPlane = PlaneSurface(model, csys.get(), zorvtk::kCsysAxisY);
    const ProGeomitem orientation = PlaneSurface(model, csys.get(), zorvtk::kCsysAxisZ);
    (void)PlaneSurface(model, csys.get(), zorvtk::kCsysAxisX);

    zorvtk::ElementGuard tree;
    Check(ProElementAlloc(PRO_E_FEATURE_TREE, tree.out()), "");
    ProElement root = tree.get();
    // An empty name adds no name element at all.
    if (!name.empty()) zorvtk::ElementWstringAdd(root, PRO_E_STD_FEATURE_NAME, name.c_str());
    zorvtk::ElementIntegerAdd(root, PRO_E_FEATURE_FORM, 2);
    zorvtk::ElementIntegerAdd(root, PRO_E_EXT_SURF_CUT_SOLID_TYPE, PRO_FEAT_PROTRUSION);
    zorvtk::ElementIntegerAdd(root, PRO_E_REMOVE_MATERIAL, -1);
    zorvtk::ElementIntegerAdd(root, PRO_E_FEAT_FORM_IS_THIN, 0);
    if (fromCurve) zorvtk::ElementIntegerAdd(root, KIT_E_FROM_CURVE, 1);
    ProElement angle = nullptr;
    zorvtk::ElementCompoundAdd(root, PRO_E_REV_ANGLE, angle);
    ProElement from = nullptr;
    zorvtk::ElementCompoundAdd(angle, PRO_E_REV_ANGLE_FROM, from);
    zorvtk::ElementIntegerAdd(from, PRO_E_REV_ANGLE_FROM_TYPE, 4096);
    // The whole turn sits on the first side, 360 degrees, and the second side gets 0.
    zorvtk::ElementDoubleAdd(from, PRO_E_REV_ANGLE_FROM_VAL, 360.0);
    ProElement to = nullptr;
    zorvtk::ElementCompoundAdd(angle, PRO_E_REV_ANGLE_TO, to);
    zorvtk::ElementIntegerAdd(to, PRO_E_REV_ANGLE_TO_TYPE, 4194304);
    zorvtk::ElementDoubleAdd(to, PRO_E_REV_ANGLE_TO_VAL, 0.0);
    ProElement section = nullptr;
    // Only the sketch plane and its orientation are given here. The sketch itself cannot be filled
    // in yet, as its handle is read from the feature once that exists.
    zorvtk::ElementCompoundAdd(root, PRO_E_STD_SECTION, section);
    ProElement setup = nullptr;
    zorvtk::ElementCompoundAdd(section, PRO_E_STD_SEC_SETUP_PLANE, setup);
    SelectionAdd(setup, PRO_E_STD_SEC_PLANE, sketchPlane);
    zorvtk::ElementIntegerAdd(setup, PRO_E_STD_SEC_PLANE_VIEW_DIR, -1);
    zorvtk::ElementIntegerAdd(setup, PRO_E_STD_SEC_PLANE_ORIENT_DIR, 1);
    SelectionAdd(setup, PRO_E_STD_SEC_PLANE_ORIENT_REF, orientation);

    ProModelitem own{0, 0, nullptr};
    // The model itself is selected as the owner in which the feature is created.
    Check(ProMdlToModelitem(model, &own), kRevolve);
    zorvtk::SelectionGuard solid;
    Check(ProSelectionAlloc(nullptr, &own, solid.out()), kRevolve);
    // The solid is made in two steps: first an incomplete feature with an empty section, then,
    // once the sketch has been drawn, a redefinition with the complete option. The order matters
    // because the sketch handle is taken from the created feature's tree.
    const int incomplete = 2;
    ProFeature feature{};
    ProErrorlist errors{};
    Check(ProFeatureCreate(solid.get(), root, &incomplete, 1, &feature, &errors), "");

    FeatureTreeGuard own_tree(feature);
    // This is a fresh tree read from the new feature, not the one built above. The sketch is drawn
    // through it and the same tree goes to the redefinition, so it must stay alive until then.
    Check(ProFeatureElemtreeCreate(&feature, own_tree.out()), kRevolve);
    const ProValueData sketcher = zorvtk::ElemtreeValueGet(own_tree.get(), PRO_E_STD_SECTION, PRO_E_SKETCHER);
    // The section must hold a sketch handle by now; another value type or a null pointer ends the
    // operation, with the incomplete feature already in the model.
    if (sketcher.type != PRO_VALUE_TYPE_POINTER || !sketcher.v.p) throw Error(PRO_TK_BAD_CONTEXT, kRevolve);
    const ProSection sketch = static_cast<ProSection>(sketcher.v.p);

    int projected = 0;
    Lost(ProSectionEntityFromProjection(sketch, csys.get(), &projected));
    // The first end stays at (0, 0) from the zeroed record and the second is (0, 1), so the axis
    // of the revolve is the sketch's vertical through its origin.
    Pro2dLinedef centreLine{};
    centreLine.type = PRO_2D_CENTER_LINE;
    centreLine.end2[1] = 1.0;
    int centre = 0;
    const KitStatus added = ProSectionEntityAdd(sketch, reinterpret_cast<const Pro2dEntdef*>(&centreLine), &centre);
    Lost(added);
    // The id in centre is meaningful only if the line was added, hence the test.
    if (added == PRO_TK_NO_ERROR) Lost(ProSectionEntityConstructionSet(sketch, centre, 0));
    if (fromCurve)
        CurveLoopAdd(model, sketch, curveFeatureId);
    else
        ProfileAdd(sketch);

    SecerrorGuard sectionErrors;
    Check(ProSecerrorAlloc(sectionErrors.out()), kRevolve);
    // A sketch taken from the curve is solved as it is, while one drawn from segments first needs
    // dimensions, which the other branch has generated.
    if (fromCurve) {
        const KitStatus solved = ProSectionSolve(sketch, sectionErrors.inout());
        Lost(solved);
        // A sketch that does not solve is not an error yet: the messages are read but not kept,
        // and the work goes on to the regeneration.
        if (solved != PRO_TK_NO_ERROR) {
            int count = 0;
            const KitStatus counted = ProSecerrorCount(sectionErrors.inout(), &count);
            Lost(counted);
            for (int i = 0; counted == PRO_TK_NO_ERROR && i < count; ++i) {
                ProLine message{};
                Lost(ProSecerrorMsgGet(sectionErrors.get(), i, message));
            }
        }
    } else {
        // The tolerance has to be set before the automatic dimensioning, which works with it.
        Lost(ProSectionEpsilonSet(sketch, 0.1));
        Lost(ProSectionAutodim(sketch, sectionErrors.inout()));
    }
    Lost(ProSectionRegenerate(sketch, sectionErrors.inout()));

    const int complete = 1;
    ProErrorlist redefineErrors{};
    // Here the finished sketch enters the model. The status is checked, unlike those of most
    // sketch requests above, so the id is returned only if the redefinition succeeded.
    Check(ProFeatureRedefine(nullptr, &feature, own_tree.get(), &complete, 1, &redefineErrors), kRevolve);
    return feature.id;
}

}  // namespace

int plov2pMdl::CreateRevolveFeature(const char* csysPattern, const char* featureName) {
    // The curve id of 0 is only a filler; it is not read when the profile comes from the segment
    // list.
    return Revolve(solid_->HandleGet(), csysPattern, featureName, false, 0);
}

// The last parameter has no name and no effect. The segment list is neither read nor changed by
// this overload.
int plov2pMdl::CreateRevolveFeature(int curveFeatureId, const char* csysPattern, const char* featureName, bool) {
    return Revolve(solid_->HandleGet(), csysPattern, featureName, true, curveFeatureId);
}

// Replaces the shared list, which serves every model, and returns its new length. The old segments
// go only once the new ones have been read.
int plov2pMdl::CurveElements(int featureId, bool flag, double step) {
    zorvtk::CurveElementList got =
        FeatureSegments(solid_->HandleGet(), featureId, flag, step, "Zorv::plov2pMdl::CurveElements");
    curveElementList.swap(got);
    return Length();
}

int plov2pMdl::CurveElementsAdd(int featureId, bool flag, double step) {
    zorvtk::CurveElementList got =
        FeatureSegments(solid_->HandleGet(), featureId, flag, step, "Zorv::plov2pMdl::CurveElementsAdd");
    // The nodes are moved to the end without copying. The return value is the total, not the
    // number added: two segments joined to three give 5.
    curveElementList.splice(curveElementList.end(), got);
    return Length();
}

// Appends the record as given, with no test of its geometry, and returns the new length.
int plov2pMdl::CurveElementsAdd(plov2pCurveElement element) {
    zorvtk::CurveElement e;
    e.start = ToToolkit(element.start);
    e.end = ToToolkit(element.end);
    e.centre = ToToolkit(element.centre);
    e.normal = ToToolkit(element.normal);
    e.isLine = element.isLine;
    e.flag = element.flag;
    curveElementList.push_back(e);
    return Length();
}

plov2pCurveElement plov2pMdl::CurveElementsAt(int index) {
    // Tested by hand because std::next does no range check on a list. An empty list refuses every
    // index, including 0.
    if (index < 0 || index >= Length()) throw std::out_of_range("Zorv::plov2pMdl::CurveElementsAt");
    // The list is walked from its start, so the cost grows with the index. The caller receives a
    // copy; changing it does not alter the list.
    const zorvtk::CurveElement& e = *std::next(curveElementList.begin(), index);
    plov2pCurveElement out;
    out.start = FromToolkit(e.start);
    out.end = FromToolkit(e.end);
    out.centre = FromToolkit(e.centre);
    out.normal = FromToolkit(e.normal);
    out.isLine = e.isLine;
    out.flag = e.flag;
    return out;
}

void plov2pMdl::CurveElementsClear() { curveElementList.clear(); }

// Works on the shared list in place, so an index obtained earlier may afterwards name another
// segment.
void plov2pMdl::CurveElementsMakeChain() { zorvtk::CurveElementsMakeChain(curveElementList, kChainTolerance); }

// Moves every segment of the shared list in place, so calling it twice applies the matrix twice.
// The caller's matrix is only read.
void plov2pMdl::CurveElementsTransform(Matrix& transform) {
    zorvtk::Matrix m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m.m[r][c] = transform.m[r][c];
    zorvtk::CurveElementsTransform(curveElementList, m);
}

int plov2pMdl::CreateIntfCurveFeature(const char* csysPattern, const char* featureName) {
    const char* const op = "Zorv::plov2pMdl::CreateIntfCurveFeature";
    const std::wstring name = WideFeatureName(featureName, op);
    const ProMdl model = solid_->HandleGet();
    const std::vector<ProGeomitem> found = CsysMatches(model, csysPattern);
    // The curve's reference must be unambiguous: two matching systems are refused with the same
    // error as none.
    if (found.size() != 1) throw Error(PRO_TK_E_NOT_FOUND, "no csys found");
    ProCsys csys = nullptr;
    Check(ProCsysInit(model, found.front().id, &csys), op);
    const ProFeature feature = zorvtk::IntfCurveFeatureCreate(model, csys, curveElementList);
    if (!name.empty()) {
        // The name is set after the creation, so if this fails the exception leaves an
        // unnamed-by-request feature in the model.
        Check(ProModelitemNameSet(&feature, name.c_str()), op);
    }
    return feature.id;
}

}  // namespace Zorv

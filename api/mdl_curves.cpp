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
#include "zorvtk/csys.h"
#include "zorvtk/curve.h"
#include "zorvtk/intf.h"
#include "zorvtk/text.h"

namespace Zorv {

// The host's segment record has the bytes of the toolkit's.
static_assert(std::is_standard_layout<plov2pCurveElement>::value, "plain record");
static_assert(offsetof(plov2pCurveElement, start) == 0, "start first");
static_assert(offsetof(plov2pCurveElement, end) == sizeof(Point), "end");
static_assert(offsetof(plov2pCurveElement, centre) == 2 * sizeof(Point), "centre");
static_assert(offsetof(plov2pCurveElement, normal) == 3 * sizeof(Point), "normal");
static_assert(sizeof(Vector) == 3 * sizeof(double), "a vector is x, y, z");
static_assert(offsetof(plov2pCurveElement, isLine) == 4 * sizeof(Point), "isLine after the normal");
static_assert(sizeof(plov2pCurveElement::isLine) == 1 && sizeof(plov2pCurveElement::flag) == 1,
              "one byte each");
static_assert(offsetof(plov2pCurveElement, flag) == 4 * sizeof(Point) + 1, "flag last");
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

zorvtk::Point ToToolkit(const Point& p) { return zorvtk::Point(p.x, p.y, p.z); }
zorvtk::Vector ToToolkit(const Vector& v) { return zorvtk::Vector(v.x, v.y, v.z); }
Point FromToolkit(const zorvtk::Point& p) { return Point(p.x, p.y, p.z); }
Vector FromToolkit(const zorvtk::Vector& v) { return Vector(v.x, v.y, v.z); }

// The segments of the model's curve feature; the list untouched.
zorvtk::CurveElementList FeatureSegments(ProMdl model, int featureId, bool flag, double step, const char* op) {
    ProFeature feature{};
    const KitStatus status = ProFeatureInit(model, featureId, &feature);
    if (status != PRO_TK_NO_ERROR) throw Error(status, op);
    return zorvtk::CurveElementsGet(feature, flag, step);
}

int Length() { return static_cast<int>(curveElementList.size()); }

// A feature name that fits the kit's name field, as wide text; refused with
// the export's name before any request.
std::wstring FeatureName(const char* name, const char* op) {
    if (zorvtk::TextLength(name) >= PRO_NAME_SIZE) throw Error(PRO_TK_LINE_TOO_LONG, op);
    return zorvtk::Widen(name);
}

// The coordinate systems matching the pattern; none: (-4, "no csys found").
std::vector<ProGeomitem> CsysMatches(ProMdl model, const char* pattern) {
    std::vector<ProGeomitem> found = zorvtk::SolidCsysList(model, pattern);
    if (found.empty()) throw Error(PRO_TK_E_NOT_FOUND, "no csys found");
    return found;
}

}  // namespace

int plov2pMdl::CurveElements(int featureId, bool flag, double step) {
    zorvtk::CurveElementList got =
        FeatureSegments(solid_->HandleGet(), featureId, flag, step, "Zorv::plov2pMdl::CurveElements");
    curveElementList.swap(got);
    return Length();
}

int plov2pMdl::CurveElementsAdd(int featureId, bool flag, double step) {
    zorvtk::CurveElementList got =
        FeatureSegments(solid_->HandleGet(), featureId, flag, step, "Zorv::plov2pMdl::CurveElementsAdd");
    curveElementList.splice(curveElementList.end(), got);
    return Length();
}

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
    if (index < 0 || index >= Length()) throw std::out_of_range("Zorv::plov2pMdl::CurveElementsAt");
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

void plov2pMdl::CurveElementsMakeChain() { zorvtk::CurveElementsMakeChain(curveElementList, kChainTolerance); }

void plov2pMdl::CurveElementsTransform(Matrix& transform) {
    zorvtk::Matrix m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m.m[r][c] = transform.m[r][c];
    zorvtk::CurveElementsTransform(curveElementList, m);
}

int plov2pMdl::CreateIntfCurveFeature(const char* csysPattern, const char* featureName) {
    const char* const op = "Zorv::plov2pMdl::CreateIntfCurveFeature";
    const std::wstring name = FeatureName(featureName, op);
    const ProMdl model = solid_->HandleGet();
    const std::vector<ProGeomitem> found = CsysMatches(model, csysPattern);
    if (found.size() != 1) throw Error(PRO_TK_E_NOT_FOUND, "no csys found");
    ProCsys csys = nullptr;
    KitStatus st = ProCsysInit(model, found.front().id, &csys);
    if (st != PRO_TK_NO_ERROR) throw Error(st, op);
    const ProFeature feature = zorvtk::IntfCurveFeatureCreate(model, csys, curveElementList);
    if (!name.empty()) {
        st = ProModelitemNameSet(&feature, name.c_str());
        if (st != PRO_TK_NO_ERROR) throw Error(st, op);
    }
    return feature.id;
}

}  // namespace Zorv

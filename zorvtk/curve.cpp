// Curve segments and chains.
#include "zorvtk/curve.h"

#include <climits>
#include <cmath>
#include <utility>

#include "zorvtk/check.h"
#include "zorvtk/errors.h"
#include "zorvtk/featlist.h"
#include "zorvtk/feature.h"
#include "zorvtk/guard.h"

namespace zorvtk {

namespace {

// An arc of the kit's form c + r (cos t p + sin t q), t from a0 to a1, as
// a segment: it turns counter-clockwise about p x q when a1 > a0, about
// q x p when a1 < a0. Without radius or sweep there is no arc.
void ArcSegment(const ProArcdata& arc, CurveElement& segment) {
    // Tested before the first write to segment, so a refused arc leaves the caller's record as it
    // was.
    if (arc.radius == 0.0 || arc.end_angle == arc.start_angle) throw Error(-1, "NULLVEKTOR");
    const Vector p(arc.vector1);
    const Vector q(arc.vector2);
    Vector normal = p % q;
    normal.Norm();
    // The kit lets an arc run either way, and the sign of the normal records which. With p = x, q
    // = y and angles from pi/2 to 0, the arc starts on y and ends on x. The normal becomes -z,
    // about which that run is counter-clockwise.
    if (arc.end_angle < arc.start_angle) normal *= -1.0;
    const Point centre(arc.origin);
    // p and q enter at the length they come with; only the normal is normalised.
    const Vector s = (p * std::cos(arc.start_angle) + q * std::sin(arc.start_angle)) * arc.radius;
    const Vector e = (p * std::cos(arc.end_angle) + q * std::sin(arc.end_angle)) * arc.radius;
    segment.isLine = false;
    segment.centre = centre;
    segment.normal = normal;
    segment.start = centre + s;
    segment.end = centre + e;
}

// A line or an arc from the curve data a geometry-data record points at;
// false for any other type, and for a record without curve data.
bool DataSegment(const ProGeomitemdata* record, CurveElement& segment) {
    if (!record || !record->data.p_curve_data) return false;
    // Every record of the union starts with the type.
    const ProCurvedata& data = *record->data.p_curve_data;
    if (data.line.type == PRO_ENT_LINE) {
        segment.isLine = true;
        segment.start = Point(data.line.end1);
        segment.end = Point(data.line.end2);
        return true;
    }
    if (data.arc.type == PRO_ENT_ARC) {
        ArcSegment(data.arc, segment);
        return true;
    }
    return false;
}

bool IsSampled(int type) { return type == PRO_ENT_SPLINE || type == PRO_ENT_CMP_CRV; }

// A sampled curve as n = max(1, ceil(length / step)) lines, piece i from
// parameter i/n to (i+1)/n, each point evaluated once. length(double*) and
// point(t, ProVector) are the kit's requests for the curve or edge.
template <typename Length, typename PointAt>
void SampleSegments(Length length, PointAt point, double step, const char* function,
                    CurveElement& working, CurveElementList& out) {
    // Written as a negated comparison so that a NaN step is refused as well.
    if (!(step > 0.0)) throw Error(-1, function);
    double len = 0.0;
    Check(length(&len));
    // The pieces are equal in parameter, not necessarily in length. Length 10 with step 3 gives
    // ceil(3.33) = 4 pieces, with ends at t = 0.25, 0.5, 0.75 and 1.
    double pieces = std::ceil(len / step);
    // A curve of length 0 gives 0 pieces and still has to yield one line.
    if (!(pieces >= 1.0)) pieces = 1.0;
    // The bound must be tested before the cast, because converting a double outside the range of
    // int is undefined. An infinite quotient ends here too.
    if (!(pieces <= static_cast<double>(INT_MAX))) throw Error(-1, function);
    const int n = static_cast<int>(pieces);
    ProVector xyz = {0, 0, 0};
    Check(point(0.0, xyz));
    Point previous(xyz);
    for (int i = 1; i <= n; ++i) {
        // The cast is needed: the integer division i / n would give 0 for each i below n.
        const double t = i == n ? 1.0 : static_cast<double>(i) / n;
        ProVector next = {0, 0, 0};
        Check(point(t, next));
        working.isLine = true;
        working.start = previous;
        working.end = Point(next);
        out.push_back(working);
        // The next piece starts from this very point, so neighbouring lines meet exactly, whatever
        // the tolerance.
        previous = working.end;
    }
}

// Joins one of the remaining segments to an end of the chain, trying them
// in order; false when none fits.
bool JoinOne(CurveElementList& chain, CurveElementList& remaining) {
    // The chain must not be empty, as both its ends are read. Points compare within the tolerance
    // the caller has set beforehand.
    for (auto it = remaining.begin(); it != remaining.end(); ++it) {
        const Point last = chain.back().end;
        const Point first = chain.front().start;
        if (last == it->start) {
            chain.splice(chain.end(), remaining, it);
        } else if (last == it->end) {
            // For a chain ending at B and a segment from C to B, the segment is turned to run from
            // B to C, so the chain now ends at C.
            CurveElementReverse(*it);
            chain.splice(chain.end(), remaining, it);
        } else if (first == it->end) {
            chain.splice(chain.begin(), remaining, it);
        } else if (first == it->start) {
            // The segment starts where the chain starts, so it is turned to end there before it
            // goes in front.
            CurveElementReverse(*it);
            chain.splice(chain.begin(), remaining, it);
        } else {
            continue;
        }
        // The scan has to stop here: the iterator now belongs to the chain, and one of the chain's
        // ends has moved, so segments passed over earlier may fit on the next call.
        return true;
    }
    return false;
}

// A chain started with the first remaining segment and grown as far as it
// goes.
CurveElementList GrowChain(CurveElementList& remaining) {
    CurveElementList chain;
    // The list must hold at least one segment. The first one is never turned, so it sets the
    // direction of the chain, and at a branch the order of the list decides which segment joins.
    chain.splice(chain.end(), remaining, remaining.begin());
    while (!remaining.empty() && JoinOne(chain, remaining)) {
    }
    return chain;
}

}  // namespace

void CurveElementReverse(CurveElement& element) {
    std::swap(element.start, element.end);
    // Turning the normal with the ends keeps the arc rule: a quarter from x to y about +z becomes
    // one from y to x about -z, the same curve.
    element.normal *= -1.0;
}

void CurveElementsTransform(CurveElementList& elements, const Matrix& transform) {
    for (CurveElement& e : elements) {
        e.start = e.start * transform;
        e.end = e.end * transform;
        e.centre = e.centre * transform;
        e.normal = e.normal * transform;
    }
}

bool CurveChainIsClosed(const CurveElementList& chain, double tolerance) {
    if (chain.empty()) return false;
    Point::ToleranceSet(tolerance);
    // A single segment is compared with itself, so an arc that is a full circle counts as closed.
    return chain.front().start == chain.back().end;
}

void CurveChainClose(CurveElementList& chain) {
    if (chain.empty() || CurveChainIsClosed(chain, kChainCloseTolerance)) return;
    CurveElement closing;
    closing.isLine = true;
    closing.flag = false;
    // Runs from the last end to the first start, so the chain keeps its direction.
    closing.start = chain.back().end;
    closing.end = chain.front().start;
    chain.push_back(closing);
}

CurveElementList CurveElementsGet(ProFeature feature, bool flag, double step) {
    const int type = FeatureTypeGet(&feature);
    if (type != PRO_FEAT_CURVE && type != PRO_FEAT_IMPORT) throw Error(-1, "feature is no curve");
    CurveElementList out;
    CurveElement working;
    working.flag = flag;
    // The feature's curves whole: a visit that fails is thrown, never a
    // shorter segment list.
    for (ProGeomitem item : FeatureGeomitemListWhole(feature, PRO_CURVE)) {
        ProCurve curve = nullptr;
        Check(ProGeomitemToCurve(&item, &curve));
        int curveType = 0;
        Check(ProCurveTypeGet(curve, &curveType));
        if (IsSampled(curveType)) {
            SampleSegments([&](double* len) { return ProCurveLengthEval(curve, len); },
                           [&](double t, ProVector p) { return ProCurveXyzdataEval(curve, t, p, nullptr, nullptr); },
                           step, "zorvtk::CurveElementsGet", working, out);
            continue;
        }
        if (curveType != PRO_ENT_LINE && curveType != PRO_ENT_ARC) continue;
        GeomdataGuard data;
        Check(ProGeomitemdataGet(&item, data.out()));
        if (DataSegment(data.get(), working)) out.push_back(working);
        ProGeomitemdata* raw = data.release();
        Check(ProGeomitemdataFree(&raw));
    }
    return out;
}

CurveElementList EdgeCurveElementsGet(const std::vector<ProEdge>& edges, bool flag, double step) {
    CurveElementList out;
    CurveElement working;
    working.flag = flag;
    for (ProEdge edge : edges) {
        int edgeType = 0;
        Check(ProEdgeTypeGet(edge, &edgeType));
        if (IsSampled(edgeType)) {
            SampleSegments([&](double* len) { return ProEdgeLengthEval(edge, len); },
                           [&](double t, ProVector p) { return ProEdgeXyzdataEval(edge, t, p, nullptr, nullptr, nullptr); },
                           step, "zorvtk::EdgeCurveElementsGet", working, out);
            continue;
        }
        if (edgeType != PRO_ENT_LINE && edgeType != PRO_ENT_ARC) continue;
        GeomdataGuard data;
        Check(ProEdgedataGet(edge, data.out()));
        if (DataSegment(data.get(), working)) out.push_back(working);
    }
    return out;
}

void SectionCurveElementsGet(ProSection section, CurveElementList& elements, bool flag) {
    ArrayGuard ids;
    ProIntlist raw = nullptr;
    int count = 0;
    Check(ProSectionEntityIdsGet(section, &raw, &count));
    *ids.out() = raw;
    CurveElementList made;
    CurveElement working;
    working.flag = flag;
    for (int i = 0; i < count; ++i) {
        const int id = ids.as<int>()[i];
        int projection = 0;
        Check(ProSectionEntityIsProjection(section, id, &projection));
        if (projection) continue;
        // The section keeps the entity; it is read through its type's record.
        Pro2dEntdef* entity = nullptr;
        const KitStatus got = ProSectionEntityGet(section, id, &entity);
        if (got == PRO_TK_E_NOT_FOUND) continue;   // the section holds no such entity
        Check(got);
        if (!entity) continue;
        if (entity->type == PRO_2D_LINE) {
            const Pro2dLinedef& l = *reinterpret_cast<const Pro2dLinedef*>(entity);
            working.isLine = true;
            working.start = Point(l.end1[0], l.end1[1], 0.0);
            working.end = Point(l.end2[0], l.end2[1], 0.0);
        } else if (entity->type == PRO_2D_ARC) {
            const Pro2dArcdef& a = *reinterpret_cast<const Pro2dArcdef*>(entity);
            working.isLine = false;
            working.centre = Point(a.center[0], a.center[1], 0.0);
            working.start = Point(a.center[0] + a.radius * std::cos(a.start_angle),
                                  a.center[1] + a.radius * std::sin(a.start_angle), 0.0);
            working.end = Point(a.center[0] + a.radius * std::cos(a.end_angle),
                                a.center[1] + a.radius * std::sin(a.end_angle), 0.0);
            working.normal = Vector(0.0, 0.0, 1.0);
        } else {
            continue;
        }
        made.push_back(working);
    }
    elements.splice(elements.end(), made);
}

Matrix SectionLocationGet(ProSection section) {
    ProMatrix location = {{0}};
    Check(ProSectionLocationGet(section, location));
    Matrix out;
    // Transposes the kit's matrix, which holds the origin in its fourth row: location[3][0] lands
    // in m[0][3].
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.m[r][c] = location[c][r];
    return out;
}

void CurveElementsMakeChain(CurveElementList& elements, double tolerance) {
    if (elements.empty()) return;
    Point::ToleranceSet(tolerance);
    // Growing the chain moves and reverses segments, so it works on a copy. The caller's list
    // changes only in the final swap, once nothing remains.
    CurveElementList remaining(elements);
    CurveElementList chain = GrowChain(remaining);
    if (!remaining.empty()) throw no_chain();
    elements.swap(chain);
}

void CurveElementsMakeChains(CurveElementList& elements, CurveChainList& chains, double tolerance) {
    chains.clear();
    if (elements.empty()) return;
    Point::ToleranceSet(tolerance);
    CurveElementList remaining;
    // Each GrowChain call takes at least one segment, so the loop ends. Segments that touch
    // nothing become chains of one.
    remaining.swap(elements);
    while (!remaining.empty()) chains.push_back(GrowChain(remaining));
}

}  // namespace zorvtk

// Interface curve features.
#include "zorvtk/intf.h"

#include <utility>

#include "zorvtk/check.h"
#include "zorvtk/guard.h"

namespace zorvtk {

namespace {

using IntfDataGuard = Owner<ProIntfData, KitIntfDataFree>;
using CurveEntityGuard = Owner<ProCurveEntity, KitCurveEntityFree>;
// A geometry copy until an entity takes it over.
using CurveCopyGuard = BlockGuard<ProCurvedata>;

void Store(const Point& p, ProVector out) {
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}

// The kit's curve block of a segment.
ProCurvedata Block(const CurveElement& e) {
    ProCurvedata block{};
    if (e.isLine) {
        block.line.type = PRO_ENT_LINE;
        Store(e.start, block.line.end1);
        Store(e.end, block.line.end2);
        return block;
    }
    // Both arms run from the centre; the start arm also supplies the radius and the arc's first
    // axis.
    const Vector u(e.start.x - e.centre.x, e.start.y - e.centre.y, e.start.z - e.centre.z);
    const Vector w(e.end.x - e.centre.x, e.end.y - e.centre.y, e.end.z - e.centre.z);
    ProArcdata& arc = block.arc;
    arc.type = PRO_ENT_ARC;
    Store(e.centre, arc.origin);
    arc.radius = u.Length();
    // The first axis points at the start, so the start angle is 0 and the end angle is the whole
    // sweep about the normal. Centre (0, 0, 0), start (2, 0, 0), end (0, 2, 0) and normal (0, 0,
    // 1) give radius 2 and end angle pi/2.
    arc.start_angle = 0.0;
    arc.end_angle = u.Angle(w, e.normal);
    Vector p = u;
    p.Norm();
    // The operand order matters: normal times first axis points along the sweep, (0, 1, 0) in that
    // example; swapped, it would mirror the arc.
    Vector q = e.normal % p;
    q.Norm();
    Store(p, arc.vector1);
    Store(q, arc.vector2);
    return block;
}

}  // namespace

ProFeature IntfCurveFeatureCreate(ProMdl solid, ProCsys csys, const CurveElementList& elements) {
    IntfDataGuard data;
    Check(KitIntfDataAlloc(data.out()));
    CurveEntityGuard entity;
    Check(KitCurveEntityAlloc(entity.out()));
    for (const CurveElement& e : elements) {
        const ProCurvedata block = Block(e);
        CurveCopyGuard copy;
        Check(KitCurveGeomCopy(&block, copy.out()));
        Check(KitCurveEntityInit(entity.get(), 0, PRO_CURVE, L"", copy.get()));
        // Released only after the init succeeded: earlier, a failing init would leak the copy;
        // without it, the guard would free what the entity holds.
        copy.release();
        Check(KitIntfDataEntityAdd(data.get(), entity.get()));
    }
    ProIntfDataSource source{};
    // The source is built on data, which therefore stays held until the feature has been created.
    Check(KitDataSourceInit(PRO_INTF_NEUTRAL, data.get(), &source));
    ProFeature feature{};
    Check(ProImportfeatCreate(solid, &source, csys, nullptr, &feature));
    Check(KitIntfDataFree(data.release()));   // a failed free is not tried again
    return feature;
}

}  // namespace zorvtk

// Sketch sections: entities, projections, curve loops, solving and the
// section error lists.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "alloc.h"
#include "section.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

// Handles are integers carried in pointer types, so the text is the decimal value and nothing is
// dereferenced.
std::string HandleText(const void* handle) {
    return Num(static_cast<long long>(reinterpret_cast<std::uintptr_t>(handle)));
}

// Filled by FindSection on success. Both pointers point into the session's own storage, so a
// section pointer must not be kept across a change to the model's list of sections.
struct SectionPlace {
    Model* m = nullptr;
    Section* section = nullptr;
};

// The section behind a handle in the answering session.
KitStatus FindSection(ProSection handle, SectionPlace& at) {
    CreoSession* s = Answering();
    // The missing session is reported ahead of a null handle, so callers get PRO_TK_COMM_ERROR
    // whatever they pass.
    if (!s) return PRO_TK_COMM_ERROR;
    if (!handle) return PRO_TK_BAD_INPUTS;
    const auto h = reinterpret_cast<std::uintptr_t>(handle);
    // The handle is compared as a number with each section of each model in the session. A stale
    // or foreign value therefore ends in PRO_TK_INVALID_PTR instead of being followed.
    for (auto& entry : s->models)
        for (Section& sec : entry.second.sections)
            if (sec.handle == h) {
                at.m = &entry.second;
                at.section = &sec;
                return PRO_TK_NO_ERROR;
            }
    return PRO_TK_INVALID_PTR;
}

// Null when the section has no such identifier. The pointer goes into the entity vector, so a
// later AddEntity may invalidate it.
SectionEntity* EntityById(Section& sec, int id) {
    for (SectionEntity& e : sec.entities)
        if (e.id == id) return &e;
    return nullptr;
}

// Sketch coordinates of a model point and of a model direction: the
// location holds the sketch axes and the origin as rows.
std::array<double, 2> ToSketch(const Section& sec, const double p[3], bool direction) {
    // A point is taken relative to the origin row, then measured along the x and y rows by dot
    // products. With origin (10,0,0), x axis (0,1,0) and y axis (0,0,1), point (10,3,4) gives
    // (3,4). A direction skips the subtraction. The axes must be unit length and at right angles,
    // as nothing is normalised here.
    double d[3];
    for (int i = 0; i < 3; ++i) d[i] = p[i] - (direction ? 0.0 : sec.location[3][i]);
    std::array<double, 2> out{};
    for (int a = 0; a < 2; ++a)
        out[static_cast<std::size_t>(a)] =
            d[0] * sec.location[a][0] + d[1] * sec.location[a][1] + d[2] * sec.location[a][2];
    return out;
}

// The distance from the sketch plane, or for a direction its component along the normal, without
// sign. ToSketch drops this part, so CurveEntities has to test it before converting.
double OffPlane(const Section& sec, const double p[3], bool direction) {
    double off = 0;
    for (int i = 0; i < 3; ++i) off += (p[i] - (direction ? 0.0 : sec.location[3][i])) * sec.location[2][i];
    return std::fabs(off);
}

// One curve of a loop as sketch entities; false when it does not lie in
// the sketch plane.
bool CurveEntities(const Section& sec, const CurveGeom& g, std::vector<SketchDef>& out) {
    // An absolute tolerance in model units, independent of the section's epsilon, which concerns
    // how profile ends meet.
    const double flat = 1e-9;
    if (g.type == PRO_ENT_ARC) {
        const ProArcdata& a = g.arc;
        // The centre and both spanning vectors together fix the arc's plane, so testing these
        // three covers the whole arc.
        if (OffPlane(sec, a.origin, false) > flat || OffPlane(sec, a.vector1, true) > flat ||
            OffPlane(sec, a.vector2, true) > flat)
            return false;
        const auto c = ToSketch(sec, a.origin, false);
        const auto p = ToSketch(sec, a.vector1, true), q = ToSketch(sec, a.vector2, true);
        // Sketch arcs are stored running counterclockwise. The cross product tells whether vector1
        // to vector2 turns left in the sketch; if that agrees with the sign of the sweep, the arc
        // already runs that way, otherwise it is walked from its other end.
        const bool turnsLeft = (p[0] * q[1] - p[1] * q[0] > 0) == (a.end_angle > a.start_angle);
        const double from = turnsLeft ? a.start_angle : a.end_angle;
        // The start direction in sketch axes. With p = (1,0), q = (0,-1) and angles 0 to pi/2, the
        // arc turns right, so from = pi/2 and the direction is (0,-1). The stored angles become
        // -pi/2 to 0, which cover the same quarter circle.
        const double dx = std::cos(from) * p[0] + std::sin(from) * q[0];
        const double dy = std::cos(from) * p[1] + std::sin(from) * q[1];
        SketchDef e{};
        e.type = PRO_2D_ARC;
        e.arc.center[0] = c[0];
        e.arc.center[1] = c[1];
        e.arc.radius = a.radius;
        e.arc.start_angle = std::atan2(dy, dx);
        // Adding the sweep keeps the end angle above the start angle. It may exceed pi, which does
        // no harm to the cosines and sines in Ends.
        e.arc.end_angle = e.arc.start_angle + std::fabs(a.end_angle - a.start_angle);
        out.push_back(e);
        return true;
    }
    // Anything that is not an arc is handled as a chain of points: n points give n - 1 lines, and
    // fewer than two give none while still counting as success.
    std::vector<Xyz> points;
    if (g.type == PRO_ENT_LINE) {
        points = {Xyz{{g.line.end1[0], g.line.end1[1], g.line.end1[2]}},
                  Xyz{{g.line.end2[0], g.line.end2[1], g.line.end2[2]}}};
    } else {
        points = g.points;
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
        // A straight segment lies in the plane when both its ends do. On failure, segments already
        // appended stay in the output, so the caller has to discard it.
        if (OffPlane(sec, points[i - 1].data(), false) > flat || OffPlane(sec, points[i].data(), false) > flat)
            return false;
        // Neighbouring segments convert the same model point in the same way, so their shared ends
        // coincide exactly when SectionProblems pairs them.
        const auto a = ToSketch(sec, points[i - 1].data(), false), b = ToSketch(sec, points[i].data(), false);
        SketchDef e{};
        e.type = PRO_2D_LINE;
        e.line.end1[0] = a[0];
        e.line.end1[1] = a[1];
        e.line.end2[0] = b[0];
        e.line.end2[1] = b[1];
        out.push_back(e);
    }
    return true;
}

// The two ends of a profile entity.
void Ends(const SketchDef& e, double ends[2][2]) {
    // Angles are in radians. Centre (1,0), radius 2 and angles 0 to pi/2 give the ends (3,0) and
    // (1,2). Every other type is read as a line, so callers must filter types first.
    if (e.type == PRO_2D_ARC) {
        const Pro2dArcdef& a = e.arc;
        ends[0][0] = a.center[0] + a.radius * std::cos(a.start_angle);
        ends[0][1] = a.center[1] + a.radius * std::sin(a.start_angle);
        ends[1][0] = a.center[0] + a.radius * std::cos(a.end_angle);
        ends[1][1] = a.center[1] + a.radius * std::sin(a.end_angle);
        return;
    }
    ends[0][0] = e.line.end1[0];
    ends[0][1] = e.line.end1[1];
    ends[1][0] = e.line.end2[0];
    ends[1][1] = e.line.end2[1];
}

}  // namespace

namespace kitsim {
namespace detail {

// The identifier comes from the section's own counter, replacing whatever the passed entity held.
// Growing the vector may move the entities, so pointers from EntityById must be fetched again
// afterwards.
int AddEntity(Section& sec, const SectionEntity& e) {
    sec.entities.push_back(e);
    sec.entities.back().id = sec.nextEntity++;
    // A new entity can open or close the profile, so an earlier solve no longer counts.
    sec.solved = false;
    return sec.entities.back().id;
}

}  // namespace detail
}  // namespace kitsim

// What keeps the section from solving, as messages: a profile of lines
// and arcs whose ends meet in pairs within the epsilon, and a centre line.
std::vector<std::wstring> kitsim::detail::SectionProblems(const Section& sec) {
    std::vector<std::wstring> problems;
    std::vector<std::array<double, 2>> ends;
    bool centreLine = false;
    for (const SectionEntity& e : sec.entities) {
        // Tested before the exclusions below, so a centre line counts even when it is a projection
        // or construction entity.
        if (e.def.type == PRO_2D_CENTER_LINE) centreLine = true;
        // References and helper geometry do not bound the profile; counting their ends would make
        // a closed outline look open or branched.
        if (e.projection || e.construction) continue;
        if (e.def.type != PRO_2D_LINE && e.def.type != PRO_2D_ARC) continue;
        double two[2][2];
        Ends(e.def, two);
        ends.push_back({{two[0][0], two[0][1]}});
        ends.push_back({{two[1][0], two[1][1]}});
    }
    if (ends.empty()) problems.push_back(L"Section has no profile");
    // Ends sorted by x: an end's partners lie within the epsilon in x.
    std::sort(ends.begin(), ends.end());
    // Comparing squares avoids a square root per pair. With epsilon 0.01, ends (1,0) and
    // (1.003,0.004) are 0.005 apart and meet.
    const double eps2 = sec.epsilon * sec.epsilon;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        int meets = 0;
        // Scans left, then the next loop right, until the gap in x alone exceeds the epsilon; the
        // sort guarantees that nothing further out can meet. Ends close in x but far apart in y
        // are visited and rejected by the distance.
        for (std::size_t j = i; j-- > 0 && ends[i][0] - ends[j][0] <= sec.epsilon;) {
            const double dx = ends[i][0] - ends[j][0], dy = ends[i][1] - ends[j][1];
            meets += dx * dx + dy * dy <= eps2;
        }
        for (std::size_t j = i + 1; j < ends.size() && ends[j][0] - ends[i][0] <= sec.epsilon; ++j) {
            const double dx = ends[i][0] - ends[j][0], dy = ends[i][1] - ends[j][1];
            meets += dx * dx + dy * dy <= eps2;
        }
        // Exactly one partner is required: none means a loose end, two or more a branch. A square
        // has 8 ends in 4 pairs and passes; three lines sharing a point give each end 2 partners
        // and fail. One message covers all such ends, hence the break.
        if (meets != 1) {
            problems.push_back(L"Section is not closed");
            break;
        }
    }
    if (!centreLine) problems.push_back(L"Section has no centerline");
    return problems;
}

namespace {

// Solving and regenerating: the problems go into the error list.
KitStatus Solve(ProSection section, ProWSecerror* errors) {
    SectionPlace at;
    if (KitStatus st = FindSection(section, at)) return st;
    // The list must exist before anything is judged, so a bad list leaves the solved flag as it
    // was.
    if (!errors || !LiveObject(reinterpret_cast<std::uintptr_t>(*errors), "section errors"))
        return PRO_TK_BAD_INPUTS;
    const std::vector<std::wstring> problems = SectionProblems(*at.section);
    auto& messages = TheWorld().secerrors[reinterpret_cast<std::uintptr_t>(*errors)];
    // Messages are appended, not replaced. Solving an empty section twice with one list leaves
    // four: no profile and no centerline, each twice.
    messages.insert(messages.end(), problems.begin(), problems.end());
    // The flag follows the latest attempt, so a failed solve also clears an earlier success.
    at.section->solved = problems.empty();
    return problems.empty() ? PRO_TK_NO_ERROR : PRO_TK_GENERAL_ERROR;
}

// Null unless the handle is a live error list. The check precedes the subscript because
// subscripting a map would create an entry for an unknown handle.
std::vector<std::wstring>* Messages(ProWSecerror errors) {
    const auto h = reinterpret_cast<std::uintptr_t>(errors);
    if (!LiveObject(h, "section errors")) return nullptr;
    return &TheWorld().secerrors[h];
}

}  // namespace

extern "C" {

// Identifiers come in the order the entities were added. The caller receives a separate array,
// which does not follow later changes to the section.
KIT_API KitStatus ProSectionEntityIdsGet(ProSection section, ProIntlist* ids, int* count) {
    if (KitStatus st = Enter("ProSectionEntityIdsGet", {{"section", HandleText(section)}})) return st;
    SectionPlace at;
    if (KitStatus st = FindSection(section, at)) return st;
    if (!ids || !count) return PRO_TK_BAD_INPUTS;
    std::vector<int> out;
    for (const SectionEntity& e : at.section->entities) out.push_back(e.id);
    *ids = static_cast<int*>(NewArray(static_cast<int>(sizeof(int)), static_cast<int>(out.size()),
                                      out.empty() ? nullptr : out.data()));
    // The count is written only once the array exists, so a failure leaves it untouched.
    if (!*ids) return PRO_TK_OUT_OF_MEMORY;
    *count = static_cast<int>(out.size());
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProSectionEntityGet(ProSection section, int id, Pro2dEntdef** entity) {
    if (KitStatus st = Enter("ProSectionEntityGet", {{"id", Num(id)}})) return st;
    SectionPlace at;
    if (KitStatus st = FindSection(section, at)) return st;
    if (!entity) return PRO_TK_BAD_INPUTS;
    SectionEntity* e = EntityById(*at.section, id);
    if (!e) return PRO_TK_E_NOT_FOUND;
    // The record is made on first request and then reused, so repeated calls answer the same
    // address with refreshed contents. It is held by a shared pointer, so it stays put when the
    // entity vector grows.
    if (!e->handed) e->handed = std::make_shared<EntityRecord>();
    EntityRecord& r = *e->handed;
    if (e->def.type == PRO_2D_ARC) {
        r.arc = e->def.arc;
        // The copied definition has its own type field, which CurveEntities leaves unset, so it is
        // filled in from the outer type.
        r.arc.type = PRO_2D_ARC;
    } else if (e->def.type == PRO_2D_LINE || e->def.type == PRO_2D_CENTER_LINE) {
        r.line = e->def.line;
        r.line.type = e->def.type;
    } else {
        r.any.type = e->def.type;
    }
    *entity = &r.any;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProSectionEntityIsProjection(ProSection section, int id, int* projection) {
    if (KitStatus st = Enter("ProSectionEntityIsProjection", {{"id", Num(id)}})) return st;
    SectionPlace at;
    if (KitStatus st = FindSection(section, at)) return st;
    if (!projection) return PRO_TK_BAD_INPUTS;
    const SectionEntity* e = EntityById(*at.section, id);
    if (!e) return PRO_TK_E_NOT_FOUND;
    *projection = e->projection ? 1 : 0;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProSectionLocationGet(ProSection section, ProMatrix location) {
    if (KitStatus st = Enter("ProSectionLocationGet", {{"section", HandleText(section)}})) return st;
    SectionPlace at;
    if (KitStatus st = FindSection(section, at)) return st;
    // ProMatrix is an array type, which as a parameter is a pointer, so null is possible.
    if (!location) return PRO_TK_BAD_INPUTS;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) location[r][c] = at.section->location[r][c];
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProSectionEntityAdd(ProSection section, const Pro2dEntdef* entity, int* id) {
    // The arguments are built before the null check below, so a null entity is shown as type 0.
    if (KitStatus st = Enter("ProSectionEntityAdd", {{"type", Num(entity ? entity->type : 0)}})) return st;
    SectionPlace at;
    if (KitStatus st = FindSection(section, at)) return st;
    if (!entity) return PRO_TK_BAD_INPUTS;
    SectionEntity e;
    e.def.type = entity->type;
    if (entity->type == PRO_2D_ARC) {
        // The type tag decides how the caller's memory is read, so it must belong to a complete
        // structure of that kind.
        e.def.arc = *reinterpret_cast<const Pro2dArcdef*>(entity);
        // Written as a negation so that NaN is refused along with zero and negative radii.
        if (!(e.def.arc.radius > 0)) return PRO_TK_BAD_INPUTS;
    } else if (entity->type == PRO_2D_LINE || entity->type == PRO_2D_CENTER_LINE) {
        e.def.line = *reinterpret_cast<const Pro2dLinedef*>(entity);
    } else {
        return PRO_TK_BAD_INPUTS;
    }
    const int made = AddEntity(*at.section, e);
    if (id) *id = made;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProSectionEntityConstructionSet(ProSection section, int id, int construction) {
    if (KitStatus st = Enter("ProSectionEntityConstructionSet",
                             {{"id", Num(id)}, {"construction", Num(construction)}}))
        return st;
    SectionPlace at;
    if (KitStatus st = FindSection(section, at)) return st;
    SectionEntity* e = EntityById(*at.section, id);
    if (!e) return PRO_TK_E_NOT_FOUND;
    // Any nonzero value sets the mark, which takes the entity's ends out of the profile in
    // SectionProblems.
    e->construction = construction != 0;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProSectionEntityFromProjection(ProSection section, ProSelection reference, int* id) {
    if (KitStatus st = Enter("ProSectionEntityFromProjection", {{"section", HandleText(section)}})) return st;
    SectionPlace at;
    if (KitStatus st = FindSection(section, at)) return st;
    const auto h = reinterpret_cast<std::uintptr_t>(reference);
    if (!LiveObject(h, "selection")) return PRO_TK_BAD_INPUTS;
    const SelectionRecord& sel = TheWorld().selections[h];
    if (!sel.hasItem) return PRO_TK_BAD_INPUTS;
    SectionEntity e;
    e.projection = true;
    e.reference = sel.item;
    // A coordinate system keeps its own kind; every other reference becomes a line.
    e.def.type = sel.item.type == PRO_CSYS ? PRO_2D_COORD_SYS : PRO_2D_LINE;
    double origin[3] = {0, 0, 0};
    if (ReferenceOrigin(*at.m, sel.item, origin)) {
        const auto o = ToSketch(*at.section, origin, false);
        // Both ends receive the same point, so this marks a position, not an extent. In a sketch
        // on the model's xy plane, origin (3,4,7) becomes (3,4). Being a projection, the
        // zero-length line stays out of the closing test.
        e.def.line.end1[0] = e.def.line.end2[0] = o[0];
        e.def.line.end1[1] = e.def.line.end2[1] = o[1];
    }
    const int made = AddEntity(*at.section, e);
    if (id) *id = made;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProSectionEntityUseCurveLoop(ProSection section, ProSelection curve, ProIntlist* ids,
                                               int* count) {
    if (KitStatus st = Enter("ProSectionEntityUseCurveLoop", {{"section", HandleText(section)}})) return st;
    SectionPlace at;
    if (KitStatus st = FindSection(section, at)) return st;
    const auto h = reinterpret_cast<std::uintptr_t>(curve);
    if (!LiveObject(h, "selection") || !ids) return PRO_TK_BAD_INPUTS;
    const SelectionRecord& sel = TheWorld().selections[h];
    if (!sel.hasItem || reinterpret_cast<std::uintptr_t>(sel.item.owner) == 0) return PRO_TK_BAD_INPUTS;
    // The loop: every curve of the feature that makes the selected item.
    const Feature* owner = nullptr;
    // The selection may name any item of the feature, not necessarily a curve; it serves to find
    // the feature whose curves are all used.
    for (const Feature& f : at.m->features)
        for (const FeatureItem& item : f.items)
            if (item.type == sel.item.type && item.id == sel.item.id) owner = &f;
    if (!owner) return PRO_TK_E_NOT_FOUND;
    std::vector<SketchDef> made;
    for (const FeatureItem& item : owner->items) {
        if (item.type != PRO_CURVE) continue;
        auto g = at.m->curveGeom.find(item.id);
        if (g == at.m->curveGeom.end()) continue;
        // Definitions are gathered first and added afterwards, so one curve off the sketch plane
        // refuses the whole loop without leaving part of it in the section.
        if (!CurveEntities(*at.section, g->second, made)) return PRO_TK_BAD_CONTEXT;
    }
    if (made.empty()) return PRO_TK_E_NOT_FOUND;
    std::vector<int> out;
    for (const SketchDef& def : made) {
        SectionEntity e;
        e.def = def;
        out.push_back(AddEntity(*at.section, e));
    }
    *ids = static_cast<int*>(NewArray(static_cast<int>(sizeof(int)), static_cast<int>(out.size()), out.data()));
    if (!*ids) return PRO_TK_OUT_OF_MEMORY;
    // The count is optional here, unlike in ProSectionEntityIdsGet.
    if (count) *count = static_cast<int>(out.size());
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProSectionEpsilonSet(ProSection section, double epsilon) {
    if (KitStatus st = Enter("ProSectionEpsilonSet", {{"epsilon", std::to_string(epsilon)}})) return st;
    SectionPlace at;
    if (KitStatus st = FindSection(section, at)) return st;
    // Refuses zero, negative values and NaN.
    if (!(epsilon > 0)) return PRO_TK_BAD_INPUTS;
    at.section->epsilon = epsilon;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProSectionAutodim(ProSection section, ProWSecerror* errors) {
    if (KitStatus st = Enter("ProSectionAutodim", {{"section", HandleText(section)}})) return st;
    SectionPlace at;
    if (KitStatus st = FindSection(section, at)) return st;
    // The list must be live, though this call adds no message to it; it just marks the section as
    // dimensioned.
    if (!errors || !Messages(*errors)) return PRO_TK_BAD_INPUTS;
    at.section->dimensioned = true;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProSectionSolve(ProSection section, ProWSecerror* errors) {
    if (KitStatus st = Enter("ProSectionSolve", {{"section", HandleText(section)}})) return st;
    return Solve(section, errors);
}

// Runs the same check as ProSectionSolve; the two differ in the name passed to Enter.
KIT_API KitStatus ProSectionRegenerate(ProSection section, ProWSecerror* errors) {
    if (KitStatus st = Enter("ProSectionRegenerate", {{"section", HandleText(section)}})) return st;
    return Solve(section, errors);
}

KIT_API KitStatus ProSecerrorAlloc(ProWSecerror* errors) {
    if (KitStatus st = Enter("ProSecerrorAlloc")) return st;
    if (!errors) return PRO_TK_BAD_INPUTS;
    const std::uintptr_t h = NewObject("section errors");
    // The subscript alone creates the empty message list for the new handle.
    TheWorld().secerrors[h];
    *errors = reinterpret_cast<ProWSecerror>(h);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProSecerrorCount(ProWSecerror* errors, int* count) {
    if (KitStatus st = Enter("ProSecerrorCount")) return st;
    if (!errors || !count) return PRO_TK_BAD_INPUTS;
    const std::vector<std::wstring>* messages = Messages(*errors);
    if (!messages) return PRO_TK_BAD_INPUTS;
    *count = static_cast<int>(messages->size());
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProSecerrorMsgGet(ProWSecerror errors, int i, ProLine message) {
    if (KitStatus st = Enter("ProSecerrorMsgGet", {{"index", Num(i)}})) return st;
    const std::vector<std::wstring>* messages = Messages(errors);
    if (!messages || !message) return PRO_TK_BAD_INPUTS;
    // Indexes start at 0, so a list of two messages accepts 0 and 1.
    if (i < 0 || i >= static_cast<int>(messages->size())) return PRO_TK_BAD_INPUTS;
    CopyField(message, PRO_LINE_SIZE, (*messages)[static_cast<std::size_t>(i)]);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProSecerrorFree(ProWSecerror* errors) {
    if (KitStatus st = Enter("ProSecerrorFree")) return st;
    if (!errors) return PRO_TK_BAD_INPUTS;
    const auto h = reinterpret_cast<std::uintptr_t>(*errors);
    // The object is released first; if that is refused, the messages and the caller's handle stay
    // as they were.
    if (KitStatus st = FreeObject(h, "section errors")) return st;
    TheWorld().secerrors.erase(h);
    *errors = nullptr;
    return PRO_TK_NO_ERROR;
}

}  // extern "C"

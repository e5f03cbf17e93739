// Coordinate systems, datum points and quilt surfaces: frames, positions,
// their handles and visits.
#include <algorithm>
#include <cstdlib>

#include "alloc.h"
#include "visit.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace kitsim {
namespace detail {

// Serves coordinate systems, datum points and quilt surfaces through opaque handles. For
// coordinate systems and points, IssueItemHandle files the model, type and id under a fresh number
// in the world's itemHandles, and FindItemHandle turns that number back into a model and id,
// checking again that the item is there. Init and visit functions issue such handles; the data and
// conversion functions resolve them. Quilts and surfaces instead carry handles stored in their
// model. Each platform function goes through Enter first and returns at once if that gives a
// status other than zero.
std::uintptr_t IssueItemHandle(ProMdl model, int type, int id) {
    // Two calls for the same item give two handles, so handles that differ can still name one
    // item; compare ids instead.
    const std::uintptr_t h = NewHandle();
    TheWorld().itemHandles[h] = ItemHandle{reinterpret_cast<std::uintptr_t>(model), type, id};
    return h;
}

// The order of the checks decides the answer: a session that does not answer comes before a null
// handle, and that before an unknown one. The id is written only on success, but model may already
// be changed when the call fails.
KitStatus FindItemHandle(const void* handle, int type, Model*& model, int& id) {
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    if (!handle) return PRO_TK_BAD_INPUTS;
    const auto& handles = TheWorld().itemHandles;
    auto it = handles.find(reinterpret_cast<std::uintptr_t>(handle));
    // A handle of another type counts as unknown: a point's handle passed as a coordinate system
    // gives PRO_TK_INVALID_PTR.
    if (it == handles.end() || it->second.type != type) return PRO_TK_INVALID_PTR;
    model = ModelByHandle(*s, it->second.model);
    // The table entry can outlive what it names, so the model and the item are looked up afresh on
    // each use.
    if (!model || !HoldsItem(*model, type, it->second.id)) return PRO_TK_INVALID_PTR;
    id = it->second.id;
    return PRO_TK_NO_ERROR;
}

// Items other than coordinate systems, and systems without a stored frame, answer false and leave
// origin untouched.
bool ReferenceOrigin(const Model& m, const ProModelitem& item, double origin[3]) {
    if (item.type != PRO_CSYS) return false;
    auto it = m.csysFrames.find(item.id);
    if (it == m.csysFrames.end()) return false;
    for (int i = 0; i < 3; ++i) origin[i] = it->second.origin[i];
    return true;
}

}  // namespace detail
}  // namespace kitsim

namespace {

// The identifiers of the model's geometry items of one type, in feature
// order.
std::vector<int> ItemsOfType(const Model& m, int type) {
    std::vector<int> ids;
    for (const Feature& f : m.features)
        for (const FeatureItem& item : f.items)
            if (item.type == type) ids.push_back(item.id);
    return ids;
}

// The solid behind a handle argument, and a handle of an item of it.
KitStatus ItemOfSolid(ProMdl solid, const void* handle, int type, ProGeomitem* item) {
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(solid, s, m)) return st;
    Model* owner = nullptr;
    int id = 0;
    if (KitStatus st = FindItemHandle(handle, type, owner, id)) return st;
    // The item must belong to this very solid: a good handle from another model is a bad input
    // here, not an invalid pointer.
    if (owner != m || !item) return PRO_TK_BAD_INPUTS;
    *item = ProGeomitem{type, id, solid};
    return PRO_TK_NO_ERROR;
}

// A handle for the solid's item of that type and identifier.
KitStatus InitItem(ProMdl solid, int id, int type, std::uintptr_t& handle) {
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(solid, s, m)) return st;
    // Checked before a handle is issued, so a wrong id leaves no entry in the table and handle
    // unchanged.
    if (!HoldsItem(*m, type, id)) return PRO_TK_E_NOT_FOUND;
    handle = IssueItemHandle(solid, type, id);
    return PRO_TK_NO_ERROR;
}

// Runs a visit over the items of one type. The handles are issued before the first callback, so a
// callback that adds or removes features does not disturb the list being walked. Items the filter
// turns down have been given a handle as well.
template <typename H, typename Filter, typename Action>
KitStatus VisitItems(ProMdl solid, const Model& m, int type, Filter filter, Action action, void* data) {
    std::vector<std::uintptr_t> handles;
    for (int id : ItemsOfType(m, type)) handles.push_back(IssueItemHandle(solid, type, id));
    // A missing filter lets each item through by answering PRO_TK_NO_ERROR.
    return RunVisit(
        handles, [&](std::uintptr_t h) { return filter ? filter(reinterpret_cast<H>(h), data) : PRO_TK_NO_ERROR; },
        [&](std::uintptr_t h, KitStatus status) { return action(reinterpret_cast<H>(h), status, data); });
}

// The journal notes whether a callback was passed, not its address, which can differ from run to
// run.
std::string Given(const void* callback) { return callback ? "given" : "(null)"; }

}  // namespace

extern "C" {

KIT_API KitStatus ProCsysInit(ProMdl solid, int id, ProCsys* csys) {
    if (KitStatus st = Enter("ProCsysInit", {{"id", Num(id)}})) return st;
    std::uintptr_t h = 0;
    // A null output is caught before the solid is looked up, but a session that does not answer
    // still takes precedence, as in FindItemHandle.
    if (!csys) return Answering() ? PRO_TK_BAD_INPUTS : PRO_TK_COMM_ERROR;
    if (KitStatus st = InitItem(solid, id, PRO_CSYS, h)) return st;
    *csys = reinterpret_cast<ProCsys>(h);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProCsysdataGet(ProCsys csys, ProGeomitemdata** data) {
    if (KitStatus st = Enter("ProCsysdataGet")) return st;
    Model* m = nullptr;
    int id = 0;
    if (KitStatus st = FindItemHandle(csys, PRO_CSYS, m, id)) return st;
    if (!data) return PRO_TK_BAD_INPUTS;
    // The record and the frame it points at in one block.
    auto* held = NewGeomdata<ProCsysdata>(PRO_CSYS);
    if (!held) return PRO_TK_OUT_OF_MEMORY;
    // The index operator adds a default frame when the system has none stored. The id is known to
    // be held by the model at this point, so no entry for a foreign id can arise.
    const CsysFrame frame = m->csysFrames[id];
    // The pointer leads into the same block, so the frame lives exactly as long as the record. The
    // values are copies; changing them does not move the coordinate system.
    held->item.data.p_csys_data = &held->data;
    for (int i = 0; i < 3; ++i) {
        held->data.x_vector[i] = frame.axes[0][i];
        held->data.y_vector[i] = frame.axes[1][i];
        held->data.z_vector[i] = frame.axes[2][i];
        held->data.origin[i] = frame.origin[i];
    }
    *data = &held->item;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProCsysToGeomitem(ProMdl solid, ProCsys csys, ProGeomitem* item) {
    if (KitStatus st = Enter("ProCsysToGeomitem")) return st;
    return ItemOfSolid(solid, csys, PRO_CSYS, item);
}

KIT_API KitStatus ProSolidCsysVisit(ProMdl solid, ProCsysVisitAction action, ProCsysFilterAction filter,
                                    void* data) {
    if (KitStatus st = Enter("ProSolidCsysVisit", {{"filter", Given(reinterpret_cast<void*>(filter))}})) return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(solid, s, m)) return st;
    if (!action) return PRO_TK_BAD_INPUTS;
    return VisitItems<ProCsys>(solid, *m, PRO_CSYS, filter, action, data);
}

// Fills the matrix by rows: the three axes, then the origin, with a last column of 0, 0, 0, 1. An
// origin of (10, 20, 30) makes the last row 10, 20, 30, 1. The axes are taken as given, with no
// check for unit length or right angles.
KIT_API KitStatus ProMatrixInit(const ProVector x, const ProVector y, const ProVector z, const ProVector origin,
                                ProMatrix matrix) {
    if (KitStatus st = Enter("ProMatrixInit")) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    if (!x || !y || !z || !origin || !matrix) return PRO_TK_BAD_INPUTS;
    const double* rows[4] = {x, y, z, origin};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c) matrix[r][c] = rows[r][c];
        matrix[r][3] = r == 3 ? 1.0 : 0.0;
    }
    return PRO_TK_NO_ERROR;
}

// The filter comes before the action here, the reverse of ProSolidCsysVisit and
// ProQuiltSurfaceVisit.
KIT_API KitStatus ProAsmcomppathDispPointVisit(const ProAsmcomppath* path, ProMdl solid,
                                               ProPointFilterAction filter, ProPointVisitAction action,
                                               void* data) {
    if (KitStatus st = Enter("ProAsmcomppathDispPointVisit",
                             {{"filter", Given(reinterpret_cast<void*>(filter))},
                              {"depth", Num(path ? path->table_num : -1)}}))
        return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(solid, s, m)) return st;
    if (!path || !action) return PRO_TK_BAD_INPUTS;
    ProMdl shown = nullptr;
    // A path without components means its owner; otherwise the model at the end of the path is
    // visited.
    if (path->table_num == 0) {
        shown = path->owner;
    } else {
        // This object ends with the block, before the filter and the action run.
        OwnCalls own;
        if (KitStatus st = ProAsmcomppathMdlGet(path, &shown)) return st;
    }
    Model* target = nullptr;
    if (KitStatus st = FindModel(shown, s, target)) return st;
    // The handles belong to the shown model, not to solid. ProPointToGeomitem therefore needs the
    // shown model as its first argument, and ProPointCoordGet answers in that model's own
    // coordinates, without the placements along the path.
    return VisitItems<ProPoint>(shown, *target, PRO_POINT, filter, action, data);
}

KIT_API KitStatus ProPointToGeomitem(ProMdl solid, ProPoint point, ProGeomitem* item) {
    if (KitStatus st = Enter("ProPointToGeomitem")) return st;
    return ItemOfSolid(solid, point, PRO_POINT, item);
}

KIT_API KitStatus ProPointInit(ProMdl solid, int id, ProPoint* point) {
    if (KitStatus st = Enter("ProPointInit", {{"id", Num(id)}})) return st;
    std::uintptr_t h = 0;
    if (!point) return Answering() ? PRO_TK_BAD_INPUTS : PRO_TK_COMM_ERROR;
    if (KitStatus st = InitItem(solid, id, PRO_POINT, h)) return st;
    *point = reinterpret_cast<ProPoint>(h);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProPointCoordGet(ProPoint point, ProVector xyz) {
    if (KitStatus st = Enter("ProPointCoordGet")) return st;
    Model* m = nullptr;
    int id = 0;
    if (KitStatus st = FindItemHandle(point, PRO_POINT, m, id)) return st;
    if (!xyz) return PRO_TK_BAD_INPUTS;
    // A point item without a stored position gets an entry of zeros here and reads as the origin.
    const Xyz p = m->pointPositions[id];
    for (int i = 0; i < 3; ++i) xyz[i] = p[static_cast<std::size_t>(i)];
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProPointIdGet(ProPoint point, int* id) {
    if (KitStatus st = Enter("ProPointIdGet")) return st;
    Model* m = nullptr;
    int item = 0;
    if (KitStatus st = FindItemHandle(point, PRO_POINT, m, item)) return st;
    if (!id) return PRO_TK_BAD_INPUTS;
    *id = item;
    return PRO_TK_NO_ERROR;
}

// Hands out the handle stored with the quilt, so repeated calls give the same one, unlike the item
// handles issued for points and coordinate systems.
KIT_API KitStatus ProGeomitemToQuilt(const ProGeomitem* item, ProQuilt* quilt) {
    if (KitStatus st = Enter("ProGeomitemToQuilt", {{"id", Num(item ? item->id : 0)}})) return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (!item) return Answering() ? PRO_TK_BAD_INPUTS : PRO_TK_COMM_ERROR;
    if (KitStatus st = FindModel(item->owner, s, m)) return st;
    if (item->type != PRO_QUILT || !quilt) return PRO_TK_BAD_INPUTS;
    for (const Quilt& q : m->quilts)
        if (q.id == item->id) {
            *quilt = reinterpret_cast<ProQuilt>(q.handle);
            return PRO_TK_NO_ERROR;
        }
    return PRO_TK_E_NOT_FOUND;
}

// The quilt handle does not name its model, so the models of the answering session are searched
// for it.
KIT_API KitStatus ProQuiltSurfaceVisit(ProQuilt quilt, ProSurfaceVisitAction action, ProSurfaceFilterAction filter,
                                       void* data) {
    if (KitStatus st = Enter("ProQuiltSurfaceVisit", {{"filter", Given(reinterpret_cast<void*>(filter))}}))
        return st;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    if (!quilt || !action) return PRO_TK_BAD_INPUTS;
    for (auto& entry : s->models)
        for (const Quilt& q : entry.second.quilts) {
            if (q.handle != reinterpret_cast<std::uintptr_t>(quilt)) continue;
            // Surfaces are gathered in the order their ids were added to the quilt, before any
            // callback runs. Ids that match no surface of the model are passed over, and a quilt
            // without an entry yields an empty list.
            std::vector<std::uintptr_t> handles;
            for (int id : entry.second.quiltSurfaces[q.id])
                for (const Surface& srf : entry.second.surfaces)
                    if (srf.id == id) handles.push_back(srf.handle);
            return RunVisit(
                handles,
                [&](std::uintptr_t h) {
                    return filter ? filter(reinterpret_cast<ProSurface>(h), data) : PRO_TK_NO_ERROR;
                },
                [&](std::uintptr_t h, KitStatus st) { return action(reinterpret_cast<ProSurface>(h), st, data); });
        }
    return PRO_TK_INVALID_PTR;
}

}  // extern "C"

// Interface data for import features and the import of curves.
#include <cstdlib>

#include <cwchar>
#include <map>
#include <string>

#include "alloc.h"
#include "exchange.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

// Kind tag of data handles. The same constant goes to NewObject, LiveObject and FreeObject, so a
// handle is made, checked and freed under one kind; kEntity does the same for curve entities.
const char* const kData = "interface data";
const char* const kEntity = "curve entity";


// A point and a direction given in a frame, in the model.
void PlacePoint(const CsysFrame& f, double p[3]) {
    // The result needs its own buffer because each output coordinate reads all three inputs. With
    // origin (10,0,0), axes[0] = (0,1,0) and axes[1] = (-1,0,0), the point (2,3,0) becomes (10-3,
    // 2, 0) = (7,2,0).
    double out[3];
    for (int i = 0; i < 3; ++i)
        out[i] = f.origin[i] + p[0] * f.axes[0][i] + p[1] * f.axes[1][i] + p[2] * f.axes[2][i];
    for (int i = 0; i < 3; ++i) p[i] = out[i];
}

// Leaves the origin out, since a direction has no position: with the axes of the example above,
// (2,3,0) turns into (-3,2,0) wherever the frame lies.
void PlaceDirection(const CsysFrame& f, double v[3]) {
    double out[3];
    for (int i = 0; i < 3; ++i) out[i] = v[0] * f.axes[0][i] + v[1] * f.axes[1][i] + v[2] * f.axes[2][i];
    for (int i = 0; i < 3; ++i) v[i] = out[i];
}

// Works on its own copy of the geometry, so the entity it came from keeps its coordinates in the
// frame. Line, arc and points are all moved without a look at the type; the arc's two vectors are
// turned but not shifted.
CurveGeom Placed(const CsysFrame& f, CurveGeom g) {
    PlacePoint(f, g.line.end1);
    PlacePoint(f, g.line.end2);
    PlacePoint(f, g.arc.origin);
    PlaceDirection(f, g.arc.vector1);
    PlaceDirection(f, g.arc.vector2);
    for (Xyz& p : g.points) PlacePoint(f, p.data());
    return g;
}

}  // namespace

extern "C" {

KIT_API KitStatus KitIntfDataAlloc(ProIntfData* data) {
    if (KitStatus st = Enter("KitIntfDataAlloc")) return st;
    if (!data) return PRO_TK_BAD_INPUTS;
    const std::uintptr_t h = NewObject(kData);
    // Indexing the map creates the empty entity list under the new handle.
    TheWorld().intfData[h];
    *data = reinterpret_cast<ProIntfData>(h);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus KitIntfDataFree(ProIntfData data) {
    if (KitStatus st = Enter("KitIntfDataFree")) return st;
    // The handle is released first, and the list is dropped only if that succeeds, so a refused
    // handle leaves the stored data alone. The handle comes by value, so the caller's variable
    // still holds the old one afterwards.
    if (KitStatus st = FreeObject(Value(data), kData)) return st;
    TheWorld().intfData.erase(Value(data));
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus KitCurveEntityAlloc(ProCurveEntity* entity) {
    if (KitStatus st = Enter("KitCurveEntityAlloc")) return st;
    if (!entity) return PRO_TK_BAD_INPUTS;
    const std::uintptr_t h = NewObject(kEntity);
    TheWorld().curveEntities[h];
    *entity = reinterpret_cast<ProCurveEntity>(h);
    return PRO_TK_NO_ERROR;
}

// Takes the address of the handle so that it can null the caller's variable, which happens only
// after a successful release.
KIT_API KitStatus KitCurveEntityFree(ProCurveEntity* entity) {
    if (KitStatus st = Enter("KitCurveEntityFree")) return st;
    if (!entity) return PRO_TK_BAD_INPUTS;
    if (KitStatus st = FreeObject(Value(*entity), kEntity)) return st;
    TheWorld().curveEntities.erase(Value(*entity));
    *entity = nullptr;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus KitCurveGeomCopy(const ProCurvedata* geometry, ProCurvedata** copy) {
    // The arguments are built before the null check below, hence the guard on geometry here.
    if (KitStatus st = Enter("KitCurveGeomCopy", {{"type", Num(geometry ? geometry->line.type : 0)}})) return st;
    if (!geometry || !copy) return PRO_TK_BAD_INPUTS;
    if (geometry->line.type != PRO_ENT_LINE && geometry->line.type != PRO_ENT_ARC) return PRO_TK_BAD_INPUTS;
    // BlockKind::Block has to match the kind KitCurveEntityInit passes to FreeBlock when it takes
    // this copy over.
    auto* block = static_cast<ProCurvedata*>(NewBlock(sizeof(ProCurvedata), BlockKind::Block));
    if (!block) return PRO_TK_OUT_OF_MEMORY;
    *block = *geometry;
    *copy = block;
    return PRO_TK_NO_ERROR;
}

// Fills an allocated entity and consumes the geometry block, which therefore has to be a live
// block of the kind KitCurveGeomCopy makes. After success the caller must not use or free it
// again. A second call on the same entity replaces its earlier contents.
KIT_API KitStatus KitCurveEntityInit(ProCurveEntity entity, int id, int type, const wchar_t* name,
                                     ProCurvedata* geometry) {
    if (KitStatus st = Enter("KitCurveEntityInit", {{"id", Num(id)}, {"type", Num(type)}})) return st;
    if (!LiveObject(Value(entity), kEntity) || !name || !geometry) return PRO_TK_BAD_INPUTS;
    // Built in a local so that the stored entity changes only after the block has been released;
    // when FreeBlock fails, the old contents remain.
    CurveEntity e;
    e.id = id;
    e.type = type;
    e.name = name;
    e.hasGeometry = true;
    // The geometry's type comes from the block itself, while e.type keeps the caller's argument;
    // the two are not compared.
    e.geometry.type = geometry->line.type;
    if (geometry->line.type == PRO_ENT_LINE) e.geometry.line = geometry->line;
    if (geometry->line.type == PRO_ENT_ARC) e.geometry.arc = geometry->arc;
    // The entity takes the copy over.
    if (KitStatus st = FreeBlock(geometry, BlockKind::Block)) return st;
    TheWorld().curveEntities[Value(entity)] = e;
    return PRO_TK_NO_ERROR;
}

// Stores a copy of the entity, so initializing or freeing it later does not alter the data. Adding
// it twice gives two entries, and the import makes curves in the order of adding.
KIT_API KitStatus KitIntfDataEntityAdd(ProIntfData data, ProCurveEntity entity) {
    if (KitStatus st = Enter("KitIntfDataEntityAdd")) return st;
    if (!LiveObject(Value(data), kData) || !LiveObject(Value(entity), kEntity)) return PRO_TK_BAD_INPUTS;
    const CurveEntity& e = TheWorld().curveEntities[Value(entity)];
    if (!e.hasGeometry) return PRO_TK_BAD_INPUTS;
    TheWorld().intfData[Value(data)].push_back(e);
    return PRO_TK_NO_ERROR;
}

// The meaning of p_source depends on intf_type: a live data handle for PRO_INTF_NEUTRAL, a
// terminated wide file name for STEP and ACIS.
KIT_API KitStatus ProIntfDataSourceInit(int intf_type, void* p_source, ProIntfDataSource* source) {
    if (KitStatus st = Enter("ProIntfDataSourceInit", {{"type", Num(intf_type)}})) return st;
    if (!source || !p_source) return PRO_TK_BAD_INPUTS;
    if (intf_type == PRO_INTF_NEUTRAL) {
        if (!LiveObject(Value(p_source), kData)) return PRO_TK_BAD_INPUTS;
        source->intf_type = intf_type;
        // The source merely refers to the data here; the handle has to stay live until the import
        // has run.
        source->choice.p_pro_intf_data = static_cast<ProIntfData>(p_source);
        return PRO_TK_NO_ERROR;
    }
    if (intf_type != PRO_INTF_STEP && intf_type != PRO_INTF_ACIS) return PRO_TK_BAD_INPUTS;
    const wchar_t* file = static_cast<const wchar_t*>(p_source);
    const std::size_t length = std::wcslen(file);
    // The length excludes the terminator, so the longest accepted name has PRO_PATH_SIZE - 1
    // characters.
    if (length == 0 || length >= PRO_PATH_SIZE) return PRO_TK_BAD_INPUTS;
    // The source owns this copy until ProIntfDataSourceClean frees it. It is made before the
    // source is written, so running out of memory leaves the source as it was.
    wchar_t* copy = NewWstring(file);
    if (!copy) return PRO_TK_OUT_OF_MEMORY;
    source->intf_type = intf_type;
    source->choice.filename = copy;
    return PRO_TK_NO_ERROR;
}

// Frees the file name of a STEP or ACIS source. A neutral source only loses its reference: the
// data handle stays live and needs KitIntfDataFree.
KIT_API KitStatus ProIntfDataSourceClean(ProIntfDataSource* source) {
    if (KitStatus st = Enter("ProIntfDataSourceClean", {{"type", Num(source ? source->intf_type : 0)}})) return st;
    if (!source) return PRO_TK_BAD_INPUTS;
    if (source->intf_type == PRO_INTF_STEP || source->intf_type == PRO_INTF_ACIS) {
        if (KitStatus st = FreeBlock(source->choice.filename, BlockKind::Wstring)) return st;
    } else if (source->intf_type != PRO_INTF_NEUTRAL) {
        return PRO_TK_BAD_INPUTS;
    }
    source->intf_type = 0;
    source->choice.filename = nullptr;
    return PRO_TK_NO_ERROR;
}

// Fills the source just as the neutral branch of ProIntfDataSourceInit does, but takes a typed
// handle and refuses the file types.
KIT_API KitStatus KitDataSourceInit(int type, ProIntfData data, ProIntfDataSource* source) {
    if (KitStatus st = Enter("KitDataSourceInit", {{"type", Num(type)}})) return st;
    if (!source || type != PRO_INTF_NEUTRAL || !LiveObject(Value(data), kData)) return PRO_TK_BAD_INPUTS;
    source->intf_type = type;
    source->choice.p_pro_intf_data = data;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProImportfeatCreate(ProMdl solid, ProIntfDataSource* source, ProCsys csys,
                                      ProImportfeatAttr* attributes, ProFeature* feature) {
    std::map<std::string, std::string> args = {{"source", Num(source ? source->intf_type : 0)},
                                               {"csys", csys ? "given" : "(null)"},
                                               {"attributes", attributes ? "given" : "(null)"}};
    // The file name is read only for the file types, because a neutral source holds a data handle
    // in choice instead.
    if (source && (source->intf_type == PRO_INTF_STEP || source->intf_type == PRO_INTF_ACIS))
        args["file"] = Text(source->choice.filename);
    // Num gives text, so the three flags are joined, not summed: 1, 0 and 1 are recorded as "101".
    if (attributes)
        args["flags"] = Num(attributes->join_surfaces) + Num(attributes->attempt_make_solid) +
                        Num(attributes->cut_or_add);
    if (KitStatus st = Enter("ProImportfeatCreate", args)) return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(solid, s, m)) return st;
    if (!IsSolid(*m)) return PRO_TK_BAD_CONTEXT;
    if (!source || !feature) return PRO_TK_BAD_INPUTS;
    const bool fromFile = source->intf_type == PRO_INTF_STEP || source->intf_type == PRO_INTF_ACIS;
    if (!fromFile && (source->intf_type != PRO_INTF_NEUTRAL || !LiveObject(Value(source->choice.p_pro_intf_data), kData)))
        return PRO_TK_BAD_INPUTS;
    CsysFrame frame;
    if (csys) {
        Model* owner = nullptr;
        int id = 0;
        if (KitStatus st = FindItemHandle(csys, PRO_CSYS, owner, id)) return st;
        // The coordinate system must belong to the very model that receives the feature, as its
        // frame is looked up there by id.
        if (owner != m) return PRO_TK_BAD_INPUTS;
        frame = m->csysFrames[id];
    }
    // A null frame tells the file import that no csys was given; the neutral path below uses the
    // default-constructed frame in that case.
    if (fromFile) return ImportFileFeature(*s, solid, *m, *source, csys ? &frame : nullptr, attributes, feature);
    // A copy of the list, so the loop does not depend on the world's map while the model is being
    // changed. The empty check comes before AddFeature, so an empty import leaves no feature
    // behind.
    const std::vector<CurveEntity> entities = TheWorld().intfData[Value(source->choice.p_pro_intf_data)];
    if (entities.empty()) return PRO_TK_GENERAL_ERROR;   // nothing to import
    kitsim::FeatureSpec desc;
    desc.type = PRO_FEAT_IMPORT;
    const int made = kitsim::AddFeature(solid, desc);
    // Looked up again after AddFeature instead of relying on the pointer found earlier.
    Model& target = NeedModel(solid);
    for (const CurveEntity& e : entities) {
        // The new item's id is the key of its geometry, which ties the named curve to its placed
        // coordinates.
        const int id = kitsim::AddFeatureItem(solid, made, PRO_CURVE, e.name);
        target.curveGeom[id] = Placed(frame, e.geometry);
    }
    Touch(target);
    *feature = ProFeature{PRO_FEATURE, made, solid};
    return PRO_TK_NO_ERROR;
}

}  // extern "C"

/* In-memory interface data for import features: the client's builders of
   curve entities (client side, no session needed) and the import request
   that makes a feature of them.

   Each builder allocation has its release: interface data with
   KitIntfDataFree, an entity record with KitCurveEntityFree; a geometry
   copy (KitCurveGeomCopy) passes to the entity that KitCurveEntityInit
   fills (a copy never handed over is freed with KitBlockFree). */
#pragma once

#include "kit/csys.h"
#include "kit/export.h"
#include "kit/geom.h"
#include "kit/types.h"

KIT_EXTERN_C_BEGIN

typedef struct ProIntfDataOpaque* ProIntfData;
typedef struct ProCurveEntityOpaque* ProCurveEntity;

/* Data source kinds of ProImportfeatCreate. */
enum {
    PRO_INTF_DATA_SOURCE_MEMORY = 1   /* in-memory interface data */
};

/* What an import feature is made from. */
typedef struct {
    int type;
    ProIntfData data;
} ProDataSource;

KIT_API KitStatus KitIntfDataAlloc(ProIntfData* data);
KIT_API KitStatus KitIntfDataFree(ProIntfData data);
KIT_API KitStatus KitCurveEntityAlloc(ProCurveEntity* entity);
KIT_API KitStatus KitCurveEntityFree(ProCurveEntity* entity);
/* A copy of a curve's geometry (a line or an arc). */
KIT_API KitStatus KitCurveGeomCopy(const ProCurvedata* geometry, ProCurvedata** copy);
/* Fills the entity (identifier, entity type PRO_CURVE, wide name, the
   geometry copy, which the entity takes over). */
KIT_API KitStatus KitCurveEntityInit(ProCurveEntity entity, int id, int type, const wchar_t* name,
                                     ProCurvedata* geometry);
/* Appends a copy of the entity to the data. */
KIT_API KitStatus KitIntfDataEntityAdd(ProIntfData data, ProCurveEntity entity);
KIT_API KitStatus KitDataSourceInit(int type, ProIntfData data, ProDataSource* source);

/* Makes an import feature in the solid from the source, placed at the
   coordinate system (null: the solid's own frame); the attributes may be
   null. */
KIT_API KitStatus ProImportfeatCreate(ProMdl solid, const ProDataSource* source, ProCsys csys,
                                      const void* attributes, ProFeature* feature);

KIT_EXTERN_C_END

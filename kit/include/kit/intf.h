/* Import features: in-memory interface data (the client's builders of
   curve entities, client side, no session needed), data sources of that
   data or of a STEP or ACIS file, and the import request that makes a
   feature of a source.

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

/* Interface types of a data source (the platform's ProIntfType): in-memory
   interface data, or a file of a format. */
enum {
    PRO_INTF_NEUTRAL = 1,   /* in-memory interface data */
    PRO_INTF_STEP = 4,      /* a STEP file */
    PRO_INTF_ACIS = 11      /* an ACIS (SAT) file */
};

/* What an import feature is made from: the interface type and, for a file
   type, the file's wide name (which ProIntfDataSourceInit allocates and
   ProIntfDataSourceClean frees), for PRO_INTF_NEUTRAL the interface data. */
typedef struct {
    int intf_type;
    union {
        wchar_t* filename;
        ProIntfData p_pro_intf_data;
    } choice;
} ProIntfDataSource;

/* The flags of an import feature: join the surfaces, attempt a solid, and
   cut (1) or add (0) the imported solid. */
typedef struct {
    unsigned join_surfaces : 1;
    unsigned attempt_make_solid : 1;
    unsigned cut_or_add : 1;
} ProImportfeatAttr;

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
/* Fills the source: for PRO_INTF_NEUTRAL p_source is the interface data
   (nothing is allocated), for PRO_INTF_STEP and PRO_INTF_ACIS a wide file
   name (1 to 259 characters), of which the source gets a copy of its own;
   another type answers PRO_TK_BAD_INPUTS. ProIntfDataSourceClean frees
   what the initialisation allocated and empties the source. */
KIT_API KitStatus ProIntfDataSourceInit(int intf_type, void* p_source, ProIntfDataSource* source);
KIT_API KitStatus ProIntfDataSourceClean(ProIntfDataSource* source);
/* The initialisation of an in-memory source under the library's own name:
   ProIntfDataSourceInit(PRO_INTF_NEUTRAL, data, source). */
KIT_API KitStatus KitDataSourceInit(int type, ProIntfData data, ProIntfDataSource* source);

/* Makes an import feature in the part from the source, placed at the
   coordinate system (null: the part's own frame); null attributes are the
   defaults (join, make a solid, add). A file source's file is read as the
   stand-in writes it (ProIntf3DFileWrite): a missing or unreadable file
   answers PRO_TK_CANT_OPEN, one of another content PRO_TK_INVALID_FILE; an
   assembly, a null or unknown source PRO_TK_BAD_INPUTS. Nothing is made
   when it fails. */
KIT_API KitStatus ProImportfeatCreate(ProMdl solid, ProIntfDataSource* data_source, ProCsys csys,
                                      ProImportfeatAttr* attributes, ProFeature* feature);

KIT_EXTERN_C_END

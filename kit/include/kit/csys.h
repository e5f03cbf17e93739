/* Coordinate systems, datum points and the surfaces of quilts: the frames
   of the coordinate systems features make, the datum points they make, and
   the visits over them.

   A coordinate system (ProCsys) and a datum point (ProPoint) are opaque
   handles for the geometry item {PRO_CSYS or PRO_POINT, identifier, solid};
   a handle of an item that is gone answers PRO_TK_INVALID_PTR. */
#pragma once

#include "kit/asm.h"
#include "kit/export.h"
#include "kit/geom.h"
#include "kit/types.h"

KIT_EXTERN_C_BEGIN

typedef struct ProCsysOpaque* ProCsys;
typedef struct ProPointOpaque* ProPoint;

typedef KitStatus (*ProCsysVisitAction)(ProCsys csys, KitStatus status, void* data);
typedef KitStatus (*ProCsysFilterAction)(ProCsys csys, void* data);
typedef KitStatus (*ProPointVisitAction)(ProPoint point, KitStatus status, void* data);
typedef KitStatus (*ProPointFilterAction)(ProPoint point, void* data);

/* The coordinate system of the solid with that identifier. */
KIT_API KitStatus ProCsysInit(ProMdl solid, int id, ProCsys* csys);
/* Its frame: ProGeomitemdata of obj_type PRO_CSYS with the frame by
   pointer (freed with ProGeomitemdataFree). */
KIT_API KitStatus ProCsysdataGet(ProCsys csys, ProGeomitemdata** data);
KIT_API KitStatus ProCsysToGeomitem(ProMdl solid, ProCsys csys, ProGeomitem* item);
/* The solid's coordinate systems in feature order (filter may be null). */
KIT_API KitStatus ProSolidCsysVisit(ProMdl solid, ProCsysVisitAction action, ProCsysFilterAction filter,
                                    void* data);

/* The matrix of a frame in the kit's layout: the three axes and the
   origin as rows. */
KIT_API KitStatus ProMatrixInit(const ProVector x, const ProVector y, const ProVector z, const ProVector origin,
                                ProMatrix matrix);

/* The datum points shown in the model at the end of the path (depth 0:
   the solid itself), in feature order; the filter comes before the action
   and may be null. */
KIT_API KitStatus ProAsmcomppathDispPointVisit(const ProAsmcomppath* path, ProMdl solid,
                                               ProPointFilterAction filter, ProPointVisitAction action,
                                               void* data);
KIT_API KitStatus ProPointToGeomitem(ProMdl solid, ProPoint point, ProGeomitem* item);
KIT_API KitStatus ProPointInit(ProMdl solid, int id, ProPoint* point);
KIT_API KitStatus ProPointCoordGet(ProPoint point, ProVector xyz);
/* The identifier of the point's item. */
KIT_API KitStatus ProPointIdGet(ProPoint point, int* id);

/* The quilt of a quilt item, and the surfaces of a quilt in order (filter
   may be null). */
KIT_API KitStatus ProGeomitemToQuilt(const ProGeomitem* item, ProQuilt* quilt);
KIT_API KitStatus ProQuiltSurfaceVisit(ProQuilt quilt, ProSurfaceVisitAction action, ProSurfaceFilterAction filter,
                                       void* data);

KIT_EXTERN_C_END

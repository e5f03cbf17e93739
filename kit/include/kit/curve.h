/* Curves and edges as geometry: the curve behind a curve item of a feature
   (model item type PRO_CURVE) and the geometry of an edge, their data,
   length and points by parameter.

   Curve and edge data are handed out as ProGeomitemdata of obj_type
   PRO_CURVE or PRO_EDGE with the curve data by pointer (the records are
   declared with the other geometry data in kit/geom.h) and freed with
   ProGeomitemdataFree. Curve types:
   PRO_ENT_LINE and PRO_ENT_ARC carry their data; PRO_ENT_SPLINE and
   PRO_ENT_CMP_CRV (any other type, too) are known only by their length and
   their points, evaluated by a parameter from 0 (start) to 1 (end). */
#pragma once

#include "kit/export.h"
#include "kit/geom.h"
#include "kit/types.h"

KIT_EXTERN_C_BEGIN

/* A curve: an opaque handle the kit issues (ProGeomitemToCurve). */
typedef struct ProCurveOpaque* ProCurve;

/* Curves a feature makes are model items of type PRO_CURVE (kit/types.h). */

/* Curve (and edge) types. */
enum {
    PRO_ENT_LINE = 2,
    PRO_ENT_ARC = 3,
    PRO_ENT_SPLINE = 12,
    PRO_ENT_CMP_CRV = 30
};

/* Geometry data of a curve item (ProGeomitemdataGet) or of an edge
   (ProEdgedataGet). */
KIT_API KitStatus ProGeomitemdataGet(const ProGeomitem* item, ProGeomitemdata** data);
KIT_API KitStatus ProGeomitemToCurve(const ProGeomitem* item, ProCurve* curve);
KIT_API KitStatus ProCurveTypeGet(ProCurve curve, int* type);
KIT_API KitStatus ProCurveLengthEval(ProCurve curve, double* length);
/* The point at parameter t (0 to 1; anything else PRO_TK_BAD_INPUTS); the
   two derivatives may be null. */
KIT_API KitStatus ProCurveXyzdataEval(ProCurve curve, double t, ProVector point, ProVector deriv1,
                                      ProVector deriv2);

KIT_API KitStatus ProEdgedataGet(ProEdge edge, ProGeomitemdata** data);
KIT_API KitStatus ProEdgeLengthEval(ProEdge edge, double* length);
/* As ProCurveXyzdataEval, with the edge's direction at the point (its unit
   tangent) in `direction`; each output but the point may be null. */
KIT_API KitStatus ProEdgeXyzdataEval(ProEdge edge, double t, ProVector point, ProVector deriv1,
                                     ProVector deriv2, ProVector direction);

KIT_EXTERN_C_END

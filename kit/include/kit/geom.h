/* Geometry items of a solid: surfaces with their contours and edges, quilts,
   the notes of a model, surface data, selections and the distance between
   two selected items.

   Surfaces, contours, edges and quilts are opaque handles: pointer-sized
   values the kit issues, never dereferenced by the caller; a null, unknown
   or stale handle answers a status. Visit callbacks get these handles by
   value; records (model items such as notes) are passed by address, as in
   the layer visit. */
#pragma once

#include "kit/export.h"
#include "kit/types.h"

KIT_EXTERN_C_BEGIN

typedef struct ProSurfaceOpaque* ProSurface;
typedef struct ProContourOpaque* ProContour;
typedef struct ProEdgeOpaque* ProEdge;
typedef struct ProQuiltOpaque* ProQuilt;

/* A selection: a model item, optionally reached through a component path.
   Allocated by the kit (ProSelectionAlloc) and freed with ProSelectionFree. */
typedef struct ProSelectionOpaque* ProSelection;

/* A component path (root model, component identifiers, depth). The record
   itself is defined with the assembly declarations; selections take it by
   address, so that a null address means "no path". */
typedef struct ProAsmcomppath ProAsmcomppath;

/* Surface types. Any other value is a surface type the caller does not
   know; it is passed through as it is. */
enum {
    PRO_SRF_PLANE = 34,
    PRO_SRF_CYL = 36,
    PRO_SRF_CONE = 37
};

/* Contour traversal: the outer boundary of a surface or an inner one (a
   hole). */
enum {
    PRO_CONTOUR_OUTER = 1,
    PRO_CONTOUR_INNER = 2
};

/* Edge types. Any other value is passed through as it is. */
enum {
    PRO_EDGE_LINE = 2,
    PRO_EDGE_ARC = 3
};

/* The shape of a surface: its axes e1, e2, e3 and its origin. For a plane
   e3 is its normal as modelled (not necessarily of unit length), e1 and e2
   unit vectors in the plane, and the origin a point on it; for other types
   e3 is the surface's reference direction (a cylinder's axis ...). Read
   with ProPlanedataGet. */
typedef struct {
    ProVector e1;
    ProVector e2;
    ProVector e3;
    ProVector origin;
} ProSurfaceshapedata;

/* Geometry data of a surface: its surface type and its shape. */
typedef struct {
    int type;
    ProSurfaceshapedata srf_shape;
} ProSurfacedata;

/* A straight line from end1 to end2. */
typedef struct {
    int type;   /* PRO_ENT_LINE */
    ProVector end1;
    ProVector end2;
} ProLinedata;

/* A circular arc: the points origin + radius (cos t vector1 + sin t
   vector2) for t from start_angle to end_angle (radians); vector1 and
   vector2 are orthogonal unit vectors. */
typedef struct {
    int type;   /* PRO_ENT_ARC */
    ProVector vector1;
    ProVector vector2;
    ProVector origin;
    double start_angle;
    double end_angle;
    double radius;
} ProArcdata;

/* Geometry data of a curve or an edge: the record of its type, each record
   starting with the type (kit/curve.h), read through any member; other
   types have no record of their own past the type. */
typedef union {
    ProLinedata line;
    ProArcdata arc;
} ProCurvedata;

/* The frame of a coordinate system: its axes of unit length and its
   origin. */
typedef struct {
    ProVector x_vector;
    ProVector y_vector;
    ProVector z_vector;
    ProVector origin;
} ProCsysdata;

/* What the kit hands out as geometry data: the item type it describes
   (PRO_SURFACE ...) and, by that type, a pointer to its record. The
   records live in the same allocation; ProGeomitemdataFree frees both. */
typedef struct {
    int obj_type;
    union {
        ProSurfacedata* p_surface_data;   /* obj_type PRO_SURFACE */
        ProCurvedata* p_curve_data;       /* PRO_CURVE, PRO_EDGE */
        ProCsysdata* p_csys_data;         /* PRO_CSYS */
    } data;
} ProGeomitemdata;

/* Visit callbacks. A filter answers PRO_TK_CONTINUE to skip an item and
   anything else to take it; the action gets the filter's answer as its
   status and answers PRO_TK_NO_ERROR to go on. A null filter takes every
   item. */
typedef KitStatus (*ProSurfaceFilterAction)(ProSurface surface, void* data);
typedef KitStatus (*ProSurfaceVisitAction)(ProSurface surface, KitStatus status, void* data);
typedef KitStatus (*ProContourFilterAction)(ProContour contour, void* data);
typedef KitStatus (*ProContourVisitAction)(ProContour contour, KitStatus status, void* data);
typedef KitStatus (*ProEdgeFilterAction)(ProEdge edge, void* data);
typedef KitStatus (*ProEdgeVisitAction)(ProEdge edge, KitStatus status, void* data);
typedef KitStatus (*ProQuiltFilterAction)(ProQuilt quilt, void* data);
typedef KitStatus (*ProQuiltVisitAction)(ProQuilt quilt, KitStatus status, void* data);
typedef KitStatus (*ProNoteFilterAction)(ProModelitem* note, void* data);
typedef KitStatus (*ProNoteVisitAction)(ProModelitem* note, KitStatus status, void* data);

/* Surfaces of a solid, in creation order. */
KIT_API KitStatus ProSolidSurfaceVisit(ProMdl solid, ProSurfaceVisitAction action,
                                       ProSurfaceFilterAction filter, void* data);
KIT_API KitStatus ProSurfaceTypeGet(ProSurface surface, int* type);
/* The surface's data, allocated by the kit: obj_type PRO_SURFACE and the
   surface data by pointer. */
KIT_API KitStatus ProSurfacedataGet(ProSurface surface, ProGeomitemdata** data);
/* The axes and origin of a plane's shape (client side, needs no session);
   a null shape or output answers PRO_TK_BAD_INPUTS. */
KIT_API KitStatus ProPlanedataGet(const ProSurfaceshapedata* shape, ProVector e1, ProVector e2,
                                  ProVector e3, ProVector origin);
/* Frees geometry data the kit handed out and sets the caller's pointer to
   null. */
KIT_API KitStatus ProGeomitemdataFree(ProGeomitemdata** data);
/* The surface as a geometry item {PRO_SURFACE, its identifier, solid}. */
KIT_API KitStatus ProSurfaceToGeomitem(ProMdl solid, ProSurface surface, ProGeomitem* item);

/* Contours of a surface, and the edges of one of its contours. */
KIT_API KitStatus ProSurfaceContourVisit(ProSurface surface, ProContourVisitAction action,
                                         ProContourFilterAction filter, void* data);
KIT_API KitStatus ProContourTraversalGet(ProContour contour, int* traversal);
KIT_API KitStatus ProContourEdgeVisit(ProSurface surface, ProContour contour,
                                      ProEdgeVisitAction action, ProEdgeFilterAction filter,
                                      void* data);
KIT_API KitStatus ProEdgeTypeGet(ProEdge edge, int* type);

/* Quilts of a solid; notes of a model, as model items of type PRO_NOTE. */
KIT_API KitStatus ProSolidQuiltVisit(ProMdl solid, ProQuiltVisitAction action,
                                     ProQuiltFilterAction filter, void* data);
KIT_API KitStatus ProMdlNoteVisit(ProMdl model, ProNoteVisitAction action,
                                  ProNoteFilterAction filter, void* data);

/* Selections. A null path: the item in its own model; a path keeps the
   way from an assembly down to the component whose model holds the item
   (the path must lead to a model of the session, and an item must belong
   to the model at its end, else PRO_TK_BAD_INPUTS). Alloc with a null item
   makes an empty selection; Set replaces path and item. Free sets the caller's
   handle to null. */
KIT_API KitStatus ProSelectionAlloc(const ProAsmcomppath* path, const ProModelitem* item,
                                    ProSelection* selection);
KIT_API KitStatus ProSelectionSet(ProSelection selection, const ProAsmcomppath* path,
                                  const ProModelitem* item);
KIT_API KitStatus ProSelectionFree(ProSelection* selection);
/* The item a selection holds; an empty selection answers PRO_TK_E_NOT_FOUND. */
KIT_API KitStatus ProSelectionModelitemGet(ProSelection selection, ProModelitem* item);
/* The component path a selection holds; one made without a path answers
   PRO_TK_E_NOT_FOUND. */
KIT_API KitStatus ProSelectionAsmcomppathGet(ProSelection selection, struct ProAsmcomppath* path);

/* Shows the selected item (display), highlights it in a colour, or takes
   the highlight off; a selection without an item answers PRO_TK_BAD_INPUTS. */
KIT_API KitStatus ProSelectionDisplay(ProSelection selection);
KIT_API KitStatus ProSelectionHighlight(ProSelection selection, int colour);
KIT_API KitStatus ProSelectionUnhighlight(ProSelection selection);

/* The distance between two selected geometry items. */
KIT_API KitStatus ProGeomitemDistanceEval(ProSelection first, ProSelection second,
                                          double* distance);

KIT_EXTERN_C_END

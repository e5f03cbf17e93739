/* Sketch sections: the 2D entities of a sketched feature's section, their
   placement in the model, and what the sketcher does with them
   (projections, construction entities, curve loops, dimensioning, solving,
   regenerating) with its error lists.

   A section is an opaque handle; a sketched feature's element tree holds it
   as the pointer value of its sketcher element. Entities are numbered by
   the section (identifiers 0, 1, ... in the order they come, never
   reused). Sketch coordinates are 2D: the section's location maps the
   sketch point (x, y, 0) into the model. */
#pragma once

#include "kit/export.h"
#include "kit/geom.h"
#include "kit/types.h"

KIT_EXTERN_C_BEGIN

typedef struct ProSectionOpaque* ProSection;

/* A section's error list (ProSecerrorAlloc ... ProSecerrorFree). */
typedef struct ProSecerrorOpaque* ProWSecerror;

/* Entity types. */
enum {
    PRO_2D_LINE = 2,
    PRO_2D_CENTER_LINE = 3,
    PRO_2D_ARC = 4,
    PRO_2D_COORD_SYS = 6   /* a projected coordinate system */
};

/* An entity as the section hands it out and takes it: a record that starts
   with the entity's type, followed by the fields of that type's record
   (Pro2dLinedef, Pro2dArcdef). */
typedef struct {
    int type;
} Pro2dEntdef;

/* A line or a centre line from end1 to end2. */
typedef struct {
    int type;   /* PRO_2D_LINE or PRO_2D_CENTER_LINE */
    double end1[2];
    double end2[2];
} Pro2dLinedef;

/* An arc about center, counter-clockwise from start_angle to end_angle
   (radians, from the sketch's x axis): an end angle below the start angle
   runs on past a whole turn. */
typedef struct {
    int type;   /* PRO_2D_ARC */
    double center[2];
    double start_angle;
    double end_angle;
    double radius;
} Pro2dArcdef;

/* A list of integers the kit allocates as a kit array (KitArrayFree). */
typedef int* ProIntlist;

/* The identifiers of the section's entities in order, as a kit array the
   kit allocates (freed with KitArrayFree), and their count. */
KIT_API KitStatus ProSectionEntityIdsGet(ProSection section, ProIntlist* ids, int* count);
/* The entity of that identifier: a pointer to the copy the section keeps
   (read through the record of its type; nothing to free, valid while the
   section lives). A coordinate system answers a record of its type only. */
KIT_API KitStatus ProSectionEntityGet(ProSection section, int id, Pro2dEntdef** entity);
/* 1 when the entity is a projection of a reference into the sketch. */
KIT_API KitStatus ProSectionEntityIsProjection(ProSection section, int id, int* projection);
/* The sketch plane's placement in the kit's layout (rotation in rows 0 to
   2, translation in row 3): sketch x and y axes, the plane's normal and the
   sketch origin, as rows. */
KIT_API KitStatus ProSectionLocationGet(ProSection section, ProMatrix location);

/* Adds an entity (the record of its type, passed as Pro2dEntdef*: a line,
   a centre line or an arc; another type PRO_TK_BAD_INPUTS); answers its
   identifier. */
KIT_API KitStatus ProSectionEntityAdd(ProSection section, const Pro2dEntdef* entity, int* id);
/* Makes the entity a construction entity (1) or not (0). */
KIT_API KitStatus ProSectionEntityConstructionSet(ProSection section, int id, int construction);
/* Projects a selected reference into the sketch; answers the new entity's
   identifier. */
KIT_API KitStatus ProSectionEntityFromProjection(ProSection section, ProSelection reference, int* id);
/* Adds the loop of the selected curve (or of the curves of the feature that
   makes it) to the sketch, in sketch coordinates; answers the identifiers of
   the new entities as a kit array (freed with KitArrayFree) and their
   count. */
KIT_API KitStatus ProSectionEntityUseCurveLoop(ProSection section, ProSelection curve, ProIntlist* ids,
                                               int* count);

/* How far apart two entity ends may be and still meet. */
KIT_API KitStatus ProSectionEpsilonSet(ProSection section, double epsilon);
KIT_API KitStatus ProSectionAutodim(ProSection section, ProWSecerror* errors);
KIT_API KitStatus ProSectionSolve(ProSection section, ProWSecerror* errors);
KIT_API KitStatus ProSectionRegenerate(ProSection section, ProWSecerror* errors);

KIT_API KitStatus ProSecerrorAlloc(ProWSecerror* errors);
KIT_API KitStatus ProSecerrorCount(ProWSecerror* errors, int* count);
/* The message of error i (0 first), a wide text of at most 80 characters
   copied into the caller's line. */
KIT_API KitStatus ProSecerrorMsgGet(ProWSecerror errors, int i, ProLine message);
KIT_API KitStatus ProSecerrorFree(ProWSecerror* errors);

KIT_EXTERN_C_END

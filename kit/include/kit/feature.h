/* Features of a solid: the ordered feature list and its statuses, feature
   properties, parents and children, groups, insert mode, resuming and
   deleting, the visits of a solid's features, of a group's features, of a
   feature's geometry items and of a flexible feature's items, and the
   geometry item queries (activity, owning feature, the surface behind an
   item).

   A feature is the model item {PRO_FEATURE, its identifier, the solid}. A
   record of another item type answers PRO_TK_BAD_INPUTS; its owner is
   checked as every model handle; an identifier that names no feature of
   the owner (never issued, or deleted) answers PRO_TK_E_NOT_FOUND. */
#pragma once

#include "kit/export.h"
#include "kit/geom.h"
#include "kit/types.h"

KIT_EXTERN_C_BEGIN

/* A group of features: the model item {PRO_GROUP, group identifier, solid}. */
typedef ProModelitem ProGroup;

/* Feature statuses as ProSolidFeatstatusGet and ProFeatureStatusGet answer
   them. Any other code a feature was given is answered as it is (the
   stand-in gives it no meaning). Whether a feature is incomplete is a flag
   of its own (ProFeatureIsIncomplete), not a status. */
enum {
    PRO_FEAT_ACTIVE = 0,
    PRO_FEAT_SUPPRESSED = 5,
    PRO_FEAT_UNREGENERATED = 6   /* present, not regenerated yet */
};

/* Feature types as ProFeatureTypeGet answers them and as FEATURE_TYPE
   (PRO_E_FEATURE_TYPE) names them in a feature's element tree: the types
   the system makes, lists or looks for. A revolved protrusion is made from
   a tree without FEATURE_TYPE: its EXT_SURF_CUT_SOLID_TYPE holds
   PRO_FEAT_PROTRUSION. */
enum {
    PRO_FEAT_HOLE = 916,
    PRO_FEAT_PROTRUSION = 917,
    PRO_FEAT_DATUM = 923,         /* datum plane */
    PRO_FEAT_DATUM_POINT = 931,
    PRO_FEAT_IMPORT = 932,        /* imported geometry, curves read from a file */
    PRO_FEAT_CURVE = 949,
    PRO_FEAT_CSYS = 979,
    PRO_FEAT_COMPONENT = 1000,    /* a component placed in an assembly */
    PRO_FEAT_FIXSETUP = 1002,     /* fixture setup of a manufacturing model */
    PRO_FEAT_OPERATION = 1007,    /* NC operation */
    PRO_FEAT_WORKCELL = 1008
};

/* Options of ProFeatureResume: with INCLUDE_PARENTS the suppressed parents
   of each feature (and theirs, ...) are resumed too. */
enum {
    PRO_FEAT_RESUME_NO_OPTS = 0,
    PRO_FEAT_RESUME_INCLUDE_PARENTS = 1
};

/* Options of ProFeatureDelete: without options only the features named
   go (their children stay, naming a parent that is gone); with CLIP their
   children go too (and theirs, ...). */
enum {
    PRO_FEAT_DELETE_NO_OPTS = 0,
    PRO_FEAT_DELETE_CLIP = 1
};

/* Visit callbacks. A filter answers PRO_TK_CONTINUE to skip an item and
   anything else to take it; the action gets the filter's answer as its
   status and answers PRO_TK_NO_ERROR to go on. A null filter takes every
   item. Each callback gets a copy of the record of its own. */
typedef KitStatus (*ProFeatureVisitAction)(ProFeature* feature, KitStatus status, void* data);
typedef KitStatus (*ProFeatureFilterAction)(ProFeature* feature, void* data);
typedef KitStatus (*ProGeomitemVisitAction)(ProGeomitem* item, KitStatus status, void* data);
typedef KitStatus (*ProGeomitemFilterAction)(ProGeomitem* item, void* data);
typedef KitStatus (*ProModelitemVisitAction)(ProModelitem* item, KitStatus status, void* data);
typedef KitStatus (*ProModelitemFilterAction)(ProModelitem* item, void* data);

/* ----------------------------------------------------- feature list ---- */

/* The feature of the solid with that identifier. */
KIT_API KitStatus ProFeatureInit(ProMdl solid, int id, ProFeature* feature);

/* The solid's features in feature order with their statuses. ids and
   statuses each point at a live kit array of int elements that the caller
   allocated (KitArrayAlloc, any count); the kit appends the count
   identifiers and statuses to them, growing each as KitArraySizeSet would
   (the array may move: the caller's pointer is updated). What an array held
   stays in front: a reused array grows unless its size was set to 0.
   Anything else given for an array
   (null, not a live kit array, another element size, both the same array)
   answers PRO_TK_BAD_INPUTS and leaves both as they were. The caller frees
   both with KitArrayFree. */
KIT_API KitStatus ProSolidFeatstatusGet(ProMdl solid, int** ids, int** statuses, int* count);

/* Every feature of the solid, whatever its status, in feature order. */
KIT_API KitStatus ProSolidFeatVisit(ProMdl solid, ProFeatureVisitAction action,
                                    ProFeatureFilterAction filter, void* data);

/* ------------------------------------------------------- properties ---- */

KIT_API KitStatus ProFeatureTypeGet(const ProFeature* feature, int* type);
KIT_API KitStatus ProFeatureStatusGet(const ProFeature* feature, int* status);
/* The feature's position in the solid's feature list, 1 for the first;
   features of every status count. */
KIT_API KitStatus ProFeatureNumberGet(const ProFeature* feature, int* number);
/* 1 for an NC sequence, else 0. */
KIT_API KitStatus ProFeatureIsNcseq(const ProFeature* feature, int* flag);
/* 1 for a feature whose definition is incomplete, else 0. */
KIT_API KitStatus ProFeatureIsIncomplete(const ProFeature* feature, int* flag);

/* The identifiers of the feature's children (the features that name it as
   a parent, in feature order) or of its parents (in the order the feature
   names them), as a kit array the kit allocates (free it with
   KitArrayFree); none gives an empty array and count 0. */
KIT_API KitStatus ProFeatureChildrenGet(const ProFeature* feature, int** ids, int* count);
KIT_API KitStatus ProFeatureParentsGet(const ProFeature* feature, int** ids, int* count);

/* The features of a group, in feature order. A group is known while a
   feature of the solid belongs to it; an identifier no feature has is
   visited like an empty group (PRO_TK_E_NOT_FOUND). */
KIT_API KitStatus ProGroupFeatureVisit(const ProGroup* group, ProFeatureVisitAction action,
                                       ProFeatureFilterAction filter, void* data);

/* ----------------------------------------------------------- changes ---- */

/* Insert mode: features made from now on go after this one. Activating it
   after the solid's last feature leaves insert mode off. */
KIT_API KitStatus ProFeatureInsertModeActivate(const ProFeature* feature);
/* 1 while insert mode is on, else 0. */
KIT_API KitStatus ProInsertModeIsActive(ProMdl solid, int* flag);
/* Ends insert mode: features made from now on go at the end again.
   resume (1 or 0) asks Creo to resume the features insert mode kept back;
   the stand-in keeps none back, so it is only recorded. Without insert
   mode on: PRO_TK_BAD_CONTEXT. */
KIT_API KitStatus ProInsertModeCancel(ProMdl solid, int resume);

/* Resumes the features of the solid named by count identifiers (count 0:
   none; ids may then be null) with nopts options (PRO_FEAT_RESUME_...): a
   complete feature of status PRO_FEAT_SUPPRESSED becomes PRO_FEAT_ACTIVE;
   any other named feature stays as it is. An identifier that names no
   feature answers PRO_TK_E_NOT_FOUND, an unknown option or a negative count
   PRO_TK_BAD_INPUTS, a named feature that is active PRO_TK_GENERAL_ERROR,
   and without INCLUDE_PARENTS a named feature with a suppressed parent that
   is not named too PRO_TK_SUPP_PARENTS; nothing is resumed then. */
KIT_API KitStatus ProFeatureResume(ProMdl solid, const int* ids, int count, const int* options,
                                   int nopts);
/* Deletes the features named (with PRO_FEAT_DELETE_CLIP each with all its
   children, and theirs ...) and what they own: their geometry items
   (surfaces and quilts made by them, their other items), dimensions,
   parameters and relation sets. Refusals as ProFeatureResume (an unknown
   option, a negative count, an identifier that names no feature); nothing
   is deleted then. */
KIT_API KitStatus ProFeatureDelete(ProMdl solid, const int* ids, int count, const int* options,
                                   int nopts);

/* ---------------------------------------------------- geometry items ---- */

/* The feature's geometry items of one item type (-1: every type): the
   surfaces it makes (PRO_SURFACE), its quilts (PRO_QUILT), then its other
   items (edges, points, coordinate systems, ...) in the order they were
   made. */
KIT_API KitStatus ProFeatureGeomitemVisit(const ProFeature* feature, int type,
                                          ProGeomitemVisitAction action,
                                          ProGeomitemFilterAction filter, void* data);
/* 1 for an inactive geometry item, else 0 (surfaces and quilts are always
   active). A geometry item is {item type, identifier, solid}; one the solid
   does not have answers PRO_TK_E_NOT_FOUND. */
KIT_API KitStatus ProGeomitemIsInactive(const ProGeomitem* item, int* flag);
/* The feature that makes the item; PRO_TK_E_NOT_FOUND when none does. */
KIT_API KitStatus ProGeomitemFeatureGet(const ProGeomitem* item, ProFeature* feature);
/* The surface behind an item of type PRO_SURFACE (another type:
   PRO_TK_BAD_INPUTS). */
KIT_API KitStatus ProGeomitemToSurface(const ProGeomitem* item, ProSurface* surface);

/* The items a flexible feature varies, as model items of its solid, in the
   order they were given. A feature that is not flexible answers
   PRO_TK_BAD_INPUTS. */
KIT_API KitStatus ProVariantfeatItemsVisit(const ProFeature* variant,
                                           ProModelitemVisitAction action,
                                           ProModelitemFilterAction filter, void* data);

/* Dissolves a group: its features stay and belong to no group. A record
   of another type PRO_TK_BAD_INPUTS; a group no feature has
   PRO_TK_E_NOT_FOUND. */
KIT_API KitStatus ProGroupUngroup(ProGroup* group);
/* Moves the features (in the order given) so that the first of them gets
   the feature number `position` (1 to the number of features) and the
   others follow it. Null identifiers, a count below 1 or a position out of
   range PRO_TK_BAD_INPUTS; an identifier that names no feature
   PRO_TK_E_NOT_FOUND. Parents and children are not checked. */
KIT_API KitStatus ProFeatureReorder(ProMdl solid, const int* ids, int count, int position);

KIT_EXTERN_C_END

/* User-defined features: the data that describes one placement and the
   references that place it. */
#pragma once

#include "kit/asm.h"
#include "kit/export.h"
#include "kit/feature.h"
#include "kit/geom.h"
#include "kit/types.h"

KIT_EXTERN_C_BEGIN

/* The data of one user-defined-feature placement. Allocated by the kit
   (ProUdfdataAlloc) and freed with ProUdfdataFree. */
typedef struct ProUdfdataOpaque* ProUdfdata;

/* One placement reference: a prompt and the selection that answers it.
   Allocated by the kit (ProUdfreferenceAlloc) and freed with
   ProUdfreferenceFree. */
typedef struct ProUdfreferenceOpaque* ProUdfreference;

KIT_API KitStatus ProUdfdataAlloc(ProUdfdata* data);
/* Frees the data and the references it holds; needs no session. */
KIT_API KitStatus ProUdfdataFree(ProUdfdata data);

/* A new reference holding the prompt and a copy of what the selection
   holds now (the caller keeps and frees its selection). `external` is 1
   for a reference outside the model the feature goes into (a selection
   through a component path), else 0. A null or empty prompt, a selection
   that is not live, or another flag answers PRO_TK_BAD_INPUTS. */
KIT_API KitStatus ProUdfreferenceAlloc(const wchar_t* prompt, ProSelection selection, int external,
                                       ProUdfreference* reference);
/* Frees a reference; needs no session. */
KIT_API KitStatus ProUdfreferenceFree(ProUdfreference reference);

/* Adds a copy of the reference to the data (the caller keeps and frees its
   reference). Data or reference not live: PRO_TK_BAD_INPUTS. */
KIT_API KitStatus ProUdfdataReferenceAdd(ProUdfdata data, ProUdfreference reference);

/* The file the feature is placed from: a file of the working folder named
   by `name` (1 to 31 characters; null or empty PRO_TK_BAD_INPUTS, longer
   PRO_TK_LINE_TOO_LONG), or, when there is none, by `name` followed by
   ".gph". The instance (null or empty: none) is only kept. The file is read
   when it is needed (required references, placement). */
KIT_API KitStatus ProUdfdataNameSet(ProUdfdata data, const wchar_t* name, const wchar_t* instance);
/* How the placed features follow the file: 0 independent, 1 driven by it;
   another value PRO_TK_BAD_INPUTS. */
KIT_API KitStatus ProUdfdataDependencySet(ProUdfdata data, int dependency);
/* Scaling: type 0 same size, 1 same dimensions, 2 user scale; the scale
   above 0; else PRO_TK_BAD_INPUTS. */
KIT_API KitStatus ProUdfdataScaleSet(ProUdfdata data, int type, double scale);
/* Dimension display of the placed features: 0 normal, 1 read-only,
   2 blanked; else PRO_TK_BAD_INPUTS. */
KIT_API KitStatus ProUdfdataDimdisplaySet(ProUdfdata data, int display);

/* A reference the file requires: a prompt and the model-item type of the
   item that answers it. Kit objects handed out in a kit array. */
typedef struct ProUdfRequiredRefOpaque* ProUdfRequiredRef;

/* The references the data's file requires, in the file's order, as a new
   kit array of handles (freed with ProUdfrequiredrefProarrayFree). No name
   set: PRO_TK_BAD_CONTEXT; no such file PRO_TK_E_NOT_FOUND; a file that is
   not a user-defined-feature file PRO_TK_GENERAL_ERROR. */
KIT_API KitStatus ProUdfdataRequiredreferencesGet(ProUdfdata data, ProUdfRequiredRef** references);
/* The prompt (cut to 80 characters) and the item type of a required
   reference; a handle not live PRO_TK_BAD_INPUTS. */
KIT_API KitStatus ProUdfrequiredrefPromptGet(ProUdfRequiredRef reference, ProLine prompt);
KIT_API KitStatus ProUdfrequiredrefTypeGet(ProUdfRequiredRef reference, int* type);
/* Frees the array and every reference in it; needs no session. */
KIT_API KitStatus ProUdfrequiredrefProarrayFree(ProUdfRequiredRef* references);

/* Option of a placement: the references come from the data, nothing is
   asked of the user. */
enum {
    PRO_UDFCREATE_NO_REDEFINE = 4
};

/* Places the features of the data's file into the solid as one group at
   the insert point, after every required reference was answered by a
   reference of the data with the same prompt, selecting an item of the
   required type: without a path an item of the solid, with one a path from
   the solid to the item's model (and the external flag set when the path
   has components). The path argument must be null (a placement inside a
   component: PRO_TK_NOT_IMPLEMENTED); options and count are only kept.
   No name set or a reference missing or wrong: PRO_TK_BAD_INPUTS; the file
   as for ProUdfdataRequiredreferencesGet. Nothing is placed on a failure.
   `group` receives {PRO_GROUP, the group's identifier, solid}. */
KIT_API KitStatus ProUdfCreate(ProMdl solid, ProUdfdata data, const ProAsmcomppath* path, const int* options,
                               int count, ProGroup* group);

KIT_EXTERN_C_END

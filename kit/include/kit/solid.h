/* Solids (parts, assemblies, manufacturing models): creation, import from
   files of other formats, regeneration and accuracy. */
#pragma once

#include "kit/export.h"
#include "kit/types.h"

KIT_EXTERN_C_BEGIN

/* Accuracy types of a solid: relative to the model's size, or absolute in
   the model's length unit. */
enum {
    PRO_ACCURACY_RELATIVE = 1,
    PRO_ACCURACY_ABSOLUTE = 2
};

/* A new, empty part or assembly (PRO_MDL_PART, PRO_MDL_ASSEMBLY) in the
   session, modified (never saved). The name has 1 to 31 characters (null or
   empty: PRO_TK_BAD_INPUTS; longer: PRO_TK_LINE_TOO_LONG) and is not taken
   by a model of that type (PRO_TK_E_IN_USE). */
KIT_API KitStatus ProSolidCreate(const wchar_t* name, int type, ProMdl* model);

/* Regenerates a part, assembly or manufacturing model (another model type:
   PRO_TK_BAD_CONTEXT). The flags are kept as given. */
KIT_API KitStatus ProSolidRegenerate(ProMdl solid, int flags);

/* The solid's accuracy. A relative accuracy lies above 0 and below 1, an
   absolute one above 0; another type or value answers PRO_TK_BAD_INPUTS. A
   new solid has the relative accuracy 0.0012. */
KIT_API KitStatus ProSolidAccuracySet(ProMdl solid, int type, double value);
KIT_API KitStatus ProSolidAccuracyGet(ProMdl solid, int* type, double* value);

/* A new part or assembly of the name (as for ProSolidCreate) made from a
   file of another format. The path (1 to 259 characters; a relative one is
   taken from the working folder) must name an existing file, else
   PRO_TK_E_NOT_FOUND. The import type is kept as given; the layer filter and
   its data are not called. */
KIT_API KitStatus ProIntfimportModelCreate(const wchar_t* path, int import_type, int model_type,
                                           const wchar_t* name, void* layer_filter,
                                           void* filter_data, ProMdl* model);

KIT_EXTERN_C_END

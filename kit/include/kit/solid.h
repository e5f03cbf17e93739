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
   taken from the working folder) must name a file that can be read, else
   PRO_TK_CANT_OPEN. STEP (import type 6) and ACIS (14) files are read as
   ProIntf3DFileWrite writes them (another content: PRO_TK_INVALID_FILE):
   a part takes the file's box, an assembly also one new part per component
   record, placed as recorded (a record naming a part the session holds:
   PRO_TK_E_IN_USE); a file of another import type makes an empty model.
   The import type is kept as given; the layer filter and its data are not
   called. A failure makes nothing. */
KIT_API KitStatus ProIntfimportModelCreate(const wchar_t* path, int import_type, int model_type,
                                           const wchar_t* name, void* layer_filter,
                                           void* filter_data, ProMdl* model);

KIT_EXTERN_C_END

/* Models in the Creo session. */
#pragma once

#include "kit/export.h"
#include "kit/types.h"

KIT_EXTERN_C_BEGIN

/* Model type codes. */
enum {
    PRO_MDL_ASSEMBLY = 1,
    PRO_MDL_PART = 2,
    PRO_MDL_DRAWING = 4,
    PRO_MDL_MFG = 37
};

/* The current model; PRO_TK_E_NOT_FOUND when there is none. */
KIT_API KitStatus ProMdlCurrentGet(ProMdl* model);
KIT_API KitStatus ProMdlTypeGet(ProMdl model, int* type);

KIT_EXTERN_C_END

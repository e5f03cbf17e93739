/* Tools of a manufacturing model: the tool record, whether a tool exists,
   its type and its parameters, and the visit of a model's tools.

   A tool belongs to a manufacturing model (PRO_MDL_MFG) and is named by
   its identifier, 1 to 81 characters, compared without regard to case. It
   has a tool type (a kit tool-type code), named parameters and, possibly,
   a tool model (a part or assembly). */
#pragma once

#include "kit/export.h"
#include "kit/param.h"
#include "kit/types.h"

KIT_EXTERN_C_BEGIN

/* A tool identifier: at most 81 characters, with its terminator. */
#define PRO_TOOL_ID_SIZE 82

/* The tool record: the identifier and the manufacturing model that owns
   the tool. A plain record, copied by value; it owns nothing. */
typedef struct {
    wchar_t tool_id[PRO_TOOL_ID_SIZE];
    ProMdl owner_mfg;
} ProTool;

/* Fills a tool record for the identifier in the manufacturing model,
   whether or not the model has such a tool (ProToolVerify tells). The
   model is checked as every model handle; another model type, a null
   output or a null or empty identifier answers PRO_TK_BAD_INPUTS, an
   identifier of more than 81 characters PRO_TK_LINE_TOO_LONG. The whole
   record is written (the field after the terminator zeroed). */
KIT_API KitStatus ProToolInit(const wchar_t* tool_id, ProMdl mfg, ProTool* tool);

/* PRO_TK_NO_ERROR when the model has the tool, PRO_TK_E_NOT_FOUND when it
   has not. A null record, an identifier that is empty or not terminated
   within its field: PRO_TK_BAD_INPUTS; the owner is checked as for
   ProToolInit. The same checks come first in every request on a tool
   below, and a tool that does not exist answers PRO_TK_E_NOT_FOUND. */
KIT_API KitStatus ProToolVerify(const ProTool* tool);

/* The tool's type code. */
KIT_API KitStatus ProToolTypeGet(const ProTool* tool, int* type);

/* The tool's parameter of that name (narrow, in the kit's code page, taken
   whole as given and compared without regard to case), as a value record
   of the parameter's type: PRO_PARAM_DOUBLE (50), PRO_PARAM_STRING (51, at
   most 80 characters) or another type a parameter was given. A null or
   empty name or a null output: PRO_TK_BAD_INPUTS; no parameter of that
   name: PRO_TK_E_NOT_FOUND. */
KIT_API KitStatus ProToolParamGet(const ProTool* tool, const char* name, ProParamvalue* value);

/* The tool's model: its name (cut to 31 characters) and model type.
   PRO_TK_E_NOT_FOUND for a tool without a tool model, like for a missing
   tool; a null output PRO_TK_BAD_INPUTS. */
KIT_API KitStatus ProToolModelGet(const ProTool* tool, ProName name, int* type);

/* Visit action: gets a copy of the tool record of its own and the data;
   answers PRO_TK_NO_ERROR to go on. */
typedef KitStatus (*ProMfgToolAction)(ProTool* tool, void* data);

/* Every tool of the manufacturing model, in the order they were made; a
   model without tools answers PRO_TK_NO_ERROR without calling the action.
   The model is checked as for ProToolInit; a null action answers
   PRO_TK_BAD_INPUTS. */
KIT_API KitStatus ProMfgToolVisit(ProMdl mfg, ProMfgToolAction action, void* data);

KIT_EXTERN_C_END

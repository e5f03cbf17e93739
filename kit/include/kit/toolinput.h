/* Tool creation: a tool input (the type and the elements that describe a
   tool) and the creation of a tool of a manufacturing model from it. */
#pragma once

#include "kit/elemtree.h"
#include "kit/export.h"
#include "kit/tool.h"
#include "kit/types.h"

KIT_EXTERN_C_BEGIN

/* A tool input, allocated by the kit (ProToolinputAlloc) and freed with
   ProToolinputFree. */
typedef struct ProToolinputOpaque* ProToolinputPtr;

/* Element identifiers of a tool input: the attribute, the tool's
   parameters and its tool model. */
enum {
    PRO_E_ATTRIBUTES = 7,
    PRO_E_PARAMS = 154,
    PRO_E_TOOL_MODEL = 331
};

KIT_API KitStatus ProToolinputAlloc(ProToolinputPtr* input);
/* Frees the input and every element stored in it, and sets the caller's
   handle to null; needs no session. */
KIT_API KitStatus ProToolinputFree(ProToolinputPtr* input);
/* Frees every element stored in the input; the input stays, without
   elements. Needs no session. */
KIT_API KitStatus ProToolinputFreeAllElems(ProToolinputPtr input);

/* The tool type: one of the kit's tool-type codes, or 0 (the type comes
   with the tool's parameters); any other value answers PRO_TK_BAD_INPUTS. */
KIT_API KitStatus ProToolinputTypeSet(ProToolinputPtr input, int type);

/* The value of an ATTRIBUTES (7) element: 0 or 1. */
KIT_API KitStatus ProToolElemAttrSet(ProElement element, int attribute);
/* The value of a tool-model (PRO_E_TOOL_MODEL, 331) element: a part or assembly of the
   session. A null model answers PRO_TK_BAD_INPUTS, a handle the session
   does not hold PRO_TK_INVALID_PTR. */
KIT_API KitStatus ProToolElemModelSet(ProElement element, ProMdl model);

/* Adds one named tool parameter to a parameter (PRO_E_PARAMS, 154) element: a value of
   type PRO_PARAM_DOUBLE, PRO_PARAM_STRING (terminated within its field),
   PRO_PARAM_INTEGER or PRO_PARAM_BOOLEAN, and a narrow name of 1 to 31
   characters (compared without regard to case). A name the element holds
   already takes the new value in its place. Another element, a null value
   or name, an empty name or a value of another type: PRO_TK_BAD_INPUTS; a
   name of more than 31 characters: PRO_TK_LINE_TOO_LONG. */
KIT_API KitStatus ProToolElemParamAdd(ProElement element, const ProParamvalue* value, const char* name);

/* Stores the element itself in the input, which owns it from then on (it
   is freed with the input; the caller must not free it). What the element
   holds when the tool is created is what counts. An element inside a tree
   answers PRO_TK_BAD_INPUTS; one an input holds already (the same element
   added again) PRO_TK_BAD_CONTEXT. An element whose add failed stays the
   caller's. */
KIT_API KitStatus ProToolinputElemAdd(ProToolinputPtr input, ProElement element);

/* Creates the tool of the record's identifier in the record's manufacturing
   model from the input's tool definition: the type (it must have been
   set), the attribute of the last ATTRIBUTES (7) element (0 without one),
   the parameters of every parameter (154) element in the order added (a
   name given again keeps its last value) and the tool model of the last
   331 element, if any. An identifier the model has already is made unique
   (a number appended, within the identifier's field): the tool is made
   under that identifier, which is written into the record. The error list
   (may be null) is written with no errors. A change of the manufacturing
   model. */
KIT_API KitStatus ProToolCreate(ProTool* tool, ProToolinputPtr input, ProErrorlist* errors);

/* Replaces the definition of the record's existing tool by that of the
   input (the identifier stays): PRO_TK_E_NOT_FOUND when the model has no
   such tool; otherwise as ProToolCreate. A change of the manufacturing
   model. */
KIT_API KitStatus ProToolRedefine(const ProTool* tool, ProToolinputPtr input, ProErrorlist* errors);

KIT_EXTERN_C_END

/* Parameters and dimensions of models and their items: the records that
   name them; parameters: their values, descriptions and visits. */
#pragma once

#include "kit/export.h"
#include "kit/types.h"

KIT_EXTERN_C_BEGIN

/* A dimension is a model item {PRO_DIMENSION, identifier, owner solid}. */
typedef ProModelitem ProDimension;

/* Who owns a parameter: a model (its own parameters; `who.model`) or an
   item of a model (a feature, ...; `who.item`), as `type` says. */
enum {
    PRM_MODEL = 0,
    PRM_ITEM = 1
};
typedef struct {
    int type;
    union {
        ProModelitem item;
        ProMdl model;
    } who;
} ProParameterOwner;

/* A parameter: its type, its name (at most 31 characters) and its owner.
   A plain record, copied by value; it owns nothing. */
typedef struct {
    int type;
    ProName id;
    ProParameterOwner owner;
} ProParameter;

/* ---------------------------------------------------------- parameters -- */

/* The type field of every parameter record the kit fills is PRO_PARAMETER. */

/* Value types of parameters. A parameter keeps the type it was created
   with. */
enum {
    PRO_PARAM_DOUBLE = 50,
    PRO_PARAM_STRING = 51,
    PRO_PARAM_INTEGER = 52,
    PRO_PARAM_BOOLEAN = 53
};

/* A string value: at most 80 characters, with its terminator. */
#define PRO_PARAM_STRING_SIZE 81

/* A parameter's value: its type and, by type, a double, a wide text, an
   int or a 16-bit boolean (0 false, anything else true). */
typedef union {
    double d_val;
    wchar_t s_val[PRO_PARAM_STRING_SIZE];
    int i_val;
    short l_val;
} KitParamvalueData;

typedef struct {
    int type;
    KitParamvalueData value;
} ProParamvalue;

/* Visit callbacks. A filter answers PRO_TK_CONTINUE to skip a parameter and
   anything else to take it; the action gets the filter's answer as its
   status and answers PRO_TK_NO_ERROR to go on. A null filter takes every
   parameter. Each callback gets a copy of the record of its own. */
typedef KitStatus (*ProParameterAction)(ProParameter* param, KitStatus status, void* data);
typedef KitStatus (*ProParameterFilter)(ProParameter* param, void* data);

/* Fills a value record (client side, needs no session): value points at a
   double (PRO_PARAM_DOUBLE), the first character of a wide text
   (PRO_PARAM_STRING), an int (PRO_PARAM_INTEGER) or a short
   (PRO_PARAM_BOOLEAN, kept as given). A text of more than 80 characters
   answers PRO_TK_LINE_TOO_LONG, any other type, a null record or a null
   value PRO_TK_BAD_INPUTS. */
KIT_API KitStatus KitParamValueSet(ProParamvalue* record, const void* value, int type);

/* The model's own model item {model type, model identifier, model}: the
   owner of the model's parameters. */
KIT_API KitStatus ProMdlToModelitem(ProMdl model, ProModelitem* item);

/* Owners. A parameter belongs to a model item: the model's own item, one of
   its features (PRO_FEATURE), or another item the model holds (a layer, a
   surface, a note, a dimension, a geometry item of a feature). The owner
   model is checked as every model handle; an item the model does not hold
   answers PRO_TK_BAD_INPUTS (PRO_TK_BAD_CONTEXT from ProParameterCreate).
   A record names its owner as a model (PRM_MODEL, the model's own
   parameters) or as an item (PRM_ITEM); another owner type answers
   PRO_TK_BAD_INPUTS.

   Names have 1 to 31 characters (null or empty: PRO_TK_BAD_INPUTS; longer:
   PRO_TK_LINE_TOO_LONG) and are compared without regard to case; a record
   carries the name as the parameter was created. A record whose name is
   not terminated within its field answers PRO_TK_BAD_INPUTS; one that
   names no parameter of its owner (never created, or deleted)
   PRO_TK_E_NOT_FOUND. Creating, deleting, and a value or description that
   changes are changes of the owner's model. */

/* The owner's parameter of that name; PRO_TK_E_NOT_FOUND when absent. */
KIT_API KitStatus ProParameterInit(const ProModelitem* owner, const wchar_t* name,
                                   ProParameter* param);
/* A new parameter of the owner with a value (its type is the parameter's
   type from now on): a name the owner already has answers PRO_TK_E_FOUND,
   an owner item the model does not hold PRO_TK_BAD_CONTEXT; a value of an
   unknown type, or a string not terminated within its field,
   PRO_TK_BAD_INPUTS. */
KIT_API KitStatus ProParameterCreate(const ProModelitem* owner, const wchar_t* name,
                                     const ProParamvalue* value, ProParameter* param);
/* A new value of the parameter's own type; a value of another type answers
   PRO_TK_BAD_INPUTS and changes nothing. */
KIT_API KitStatus ProParameterValueSet(const ProParameter* param, const ProParamvalue* value);
KIT_API KitStatus ProParameterValueGet(const ProParameter* param, ProParamvalue* value);
KIT_API KitStatus ProParameterDelete(const ProParameter* param);

/* The description as a wide text the kit allocates (free it with
   KitWstringFree); PRO_TK_E_NOT_FOUND when the parameter has none. */
KIT_API KitStatus ProParameterDescriptionGet(const ProParameter* param, wchar_t** description);
/* A new description (null: PRO_TK_BAD_INPUTS); the empty text removes it. */
KIT_API KitStatus ProParameterDescriptionSet(const ProParameter* param,
                                             const wchar_t* description);

/* The owner's parameters in creation order. Note the order of the
   callbacks: the filter first. */
KIT_API KitStatus ProParameterVisit(const ProModelitem* owner, ProParameterFilter filter,
                                    ProParameterAction action, void* data);
/* The parameters of a flexible (variant) feature, such as the component
   feature {PRO_FEATURE, identifier, assembly} of a flexible component: the
   feature's own parameters, in creation order. Another item type, or a
   feature that is not flexible, answers PRO_TK_BAD_INPUTS. Note the order
   of the callbacks: the action first. */
KIT_API KitStatus ProVariantfeatParamsVisit(const ProModelitem* variant_feature,
                                            ProParameterAction action,
                                            ProParameterFilter filter, void* data);

KIT_EXTERN_C_END

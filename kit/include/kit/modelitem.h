/* Model items: the things a model holds (layers, features, coordinate
   systems ...), each named by its type, identifier and owner model. */
#pragma once

#include "kit/export.h"
#include "kit/types.h"

KIT_EXTERN_C_BEGIN

/* The model's item of a type by identifier. Known types: features,
   layers, surfaces, quilts, notes, and the other geometry items features
   make (points, coordinate systems, edges ...); type -1 takes the first of
   these with that identifier and answers its type. PRO_TK_E_NOT_FOUND when
   the model has no such item. */
KIT_API KitStatus ProModelitemInit(ProMdl owner, int id, int type, ProModelitem* item);
/* The item's name, at most 31 characters. Items with names: layers,
   features and the geometry items features make that were given one;
   PRO_TK_E_NOT_FOUND for an item without a name or one the model does not
   have. */
KIT_API KitStatus ProModelitemNameGet(const ProModelitem* item, ProName name);
/* The model's item of a type by name; PRO_TK_E_NOT_FOUND when absent. */
KIT_API KitStatus ProModelitemByNameInit(ProMdl model, int type, const wchar_t* name,
                                         ProModelitem* item);
/* Renames a layer, a feature or a geometry item a feature makes. Names
   have 1 to 31 characters (null or empty: PRO_TK_BAD_INPUTS, longer:
   PRO_TK_LINE_TOO_LONG) and are unique among the model's items of that
   type (PRO_TK_E_IN_USE). */
KIT_API KitStatus ProModelitemNameSet(const ProModelitem* item, const wchar_t* name);

KIT_EXTERN_C_END

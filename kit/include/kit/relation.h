/* Relation sets of a solid and their relation lines, and the model record
   that names a model by its name and type text.

   A solid's relations are kept in relation sets, each owned by a model
   item of the solid:
   - the solid's own set: owner {model type, the model's identifier, solid},
     the item ProMdlToModelitem answers; every part, assembly and
     manufacturing model has it (empty until lines are set);
   - the solid's post-regeneration set, when it has one: owner {model type,
     PRO_RELSET_POST_REGEN_ID, solid};
   - a feature's set, when it has one: owner {PRO_FEATURE, feature
     identifier, solid}; it goes with its feature. */
#pragma once

#include "kit/export.h"
#include "kit/types.h"

KIT_EXTERN_C_BEGIN

/* The identifier of the owner item of a solid's post-regeneration set. */
enum { PRO_RELSET_POST_REGEN_ID = -2 };

/* A relation line: at most 259 characters and the terminator. */
#define PRO_RELATION_LINE_SIZE 260
typedef wchar_t ProRelationLine[PRO_RELATION_LINE_SIZE];

/* A relation set: the solid that holds it and the set's handle there, a
   value the kit issues and never reuses. A plain record, copied by value.
   A null record, a null owner or handle answers PRO_TK_BAD_INPUTS; the
   owner is checked as every model handle; a handle that names no set of
   the owner (never issued, or gone with its feature) answers
   PRO_TK_E_NOT_FOUND. */
typedef struct {
    ProMdl owner;
    uintptr_t handle;
} ProRelset;

/* The action of a relation-set visit: PRO_TK_NO_ERROR goes on, anything
   else stops the visit. The set is a copy of the callback's own. */
typedef KitStatus (*ProSolidRelsetVisitAction)(ProRelset* set, void* data);

/* Visits the solid's relation sets: its own set first, then the others in
   the order they were made. A model that is no part, assembly or
   manufacturing model answers PRO_TK_BAD_CONTEXT. */
KIT_API KitStatus ProSolidRelsetVisit(ProMdl solid, ProSolidRelsetVisitAction action, void* data);

/* The set's owner item (see above). */
KIT_API KitStatus ProRelsetToModelitem(const ProRelset* set, ProModelitem* item);
/* The set a model item owns: the model's own item (the model's type, owner
   the model; any identifier but PRO_RELSET_POST_REGEN_ID) gives the
   solid's own set, PRO_RELSET_POST_REGEN_ID its post-regeneration set, a
   feature its set. An item without a set (a feature without relations, a
   model without a post-regeneration set, any other item) answers
   PRO_TK_E_NOT_FOUND; an identifier that names no feature of the owner
   too. */
KIT_API KitStatus ProModelitemToRelset(const ProModelitem* item, ProRelset* set);

/* Appends the set's lines, in order, to the caller's kit array of wide-text
   pointers (allocate it with KitArrayAlloc(0, sizeof(wchar_t*), 1, &lines);
   an array of another element size answers PRO_TK_BAD_INPUTS): each line is
   a wide text the kit allocates, of at most 259 characters. The array may
   move: the caller's pointer is updated. The caller frees the lines with
   the array through KitWstringArrayFree. */
KIT_API KitStatus ProRelsetRelationsGet(const ProRelset* set, KitArray* lines);
/* Replaces the set's lines with count lines (0: the set is emptied; lines
   may then be null). Each line is a wide text of at most 259 characters
   (longer: PRO_TK_LINE_TOO_LONG; a null line: PRO_TK_BAD_INPUTS); nothing
   is changed on a failure. The lines are kept as written, not checked as
   relations. A change of the solid. */
KIT_API KitStatus ProRelsetRelationsSet(const ProRelset* set, const wchar_t* const* lines,
                                        int count);

/* A model named by its name and its type text ("PRT", "ASM", ...), as Creo
   lists models. */
#define PRO_MODEL_NAME_SIZE 80
#define PRO_MODEL_TYPE_SIZE 10
typedef struct {
    wchar_t name[PRO_MODEL_NAME_SIZE];
    wchar_t type[PRO_MODEL_TYPE_SIZE];
} ProModel;

KIT_EXTERN_C_END

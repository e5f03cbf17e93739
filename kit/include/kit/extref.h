/* External references: references that features of one model hold to
   items of another model reached through an assembly (placed, for
   instance, by a user-defined feature whose reference was given through a
   component path). The referenced feature knows them. */
#pragma once

#include "kit/asm.h"
#include "kit/export.h"
#include "kit/types.h"

KIT_EXTERN_C_BEGIN

/* Kinds of references asked for: every kind, or the references placed by
   user-defined features (the only kind the stand-in makes). */
enum {
    PRO_EXTREF_UDF = 1,
    PRO_ALL_REF_TYPES = 100
};

/* One external reference, a kit object. */
typedef struct ProExtRefOpaque* ProExtRef;

/* The references of one kind: `ext_refs` a kit array of `n_refs` handles. */
typedef struct ProExtRefInfo {
    int type;
    ProExtRef* ext_refs;
    int n_refs;
} ProExtRefInfo;

/* The external references that point to the feature, of the kind asked
   (PRO_ALL_REF_TYPES: every kind), as a kit array of `count` records, one
   per kind that has references (freed with ProExtRefInfoFree). None:
   PRO_TK_E_NOT_FOUND, nothing handed out. Another kind PRO_TK_BAD_INPUTS. */
KIT_API KitStatus ProFeatureExternChildrenGet(ProFeature* feature, int type, ProExtRefInfo** info, int* count);
/* The two component paths of a reference: from the assembly the owning
   feature lives in to the owning feature's model (`own`), and to the
   referenced model (`referenced`). Either output may be null. */
KIT_API KitStatus ProExtRefAsmcompsGet(ProExtRef reference, ProAsmcomppath* own, ProAsmcomppath* referenced);
/* The feature that holds the reference; PRO_TK_E_NOT_FOUND once it or its
   model is gone. */
KIT_API KitStatus ProExtRefOwnFeatGet(ProExtRef reference, ProFeature* feature);
/* Frees the records, their reference handles and arrays, and nulls the
   caller's pointer; needs no session. */
KIT_API KitStatus ProExtRefInfoFree(ProExtRefInfo** info);

KIT_EXTERN_C_END

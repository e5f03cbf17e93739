/* User-defined features: the data that describes one placement and the
   references that place it. */
#pragma once

#include "kit/export.h"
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

KIT_EXTERN_C_END

/* Manufacturing models: the manufacturing solid that holds their features
   (operations, workcells, NC sequences, fixtures, components), the active
   NC operation and the numbers of NC sequences.

   A manufacturing model (PRO_MDL_MFG) has a manufacturing solid: an
   assembly of the same name in the session, which holds the model's
   features. The features are model items of that solid. */
#pragma once

#include "kit/export.h"
#include "kit/types.h"

KIT_EXTERN_C_BEGIN

/* The manufacturing solid of a manufacturing model. The model is checked
   as every model handle; a model of another type answers
   PRO_TK_BAD_INPUTS, a manufacturing model without a solid (or whose solid
   is no longer in session) PRO_TK_E_NOT_FOUND. A null output:
   PRO_TK_BAD_INPUTS. */
KIT_API KitStatus ProMfgSolidGet(ProMdl mfg, ProMdl* solid);
/* The manufacturing assembly: the same solid, with the same answers. */
KIT_API KitStatus ProMfgAssemGet(ProMdl mfg, ProMdl* assembly);

/* The active NC operation of a manufacturing solid, as a feature record
   {PRO_FEATURE, identifier, solid}. A model other than an assembly answers
   PRO_TK_BAD_INPUTS; no active operation (none set, cleared, or the
   feature is gone) PRO_TK_E_NOT_FOUND. */
KIT_API KitStatus ProMfgoperActiveGet(ProMdl solid, ProFeature* operation);

/* The number of an NC sequence. A feature that is no NC sequence answers
   PRO_TK_BAD_INPUTS; an NC sequence without a number PRO_TK_E_NOT_FOUND. */
KIT_API KitStatus ProNcseqNumGet(const ProFeature* ncseq, int* number);

/* Makes a fixture setup (feature type 1002) of the model's manufacturing
   solid the active fixture. A model of another type answers
   PRO_TK_BAD_INPUTS, one without a solid PRO_TK_E_NOT_FOUND; a feature
   that is no fixture of that solid PRO_TK_BAD_INPUTS. A null fixture
   deactivates every fixture (the solid has no active fixture then). */
KIT_API KitStatus ProMfgFixtActivate(ProMdl mfg, const ProFeature* fixture);

KIT_EXTERN_C_END

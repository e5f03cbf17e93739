/* Dimensions of a solid: the visits of a solid's and of a feature's
   dimensions, and a dimension's symbol, value, type, tolerance type, bound,
   flags, text lines and display.

   A dimension is a model item {PRO_DIMENSION, identifier, owner solid}
   (ProDimension, kit/param.h) owned by one feature of the solid. A null
   record or one of another item type answers PRO_TK_BAD_INPUTS; its owner
   is checked as every model handle; an identifier that names no dimension
   of the owner (never issued, or gone with its feature) answers
   PRO_TK_E_NOT_FOUND. */
#pragma once

#include "kit/export.h"
#include "kit/param.h"
#include "kit/types.h"

KIT_EXTERN_C_BEGIN

/* Dimension types. Any other value is stored and answered as it is. */
enum {
    PRO_DIMTYPE_LINEAR = 1,
    PRO_DIMTYPE_RADIUS = 2,
    PRO_DIMTYPE_DIAMETER = 3,
    PRO_DIMTYPE_ANGLE = 4
};

/* Tolerance types. Any other value is stored and answered as it is. */
enum {
    PRO_TOL_NOMINAL = 1,
    PRO_TOL_LIMITS = 2,
    PRO_TOL_PLUS_MINUS = 3,
    PRO_TOL_PLUS_MINUS_SYM = 4
};

/* Bounds: which value of its tolerance range the dimension takes at
   regeneration. */
enum {
    PRO_DIM_BOUND_NOMINAL = 0,
    PRO_DIM_BOUND_UPPER = 1,
    PRO_DIM_BOUND_LOWER = 2,
    PRO_DIM_BOUND_MIDDLE = 3
};

/* A dimension visit's callbacks; each gets a copy of the record of its
   own. The filter answers PRO_TK_CONTINUE to skip a dimension; the action
   gets the filter's answer as its status. */
typedef KitStatus (*ProDimensionVisitAction)(ProDimension* dimension, KitStatus status, void* data);
typedef KitStatus (*ProDimensionFilterAction)(ProDimension* dimension, void* data);

/* Visits the dimensions of the solid's features (filter may be null), in
   the order they were made. The flag must be 0 (the stand-in knows no
   other kind of visit: PRO_TK_BAD_INPUTS). A model that is no part,
   assembly or manufacturing model answers PRO_TK_BAD_CONTEXT. */
KIT_API KitStatus ProSolidDimensionVisit(ProMdl solid, int flag, ProDimensionVisitAction action,
                                         ProDimensionFilterAction filter, void* data);
/* Visits the dimensions of one feature {PRO_FEATURE, identifier, owner}
   (filter may be null). A record of another item type answers
   PRO_TK_BAD_INPUTS, an identifier that names no feature of the owner
   PRO_TK_E_NOT_FOUND. */
KIT_API KitStatus ProFeatureDimensionVisit(const ProFeature* feature,
                                           ProDimensionVisitAction action,
                                           ProDimensionFilterAction filter, void* data);

/* The symbol ("d0", ...), at most 31 characters. */
KIT_API KitStatus ProDimensionSymbolGet(const ProDimension* dimension, ProName symbol);
/* Renames the dimension: 1 to 31 characters (null or empty:
   PRO_TK_BAD_INPUTS; longer: PRO_TK_LINE_TOO_LONG), not the symbol of
   another dimension of the solid (PRO_TK_E_IN_USE). A change of the solid. */
KIT_API KitStatus ProDimensionSymbolSet(const ProDimension* dimension, const wchar_t* symbol);

/* The value as stored. Creo shows a dimension that is negated at
   regeneration (ProDimensionIsRegenednegative) with the opposite sign; the
   stored value is answered and written as it is, whatever the
   configuration option "show_dim_sign" says. */
KIT_API KitStatus ProDimensionValueGet(const ProDimension* dimension, double* value);
/* A dimension driven by a relation cannot be set: PRO_TK_BAD_CONTEXT. A
   value that changes is a change of the solid. */
KIT_API KitStatus ProDimensionValueSet(const ProDimension* dimension, double value);

/* Each flag is 1 or 0. */
KIT_API KitStatus ProDimensionIsRegenednegative(const ProDimension* dimension, int* flag);
KIT_API KitStatus ProDimensionIsReldriven(const ProDimension* dimension, int* flag);

KIT_API KitStatus ProDimensionBoundGet(const ProDimension* dimension, int* bound);
/* Sets the bound (PRO_DIM_BOUND_*; another value: PRO_TK_BAD_INPUTS). The
   middle argument is the model whose tolerance table the bound is taken
   from (as a rule the dimension's owner); it is checked as every model
   handle. A bound that changes is a change of the solid. */
KIT_API KitStatus ProDimensionBoundSet(const ProDimension* dimension, ProMdl table_model, int bound);

KIT_API KitStatus ProDimensionTypeGet(const ProDimension* dimension, int* type);
KIT_API KitStatus ProDimensionToltypeGet(const ProDimension* dimension, int* type);

/* The dimension's text lines, or its symbol text lines, as a kit array of
   ProLine elements, one line each in order (a longer line is cut to 80
   characters). The caller frees the array with KitArrayFree. A dimension
   without such lines answers PRO_TK_E_NOT_FOUND. */
KIT_API KitStatus ProDimensionTextGet(const ProDimension* dimension, ProLine** lines);
KIT_API KitStatus ProDimensionSymtextGet(const ProDimension* dimension, ProLine** lines);

/* Shows the dimension. The view, parent and attachment may be null (the
   model's own display); they are not consulted otherwise. Not a change of
   the solid. */
KIT_API KitStatus ProDimensionShow(const ProDimension* dimension, void* view, void* parent,
                                   void* attachment);

/* ------------------------------------------------------- display mode -- */

/* How Creo shows dimensions: with their values or with their symbols. A
   setting of the Creo session, for all its models; a new session shows
   values. */
enum {
    PRO_DIMDISPLAY_NUMERIC = 0,
    PRO_DIMDISPLAY_SYMBOLIC = 1
};

/* The session's dimension display mode (null: PRO_TK_BAD_INPUTS). */
KIT_API KitStatus ProDisplaymodeGet(int* mode);
/* Sets it; any value but the two above answers PRO_TK_BAD_INPUTS. */
KIT_API KitStatus ProDisplaymodeSet(int mode);

KIT_EXTERN_C_END

/* The outline box of a solid. */
#pragma once

#include "kit/export.h"
#include "kit/mdl.h"
#include "kit/types.h"

KIT_EXTERN_C_BEGIN

/* Two corners of a box: [0] the smallest x, y, z, [1] the largest. */
typedef double ProOutline[2][3];

/* The box that holds a solid (a part, an assembly or a manufacturing model;
   another model: PRO_TK_BAD_CONTEXT) in the coordinates the matrix gives,
   in the kit's layout (a point p of the model is p * matrix: rotation in
   rows 0 to 2, translation in row 3). The model's own box is taken with its
   eight corners through the matrix; the answer is the box around them.
   excluded_types names `count` model item types to leave out (null only
   when count is 0). A null matrix or outline, a negative count, or a null
   list with a count answers PRO_TK_BAD_INPUTS. */
KIT_API KitStatus ProSolidOutlineCompute(ProMdl solid, const ProMatrix matrix,
                                         const int* excluded_types, int count,
                                         ProOutline outline);

KIT_EXTERN_C_END

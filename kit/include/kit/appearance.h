/* Appearance: the surface properties of a model as one record of 272
   bytes (the legacy database calls). Of the record the kit reads no field:
   every byte written is kept and read back as it was. */
#pragma once

#include "kit/export.h"
#include "kit/types.h"

KIT_EXTERN_C_BEGIN

#define PRODB_SURFACE_PROPS_SIZE 272

/* The record: twelve doubles first (the lighting values and two colours),
   then bytes the kit carries unchanged. */
typedef struct {
    double values[12];
    unsigned char rest[PRODB_SURFACE_PROPS_SIZE - 12 * sizeof(double)];
} Prodb_surface_props;
#ifdef __cplusplus
static_assert(sizeof(Prodb_surface_props) == PRODB_SURFACE_PROPS_SIZE, "the record is 272 bytes");
#endif

/* The surface properties of the model: type 69 (the whole model), id -1,
   flag 0. A result of 0 or more is success; a failure is negative (the
   kit's statuses: an invalid model PRO_TK_INVALID_PTR, other arguments
   PRO_TK_BAD_INPUTS). A new model's record is all zero bytes. */
KIT_API int prodb_get_surface_props(ProMdl model, int type, int id, int flag, Prodb_surface_props* props);
/* Sets them from the record (every byte kept); a change of the model. */
KIT_API int prodb_set_surface_props(ProMdl model, int type, int id, int flag, const Prodb_surface_props* props);

KIT_EXTERN_C_END

/* The clearance between two parts of an assembly: the kit's older
   computation function, which takes a request record of fixed layout. */
#pragma once

#include "kit/export.h"
#include "kit/types.h"

#ifdef __cplusplus
#include <cstddef>
#endif

KIT_EXTERN_C_BEGIN

/* The request type of a clearance between two parts. */
#define PRO_CLEARANCE_PARTS 1112

/* The identifier slots of one side of a request. */
#define PRO_CLEARANCE_IDS 33

/* One side of a request: a part placed in an assembly. On the 32-bit
   target the side is 232 bytes of little-endian 32-bit words: the part's
   model at 0, the assembly at 4, the identifiers from 8 and their number
   at 140; the 88 bytes from 144 are the kit's and are not set by a
   caller. `comp_ids` are the component feature identifiers that lead from
   the assembly down to the part (comp_ids[0] a component of the assembly,
   as in a component path), `comp_count` of them in use. */
typedef struct {
    ProMdl part;
    ProMdl assembly;
    int comp_ids[PRO_CLEARANCE_IDS];
    int comp_count;
    char reserved[88];
} ProClearanceSide;

/* A request: the first part in side[0], the second in side[1] (464 bytes
   on the target). */
typedef struct {
    ProClearanceSide side[2];
} ProClearanceRequest;

/* What the computation reports beside the distance (48 bytes); the
   library does not read it. */
typedef struct {
    char data[48];
} ProClearanceResult;

/* Measures the clearance between the two parts of the request (type
   PRO_CLEARANCE_PARTS): the smallest distance between them in the
   assembly, and whether they interfere (1) or not (0). Answers 0 when it
   measured and a non-zero status when it could not (an unknown type, a
   side whose identifiers do not lead from the assembly to its part, a
   part without geometry, a lost connection: PRO_TK_COMM_ERROR); the
   outputs are then left as they were. */
KIT_API int pro_compute_clearance(ProClearanceRequest* request, int type, double* distance, int* interference,
                                  ProClearanceResult* result);

KIT_EXTERN_C_END

#ifdef __cplusplus
#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(ProClearanceSide) == 232, "a request side is 232 bytes on the target");
static_assert(offsetof(ProClearanceSide, comp_ids) == 8, "the identifiers start at byte 8");
static_assert(offsetof(ProClearanceSide, comp_count) == 140, "the number of identifiers is at byte 140");
static_assert(sizeof(ProClearanceRequest) == 464, "a request is 464 bytes on the target");
#endif
static_assert(sizeof(ProClearanceResult) == 48, "the result record is 48 bytes");
#endif

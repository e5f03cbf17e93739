/* 3D exchange files: a solid written as a STEP or ACIS (SAT) file, with the
   option objects that say what the file holds.

   Each option object is the caller's from its Alloc to its Free; the write
   request reads them and keeps none. */
#pragma once

#include "kit/export.h"
#include "kit/geom.h"
#include "kit/types.h"

KIT_EXTERN_C_BEGIN

/* Export types of ProIntf3DFileWrite (the stand-in writes STEP and SAT; the
   platform's other types answer PRO_TK_NOT_IMPLEMENTED). */
enum {
    PRO_INTF_EXPORT_STEP = 1,
    PRO_INTF_EXPORT_SET = 2,
    PRO_INTF_EXPORT_VDA = 3,
    PRO_INTF_EXPORT_IGES = 4,
    PRO_INTF_EXPORT_CATIA = 5,
    PRO_INTF_EXPORT_CATIA_MODEL = 6,
    PRO_INTF_EXPORT_SAT = 7,
    PRO_INTF_EXPORT_NEUTRAL = 8,
    PRO_INTF_EXPORT_PARASOLID = 12
};

/* Assembly configurations: everything as one body (flat) or one file with
   the assembly's structure (single file); the platform's further two
   (multiple files, parts) answer PRO_TK_BAD_INPUTS in the stand-in. */
enum {
    PRO_OUTPUT_ASSEMBLY_FLAT_FILE = 0,
    PRO_OUTPUT_ASSEMBLY_SINGLE_FILE = 1,
    PRO_OUTPUT_ASSEMBLY_MULTI_FILES = 2,
    PRO_OUTPUT_ASSEMBLY_PARTS = 3
};

typedef struct ProOutputBrepRepresentationOpaque* ProOutputBrepRepresentation;
typedef struct ProOutputInclusionOpaque* ProOutputInclusion;
typedef struct ProOutputLayerOptionsOpaque* ProOutputLayerOptions;

/* The geometry written: wireframe, surfaces, solid, quilts (all false when
   allocated). */
KIT_API KitStatus ProOutputBrepRepresentationAlloc(ProOutputBrepRepresentation* representation);
KIT_API KitStatus ProOutputBrepRepresentationFlagsSet(ProOutputBrepRepresentation representation,
                                                      int as_wireframe, int as_surfaces, int as_solid,
                                                      int as_quilts);
KIT_API KitStatus ProOutputBrepRepresentationFree(ProOutputBrepRepresentation representation);

/* What is written besides the geometry: datums, entities of blanked
   layers, faceted geometry (all false when allocated). */
KIT_API KitStatus ProOutputInclusionAlloc(ProOutputInclusion* inclusion);
KIT_API KitStatus ProOutputInclusionFlagsSet(ProOutputInclusion inclusion, int include_datums,
                                             int include_blanked, int include_facetted);
KIT_API KitStatus ProOutputInclusionFree(ProOutputInclusion inclusion);

/* Layers: with auto ids, layers not listed get identifiers and are
   written. */
KIT_API KitStatus ProOutputLayerOptionsAlloc(ProOutputLayerOptions* options);
KIT_API KitStatus ProOutputLayerOptionsAutoidSet(ProOutputLayerOptions options, int auto_ids);
KIT_API KitStatus ProOutputLayerOptionsFree(ProOutputLayerOptions options);

/* Writes the solid as a file of the type at the output name (a name
   without extension, at most 259 characters; a relative one in the working
   folder) plus the type's extension (".stp" for STEP, ".sat" for SAT),
   its geometry given in the coordinate system the selection names (null:
   the solid's own), with the configuration, representation, inclusion
   (null: the defaults, nothing included) and layer options (null: none). */
KIT_API KitStatus ProIntf3DFileWrite(ProMdl solid, int file_type, const wchar_t* output_file,
                                     int configuration, ProSelection reference_csys,
                                     ProOutputBrepRepresentation brep_representation,
                                     ProOutputInclusion inclusion, ProOutputLayerOptions layer_options);

KIT_EXTERN_C_END

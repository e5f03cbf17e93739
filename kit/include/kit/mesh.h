/* Faceted output of solids: STL files through a transform, VRML files,
   and shrinkwrap (a faceted STL or VRML file, or a shrinkwrap feature in
   another model).

   ProIntfSliceFileExport writes the file of that name (a file name of at
   most 39 characters, no folder) in the working folder as given, nothing
   added: PRO_SLA_BINARY_FILE a binary STL, PRO_SLA_ASCII_FILE a text STL,
   of the model's outline box taken through the transform (kit layout, a
   point p goes to p * transf); comp_path is null for a part. Quality is
   {chord height, angle control}.

   ProExportVRML with direct PRO_B_FALSE writes "<model>_p.wrl" (the name
   in lower case) in the folder output_path, VRML 2.0 text of the box;
   input_file is then not used.

   Shrinkwrap options are made by ProShrinkwrapoptionsAlloc and released by
   ProShrinkwrapoptionsFree; they stay the caller's. */
#pragma once

#include "kit/asm.h"
#include "kit/export.h"
#include "kit/types.h"

KIT_EXTERN_C_BEGIN

typedef int ProImportExportFile;
enum {
    PRO_SLA_ASCII_FILE = 11,
    PRO_SLA_BINARY_FILE = 12
};

KIT_API KitStatus ProIntfSliceFileExport(ProMdl model, const wchar_t* out_file_name, ProImportExportFile file_type,
                                         double quality[2], ProMatrix transf, ProAsmcomppath* comp_path);

KIT_API KitStatus ProExportVRML(ProBoolean direct, ProMdl model, const wchar_t* input_file,
                                const wchar_t* output_path);

typedef struct _ProShrinkwrapOptions* ProShrinkwrapOptions;

typedef int ProShrinkwrapCreationMethod;
enum {
    PRO_SWCREATE_SURF_SUBSET = 0,
    PRO_SWCREATE_FACETED_SOLID = 1,
    PRO_SWCREATE_MERGED_SOLID = 2
};

typedef int ProShrinkwrapFacetedFormat;
enum {
    PRO_SWFACETED_PART = 0,
    PRO_SWFACETED_LIGHTWEIGHT_PART = 1,
    PRO_SWFACETED_STL = 2,
    PRO_SWFACETED_VRML = 3
};

KIT_API KitStatus ProShrinkwrapoptionsAlloc(ProShrinkwrapCreationMethod method, ProShrinkwrapOptions* p_options);
/* Default PRO_B_TRUE. */
KIT_API KitStatus ProShrinkwrapoptionsAutoholefillingSet(ProShrinkwrapOptions options, ProBoolean auto_hole_filling);
/* Default PRO_SWFACETED_PART; used by faceted solids only. */
KIT_API KitStatus ProShrinkwrapoptionsFacetedformatSet(ProShrinkwrapOptions options,
                                                       ProShrinkwrapFacetedFormat format);
/* 1 to 10 (10 the most exact), default 1. */
KIT_API KitStatus ProShrinkwrapoptionsQualitySet(ProShrinkwrapOptions options, int quality);
KIT_API KitStatus ProShrinkwrapoptionsFree(ProShrinkwrapOptions options);

/* Shrinkwraps the solid: into output_model (a part, which gets a
   shrinkwrap feature), or, for a faceted solid in STL or VRML format, into
   the file output_file with ".stl" or ".wrl" appended in the working
   folder (output_model may then be null; no model is made). output_file
   (at most 31 characters) is used only for files. */
KIT_API KitStatus ProSolidShrinkwrapCreate(ProMdl solid, ProMdl output_model, const wchar_t* output_file,
                                           ProShrinkwrapOptions options);

KIT_EXTERN_C_END

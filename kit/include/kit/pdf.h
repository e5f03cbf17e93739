/* PDF export of a model shown in a window.

   The options are the caller's: made by ProPDFoptionsAlloc, released by
   ProPDFoptionsFree (also after a failed export). Each option has a kind;
   its setter checks it (PRO_TK_INVALID_TYPE for an option of another
   kind, PRO_TK_BAD_INPUTS for a number that names no option).

   ProPDFExport writes the PDF at the path as given (a relative path is in
   the working folder; no extension is added). It answers
   PRO_TK_NOT_DISPLAYED for a model no window shows, PRO_TK_INVALID_TYPE
   for a model the export mode cannot render (a solid needs a 3D mode),
   PRO_TK_CANT_WRITE when the folder is missing or the file cannot be
   written. */
#pragma once

#include "kit/export.h"
#include "kit/types.h"

KIT_EXTERN_C_BEGIN

typedef struct _pdfconfig* ProPDFOptions;

typedef int ProPDFOptionType;
enum {
    PRO_PDFOPT_FONT_STROKE = 0,
    PRO_PDFOPT_COLOR_DEPTH = 1,
    PRO_PDFOPT_HIDDENLINE_MODE = 2,
    PRO_PDFOPT_SEARCHABLE_TEXT = 3,
    PRO_PDFOPT_RASTER_DPI = 4,
    PRO_PDFOPT_LAUNCH_VIEWER = 5,        /* boolean, default true */
    PRO_PDFOPT_LAYER_MODE = 6,
    PRO_PDFOPT_PARAM_MODE = 7,
    PRO_PDFOPT_HYPERLINKS = 8,
    PRO_PDFOPT_SHEETS = 28,
    PRO_PDFOPT_SHEET_RANGE = 29,
    PRO_PDFOPT_EXPORT_MODE = 30,         /* a ProPDFExportMode, default 2D drawing */
    PRO_PDFOPT_LIGHT_DEFAULT = 31,
    PRO_PDFOPT_RENDER_STYLE_DEFAULT = 32,
    PRO_PDFOPT_SIZE = 33
};

typedef int ProPDFExportMode;
enum {
    PRO_PDF_2D_DRAWING = 0,
    PRO_PDF_3D_AS_NAMED_VIEWS = 1,
    PRO_PDF_3D_AS_U3D_PDF = 2,
    PRO_PDF_3D_AS_U3D = 3
};

KIT_API KitStatus ProPDFoptionsAlloc(ProPDFOptions* options);
KIT_API KitStatus ProPDFoptionsIntpropertySet(ProPDFOptions options, ProPDFOptionType type, int value);
KIT_API KitStatus ProPDFoptionsBoolpropertySet(ProPDFOptions options, ProPDFOptionType type, ProBoolean value);
KIT_API KitStatus ProPDFoptionsFree(ProPDFOptions options);
KIT_API KitStatus ProPDFExport(ProMdl model, const wchar_t* output_file, ProPDFOptions options);

KIT_EXTERN_C_END

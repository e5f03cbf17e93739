/* Drawings: creation from a template, sheets and their formats, general
   views, the solids a drawing shows, point transforms, and DXF output.

   A drawing is a model of type PRO_MDL_DRAWING (4) with a ".drw" file; a
   format is a model of type PRO_MDL_DRAWING_FORMAT (33) with a ".frm"
   file. Sheets are numbered from 1. Matrices are in the kit's layout: a
   point p (a row) goes to p * matrix, translation in row 3. */
#pragma once

#include "kit/export.h"
#include "kit/relation.h"
#include "kit/types.h"
#include "kit/mdl.h"

KIT_EXTERN_C_BEGIN

enum { PRO_MDL_DRAWING_FORMAT = 33 };

/* The platform's truth values. */
#ifndef KIT_PRO_BOOLEAN_DEFINED
#define KIT_PRO_BOOLEAN_DEFINED
typedef enum { PRO_B_FALSE = 0, PRO_B_TRUE = 1 } ProBoolean;
#endif

/* A file name without a folder, with its terminator. */
#ifndef PRO_FILE_NAME_SIZE
#define PRO_FILE_NAME_SIZE 40
typedef wchar_t ProFileName[PRO_FILE_NAME_SIZE];
#endif

/* A point in the kit's layout. */
typedef double ProPoint3d[3];

/* Bit flags of a drawing's creation. */
typedef int ProDwgcreateOptions;
enum {
    PRO_DWGCREATE_DISPLAY_DRAWING = 1,
    PRO_DWGCREATE_SHOW_ERROR_DIALOG = 2,
    PRO_DWGCREATE_WRITE_ERRORS_TO_FILE = 4,
    PRO_DWGCREATE_PROMPT_UNKNOWN_PARAMS = 8
};

/* The table of errors met while a drawing was made from its template:
   handed out by ProDrawingFromTmpltCreate whenever it made the drawing,
   freed with ProDwgcreateErrsFree. */
typedef struct ProDwgcreateErrsOpaque* ProDwgcreateErrs;

/* Makes the drawing new_name (a model name of 1 to 31 characters) from the
   template: the drawing file of that name in the working folder. The new
   drawing has the template's sheets (size, transform, format) and shows
   the solid the model record names (name and type text "PRT", "ASM",
   "MFG"), which must be in session. Answers PRO_TK_E_FOUND for a drawing
   of that name in session, PRO_TK_E_NOT_FOUND for a template without a
   file or a solid not in session, PRO_TK_INVALID_FILE for a template file
   that is no drawing, PRO_TK_DWGCREATE_ERRORS when the drawing was made
   but with errors (the drawing and the error table are handed out then
   too; with PRO_DWGCREATE_WRITE_ERRORS_TO_FILE the errors are also written
   to "<name>.err" in the working folder). PRO_DWGCREATE_DISPLAY_DRAWING
   shows the new drawing in a window. */
KIT_API KitStatus ProDrawingFromTmpltCreate(const wchar_t* new_name, const wchar_t* dwg_template,
                                            const ProModel* solid, ProDwgcreateOptions options,
                                            ProMdl* drawing, ProDwgcreateErrs* errors);
/* Frees the table and sets the caller's handle to null; anything but a
   live table answers PRO_TK_BAD_INPUTS. Needs no session. */
KIT_API KitStatus ProDwgcreateErrsFree(ProDwgcreateErrs* errors);

/* ------------------------------------------------------------ sheets -- */

KIT_API KitStatus ProDrawingSheetsCount(ProMdl drawing, int* sheets);
/* The sheet's size name and its transform (drawing to screen; its inverse
   takes screen points to drawing coordinates). PRO_TK_BAD_INPUTS for a
   sheet the drawing lacks. */
KIT_API KitStatus ProDrawingSheetTrfGet(ProMdl drawing, int sheet, ProName size, ProMatrix transform);
/* The name of the sheet's format; PRO_TK_E_NOT_FOUND when the sheet has
   none, PRO_TK_BAD_INPUTS for a sheet the drawing lacks. */
KIT_API KitStatus ProDrawingFormatGet(ProMdl drawing, int sheet, ProName format);
/* Puts sheet format_sheet of the format onto the drawing's sheet: a sheet
   below 1 is the current sheet (the first), a format sheet below 1 the
   format's first. The solid is not read. Any failure answers
   PRO_TK_GENERAL_ERROR. */
KIT_API KitStatus ProDrawingFormatAdd(ProMdl drawing, int sheet, ProMdl solid, ProMdl format,
                                      int format_sheet);

/* ------------------------------------------------------------- views -- */

/* How a drawing view is shown: style (0 default, 1 wireframe, 2 hidden
   line, 3 no hidden, 4 shaded, 5 follow environment, 6 shaded with
   edges), quilt hidden lines, tangent edges (10 default, 11 none, 12
   centerline, 13 phantom, 14 dimmed, 15 solid), cables (20 default, 21
   centerline, 22 thick), concept model, weld cross sections. */
typedef struct {
    int style;
    int quilt_hlr;
    int tangent_edge_display;
    int cable_display;
    int concept_model;
    int weld_xsec;
} ProDrawingViewDisplay;

/* A general view of the solid on the sheet, at the position (screen
   coordinates), with the scale (0 or below: the default scale, 1) and the
   orientation (its rotation rows are used). The drawing must be shown in
   a window (else PRO_TK_BAD_INPUTS). PRO_TK_CRE_VIEW_BAD_SHEET for a sheet
   the drawing lacks, PRO_TK_CRE_VIEW_BAD_MODEL for a solid the drawing
   does not show. */
KIT_API KitStatus ProDrawingGeneralviewCreate(ProMdl drawing, ProMdl solid, int sheet, ProBoolean exploded,
                                              const ProPoint3d position, double scale,
                                              const ProMatrix orientation, ProView* view);
/* The view's transform: with view_to_drawing PRO_B_TRUE from the solid's
   coordinates to the drawing's, p * R * scale + position (R the
   orientation's rotation rows), with PRO_B_FALSE its inverse. A view of
   another drawing answers PRO_TK_BAD_INPUTS, as in every view request. */
KIT_API KitStatus ProDrawingViewTransformGet(ProMdl drawing, ProView view, ProBoolean view_to_drawing,
                                             ProMatrix transform);
/* The view leaves the drawing (general views have no children here). */
KIT_API KitStatus ProDrawingViewDelete(ProMdl drawing, ProView view, ProBoolean delete_children);
KIT_API KitStatus ProDrawingViewDisplayGet(ProMdl drawing, ProView view, ProDrawingViewDisplay* display);
/* PRO_TK_BAD_INPUTS for a record of style 4 (shaded) or a value outside
   its list; nothing is set then. */
KIT_API KitStatus ProDrawingViewDisplaySet(ProMdl drawing, ProView view, const ProDrawingViewDisplay* display);

/* The solids the drawing shows, in the order they were added, as a kit
   array of handles (KitArrayFree); PRO_TK_E_NOT_FOUND when it shows none. */
KIT_API KitStatus ProDrawingSolidsCollect(ProMdl drawing, ProMdl** solids);

/* out = in * transform (rotation and shift); out may be in. */
KIT_API KitStatus ProPntTrfEval(const ProVector in, const ProMatrix transform, ProVector out);

/* ------------------------------------------------------------ output -- */

/* File types of ProOutputFileWrite. */
enum { PRO_DXF_FILE = 9 };

/* Writes the model as a file of the type into the working folder. Only
   PRO_DXF_FILE of a drawing is known (another type, or another model:
   PRO_TK_BAD_INPUTS); its name is a file name of at most 39 characters
   without the extension, which Creo adds (".dxf"). The four arguments are
   not read for DXF. */
KIT_API KitStatus ProOutputFileWrite(ProMdl model, const wchar_t* name, int type, void* arg1, void* arg2,
                                     void* arg3, void* arg4);

KIT_EXTERN_C_END

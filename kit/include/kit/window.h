/* Creo windows: the current window, activation, closing, repainting, the
   model a window shows, and printing a window. */
#pragma once

#include "kit/export.h"
#include "kit/types.h"

KIT_EXTERN_C_BEGIN

/* The window identifier that names the current window, where a function
   takes one. */
enum { PRO_WINDOW_CURRENT = -1 };
/* The identifier ProWindowCurrentGet answers when no graphics window is
   current (the message area). */
enum { PRO_VALUE_UNUSED = -1 };

/* The action of a window visit: the window's identifier and the visit's
   data (the visit has no filter, and the action gets no status). */
typedef KitStatus (*ProWindowVisitAction)(int window, void* data);

/* Print options read from a print configuration file; allocated by the kit
   and freed with ProPrintOptionsFree. */
typedef struct ProPrintOptionsOpaque* ProPrintOptions;

/* The current window; PRO_VALUE_UNUSED when no graphics window is current.
   A window identifier that names no open window answers PRO_TK_BAD_INPUTS
   in every function below. */
KIT_API KitStatus ProWindowCurrentGet(int* window);
/* Makes a window (PRO_WINDOW_CURRENT: the current one) current. */
KIT_API KitStatus ProWindowActivate(int window);
/* Closes the current window; the first remaining window becomes current.
   The base window (the first the session opened) is cleared instead: it
   stays open and current and shows no model. PRO_TK_GENERAL_ERROR when no
   window is current. */
KIT_API KitStatus ProWindowCurrentClose(void);
KIT_API KitStatus ProWindowRepaint(int window);
KIT_API KitStatus ProWindowRefresh(int window);
/* The model a window shows; PRO_TK_E_NOT_FOUND for a window without one. */
KIT_API KitStatus ProWindowMdlGet(int window, ProMdl* model);
/* Visits every open window, in opening order. */
KIT_API KitStatus ProWindowsVisit(ProWindowVisitAction action, void* data);
/* The window that shows a model; PRO_TK_E_NOT_FOUND when none does. */
KIT_API KitStatus ProMdlWindowGet(ProMdl model, int* window);

/* Reads the print options for a model from a print configuration file. */
KIT_API KitStatus ProPrintPCFOptionsGet(const wchar_t* pcf_file, ProMdl model,
                                        ProPrintOptions* options);
/* Prints a window (PRO_WINDOW_CURRENT: the current one) with the options. */
KIT_API KitStatus ProPrintExecute(int window, ProPrintOptions options);
KIT_API KitStatus ProPrintOptionsFree(ProPrintOptions options);

KIT_EXTERN_C_END

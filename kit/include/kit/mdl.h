/* Models in the Creo session: lookup, loading and saving, names and data,
   attributes, units, version stamps, views and the display of a model. */
#pragma once

#include "kit/export.h"
#include "kit/types.h"

KIT_EXTERN_C_BEGIN

/* Model type codes. */
enum {
    PRO_MDL_ASSEMBLY = 1,
    PRO_MDL_PART = 2,
    PRO_MDL_DRAWING = 4,
    PRO_MDL_MFG = 37
};

/* The current model; PRO_TK_BAD_CONTEXT when there is none. */
KIT_API KitStatus ProMdlCurrentGet(ProMdl* model);
KIT_API KitStatus ProMdlTypeGet(ProMdl model, int* type);
/* The model's identifier in the session (the id of its own model item). */
KIT_API KitStatus ProMdlIdGet(ProMdl model, int* id);

/* ----------------------------------------------------------- lookup ---- */

/* The model of that name (compared without regard to case) and type in the
   session; PRO_TK_E_NOT_FOUND when it is not in session. */
KIT_API KitStatus ProMdlInit(const wchar_t* name, int type, ProMdl* model);

/* One model another depends on: its name and its type text ("PRT", "ASM"). */
typedef struct {
    wchar_t name[80];
    wchar_t type[10];
} ProMdlnameShortdata;

/* The models the model depends on: the models its components place (each
   once, in feature order) and any a test added, as a kit array
   (KitArrayFree) of count entries. */
KIT_API KitStatus ProMdlDependenciesList(ProMdl model, ProMdlnameShortdata** dependencies, int* count);

/* Brings a model into session: a model of that name and type already in
   session is answered as it is; otherwise its file is read. The file is a
   model name (read from the working folder as the lower-case name plus the
   type's extension), a file name with the type's extension (in the working
   folder), or a path with a folder. Type 0 takes the type from the
   extension. At most 259 characters. The flag is kept in the journal only. */
KIT_API KitStatus ProMdlLoad(const wchar_t* file, int type, int flag, ProMdl* model);

/* Every model of that type in the session, in the order they came into it,
   as a kit array of handles (free it with KitArrayFree);
   PRO_TK_E_NOT_FOUND when there is none. */
KIT_API KitStatus ProSessionMdlList(int type, ProMdl** models, int* count);

/* ------------------------------------------------------ name and data -- */

KIT_API KitStatus ProMdlNameGet(ProMdl model, ProName name);
/* PRO_TK_BAD_CONTEXT when the model has no subtype. */
KIT_API KitStatus ProMdlSubtypeGet(ProMdl model, int* subtype);

/* What the session knows of a model and its file. */
#define PRO_MDLDATA_NAME_SIZE 80
#define PRO_MDLDATA_TYPE_SIZE 10
#define PRO_MDLDATA_PATH_SIZE 260
#define PRO_MDLDATA_DEVICE_SIZE 20
#define PRO_MDLDATA_HOST_SIZE 80
typedef struct {
    wchar_t name[PRO_MDLDATA_NAME_SIZE];     /* the model's name */
    wchar_t type[PRO_MDLDATA_TYPE_SIZE];     /* its type text: "PRT", "ASM", ... */
    wchar_t path[PRO_MDLDATA_PATH_SIZE];     /* the folder of its file, empty: no file */
    wchar_t device[PRO_MDLDATA_DEVICE_SIZE]; /* always empty in the stand-in */
    wchar_t host[PRO_MDLDATA_HOST_SIZE];     /* always empty in the stand-in */
    int version;                             /* the file's version: saves so far */
    int subclass;                            /* the model's subtype, 0: none */
} ProMdldata;

KIT_API KitStatus ProMdldataGet(ProMdl model, ProMdldata* data);

/* ------------------------------------------------- changing the model -- */

/* A new name of 1 to 31 characters, not taken by another model of the same
   type (PRO_TK_E_IN_USE). */
KIT_API KitStatus ProMdlRename(ProMdl model, const wchar_t* name);
/* Writes the model's file into the working folder. */
KIT_API KitStatus ProMdlSave(ProMdl model);
/* Writes a copy of the model's file into the folder of the record's path
   field (the other fields are not read). */
KIT_API KitStatus ProMdlBackup(ProMdl model, const ProMdldata* target);
/* A new model in session, a copy of the model under the new name; the copy
   is answered when the output is given (it may be null). */
KIT_API KitStatus ProMdlCopy(ProMdl model, const wchar_t* name, ProMdl* copy);
/* Removes the model from the session; its handle is stale afterwards. */
KIT_API KitStatus ProMdlErase(ProMdl model);
/* Removes the model and what depends on it from the session. */
KIT_API KitStatus ProMdlEraseAll(ProMdl model);

/* -------------------------------------------------------- attributes -- */

/* Each flag is 1 or 0. */
KIT_API KitStatus ProMdlModifVerify(ProMdl model, int* modified);
KIT_API KitStatus ProMdlIsSkeleton(ProMdl model, int* skeleton);
/* 1 for the variant model of a flexible component (the handle a path to it
   leads to, ProAsmcomppathMdlGet), 0 for a model of the session. A variant
   model whose component is gone or no longer flexible answers
   PRO_TK_INVALID_PTR. */
KIT_API KitStatus ProMdlIsVariantfeatMdl(ProMdl model, int* variant);

/* The generic of a family-table instance: mode 1 its own generic, mode 0
   the generic at the top of the table. PRO_TK_E_NOT_FOUND for a model that
   is no instance (or whose generic is no longer in session). */
KIT_API KitStatus ProFaminstanceGenericGet(ProMdl model, int mode, ProMdl* generic);

/* ------------------------------------------------------------- units -- */

/* A unit system of a model, named by its name. */
typedef struct {
    ProMdl owner;
    ProName name;
} ProUnitsystem;

/* A unit of a unit system. */
typedef struct {
    ProMdl owner;
    ProName name;
} ProUnititem;

/* Unit types of ProUnitsystemUnitGet. */
enum { PRO_UNITTYPE_LENGTH = 0 };

KIT_API KitStatus ProMdlPrincipalunitsystemGet(ProMdl model, ProUnitsystem* system);
/* Makes the named system (one the session knows) the model's principal
   unit system; PRO_TK_E_NOT_FOUND for an unknown name. conversion is 0
   (keep the sizes) or 1 (keep the numbers); the two further flags are kept
   in the journal only. */
KIT_API KitStatus ProMdlPrincipalunitsystemSet(ProMdl model, const ProUnitsystem* system,
                                               int conversion, int flag, int regeneration);
/* The system's unit of a type; only lengths are known. */
KIT_API KitStatus ProUnitsystemUnitGet(const ProUnitsystem* system, int type, ProUnititem* unit);

/* ---------------------------------------------------- version stamps -- */

/* A version stamp: a kit object, freed with ProVerstampFree. */
typedef struct ProVerstampOpaque* ProVerstamp;

KIT_API KitStatus ProMdlVerstampGet(ProMdl model, ProVerstamp* stamp);
/* The stamp as text, allocated by the kit: free it with
   ProVerstampStringFree. */
KIT_API KitStatus ProVerstampStringGet(ProVerstamp stamp, char** text);
/* The stamp a text stands for; PRO_TK_BAD_INPUTS when it stands for none. */
KIT_API KitStatus ProStringVerstampGet(const char* text, ProVerstamp* stamp);
/* 1 when both are live stamps of the same version, else 0 (not a status). */
KIT_API int ProVerstampEqual(ProVerstamp a, ProVerstamp b);
/* The two frees take the address of what they free and set it to null.
   Both need no session; anything but a live stamp or stamp text answers
   PRO_TK_BAD_INPUTS and leaves the pointer as it was. */
KIT_API KitStatus ProVerstampFree(ProVerstamp* stamp);
KIT_API KitStatus ProVerstampStringFree(char** text);

/* ------------------------------------------------- display and views -- */

/* Shows the model in a window (its own, the current one when that shows
   no model, else a new one) and makes the window and the model current. */
KIT_API KitStatus ProMdlDisplay(ProMdl model);
KIT_API KitStatus ProTreetoolRefresh(ProMdl model);
/* PRO_TK_NOT_EXIST when no window shows the model: it has no display list. */
KIT_API KitStatus ProDisplistInvalidate(ProMdl model);

/* A view stored in a model; 0 stands for the current orientation. */
typedef struct ProViewOpaque* ProView;

/* Stores the current orientation under a name of 1 to 31 characters (a
   view of that name is replaced and keeps its handle). */
KIT_API KitStatus ProViewStore(ProMdl model, const wchar_t* name, ProView* view);
/* Makes the named view's orientation current; PRO_TK_E_NOT_FOUND for a
   name the model has no view of. */
KIT_API KitStatus ProViewRetrieve(ProMdl model, const wchar_t* name, ProView* view);
/* The stored view of a model by its name (1 to 31 characters, compared
   without regard to case; null or empty: PRO_TK_BAD_INPUTS, longer:
   PRO_TK_LINE_TOO_LONG). PRO_TK_E_NOT_FOUND when the model has no view of
   that name. Nothing changes. */
KIT_API KitStatus ProViewNameToView(ProMdl model, const wchar_t* name, ProView* view);
/* The default orientation (identity) for the view. */
KIT_API KitStatus ProViewReset(ProMdl model, ProView view);
/* Fits the model into the view: the pan (translation) is cleared. */
KIT_API KitStatus ProViewRefit(ProMdl model, ProView view);
/* Matrices in the kit's layout: translation in row 3. */
KIT_API KitStatus ProViewMatrixGet(ProMdl model, ProView view, ProMatrix matrix);
KIT_API KitStatus ProViewMatrixSet(ProMdl model, ProView view, const ProMatrix matrix);

KIT_EXTERN_C_END

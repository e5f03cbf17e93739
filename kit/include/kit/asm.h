/* Assemblies: component paths, the model and the placement a path leads
   to, and the type of a component. */
#pragma once

#include "kit/export.h"
#include "kit/types.h"

KIT_EXTERN_C_BEGIN

/* The identifier slots of a component path. */
#define PRO_ASMCOMPPATH_SIZE 25

/* A component path: the root model, the component feature identifiers that
   lead from it down to a component (comp_id_table[0] a component of the
   root, comp_id_table[1] one of the model that component places, ...) and
   the number of identifiers in use, 0 to 25 (0: the root itself). A plain
   record, copied by value. */
struct ProAsmcomppath {
    ProMdl owner;
    int comp_id_table[PRO_ASMCOMPPATH_SIZE];
    int table_num;
};
typedef struct ProAsmcomppath ProAsmcomppath;

/* Fills a component path record from the root, the first `depth`
   identifiers of `ids` and the depth (0 to 25, else PRO_TK_BAD_INPUTS; ids
   may be null for depth 0). Client side: nothing is checked against the
   session; the path is checked where it is used. */
KIT_API KitStatus ProAsmcomppathInit(ProMdl root, const int* ids, int depth, ProAsmcomppath* path);

/* The model at the end of the path: the root for depth 0, else the model
   the last component places; for a flexible component its variant model, a
   handle that only ProMdlIsVariantfeatMdl accepts (every other request
   answers PRO_TK_INVALID_PTR for it). The root is checked as every model handle; a
   depth outside 0 to 25 answers PRO_TK_BAD_INPUTS; an identifier that
   names no component of the model reached so far, or a component whose
   model is no longer in session, answers PRO_TK_E_NOT_FOUND. */
KIT_API KitStatus ProAsmcomppathMdlGet(const ProAsmcomppath* path, ProMdl* model);

/* The transform between the coordinates of the model at the end of the
   path and the root's, in the kit's layout (row vectors, translation in
   row 3): the product of the components' placements along the path.
   bottom_up 1: from the component's coordinates into the root's; 0: the
   other way (PRO_TK_GENERAL_ERROR when a placement cannot be inverted).
   Depth 0 answers the identity. Any other flag answers PRO_TK_BAD_INPUTS;
   the path is checked as by ProAsmcomppathMdlGet. */
KIT_API KitStatus ProAsmcomppathTrfGet(const ProAsmcomppath* path, int bottom_up,
                                       ProMatrix matrix);

/* The component type of the component feature whose identifier the record
   holds, looked up among the features of `owner` (the model that holds the
   feature; the record's own owner field is not consulted). A record of
   another item type answers PRO_TK_BAD_INPUTS; an identifier that names no
   feature of owner PRO_TK_E_NOT_FOUND; a feature that is no component
   PRO_TK_BAD_CONTEXT. */
KIT_API KitStatus ProComponentTypeGet(const ProFeature* feature, ProMdl owner, int* type);

/* A component feature: the feature record {PRO_FEATURE, identifier,
   assembly that holds it}. */
typedef ProFeature ProAsmcomp;

/* A placement constraint of a component, handed out in the kit array of
   ProAsmcompConstraintsGet. The array is freed with
   ProAsmcompconstraintArrayFree, which frees the constraints with their
   references (selections the constraint owns; the caller frees none of
   them); a plain KitArrayFree frees the array only and leaves every
   constraint and its selections live. */
typedef struct ProAsmcompconstraintOpaque* ProAsmcompconstraint;

/* The component's constraints in the order of its placement tree, as a kit
   array of constraints. A component
   without constraints answers PRO_TK_E_NOT_FOUND; another item type
   PRO_TK_BAD_INPUTS; a feature that is no component PRO_TK_BAD_CONTEXT. */
KIT_API KitStatus ProAsmcompConstraintsGet(const ProAsmcomp* component, ProAsmcompconstraint** constraints);
/* Frees an array of ProAsmcompConstraintsGet with its constraints and
   their references; needs no session. */
KIT_API KitStatus ProAsmcompconstraintArrayFree(ProAsmcompconstraint* constraints);
KIT_API KitStatus ProAsmcompconstraintTypeGet(ProAsmcompconstraint constraint, int* type);
/* The component-side and the assembly-side reference (a selection of the
   constraint's own); none: PRO_TK_E_NOT_FOUND. The option answers 0. */
KIT_API KitStatus ProAsmcompconstraintCompreferenceGet(ProAsmcompconstraint constraint, ProSelection* selection,
                                                       int* option);
KIT_API KitStatus ProAsmcompconstraintAsmreferenceGet(ProAsmcompconstraint constraint, ProSelection* selection,
                                                      int* option);

/* Removes constraint `index` of the component (0 the first, in the order
   of ProAsmcompConstraintsGet), or all of them for -1; the component stays
   where it is. -1 on a component without constraints removes nothing and
   answers PRO_TK_NO_ERROR; another index outside the constraints
   PRO_TK_BAD_INPUTS. The component is checked as by
   ProAsmcompConstraintsGet. A change of the assembly. */
KIT_API KitStatus ProAsmcompConstrRemove(ProAsmcomp* component, int index);
/* Opens Creo's dialog in which the user redefines the component's
   constraints and placement, and waits for it: PRO_TK_NO_ERROR when the
   user accepts, PRO_TK_USER_ABORT when the user cancels (nothing changes).
   The component is checked as by ProAsmcompConstraintsGet. */
KIT_API KitStatus ProAsmcompConstrRedefUI(ProAsmcomp* component);

/* The model the component feature places. The record's owner is the
   assembly that holds it (checked as every model handle); another item
   type answers PRO_TK_BAD_INPUTS, an identifier that names no feature
   PRO_TK_E_NOT_FOUND, a feature that is no component PRO_TK_BAD_CONTEXT,
   and a component whose model is not in session PRO_TK_E_NOT_FOUND. */
KIT_API KitStatus ProAsmcompMdlGet(const ProAsmcomp* component, ProMdl* model);

/* Places the model into the assembly as a new component feature (type
   1000, component type 0) at the placement (kit layout, translation in
   row 3), without constraints. Both models are checked as every model
   handle; into a model that is no assembly or manufacturing model:
   PRO_TK_BAD_CONTEXT; a model that is no part or assembly, or one that
   holds the assembly at any depth (itself included): PRO_TK_BAD_INPUTS.
   A change of the assembly. */
KIT_API KitStatus ProAsmcompAssemble(ProMdl assembly, ProMdl model, ProMatrix placement,
                                     ProAsmcomp* component);

KIT_EXTERN_C_END

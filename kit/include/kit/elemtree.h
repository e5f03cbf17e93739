/* Element trees: elements with an identifier of their role, a value (or
   several) or children, element paths, values, the visit of a tree, and the
   trees of features (reading them, writing them as a file, creating and
   redefining features from them).

   Elements, values and paths are opaque handles the kit issues; a null,
   unknown or freed handle answers PRO_TK_BAD_INPUTS. A tree is its root
   element; it belongs to the caller until ProElementFree, which frees the
   element with everything below it. An element added to a parent belongs
   to the parent's tree from then on. A value set into an element belongs to
   the element. Every request needs an answering session; the frees do
   not. */
#pragma once

#include "kit/export.h"
#include "kit/geom.h"
#include "kit/types.h"

KIT_EXTERN_C_BEGIN

typedef struct ProElementOpaque* ProElement;
typedef struct ProElempathOpaque* ProElempath;
typedef struct ProValueOpaque* ProValue;

/* Element identifiers of the trees the system builds and reads, by number.
   An array element holds its entries as children; a compound holds
   children; a multivalued element holds a list of values. Which an element
   is follows from its identifier and what it holds (see kit/README.md,
   "Element trees"). PRO_E_ATTRIBUTES, PRO_E_PARAMS and PRO_E_TOOL_MODEL
   are declared with the tool input (kit/toolinput.h). */
enum {
    PRO_E_REV_ANGLE = 6,
    PRO_E_FEAT_NAME = 151,
    PRO_E_COMMENTS = 152,
    PRO_E_TOOL = 153,
    PRO_E_WCELL = 190,
    PRO_E_MACH_CSYS = 191,
    PRO_E_OPERATION = 208,
    PRO_E_FIXTURE = 212,
    PRO_E_FIXT_COMPONENTS = 332,
    PRO_E_SETUP_TIME = 333,
    PRO_E_FEATURE_TREE = 386,
    PRO_E_FEATURE_TYPE = 387,
    PRO_E_FEATURE_FORM = 388,
    PRO_E_DTMPLN_CONSTRAINTS = 410,
    PRO_E_DTMPLN_CONSTRAINT = 411,
    PRO_E_DTMPLN_CONSTR_TYPE = 412,
    PRO_E_DTMPLN_CONSTR_REF = 413,
    PRO_E_DTMPLN_OFF_CSYS = 417,
    PRO_E_DTMPLN_OFF_CSYS_OFFSET = 418,
    PRO_E_REV_ANGLE_FROM = 437,
    PRO_E_REV_ANGLE_TO = 438,
    PRO_E_REV_ANGLE_FROM_TYPE = 439,
    PRO_E_REV_ANGLE_TO_TYPE = 440,
    PRO_E_REV_ANGLE_FROM_VAL = 441,
    PRO_E_REV_ANGLE_TO_VAL = 442,
    PRO_E_STD_SECTION = 447,
    PRO_E_STD_SEC_SETUP_PLANE = 450,
    PRO_E_STD_SEC_PLANE = 451,
    PRO_E_STD_SEC_PLANE_VIEW_DIR = 452,
    PRO_E_STD_SEC_PLANE_ORIENT_DIR = 454,
    PRO_E_STD_SEC_PLANE_ORIENT_REF = 455,
    PRO_E_SKETCHER = 458,
    PRO_E_NUM_AXES = 482,
    PRO_E_WCELL_TYPE = 483,
    PRO_E_LATHE_DIR = 485,
    PRO_E_TOOL_TABLES = 491,
    PRO_E_MACH_HEAD = 492,
    PRO_E_MFG_TABLE = 493,
    PRO_E_MFG_TABLE_ROW = 494,
    PRO_E_MFG_TABLE_CELL = 495,
    PRO_E_MFG_TABLE_CELL_TYPE = 496,
    PRO_E_MFG_TABLE_CELL_VALUE = 497,
    PRO_E_MFG_TOOL_TABLE = 510,
    PRO_E_COMPONENT_CONSTRAINTS = 605,
    PRO_E_COMPONENT_CONSTRAINT = 606,
    PRO_E_COMPONENT_CONSTR_TYPE = 607,
    PRO_E_COMPONENT_COMP_CONSTR_REF = 608,
    PRO_E_COMPONENT_ASSEM_CONSTR_REF = 609,
    PRO_E_COMPONENT_MODEL = 612,
    PRO_E_EXT_SURF_CUT_SOLID_TYPE = 1956,
    PRO_E_STD_FEATURE_NAME = 1964,
    PRO_E_REMOVE_MATERIAL = 2023,
    PRO_E_CSYS_ORIGIN_CONSTRS = 2134,
    PRO_E_CSYS_ORIGIN_CONSTR = 2135,
    PRO_E_CSYS_ORIGIN_CONSTR_REF = 2136,
    PRO_E_CSYS_ORIENTMOVES = 2137,
    PRO_E_CSYS_ORIENTMOVE = 2138,
    PRO_E_CSYS_ORIENTMOVE_MOVE_TYPE = 2140,
    PRO_E_CSYS_ORIENTMOVE_MOVE_VAL = 2141,
    PRO_E_CSYS_OFFSET_TYPE = 2147,
    PRO_E_CSYS_ORIENT_BY_METHOD = 3050,
    PRO_E_DPOINT_OFST_CSYS_TYPE = 3113,
    PRO_E_DPOINT_OFST_CSYS_REF = 3114,
    PRO_E_DPOINT_OFST_CSYS_WITH_DIMS = 3115,
    PRO_E_DPOINT_OFST_CSYS_PNT_NAME = 3116,
    PRO_E_DPOINT_OFST_CSYS_DIR1_VAL = 3117,
    PRO_E_DPOINT_OFST_CSYS_DIR2_VAL = 3118,
    PRO_E_DPOINT_OFST_CSYS_DIR3_VAL = 3119,
    PRO_E_DPOINT_OFST_CSYS_PNT = 3120,
    PRO_E_DPOINT_OFST_CSYS_PNTS_ARRAY = 3121,
    PRO_E_FEAT_FORM_IS_THIN = 3176,
    PRO_E_DPOINT_TYPE = 3179,
    PRO_E_POCKET_NUMBER = 3186
};

/* Identifiers the system puts into trees that have no name in the
   element-id list; the names are the stand-in's own. A fixture setup's tree
   holds 3304 (integer 0) before its name; a revolve made from a curve
   carries 3280 (integer 1). */
enum {
    KIT_E_FROM_CURVE = 3280,
    KIT_E_FIXTURE_FLAG = 3304
};

/* The parameters of a manufacturing feature (an NC sequence): an array of
   parameter elements, each holding the parameter's name (a narrow text)
   and its value. */
enum {
    PRO_E_MFG_PARAMS = 487,
    PRO_E_MFG_PARAM_NAME = 489,
    PRO_E_MFG_PARAMVAL = 490
};

/* One level of an element path: by element identifier (the first child
   with that identifier) or by position among the children (0 first). */
enum {
    PRO_ELEM_PATH_ITEM_TYPE_ID = 1,
    PRO_ELEM_PATH_ITEM_TYPE_INDEX = 2
};
typedef struct {
    int type;
    int value;
} ProElempathItem;

/* The value data record: its type, then the value of that type. Texts,
   selections and transforms are copied into a value when it is set; what
   ProValueDataGet answers points into the value and stays valid while the
   value does. */
enum {
    PRO_VALUE_TYPE_INT = 1,
    PRO_VALUE_TYPE_DOUBLE = 2,
    PRO_VALUE_TYPE_POINTER = 3,
    PRO_VALUE_TYPE_STRING = 4,
    PRO_VALUE_TYPE_WSTRING = 5,
    PRO_VALUE_TYPE_SELECTION = 6,
    PRO_VALUE_TYPE_TRANSFORM = 7
};
typedef struct {
    int type;
    union {
        int i;
        double d;
        void* p;
        char* s;
        wchar_t* w;
        ProSelection r;
        double** t;   /* 4 rows of 4, each row by its pointer */
    } v;
} ProValueData;

/* Errors a feature or tool creation or redefinition reports about the
   items of its definition: each names the item (the stand-in reports
   elements of the tree: their identifier, item type 0) and its error. The
   list is written whatever the answer: error_number 0 and a null list when
   nothing is reported; otherwise the list points to entries the kit keeps
   until the next creation or redefinition (nothing to free). */
typedef struct {
    int err_item_id;
    int err_item_type;
    KitStatus error;
} ProItemerror;
typedef struct {
    ProItemerror* error_list;
    int error_number;
} ProErrorlist;

/* ---------------------------------------------------------- elements ---- */

/* A new element with that identifier, without value or children. */
KIT_API KitStatus ProElementAlloc(int id, ProElement* element);
/* Frees the element and everything below it; an element inside a tree is
   taken out of its parent first. Sets the caller's handle to null. */
KIT_API KitStatus ProElementFree(ProElement* element);
KIT_API KitStatus ProElementIdGet(ProElement element, int* id);
/* The type of the element's (first) value; PRO_TK_E_NOT_FOUND without. */
KIT_API KitStatus ProElementValuetypeGet(ProElement element, int* type);

/* Flags (1 or 0) of the element the path reaches below `element` (a null
   path: the element itself). */
KIT_API KitStatus ProElementIsMultival(ProElement element, ProElempath path, int* flag);
KIT_API KitStatus ProElementIsCompound(ProElement element, ProElempath path, int* flag);
KIT_API KitStatus ProElementIsArray(ProElement element, ProElempath path, int* flag);

/* The children of the element the path reaches (in add order), or the
   entries of an array element, into a kit array the caller allocated with
   element size sizeof(ProElement). The kit sets it to the count, as
   KitArraySizeSet would (the array may move: the caller's pointer is
   updated). Another element size, or not a live array: PRO_TK_BAD_INPUTS.
   ProElementArrayGet and ProElementArrayCount on an element that is not an
   array answer PRO_TK_BAD_CONTEXT. */
KIT_API KitStatus ProElementChildrenGet(ProElement element, ProElempath path, ProElement** children);
KIT_API KitStatus ProElementArrayGet(ProElement element, ProElempath path, ProElement** entries);
KIT_API KitStatus ProElementArrayCount(ProElement element, ProElempath path, int* count);

/* The element's value (it stays the element's). A multivalued element
   answers PRO_TK_BAD_CONTEXT, an element without a value
   PRO_TK_E_NOT_FOUND. */
KIT_API KitStatus ProElementValueGet(ProElement element, ProValue* value);
/* The values of a multivalued element, in order, into a kit array the
   caller allocated with element size sizeof(ProValue) (resized as above).
   Not multivalued: PRO_TK_BAD_CONTEXT. */
KIT_API KitStatus ProElementValuesGet(ProElement element, ProValue** values);
/* The element takes the value (a live value no element holds yet) in place
   of what it held. An element with children answers PRO_TK_BAD_CONTEXT. */
KIT_API KitStatus ProElementValueSet(ProElement element, ProValue value);
/* The element takes count values (each live, held by no element, none
   twice) in place of what it held, and is multivalued from then on. */
KIT_API KitStatus ProElementValuesSet(ProElement element, ProValue* values, int count);
/* A new value of one type in place of what the element held. A null text
   answers PRO_TK_BAD_INPUTS. */
KIT_API KitStatus ProElementIntegerSet(ProElement element, int value);
KIT_API KitStatus ProElementDoubleSet(ProElement element, double value);
KIT_API KitStatus ProElementStringSet(ProElement element, const char* value);
KIT_API KitStatus ProElementWstringSet(ProElement element, const wchar_t* value);
KIT_API KitStatus ProElementSpecialvalueSet(ProElement element, void* value);

/* ------------------------------------------------------------ values ---- */

/* A new value of type PRO_VALUE_TYPE_INT, 0. */
KIT_API KitStatus ProValueAlloc(ProValue* value);
/* Frees a value no element holds; sets the caller's handle to null. */
KIT_API KitStatus ProValueFree(ProValue* value);
/* Sets the value from the record, copying texts (a null text stays null),
   the selection (a live selection, or null) and the transform (or null).
   An unknown type answers PRO_TK_BAD_INPUTS. */
KIT_API KitStatus ProValueDataSet(ProValue value, const ProValueData* data);
KIT_API KitStatus ProValueDataGet(ProValue value, ProValueData* data);
/* Makes the record a wide text (type PRO_VALUE_TYPE_WSTRING) that points
   to the caller's text; nothing is allocated or copied (ProValueDataSet
   copies it). A null record or text answers PRO_TK_BAD_INPUTS. Needs no
   session. */
KIT_API KitStatus KitValuedataWstringSet(ProValueData* data, const wchar_t* text);

/* ------------------------------------------------------------- trees ---- */

/* Appends the element (a root of its own: in no tree) as the last child of
   the element the path reaches below `parent` (null path: parent itself).
   An element that holds a value answers PRO_TK_BAD_CONTEXT; the parent's
   own tree root, or the element itself, PRO_TK_BAD_INPUTS. */
KIT_API KitStatus ProElemtreeElementAdd(ProElement parent, ProElempath path, ProElement element);
/* The element the path reaches below the tree (a null or empty path: the
   tree itself); PRO_TK_E_NOT_FOUND when it reaches none. */
KIT_API KitStatus ProElemtreeElementGet(ProElement tree, ProElempath path, ProElement* element);
/* Takes the element the path reaches out of the tree; it is a tree of its
   own from then on and the caller's (answered in `removed`, or freed when
   `removed` is null). An empty path answers PRO_TK_BAD_INPUTS. */
KIT_API KitStatus ProElemtreeElementRemove(ProElement tree, ProElempath path, ProElement* removed);

/* The visit of a tree: the sub-elements of the start element (the array
   or compound the path names, null: the tree), every level below it, in
   pre-order: an element, then its children in order, each with theirs;
   the start element itself is not visited. Each callback gets the tree,
   the element and its path from the tree (an entry of an array is reached
   by its position, another element by its identifier). The path is the
   kit's, valid during the callback. A visit whose action is never called
   (no sub-elements, or the filter took none) answers PRO_TK_E_NOT_FOUND. */
typedef KitStatus (*ProElemtreeVisitAction)(ProElement tree, ProElement element, ProElempath path, void* data);
typedef KitStatus (*ProElemtreeVisitFilter)(ProElement tree, ProElement element, ProElempath path, void* data);
KIT_API KitStatus ProElemtreeElementVisit(ProElement tree, ProElempath path, ProElemtreeVisitFilter filter,
                                          ProElemtreeVisitAction action, void* data);

/* ------------------------------------------------------------- paths ---- */

KIT_API KitStatus ProElempathAlloc(ProElempath* path);
/* Replaces the path's items with count items (count 0: the empty path). */
KIT_API KitStatus ProElempathDataSet(ProElempath path, const ProElempathItem* items, int count);
KIT_API KitStatus ProElempathSizeGet(ProElempath path, int* size);
KIT_API KitStatus ProElempathFree(ProElempath* path);

/* ---------------------------------------------------- feature trees ---- */

/* A copy of the feature's tree, the caller's (ProElementFree). */
KIT_API KitStatus ProFeatureElemtreeCreate(const ProFeature* feature, ProElement* tree);
/* The same, through a component path (null: none; a given path is not
   simulated: PRO_TK_NOT_IMPLEMENTED) and an option (0); freed with
   ProFeatureElemtreeFree (or ProElementFree). */
KIT_API KitStatus ProFeatureElemtreeExtract(const ProFeature* feature, const ProAsmcomppath* path, int option,
                                            ProElement* tree);
KIT_API KitStatus ProFeatureElemtreeFree(const ProFeature* feature, ProElement tree);
/* The value of the element the path reaches in the feature's tree, read
   from the feature itself: valid while the feature's tree is unchanged;
   nothing to free. */
KIT_API KitStatus ProFeatureElemValueGet(const ProFeature* feature, ProElempath path, ProValue* value);
/* Writes the tree as a file: format 1 is the kit's XML; a relative file
   name is taken from the working folder. */
enum {
    PRO_ELEMTREE_XML = 1
};
KIT_API KitStatus ProElemtreeWrite(ProElement tree, int format, const wchar_t* file);

/* Creates a feature in the solid the selection names (its own model item)
   from the tree (copied: the tree stays the caller's). Options 0, 1 and 2
   (count 0: none). The errors list may be null. The kind of feature the
   tree describes decides what is made; a kind the kit does not build
   answers PRO_TK_NOT_IMPLEMENTED. */
KIT_API KitStatus ProFeatureCreate(ProSelection model, ProElement tree, const int* options, int count,
                                   ProFeature* feature, ProErrorlist* errors);
/* Replaces the feature's definition by the tree (copied), with the same
   options; the component path must be null (a given one:
   PRO_TK_NOT_IMPLEMENTED). */
KIT_API KitStatus ProFeatureRedefine(const ProAsmcomppath* path, const ProFeature* feature, ProElement tree,
                                     const int* options, int count, ProErrorlist* errors);

KIT_EXTERN_C_END

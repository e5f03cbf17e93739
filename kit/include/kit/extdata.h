/* External data: an application's own data kept inside a model. Classes are
   registered on a model by name; a class holds slots, each addressed by
   name or by identifier and holding one value of a data type (integer,
   double, wide text, stream of bytes). The data stay with the model: in
   its file and in its copies.

   Every function of this area answers ProExtdataErr, not KitStatus: the
   same numbers mean other things here (-2 is "exists", -4 "no such slot",
   -11 "the function failed"). Without an answering session every request
   answers PROEXTDATA_TK_ERROR. */
#pragma once

#include "kit/export.h"
#include "kit/types.h"

KIT_EXTERN_C_BEGIN

typedef enum {
    PROEXTDATA_TK_NO_ERROR = 0,
    PROEXTDATA_TK_INVALID_OBJ_OR_CLASS = -1,
    PROEXTDATA_TK_CLASS_OR_SLOT_EXISTS = -2,
    PROEXTDATA_TK_NAMES_TOO_LONG = -3,
    PROEXTDATA_TK_SLOT_NOT_FOUND = -4,
    PROEXTDATA_TK_BAD_KEY_BY_FLAG = -5,
    PROEXTDATA_TK_INVALID_OBJ_TYPE = -6,
    PROEXTDATA_TK_EMPTY_SLOT = -7,
    PROEXTDATA_TK_BAD_DATA_ARGS = -8,
    PROEXTDATA_TK_STREAM_TOO_LARGE = -9,
    PROEXTDATA_TK_INVALID_SLOT_NAME = -10,
    PROEXTDATA_TK_ERROR = -11,
    PROEXTDATA_TK_MAX_SLOTS_IN_MODEL = -12
} ProExtdataErr;

/* Data types of a slot's value. A stream holds at most
   PRO_EXTDATA_MAX_STREAM bytes; a chapter is a stream without that
   limit. */
enum {
    PRO_INTEGER_TYPE = 1,
    PRO_DOUBLE_TYPE = 2,
    PRO_WIDE_STRING_TYPE = 3,
    PRO_STREAM_TYPE = 4,
    PRO_CHAPTER_TYPE = 7
};
#define PRO_EXTDATA_MAX_STREAM 524288
/* Slots a model holds at most. */
#define PRO_EXTDATA_MAX_SLOTS 11800

/* How a slot record names its slot. */
enum {
    KEY_BY_ID = 4097,
    KEY_BY_NAME = 4098
};

/* A class of a model: the caller's record. */
typedef struct {
    ProMdl p_model;
    ProName class_name;
} ProExtdataClass;

/* A slot of a class: the caller's record, pointing to the caller's class
   record. The class name and the slot name together must be shorter than
   PRO_NAME_SIZE characters. */
typedef struct {
    ProExtdataClass* p_class;
    ProName slot_name;
    int slot_id;
} ProExtdataSlot;

/* A list of names, a kit array of ProName (freed with KitArrayFree). */
typedef ProName* ProExtdataNamesList;

/* Registers the class on the model and fills the caller's record (model,
   name). A class of that name registered already: -2; an empty name or an
   invalid model: -1; a name not terminated within its field: -3. */
KIT_API ProExtdataErr ProExtdataClassRegister(ProMdl model, const wchar_t* class_name,
                                              ProExtdataClass* r_p_extclass);
/* Removes the class with all its slots; an unknown class or model: -1. */
KIT_API ProExtdataErr ProExtdataClassUnregister(ProExtdataClass* p_extclass);

/* A new slot of the class (named, or with a null name unnamed: addressed by
   its identifier only); fills the caller's record (class pointer, name,
   identifier). A name the class holds already: -2; a name beginning with a
   digit: -10; class and slot name of 32 or more characters together: -3;
   the model full: -12; an unknown class: -1. The slot is empty until its
   first write. */
KIT_API ProExtdataErr ProExtdataSlotCreate(ProExtdataClass* p_extclass, const wchar_t* slot_name,
                                           ProExtdataSlot* r_p_extslot);
/* Writes the value into the slot the record names (key_by_flag KEY_BY_ID:
   by slot_id, KEY_BY_NAME: by slot_name; another flag -5). The data stay
   the caller's and are copied: an integer or a double at p_data, a wide
   text up to its terminator, a stream or chapter of data_size bytes.
   data_size is read for the stream and chapter types only. No such slot:
   -4; another data type, null data or a negative stream size: -8; a
   stream over PRO_EXTDATA_MAX_STREAM bytes: -9. */
KIT_API ProExtdataErr ProExtdataSlotWrite(ProExtdataSlot* p_extslot, int key_by_flag, int data_type,
                                          int data_size, void* p_data);
/* Reads the slot's value: its type, its size in bytes (the block's: for a
   text with its terminator) and a copy of the value in a block the
   function allocates, freed with ProExtdataFree. A slot never written:
   -7; no such slot: -4; a null output: -8. */
KIT_API ProExtdataErr ProExtdataSlotRead(ProExtdataSlot* p_extslot, int key_by_flag, int* data_type,
                                         int* data_size, void** r_p_data);
/* Frees a block ProExtdataSlotRead handed out and nulls the caller's
   pointer; needs no session. Anything else: -1, nothing freed. */
KIT_API ProExtdataErr ProExtdataFree(void** p_extdata);
/* Removes the slot; no such slot: -4. */
KIT_API ProExtdataErr ProExtdataSlotDelete(ProExtdataSlot* p_extslot, int key_by_flag);

/* The names of the model's classes in registration order, and of the
   class's slots in creation order (an unnamed slot: the empty name), as a
   kit array of r_num names; none: an empty array. An invalid model or an
   unknown class: -1; a null output: -8. */
KIT_API ProExtdataErr ProExtdataClassNamesList(ProMdl model, int* r_num_of_classes,
                                               ProExtdataNamesList* r_class_names);
KIT_API ProExtdataErr ProExtdataSlotNamesList(ProExtdataClass* p_extclass, int* r_num_of_slots,
                                              ProExtdataNamesList* r_slot_names);

KIT_EXTERN_C_END

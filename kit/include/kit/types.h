/* Handle and record types shared by the kit's areas. */
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <wchar.h>

#include "kit/status.h"

/* Fixed-size wide text fields: a name of 31 characters, a line of 80, a
   path of 259, each with its terminator. */
#define PRO_NAME_SIZE 32
#define PRO_LINE_SIZE 81
#define PRO_PATH_SIZE 260
typedef wchar_t ProName[PRO_NAME_SIZE];
typedef wchar_t ProLine[PRO_LINE_SIZE];
typedef wchar_t ProPath[PRO_PATH_SIZE];
/* A file name without a folder: 31 characters of name, an extension and a
   version, with its terminator. */
#define PRO_FILE_NAME_SIZE 40
typedef wchar_t ProFileName[PRO_FILE_NAME_SIZE];

/* The platform's truth values. */
#ifndef KIT_PRO_BOOLEAN_DEFINED
#define KIT_PRO_BOOLEAN_DEFINED
typedef enum { PRO_B_FALSE = 0, PRO_B_TRUE = 1 } ProBoolean;
#endif

/* A connection identifier, narrow, with its terminator. */
#define PRO_CONNECT_ID_SIZE 256
typedef char ProConnectId[PRO_CONNECT_ID_SIZE];

/* The attached Creo process: two 32-bit words; all zero is no process. */
typedef struct {
    uint32_t low;
    uint32_t high;
} ProProcessHandle;

/* A model in the Creo session; 0 is none. */
typedef struct ProMdlOpaque* ProMdl;

/* The kit's expandable array: a pointer to its first element. */
typedef void* KitArray;

/* The kit's 4x4 matrix: rotation in rows 0 to 2, translation in row 3. */
typedef double ProMatrix[4][4];
/* A point or vector in the kit's layout. */
typedef double ProVector[3];

/* Model item types (the type field of a model item). The model's own item
   carries its model type instead (PRO_MDL_PART ...). */
enum {
    PRO_FEATURE = 3,
    PRO_SURFACE = 5,
    PRO_EDGE = 6,
    PRO_DIMENSION = 8,
    PRO_AXIS = 21,
    PRO_CSYS = 25,
    PRO_REF_DIMENSION = 28,
    PRO_QUILT = 57,
    PRO_CURVE = 62,
    PRO_POINT = 66,
    PRO_NOTE = 68,
    PRO_GROUP = 103,
    PRO_PARAMETER = 104,
    PRO_LAYER = 117
};

/* A model item: its type, its identifier in the owner model, the owner. */
typedef struct {
    int type;
    int id;
    ProMdl owner;
} ProModelitem;

/* Layers, features and geometry items are model items. */
typedef ProModelitem ProLayer;
typedef ProModelitem ProFeature;
typedef ProModelitem ProGeomitem;

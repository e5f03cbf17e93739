/* Client-side utilities: text conversion, expandable arrays, frees of what the
   kit allocates. These work without an attached session. */
#pragma once

#include "kit/export.h"
#include "kit/types.h"

KIT_EXTERN_C_BEGIN

/* Converts the whole zero-terminated text in the kit's code page (ISO 8859-1)
   into a destination the caller sizes; returns the destination, null for a
   null source or destination. A wide character outside the code page becomes
   '?'. */
KIT_API wchar_t* KitStringToWstring(wchar_t* dest, const char* src);
KIT_API char* KitWstringToString(char* dest, const wchar_t* src);

/* Expandable arrays. Each carries its element size and count. */
KIT_API KitStatus KitArrayAlloc(int count, int element_size, int step, KitArray* out);
KIT_API KitStatus KitArraySizeGet(KitArray array, int* count);
/* A negative index appends. */
KIT_API KitStatus KitArrayInsert(KitArray* array, int index, int count, const void* elements);
KIT_API KitStatus KitArrayRemove(KitArray* array, int index, int count);
KIT_API KitStatus KitArraySizeSet(KitArray* array, int size);
KIT_API KitStatus KitArrayFree(KitArray* array);
/* Frees an array of wide texts the kit allocated (elements wchar_t*, as
   ProRelsetRelationsGet fills them): every text, then the array; the
   caller's pointer is nulled. An array of another element size answers
   PRO_TK_BAD_INPUTS and frees nothing. */
KIT_API KitStatus KitWstringArrayFree(KitArray* array);

/* Frees of blocks and texts the kit returns. */
KIT_API KitStatus KitBlockFree(void* block);
KIT_API KitStatus KitWstringFree(wchar_t* text);

KIT_EXTERN_C_END

// Session-wide utilities that need no object: the manufacturing
// tool-parameter folder, Creo's working folder, macros, the model type of a
// file type, and placement references of user-defined features.
#pragma once

#include "kit/kit.h"

namespace Zorv {

// Each returned text stays valid until the next call of its function.
const char* UtilToolDirGet();
void UtilToolDirSet(const char* folder);
const char* UtilDirGet();
// Changes the working folder and answers the previous one.
const char* UtilDirSet(const char* folder);
// Queues a macro in Creo; it runs once control returns to Creo.
void UtilMacro(const char* macro);

// The model type of a file type text ("PRT", "ASM" ...), matched exactly;
// -1 for any other text.
int MdlTypeFromExtension(const wchar_t* text);

// Adds one placement reference (the item, reached through the component
// path when one is given) to the data of a user-defined feature.
void UtilUdfReferenceAdd(const ProAsmcomppath* path, ProModelitem item, const wchar_t* prompt,
                         ProUdfdata* data);

}  // namespace Zorv

/*
 * Builds errors from a code and a text in either order, or zero and empty.
 */
#include "plov2p/error.h"

#include "zorvtk/text.h"

namespace zorvtk {

Error::Error() : code(0), text{} {}

Error::Error(const char* t, std::int32_t c) : code(c) { CopyCut(text, t); }

Error::Error(std::int32_t c, const char* t) : code(c) { CopyCut(text, t); }

}  // namespace zorvtk

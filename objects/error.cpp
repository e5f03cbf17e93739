#include "plov2p/error.h"

#include "zorvtk/text.h"

namespace Zorv {

Error::Error(const char* t, std::int32_t c) : code(c) { zorvtk::CopyCut(text, t); }

Error::Error(std::int32_t c, const char* t) : code(c) { zorvtk::CopyCut(text, t); }

}  // namespace Zorv

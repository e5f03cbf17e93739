/*
 * Pins the memory layout of the two exception types at compile time, so a change that would break
 * the host fails the build. Both Error constructors only differ in argument order and fill the
 * same two fields.
 */
#include "plov2p/error.h"

#include <cstddef>
#include <type_traits>

#include "zorvtk/text.h"

// Both exception types cross the library boundary by value: their layout is
// the contract with the host.
static_assert(std::is_standard_layout<Zorv::Error>::value, "Error layout");
static_assert(offsetof(Zorv::Error, code) == 0, "code first");
static_assert(offsetof(Zorv::Error, text) == sizeof(std::int32_t), "text right after the code");
static_assert(sizeof(Zorv::Error::text) == 1024, "text: 1023 characters and the terminator");
// With a four-byte code and 1024 bytes of text this is 1028 bytes, which leaves no room for
// padding.
static_assert(sizeof(Zorv::Error) == sizeof(std::int32_t) + 1024, "Error is the code and the text");
static_assert(std::is_standard_layout<zorvtk::Error>::value, "zorvtk::Error layout");
static_assert(offsetof(zorvtk::Error, text) == offsetof(Zorv::Error, text), "same fields");
static_assert(sizeof(zorvtk::Error) == sizeof(Zorv::Error), "same fields");

namespace Zorv {

Error::Error(const char* t, std::int32_t c) : code(c) { zorvtk::CopyCut(text, t); }

Error::Error(std::int32_t c, const char* t) : code(c) { zorvtk::CopyCut(text, t); }

}  // namespace Zorv

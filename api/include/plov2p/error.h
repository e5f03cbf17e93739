// The two exception types that reach the host.
#pragma once

#include <cstdint>

#include "plov2p/export.h"

namespace Zorv {

// Thrown by the session, object and exported layers. `code` is a kit status
// passed through or one of the library's own values; `text` names the
// failing operation ("Zorv::ProEngineer::Connect") or is a short message.
// A code of 0 with a message is a failure too.
class PLOV2P_API Error {
public:
    Error(const char* text, std::int32_t code);
    Error(std::int32_t code, const char* text);

    std::int32_t code;
    char text[1024];
};

}  // namespace Zorv

namespace zorvtk {

// Thrown by the toolkit layer; the same two fields as Zorv::Error but a type
// of its own: a handler for one never catches the other.
class PLOV2P_API Error {
public:
    Error();
    Error(const char* text, std::int32_t code);
    Error(std::int32_t code, const char* text);

    std::int32_t code;
    char text[1024];
};

}  // namespace zorvtk

// The checked call: a kit request whose failure is thrown as it came, with
// the status as the code and the operation's text. One form per error type;
// a site that does something else on failure (keeps the status, translates
// the code, takes "not found" for absent) tests the status itself.
#pragma once

#include "kit/status.h"
#include "plov2p/error.h"

namespace zorvtk {

// Throws zorvtk::Error(status, text) when the request failed.
inline void Check(KitStatus status, const char* text = "") {
    if (status != PRO_TK_NO_ERROR) throw Error(status, text);
}

}  // namespace zorvtk

namespace Zorv {

// Throws Zorv::Error(status, text) when the request failed.
inline void Check(KitStatus status, const char* text) {
    if (status != PRO_TK_NO_ERROR) throw Error(status, text);
}

}  // namespace Zorv

// The two subclasses of zorvtk::Error. No handler catches them by their own
// type: every handler for zorvtk::Error takes them too. Both carry code 0 and
// an empty text.
#pragma once

#include "plov2p/error.h"

namespace zorvtk {

// Thrown by the chain builder when a segment cannot be joined to the chain.
class no_chain : public Error {};

// Thrown by the coordinate-system transform reader when the coordinate
// system cannot be initialised.
class csys_not_found : public Error {};

}  // namespace zorvtk

// An external reference to a coordinate system, as CsysExtRefs hands it to
// the host: the feature that holds the reference and the component path of
// the model that feature belongs to.
#pragma once

#include <cstdint>

#include "plov2p/comppath.h"

namespace Zorv {

// Copies copy the path (never share it).
struct plov2pExtRef {
    plov2pCompPath path;
    std::int32_t id = 0;   // the feature that holds the reference
};

}  // namespace Zorv

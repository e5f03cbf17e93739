// The kit's model data as the host's record, shared by the model and the
// drawing handles.
#pragma once

#include "kit/kit.h"
#include "plov2p/mdl.h"

namespace Zorv {

// Each wide field into the narrow field of the same width (a field without
// a terminator ends at its width); the two numbers are the version and the
// subclass.
plov2pMdldata HostMdldata(const ProMdldata& data);

}  // namespace Zorv

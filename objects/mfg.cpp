#include "objects/mfg.h"

namespace Zorv {

Mfg::Mfg() = default;

Mfg::Mfg(ProMdl handle) : Mdl(handle) {}

Mfg::~Mfg() = default;

}  // namespace Zorv

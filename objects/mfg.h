// A Creo manufacturing model: the model part shared with solids and
// drawings, and what the host needs around machining.
#pragma once

#include "kit/kit.h"
#include "objects/mdl.h"

namespace Zorv {

// Built on the model part (handle, last status, name text, type), whose
// operations it uses on itself; no virtual functions, copied member by
// member. The handle is what tools are created in: Tool::Create and the
// tool-table writers take a const Mfg& and use HandleGet().
class Mfg : public Mdl {
public:
    Mfg();
    explicit Mfg(ProMdl handle);
    Mfg(const Mfg&) = default;
    Mfg& operator=(const Mfg&) = default;
    ~Mfg();
};

}  // namespace Zorv

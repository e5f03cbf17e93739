// Shared by the tests and sweep scenarios of the user-defined features: a
// named feature made by the controls, and the path to a top-level
// component.
#pragma once

#include "kitsim/control.h"
#include "plov2p.h"

namespace udfsupport {

inline int AddNamedFeature(ProMdl model, const wchar_t* name, int type) {
    kitsim::FeatureSpec desc;
    desc.type = type;
    desc.name = name;
    return kitsim::AddFeature(model, desc);
}

inline Zorv::plov2pCompPath PathTo(const Zorv::plov2pMdl& root, int component) {
    Zorv::plov2pCompPath path(root);
    path.Add(component);
    return path;
}

}  // namespace udfsupport

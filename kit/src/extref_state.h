// External references kept on features and handed out as ProExtRef. Internal
// to the stand-in; world.h keeps them in each model, session or world.
#pragma once

#include <string>

#include "kit/kit.h"

namespace kitsim {
namespace detail {

// An external reference kept on the feature it points to: the feature
// that holds it, reached through `own` (root: the assembly it lives in),
// and the path `referenced` from that root to the model of the referenced
// feature. Also the contents of a handed-out ProExtRef ("extref").
// A reference read from a model file names the roots of its paths that are
// other models by name and type (their handles stay null): they are found
// in session each time the reference is read (ExternalRefRoots).
struct ExternalRefRecord {
    int referencedFeature = 0;
    int ownerFeature = 0;
    ProAsmcomppath own{nullptr, {}, 0};
    ProAsmcomppath referenced{nullptr, {}, 0};
    std::wstring ownRoot, referencedRoot;
    int ownRootType = 0, referencedRootType = 0;
};

}  // namespace detail
}  // namespace kitsim

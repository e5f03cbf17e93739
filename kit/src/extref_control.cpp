// Test controls of extref.cpp: what the tests set up and read back in this
// area, apart from its platform functions. Internal to the stand-in.
#include "extref.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace kitsim {

void AddExternalReference(ProMdl model, int feature, const ExternalReference& reference) {
    Model& m = NeedModel(model);
    if (!FeatureById(m, feature)) std::abort();
    ExternalRefRecord e;
    e.referencedFeature = feature;
    e.ownerFeature = reference.ownerFeature;
    e.own = reference.own;
    e.referenced = reference.referenced;
    TheWorld().externalRefs[Value(model)].push_back(e);
}

std::vector<ExternalReference> ExternalReferences(ProMdl model, int feature) {
    std::vector<ExternalReference> out;
    CreoSession* s = nullptr;
    NeedModel(model, &s);
    for (const ExternalRefRecord& e : TheWorld().externalRefs[Value(model)]) {
        if (e.referencedFeature != feature) continue;
        const ExternalRefRecord found = ExternalRefRoots(*s, e);
        out.push_back(ExternalReference{found.ownerFeature, found.own, found.referenced});
    }
    return out;
}

}  // namespace kitsim

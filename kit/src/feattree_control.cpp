// Test controls of feattree.cpp: what the tests set up and read back in
// this area, apart from its platform functions. Internal to the stand-in.
#include <cstdlib>

#include "elemtree.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace kitsim {

void SetFeatureTree(ProMdl solid, int feature, const ElementSpec& tree) {
    Model& m = NeedModel(solid);
    Feature* f = FeatureById(m, feature);
    if (!f) std::abort();   // the test names a feature the solid does not have
    SetTree(*f, tree);
}

ElementSpec FeatureTree(ProMdl solid, int feature) {
    Model& m = NeedModel(solid);
    const Feature* f = FeatureById(m, feature);
    if (!f) std::abort();
    return FeatureTreeOf(*f);
}

int AddTreeFeature(ProMdl solid, const FeatureSpec& desc, const ElementSpec& tree) {
    const int id = AddFeature(solid, desc);
    SetFeatureTree(solid, id, tree);
    return id;
}

}  // namespace kitsim

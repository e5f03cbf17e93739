// Test controls of dim.cpp: what the tests set up and read back in this area,
// apart from its platform functions. Internal to the stand-in.
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

// The controls work without an attached client: they search every session.
Dimension& NeedDimension(const ProDimension& record) {
    if (record.type != PRO_DIMENSION) std::abort();
    for (Dimension& d : NeedModel(record.owner).dimensions)
        if (d.id == record.id) return d;
    std::abort();   // a test named a dimension the solid does not have
}

}  // namespace

namespace kitsim {

ProDimension AddDimension(ProMdl solid, int feature, const DimensionSpec& desc) {
    Model& m = NeedModel(solid);
    if (!HasFeature(m, feature)) std::abort();   // a test named a feature the solid lacks
    Dimension d;
    d.id = m.nextItemId++;
    d.feature = feature;
    d.symbol = desc.symbol;
    d.value = desc.value;
    d.type = desc.type;
    d.tolType = desc.tolType;
    d.bound = desc.bound;
    d.regenNegative = desc.regenNegative;
    d.relDriven = desc.relDriven;
    d.text = desc.text;
    d.symtext = desc.symtext;
    m.dimensions.push_back(d);
    return ProDimension{PRO_DIMENSION, d.id, solid};
}

std::vector<ProDimension> FeatureDimensions(ProMdl solid, int feature) {
    Model& m = NeedModel(solid);
    std::vector<ProDimension> out;
    for (const Dimension& d : m.dimensions)
        if (d.feature == feature) out.push_back(ProDimension{PRO_DIMENSION, d.id, solid});
    return out;
}

DimensionState DimensionOf(const ProDimension& dimension) {
    const Dimension& d = NeedDimension(dimension);
    DimensionState state;
    state.feature = d.feature;
    state.desc.symbol = d.symbol;
    state.desc.value = d.value;
    state.desc.type = d.type;
    state.desc.tolType = d.tolType;
    state.desc.bound = d.bound;
    state.desc.regenNegative = d.regenNegative;
    state.desc.relDriven = d.relDriven;
    state.desc.text = d.text;
    state.desc.symtext = d.symtext;
    state.shown = d.shown;
    return state;
}

}  // namespace kitsim

// Test controls of feature.cpp: what the tests set up and read back in this
// area, apart from its platform functions. Internal to the stand-in.
#include "feature.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

Feature& NeedFeature(Model& m, int id) {
    Feature* f = FeatureById(m, id);
    if (!f) std::abort();   // a test named a feature the solid does not have
    return *f;
}

}  // namespace

namespace kitsim {

int AddFeature(ProMdl solid, const FeatureSpec& desc) {
    Model& m = NeedModel(solid);
    Feature f;
    f.id = m.nextItemId++;
    f.type = desc.type;
    f.name = desc.name;
    f.status = desc.status;
    f.incomplete = desc.incomplete;
    f.parents = desc.parents;
    f.group = desc.group;
    f.ncseq = desc.ncseq;
    f.flexible = desc.flexible;
    const int at = m.insertAfter ? IndexOf(m, m.insertAfter) : -1;
    if (at >= 0) {
        m.features.insert(m.features.begin() + at + 1, f);
        Relayout(m);
        m.insertAfter = f.id;
    } else {
        m.features.push_back(f);
    }
    return f.id;
}

int AddGroup(ProMdl solid) { return NeedModel(solid).nextItemId++; }

int AddFeatureItem(ProMdl solid, int feature, int type, const std::wstring& name, bool inactive) {
    // Surfaces and quilts are added with the geometry controls; features,
    // layers and notes are no geometry items of a feature.
    if (type == PRO_SURFACE || type == PRO_QUILT || type == PRO_FEATURE || type == PRO_LAYER ||
        type == PRO_NOTE || type == PRO_GROUP || type < 0)
        std::abort();
    Model& m = NeedModel(solid);
    Feature& f = NeedFeature(m, feature);
    FeatureItem item;
    item.type = type;
    item.id = m.nextItemId++;
    item.inactive = inactive;
    item.name = name;
    f.items.push_back(item);
    return item.id;
}

void SetVariantItems(ProMdl solid, int feature, const std::vector<std::pair<int, int>>& items) {
    Model& m = NeedModel(solid);
    NeedFeature(m, feature).variantItems = items;
}

void SetFeatureStatus(ProMdl solid, int feature, int status) {
    Model& m = NeedModel(solid);
    NeedFeature(m, feature).status = status;
}

std::vector<FeatureState> Features(ProMdl solid) {
    std::vector<FeatureState> out;
    for (const Feature& f : NeedModel(solid).features) {
        FeatureState state;
        state.id = f.id;
        state.type = f.type;
        state.name = f.name;
        state.status = f.status;
        state.incomplete = f.incomplete;
        state.parents = f.parents;
        state.group = f.group;
        state.ncseq = f.ncseq;
        for (const FeatureItem& item : f.items) state.items.push_back(item.id);
        out.push_back(state);
    }
    return out;
}

std::vector<int> FeatureIds(ProMdl solid) {
    std::vector<int> out;
    for (const Feature& f : NeedModel(solid).features) out.push_back(f.id);
    return out;
}

int InsertPoint(ProMdl solid) { return NeedModel(solid).insertAfter; }

}  // namespace kitsim

// Test controls of relation.cpp: what the tests set up and read back in this
// area, apart from its platform functions. Internal to the stand-in.
#include "relation.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

// The controls work without an attached client: they search every session.
RelationSet& NeedSet(const ProRelset& record) {
    if (RelationSet* r = RelsetByHandle(NeedModel(record.owner), record.handle)) return *r;
    std::abort();   // a test named a set the solid does not have
}

}  // namespace

namespace kitsim {

ProRelset AddRelset(ProMdl solid, RelsetOwner owner, const std::vector<std::wstring>& lines,
                    int feature) {
    Model& m = NeedModel(solid);
    RelationSet* r = nullptr;
    switch (owner) {
    case RelsetOwner::Solid:
        r = &OwnSet(m);
        break;
    case RelsetOwner::PostRegeneration:
        r = PostRegenSet(m);
        if (!r) {
            RelationSet fresh;
            fresh.handle = NewHandle();
            fresh.ownerType = m.type;
            fresh.ownerId = PRO_RELSET_POST_REGEN_ID;
            m.relsets.push_back(fresh);
            r = &m.relsets.back();
        }
        break;
    case RelsetOwner::Feature:
        if (!HasFeature(m, feature)) std::abort();   // a test named a feature the solid lacks
        r = FeatureSet(m, feature);
        if (!r) {
            RelationSet fresh;
            fresh.handle = NewHandle();
            fresh.ownerType = PRO_FEATURE;
            fresh.ownerId = feature;
            m.relsets.push_back(fresh);
            r = &m.relsets.back();
        }
        break;
    }
    r->lines = lines;
    return ProRelset{solid, r->handle};
}

std::vector<std::wstring> RelsetLines(const ProRelset& set) { return NeedSet(set).lines; }

}  // namespace kitsim

// Zorv::plov2pMdl: distances between components and between the items of
// components.
#include <set>
#include <vector>

#include "objects/comppath.h"
#include "objects/solid.h"
#include "plov2p/comppath.h"
#include "plov2p/error.h"
#include "plov2p/mdl.h"
#include "zorvtk/check.h"
#include "zorvtk/featlist.h"
#include "zorvtk/guard.h"

namespace Zorv {

namespace {

const char* const kDistanceEval = "Zorv::plov2pMdl::DistanceEval";

// The item the identifier names in the model at the end of the path: the
// one active point, axis or surface of the feature of that identifier,
// else the feature itself; the datum point of that identifier when the
// model has no such feature (its lookup answers "not found"). Any other
// failing lookup, listing or activity read is thrown: the side is then
// not known, and measuring something else would answer another distance.
ProModelitem ItemOf(CompPath& path, int id) {
    static const std::set<int> measured = {PRO_POINT, PRO_AXIS, PRO_SURFACE};
    const ProMdl model = path.MdlGet().HandleGet();
    ProFeature feature{0, 0, nullptr};
    const KitStatus status = ProFeatureInit(model, id, &feature);
    if (status == PRO_TK_E_NOT_FOUND) return ProModelitem{PRO_POINT, id, model};
    Check(status, kDistanceEval);
    std::vector<ProGeomitem> items;
    try {
        items = zorvtk::FeatureGeomitemList(feature, &measured, true);
    } catch (const zorvtk::Error& e) {
        throw Error(e.code, kDistanceEval);
    }
    return items.size() == 1 ? items.front() : feature;
}

}  // namespace

double plov2pMdl::Distance(const plov2pCompPath& path1, const plov2pCompPath& path2, bool stopAtInterference) {
    return solid_->Distance(*path1.path_, *path2.path_, stopAtInterference);
}

double plov2pMdl::DistanceEval(int id1, const plov2pCompPath& path1, int id2, const plov2pCompPath& path2) {
    const ProModelitem item1 = ItemOf(*path1.path_, id1);
    const ProModelitem item2 = ItemOf(*path2.path_, id2);
    const ProAsmcomppath kit1 = path1.path_->AsmcomppathGet();
    const ProAsmcomppath kit2 = path2.path_->AsmcomppathGet();
    zorvtk::SelectionGuard selection1, selection2;
    Check(ProSelectionAlloc(&kit1, &item1, selection1.out()), kDistanceEval);
    Check(ProSelectionAlloc(&kit2, &item2, selection2.out()), kDistanceEval);
    double distance = 0;
    Check(ProGeomitemDistanceEval(selection1.get(), selection2.get(), &distance), kDistanceEval);
    return distance;
}

}  // namespace Zorv

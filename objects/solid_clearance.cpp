// Zorv::Solid: the clearance between the parts under two components of
// this assembly.
#include <algorithm>
#include <vector>

#include "objects/comppath.h"
#include "objects/solid.h"
#include "plov2p/error.h"
#include "zorvtk/asm.h"
#include "zorvtk/mdl.h"

namespace Zorv {

namespace {

const char* const kDistance = "Zorv::Solid::Distance";
// The text of a failing read of an entry the measurement needs, the same
// at the exported handle and here.
const char* const kDistanceRead = "Zorv::plov2pMdl::Distance";
// The model subtype of the parts that are measured.
const int kMeasuredSubtype = 2;
// The component type of the components listed under a side.
const int kOrdinaryComponents = 0;
// The answer when no pair was measured.
const double kNoClearance = 1e30;

// A part under one side: its model and the component identifiers that
// lead from this assembly down to it.
struct Part {
    ProMdl model;
    std::vector<int> ids;
};

// The parts under the path, as PartsUnder answers them; the toolkit's
// errors as they come.
std::vector<Part> PartsListed(CompPath& path) {
    std::vector<int> head(static_cast<std::size_t>(path.Depth()));
    path.IdTableGet(head.data());
    const ProMdl end = path.MdlGet().HandleGet();
    const std::vector<ProAsmcomppath> listed = zorvtk::AsmcomppathList(end, kOrdinaryComponents);
    std::vector<Part> parts;
    auto take = [&](const ProAsmcomppath* entry) {
        const int depth = entry ? entry->table_num : 0;
        if (head.size() + static_cast<std::size_t>(depth) > static_cast<std::size_t>(PRO_CLEARANCE_IDS)) return;
        const ProMdl model = entry ? zorvtk::AsmcomppathMdlGet(entry) : end;
        if (zorvtk::Mdlsubtype(model) != kMeasuredSubtype) return;
        Part part{model, head};
        if (entry) part.ids.insert(part.ids.end(), entry->comp_id_table, entry->comp_id_table + depth);
        parts.push_back(part);
    };
    if (listed.empty()) take(nullptr);
    for (const ProAsmcomppath& entry : listed) take(&entry);
    return parts;
}

// The parts of the measured subtype under the component at the end of the
// path: every component listed under its model, or that model itself when
// nothing is listed under it (a part). Each entry's model and subtype are
// read once. An entry too deep for a request's identifier table cannot be
// named in one and is passed over, and so is one of another subtype; a
// read that fails is thrown (status, kDistanceRead): a component passed
// over for it would be reported as no collision.
std::vector<Part> PartsUnder(CompPath& path) {
    try {
        return PartsListed(path);
    } catch (const zorvtk::Error& e) {
        throw Error(e.code, kDistanceRead);
    }
}

void Fill(ProClearanceSide& side, const Part& part, ProMdl assembly) {
    side.part = part.model;
    side.assembly = assembly;
    std::copy(part.ids.begin(), part.ids.end(), side.comp_ids);
    side.comp_count = static_cast<int>(part.ids.size());
}

}  // namespace

double Solid::Distance(CompPath path1, CompPath path2, bool stopAtInterference) {
    NeedHandle(kDistance);
    if (path1.Owner() != handle_ || path2.Owner() != handle_) throw Error(PRO_TK_BAD_CONTEXT, kDistance);
    bool assembly = false;
    try {
        assembly = zorvtk::MdlIsAssembly(handle_);
    } catch (const zorvtk::Error& e) {
        throw Error(e.code, kDistanceRead);
    }
    if (!assembly) throw Error(PRO_TK_BAD_CONTEXT, kDistance);
    const std::vector<Part> first = PartsUnder(path1);
    if (first.empty()) return kNoClearance;
    const std::vector<Part> second = PartsUnder(path2);
    double minimum = kNoClearance;
    for (const Part& a : first) {
        for (const Part& b : second) {
            ProClearanceRequest request{};
            Fill(request.side[0], a, handle_);
            Fill(request.side[1], b, handle_);
            double distance = 0;
            int interference = 0;
            ProClearanceResult result{};
            const int status =
                pro_compute_clearance(&request, PRO_CLEARANCE_PARTS, &distance, &interference, &result);
            if (status == PRO_TK_COMM_ERROR) throw Error(status, kDistance);
            // A pair Creo could not measure counts for nothing.
            if (status != PRO_TK_NO_ERROR) continue;
            if (stopAtInterference && interference == 1) return -1.0;
            if (distance < minimum) minimum = distance;
        }
    }
    return minimum;
}

}  // namespace Zorv

// The clearance between two parts of an assembly, measured between the
// parts' boxes placed through their component paths.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "asm.h"
#include "outline.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

constexpr int kPart = 2;

// A placed box, in the assembly's coordinates.
struct Placed {
    double lo[3];
    double hi[3];
};

// One side of a request placed in its assembly. The identifiers must lead
// from the assembly to the side's part (1 to 25 of them), and the part must
// have a clearance body.
KitStatus PlaceSide(const ProClearanceSide& side, Placed& placed) {
    CreoSession* s = nullptr;
    Model* assembly = nullptr;
    if (KitStatus st = FindModel(side.assembly, s, assembly)) return st;
    Model* part = nullptr;
    if (KitStatus st = FindModel(side.part, s, part)) return st;
    if (side.comp_count < 1 || side.comp_count > PRO_ASMCOMPPATH_SIZE) return PRO_TK_BAD_INPUTS;
    ProAsmcomppath path{side.assembly, {}, side.comp_count};
    for (int i = 0; i < side.comp_count; ++i) path.comp_id_table[i] = side.comp_ids[i];
    std::uintptr_t end = 0;
    if (KitStatus st = PathEnd(&path, end)) return st;
    if (end != reinterpret_cast<std::uintptr_t>(side.part)) return PRO_TK_BAD_INPUTS;
    const auto box = TheWorld().clearanceBoxes.find(end);
    if (part->type != kPart || box == TheWorld().clearanceBoxes.end()) return PRO_TK_GENERAL_ERROR;
    double transform[4][4];
    if (KitStatus st = PathTransform(&path, transform)) return st;
    TransformBox(box->second.min, box->second.max, transform, placed.lo, placed.hi);
    return PRO_TK_NO_ERROR;
}

}  // namespace

extern "C" {

KIT_API int pro_compute_clearance(ProClearanceRequest* request, int type, double* distance, int* interference,
                                  ProClearanceResult* result) {
    const KitStatus injected =
        Enter("pro_compute_clearance",
              {{"type", Num(type)},
               {"count1", request ? Num(request->side[0].comp_count) : "(null)"},
               {"count2", request ? Num(request->side[1].comp_count) : "(null)"}});
    World& w = TheWorld();
    if (request) {
        w.lastClearance.made = true;
        std::memcpy(&w.lastClearance.request, request, sizeof(ProClearanceRequest));
        w.lastClearance.type = type;
    }
    if (injected) return injected;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    if (!request || !distance || !interference || !result || type != PRO_CLEARANCE_PARTS) return PRO_TK_BAD_INPUTS;
    if (request->side[0].assembly != request->side[1].assembly) return PRO_TK_BAD_INPUTS;
    Placed a{}, b{};
    if (KitStatus st = PlaceSide(request->side[0], a)) return st;
    if (KitStatus st = PlaceSide(request->side[1], b)) return st;
    // Apart along an axis by the gap between the boxes' extents there; they
    // interfere when they overlap along every axis.
    double squared = 0;
    bool overlap = true;
    for (int k = 0; k < 3; ++k) {
        const double gap = std::max(a.lo[k] - b.hi[k], b.lo[k] - a.hi[k]);
        if (gap >= 0) {
            overlap = false;
            squared += gap * gap;
        }
    }
    *distance = overlap ? 0.0 : std::sqrt(squared);
    *interference = overlap ? 1 : 0;
    std::memset(result, 0, sizeof(ProClearanceResult));
    return PRO_TK_NO_ERROR;
}

}  // extern "C"

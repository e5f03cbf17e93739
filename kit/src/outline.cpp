// The outline box of a solid.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "outline.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

// Gives "(null)" for a null list even when count is 0, and an empty text for a non-null list of
// none; the types 3 and 5 give "3,5".
std::string TypeList(const int* types, int count) {
    if (!types) return "(null)";
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? "," : "") + Num(types[i]);
    return out;
}

}  // namespace

namespace kitsim {
namespace detail {

// Points are row vectors, so row 3 of the transform holds the translation; column 3 is not read.
// All eight corners are tried because a rotation can put an extreme at any of them.
void TransformBox(const double min[3], const double max[3], const double transform[4][4], double lo[3],
                  double hi[3]) {
    for (int corner = 0; corner < 8; ++corner) {
        double p[3];
        // Bit k of corner picks the high or low end on axis k: corner 5 (binary 101) takes high x,
        // low y, high z. Ordering the ends here lets min and max arrive swapped.
        for (int k = 0; k < 3; ++k)
            p[k] = (corner >> k) & 1 ? std::max(min[k], max[k]) : std::min(min[k], max[k]);
        for (int j = 0; j < 3; ++j) {
            const double q = p[0] * transform[0][j] + p[1] * transform[1][j] + p[2] * transform[2][j] +
                             transform[3][j];
            // Corner 0 seeds both bounds, so what lo and hi held before does not matter.
            if (corner == 0 || q < lo[j]) lo[j] = q;
            if (corner == 0 || q > hi[j]) hi[j] = q;
        }
    }
}

}  // namespace detail
}  // namespace kitsim

extern "C" {

KIT_API KitStatus ProSolidOutlineCompute(ProMdl solid, const ProMatrix matrix,
                                         const int* excluded_types, int count,
                                         ProOutline outline) {
    // The arguments are put into text before any check, so a negative count must not reach
    // TypeList.
    if (KitStatus st = Enter("ProSolidOutlineCompute",
                             {{"count", Num(count)},
                              {"excluded", count >= 0 ? TypeList(excluded_types, count) : "(bad)"},
                              {"matrix", matrix ? "given" : "(null)"}}))
        return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(solid, s, m)) return st;
    if (!IsSolid(*m)) return PRO_TK_BAD_CONTEXT;
    // A null type list is accepted when count is 0.
    if (!matrix || !outline || count < 0 || (count > 0 && !excluded_types)) return PRO_TK_BAD_INPUTS;
    double lo[3] = {0, 0, 0};
    double hi[3] = {0, 0, 0};
    TransformBox(m->outlineMin, m->outlineMax, matrix, lo, hi);
    // Row 0 takes the low corner and row 1 the high; a refused call leaves outline untouched.
    for (int j = 0; j < 3; ++j) {
        outline[0][j] = lo[j];
        outline[1][j] = hi[j];
    }
    return PRO_TK_NO_ERROR;
}

}  // extern "C"

// Frames of coordinate systems as kit-layout transforms, and frames moved
// by the placements of a component path.
#include <cstring>

#include "world.h"

namespace kitsim {
namespace detail {

void FrameTransform(const CsysFrame& frame, double out[4][4]) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) out[i][j] = frame.axes[i][j];
        out[i][3] = 0;
        out[3][i] = frame.origin[i];
    }
    out[3][3] = 1;
}

CsysFrame MovedFrame(const CsysFrame& frame, const double placement[4][4]) {
    CsysFrame moved;
    for (int j = 0; j < 3; ++j) {
        moved.origin[j] = placement[3][j];
        for (int k = 0; k < 3; ++k) moved.origin[j] += frame.origin[k] * placement[k][j];
        for (int i = 0; i < 3; ++i) {
            moved.axes[i][j] = 0;
            for (int k = 0; k < 3; ++k) moved.axes[i][j] += frame.axes[i][k] * placement[k][j];
        }
    }
    return moved;
}

}  // namespace detail
}  // namespace kitsim

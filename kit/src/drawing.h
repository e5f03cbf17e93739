// Drawing helpers shared by the drawing requests and the DXF export. Internal to the stand-in.
#pragma once

#include "world.h"

namespace kitsim {
namespace detail {

// The box of a view's solid through its transform (view to drawing), as
// the twelve edges of the box, each two points (dxf.cpp).
void ViewToDrawing(const DrawingView& v, double out[4][4]);
std::vector<std::pair<Xyz, Xyz>> ViewBoxEdges(const CreoSession& s, const DrawingView& v);

}  // namespace detail
}  // namespace kitsim

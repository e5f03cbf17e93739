// Drawing helpers shared by the drawing requests, their controls and the
// DXF export. Internal to the stand-in.
#pragma once

#include "world.h"

namespace kitsim {
namespace detail {

// The box of a view's solid through its transform (view to drawing), as
// the twelve edges of the box, each two points (dxf.cpp).
void ViewToDrawing(const DrawingView& v, double out[4][4]);
std::vector<std::pair<Xyz, Xyz>> ViewBoxEdges(const CreoSession& s, const DrawingView& v);

// Copies a 4x4 matrix.
void CopyMatrix(double (*to)[4], const double (*from)[4]);
// A new drawing or format of the session with those sheets; answers its
// handle.
std::uintptr_t NewDrawingModel(CreoSession& s, const std::wstring& name, int type,
                               const std::vector<DrawingSheet>& sheets);

}  // namespace detail
}  // namespace kitsim

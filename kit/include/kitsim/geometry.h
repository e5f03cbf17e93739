// Test controls of the geometry of simulated models: surfaces with their
// contours and edges, quilts and notes. Included from kitsim/control.h.
//
// The controls need no attached client; they abort the test program when
// given a model, surface or contour the world does not hold.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "kit/kit.h"

namespace kitsim {

// A surface of the model: its type (PRO_SRF_PLANE ...), for a plane its
// normal and a point on it, the feature that makes it (0: none). Answers
// its handle; its identifier comes from the model's item identifiers.
KIT_API ProSurface AddSurface(ProMdl model, int type,
                              const std::array<double, 3>& normal = {{0, 0, 1}},
                              const std::array<double, 3>& origin = {{0, 0, 0}},
                              int feature = 0);
// The surface's identifier, as ProSurfaceToGeomitem answers it.
KIT_API int SurfaceId(ProSurface surface);
// A contour of the surface with its traversal (PRO_CONTOUR_OUTER ...),
// after those it has.
KIT_API ProContour AddContour(ProSurface surface, int traversal = PRO_CONTOUR_OUTER);
// An edge of the contour with its type (PRO_EDGE_LINE ...), after those it
// has.
KIT_API ProEdge AddEdge(ProContour contour, int type);
KIT_API ProQuilt AddQuilt(ProMdl model, int feature = 0);
// A note of the model; answers its identifier.
KIT_API int AddNote(ProMdl model);

// What a selection was shown with: ProSelectionDisplay ("display"),
// ProSelectionHighlight ("highlight", with its colour) or
// ProSelectionUnhighlight ("unhighlight"), in request order.
struct SelectionShown {
    std::string how;
    ProModelitem item{0, 0, nullptr};
    bool hasPath = false;
    int colour = 0;
};
KIT_API std::vector<SelectionShown> SelectionsShown();

}  // namespace kitsim

// Test controls of coordinate systems, datum points and quilt surfaces.
// Included from kitsim/control.h.
//
// The controls need no attached client, make no request and are no change
// of the model; given a model or feature the world does not hold they abort
// the test program.
#pragma once

#include <array>
#include <string>

#include "kit/kit.h"

namespace kitsim {

// A frame: origin and three axes (unit length, right-handed).
struct Frame {
    std::array<double, 3> origin{};
    std::array<double, 3> x{{1, 0, 0}};
    std::array<double, 3> y{{0, 1, 0}};
    std::array<double, 3> z{{0, 0, 1}};
};

// A coordinate system the feature makes (a geometry item of type PRO_CSYS),
// with that frame and name (empty: none). Answers its identifier.
KIT_API int AddCsys(ProMdl solid, int feature, const Frame& frame, const std::wstring& name = L"");
// A datum point the feature makes (PRO_POINT) at that position.
KIT_API int AddPoint(ProMdl solid, int feature, const std::array<double, 3>& xyz, const std::wstring& name = L"");
// The surface joins the quilt (both of the same model).
KIT_API void AddQuiltSurface(ProQuilt quilt, ProSurface surface);
// The frame of a coordinate system, the position of a point, by identifier.
KIT_API Frame CsysFrameOf(ProMdl model, int csys);
KIT_API std::array<double, 3> PointOf(ProMdl model, int point);

}  // namespace kitsim

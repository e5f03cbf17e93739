// The stand-in's faceted files of an outline box: STL (binary or text)
// and VRML 2.0. Internal to the stand-in.
#pragma once

#include <string>

namespace kitsim {
namespace detail {

// The box (two corners; the smaller and larger coordinates taken from
// them) as 12 triangles, each corner taken through the transform (kit
// layout: p goes to p * transform; null: none), facets facing outwards.
std::string BoxStl(const std::wstring& name, const double min[3], const double max[3],
                   const double (*transform)[4], bool binary);
// The box as one VRML 2.0 Box node placed at its centre, titled `name`.
std::string BoxVrml(const std::wstring& name, const double min[3], const double max[3]);
// A double for the journal, every digit kept.
std::string Real(double value);

}  // namespace detail
}  // namespace kitsim

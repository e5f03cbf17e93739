// Test controls of 3D exchange files (STEP, SAT) and of the import features
// made from them. Included from kitsim/control.h.
//
// The controls make no request and are no change of a model; those that
// name a model abort the test program when the world holds no such model.
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"
#include "kitsim/outline.h"

namespace kitsim {

// What an exchange file holds, as ProIntf3DFileWrite writes it and the
// imports read it: the model's name and type, whether its body is a solid
// (else surfaces), its box in the file's coordinate system and, for an
// assembly written as one file with its structure, one record per
// component: the placed model's name and type, its placement into the
// file's coordinates (kit layout: a point p goes to p * placement) and the
// placed model's own box.
struct ExchangeComponent {
    std::wstring model;
    int type = PRO_MDL_PART;
    double placement[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    OutlineBox box;
};
struct ExchangeFile {
    std::wstring name;
    int type = PRO_MDL_PART;
    bool solid = true;
    OutlineBox box;
    std::vector<ExchangeComponent> components;
};

// Export types of the two renderings: 1 STEP (ISO 10303-21 text), 7 SAT
// (the stand-in's own plain text).
// Reads a file in the rendering of that type: false when it cannot be
// read or is not a whole file of the rendering.
KIT_API bool ReadExchangeFile(const std::wstring& path, int exportType, ExchangeFile& content);
// Writes the content as a file of that rendering at the path, as given
// (no extension added); false when it cannot be written.
KIT_API bool WriteExchangeFile(const std::wstring& path, int exportType, const ExchangeFile& content);

// An import feature made from a file, as the model keeps it: its feature,
// the file as given, the source's interface type (4 STEP, 11 ACIS), the
// three flags, whether the file held a solid, and the file's box as placed
// in the model.
struct ImportFeatureState {
    int feature = 0;
    std::wstring file;
    int sourceType = 0;
    bool joinSurfaces = false;
    bool makeSolid = false;
    bool cut = false;
    bool solid = false;
    OutlineBox box;
};
// The model's import features made from files, in feature order.
KIT_API std::vector<ImportFeatureState> ImportFeatures(ProMdl solid);

}  // namespace kitsim

// Layers made as ProLayerCreate makes them (layer.cpp), for the controls
// too. Internal to the stand-in.
#pragma once

#include "world.h"

namespace kitsim {
namespace detail {

// A new layer of the model (its identifier from the model's item
// identifiers), answered as the layer handle.
ProLayer NewLayer(Model& m, ProMdl owner, const std::wstring& name, ProLayerDisplay display);

}  // namespace detail
}  // namespace kitsim

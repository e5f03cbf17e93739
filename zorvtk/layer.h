// Layers of a model: create, read and set the display status, put a model
// item on a layer, list the layers whose names match a pattern.
#pragma once

#include <cstddef>
#include <vector>

#include "kit/kit.h"

namespace zorvtk {

// The layer's display status.
int LayerDisplaystatus(const ProLayer* layer);
// Sets the layer's display status.
void LayerDisplaystatus(const ProLayer* layer, int status);
// A new layer of the model.
ProLayer LayerCreate(ProMdl model, const wchar_t* name);
// Puts the model item on the layer.
void LayerItemAdd(const ProLayer* layer, ProModelitem item);
// The model's layers whose whole name matches the pattern (ECMAScript), in
// the order of Creo's layer visit.
std::vector<ProLayer> MdlLayerList(ProMdl model, const wchar_t* pattern);
// The same, the visit stopping once `limit` layers are listed (0: no limit):
// a lookup by name needs one layer for a plain name (IsPlainName; layer
// names are unique in a model), two to tell one match from several.
std::vector<ProLayer> MdlLayerList(ProMdl model, const wchar_t* pattern, std::size_t limit);

}  // namespace zorvtk

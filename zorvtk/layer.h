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
// the order of Creo's layer visit. A layer without a name (its read answers
// "not found") has the empty name; any other failing read, and a visit
// answering other than success, "not found" or the stop at the limit,
// throws Error(status, "").
std::vector<ProLayer> MdlLayerList(ProMdl model, const wchar_t* pattern);
// The same, the visit stopping once `limit` layers are listed (0: no limit):
// a lookup by name needs one layer for a plain name (IsPlainName; layer
// names are unique in a model), two to tell one match from several.
std::vector<ProLayer> MdlLayerList(ProMdl model, const wchar_t* pattern, std::size_t limit);
// The model's layer of that whole name, case as given (what a plain name
// takes as a pattern), by Creo's lookup of an item by name: one request.
// False when there is none ("not found"); any other failure throws
// Error(status, "zorvtk::LayerByName").
bool LayerByName(ProMdl model, const wchar_t* name, ProLayer& layer);

}  // namespace zorvtk

// Layers of a model: named, with a display status and the items put on
// them. A layer is a model item of type PRO_LAYER whose identifier comes
// from the model's item identifiers.
#include <cstdlib>

#include "layer.h"
#include "visit.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

// The layer a layer record names. A null record or one of another item
// type answers PRO_TK_BAD_INPUTS, its owner as FindModel does, an
// identifier that names no layer of the owner PRO_TK_E_NOT_FOUND.
KitStatus FindLayer(const ProLayer* record, Model*& model, Layer*& layer) {
    // Cleared first, so every failure leaves the caller with a null layer. The session is checked
    // before the record, so without one even a null record answers PRO_TK_COMM_ERROR.
    layer = nullptr;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    if (!record || record->type != PRO_LAYER) return PRO_TK_BAD_INPUTS;
    if (KitStatus st = FindModel(record->owner, s, model)) return st;
    // Points into the model's layer vector, so it must not be kept across a call that adds layers,
    // such as NewLayer.
    layer = LayerById(*model, record->id);
    return layer ? PRO_TK_NO_ERROR : PRO_TK_E_NOT_FOUND;
}

// A range check, which relies on the valid statuses lying between NORMAL and HIDDEN.
bool ValidDisplay(ProLayerDisplay status) {
    return status >= PRO_LAYER_DISPLAY_NORMAL && status <= PRO_LAYER_DISPLAY_HIDDEN;
}

bool NameTaken(Model& m, const std::wstring& name) { return LayerByName(m, name) != nullptr; }

}  // namespace

namespace kitsim {
namespace detail {

// Neither checks the name nor marks the model as touched; ProLayerCreate does both around the
// call. The push_back may move the vector's storage and invalidate Layer pointers held by callers.
ProLayer NewLayer(Model& m, ProMdl owner, const std::wstring& name, ProLayerDisplay display) {
    Layer l;
    // Takes the current counter value and moves it on: with nextItemId at 40, the layer gets 40
    // and the next item 41.
    l.id = m.nextItemId++;
    l.name = name;
    l.display = display;
    m.layers.push_back(l);
    return ProLayer{PRO_LAYER, l.id, owner};
}

}  // namespace detail
}  // namespace kitsim

extern "C" {

KIT_API KitStatus ProLayerCreate(ProMdl model, const wchar_t* name, ProLayer* layer) {
    if (KitStatus st = Enter("ProLayerCreate", {{"name", Text(name)}})) return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(model, s, m)) return st;
    if (!name || !*name || !layer) return PRO_TK_BAD_INPUTS;
    const std::wstring text(name);
    // The limit counts the terminator: with PRO_NAME_SIZE at 32, a name of 31 characters passes
    // and one of 32 is too long.
    if (text.size() >= PRO_NAME_SIZE) return PRO_TK_LINE_TOO_LONG;
    if (NameTaken(*m, text)) return PRO_TK_E_IN_USE;
    *layer = NewLayer(*m, model, text, PRO_LAYER_DISPLAY_NORMAL);
    Touch(*m);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProLayerDisplaystatusGet(const ProLayer* layer, ProLayerDisplay* status) {
    if (KitStatus st = Enter("ProLayerDisplaystatusGet")) return st;
    Model* m = nullptr;
    Layer* l = nullptr;
    if (KitStatus st = FindLayer(layer, m, l)) return st;
    if (!status) return PRO_TK_BAD_INPUTS;
    *status = l->display;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProLayerDisplaystatusSet(const ProLayer* layer, ProLayerDisplay status) {
    if (KitStatus st = Enter("ProLayerDisplaystatusSet", {{"status", Num(status)}})) return st;
    Model* m = nullptr;
    Layer* l = nullptr;
    if (KitStatus st = FindLayer(layer, m, l)) return st;
    if (!ValidDisplay(status)) return PRO_TK_BAD_INPUTS;
    // Setting the status the layer already has succeeds without touching the model, so a repeated
    // call does not count as a change.
    if (l->display != status) {
        l->display = status;
        Touch(*m);
    }
    return PRO_TK_NO_ERROR;
}

// Checks that the owner is a model in the session, but not that it holds an item of this type and
// id. The record is only filled in; no layer changes until ProLayerItemAdd.
KIT_API KitStatus ProLayerItemInit(int type, int id, ProMdl owner, ProLayerItem* item) {
    if (KitStatus st = Enter("ProLayerItemInit", {{"type", Num(type)}, {"id", Num(id)}}))
        return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(owner, s, m)) return st;
    if (!item) return PRO_TK_BAD_INPUTS;
    *item = ProLayerItem{type, id, owner};
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProLayerItemAdd(const ProLayer* layer, const ProLayerItem* item) {
    if (KitStatus st = Enter("ProLayerItemAdd")) return st;
    Model* m = nullptr;
    Layer* l = nullptr;
    if (KitStatus st = FindLayer(layer, m, l)) return st;
    if (!item) return PRO_TK_BAD_INPUTS;
    CreoSession* s = nullptr;
    Model* owner = nullptr;
    // The item's owner is looked up separately from the layer's model, and the two may differ.
    if (KitStatus st = FindModel(item->owner, s, owner)) return st;
    const std::uintptr_t ownerHandle = reinterpret_cast<std::uintptr_t>(item->owner);
    // An item counts as already present only if type, id and owner all match. Curve 7 of one model
    // and curve 7 of another can share a layer, while adding either again answers PRO_TK_E_IN_USE.
    for (const LayerItem& x : l->items)
        if (x.type == item->type && x.id == item->id && x.owner == ownerHandle)
            return PRO_TK_E_IN_USE;
    l->items.push_back(LayerItem{item->type, item->id, ownerHandle});
    // The layer's model is the one changed, even when the item belongs to another.
    Touch(*m);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProMdlLayerVisit(ProMdl model, ProLayerVisitAction action,
                                   ProLayerFilterAction filter, void* data) {
    if (KitStatus st = Enter("ProMdlLayerVisit")) return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(model, s, m)) return st;
    if (!action) return PRO_TK_BAD_INPUTS;
    // The visit works with layer ids and asks for the list through a callback, which finds the
    // model by handle each time and answers null once it is gone. No Layer pointer is thus held
    // here while the caller's action runs, which may add layers or erase the model.
    return RunLiveVisit(
        [s, model]() -> const std::vector<Layer>* {
            Model* now = ModelByHandle(*s, reinterpret_cast<std::uintptr_t>(model));
            return now ? &now->layers : nullptr;
        },
        [](const Layer& l) { return l.id; }, [](const Layer&) { return true; },
        [&](int id) -> KitStatus {
            // Without a filter every layer is accepted.
            if (!filter) return PRO_TK_NO_ERROR;
            // The record lives on the stack for this one call, so a filter that wants to keep it
            // must copy it; the same goes for the action's record.
            ProLayer record{PRO_LAYER, id, model};
            return filter(&record, data);
        },
        [&](int id, KitStatus) -> KitStatus {
            // The action's own status is handed back to RunLiveVisit; the filter's status, the
            // unnamed parameter, is not passed on to the action.
            ProLayer record{PRO_LAYER, id, model};
            return action(&record, data);
        });
}

}  // extern "C"

/*
 * Wraps the kit's layer calls so that a failing status becomes an Error naming the function.
 * Listing runs a kit visit whose callback filters by name and copies matching layers into a
 * vector. Exceptions raised inside the callback are kept by the visit object and rethrown once the
 * kit has returned.
 */
#include "zorvtk/layer.h"

#include "plov2p/error.h"
#include "zorvtk/filter.h"

namespace zorvtk {

int LayerDisplaystatus(const ProLayer* layer) {
    ProLayerDisplay status = 0;
    if (KitStatus st = ProLayerDisplaystatusGet(layer, &status))
        throw Error(st, "zorvtk::LayerDisplaystatus");
    return status;
}

void LayerDisplaystatus(const ProLayer* layer, int status) {
    if (KitStatus st = ProLayerDisplaystatusSet(layer, status))
        throw Error(st, "zorvtk::LayerDisplaystatus");
}

ProLayer LayerCreate(ProMdl model, const wchar_t* name) {
    ProLayer layer{};
    if (KitStatus st = ProLayerCreate(model, name ? name : L"", &layer))
        throw Error(st, "zorvtk::LayerCreate");
    return layer;
}

void LayerItemAdd(const ProLayer* layer, ProModelitem item) {
    ProLayerItem layerItem{};
    // The item is first turned into a layer item from its type, id and owner; a failure of either
    // step gives the same error text.
    if (KitStatus st = ProLayerItemInit(item.type, item.id, item.owner, &layerItem))
        throw Error(st, "zorvtk::LayerItemAdd");
    if (KitStatus st = ProLayerItemAdd(layer, &layerItem))
        throw Error(st, "zorvtk::LayerItemAdd");
}

std::vector<ProLayer> MdlLayerList(ProMdl model, const wchar_t* pattern) {
    return MdlLayerList(model, pattern, 0);
}

std::vector<ProLayer> MdlLayerList(ProMdl model, const wchar_t* pattern, std::size_t limit) {
    // A missing pattern is refused like a malformed one, before any request.
    if (!pattern) throw Error(-1, "null pattern");
    const NameFilter filter(pattern, -1);
    std::vector<ProLayer> found;
    Visit visit([&](ProLayer* layer) -> KitStatus {
        ProName name{};
        if (KitStatus st = ProModelitemNameGet(layer, name)) {
            ThrowIfLost(st);
            return st;   // ends the visit with what was collected
        }
        // Guarantees an end within the array before the filter reads the name as text.
        name[PRO_NAME_SIZE - 1] = L'\0';
        if (filter.Takes(name)) found.push_back(*layer);
        // With limit 2 the second match aborts the visit, and later layers are not looked at. With
        // limit 0 the left side is false and the visit runs on.
        return limit && found.size() == limit ? PRO_TK_USER_ABORT : PRO_TK_NO_ERROR;
    });
    const KitStatus status =
        ProMdlLayerVisit(model, &decltype(visit)::Action, nullptr, visit.Data());
    // Comes before the status test, so that an exception from the callback wins over the status
    // the visit ended with.
    visit.RethrowIfAny();
    CheckCollectingVisit(status);
    return found;
}

}  // namespace zorvtk

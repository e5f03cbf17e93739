#include "zorvtk/layer.h"

#include "plov2p/error.h"
#include "zorvtk/check.h"
#include "zorvtk/filter.h"

namespace zorvtk {

int LayerDisplaystatus(const ProLayer* layer) {
    ProLayerDisplay status = 0;
    Check(ProLayerDisplaystatusGet(layer, &status), "zorvtk::LayerDisplaystatus");
    return status;
}

void LayerDisplaystatus(const ProLayer* layer, int status) {
    Check(ProLayerDisplaystatusSet(layer, status), "zorvtk::LayerDisplaystatus");
}

ProLayer LayerCreate(ProMdl model, const wchar_t* name) {
    ProLayer layer{};
    Check(ProLayerCreate(model, name ? name : L"", &layer), "zorvtk::LayerCreate");
    return layer;
}

void LayerItemAdd(const ProLayer* layer, ProModelitem item) {
    ProLayerItem layerItem{};
    Check(ProLayerItemInit(item.type, item.id, item.owner, &layerItem), "zorvtk::LayerItemAdd");
    Check(ProLayerItemAdd(layer, &layerItem), "zorvtk::LayerItemAdd");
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
        // A layer without a name ("not found") has the empty name; any other
        // failing read is thrown, never the end of the listing.
        ProName name{};
        const KitStatus st = ProModelitemNameGet(layer, name);
        if (st == PRO_TK_E_NOT_FOUND) name[0] = L'\0';
        else Check(st);
        name[PRO_NAME_SIZE - 1] = L'\0';
        if (filter.Takes(name)) found.push_back(*layer);
        return limit && found.size() == limit ? PRO_TK_USER_ABORT : PRO_TK_NO_ERROR;
    });
    const KitStatus status =
        ProMdlLayerVisit(model, &decltype(visit)::Action, nullptr, visit.Data());
    visit.RethrowIfAny();
    CheckVisit(status, PRO_TK_USER_ABORT);
    return found;
}

bool LayerByName(ProMdl model, const wchar_t* name, ProLayer& layer) {
    ProModelitem item{};
    const KitStatus st = ProModelitemByNameInit(model, PRO_LAYER, name ? name : L"", &item);
    if (st == PRO_TK_E_NOT_FOUND) return false;
    Check(st, "zorvtk::LayerByName");
    layer = item;
    return true;
}

}  // namespace zorvtk

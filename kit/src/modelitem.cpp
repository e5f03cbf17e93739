// Model items by identifier and by name. Each item type that has a name is
// one case of NameOf; the geometry items features make (other than their
// surfaces and quilts) are found in the features' item lists.
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

// The geometry item of that type and identifier that a feature of the
// model makes (not its surfaces and quilts, which carry no names); null
// when none.
FeatureItem* FeatureItemOf(Model& m, int type, int id) { return m.featureItems.Find(m, type, id); }

// The name field of the model's item of a type, null when the model has no
// such item or items of that type have no names.
std::wstring* NameOf(Model& m, int type, int id) {
    switch (type) {
    case PRO_LAYER: {
        Layer* l = LayerById(m, id);
        return l ? &l->name : nullptr;
    }
    case PRO_FEATURE: {
        Feature* f = FeatureById(m, id);
        return f ? &f->name : nullptr;
    }
    case PRO_SURFACE:
    case PRO_QUILT:
    case PRO_NOTE:
        return nullptr;
    default:
        if (FeatureItem* item = FeatureItemOf(m, type, id)) return &item->name;
        return nullptr;
    }
}

// Coordinate-system, datum-plane and datum-point features share their
// name with the items they make.
void ShareFeatureName(Model& m, const ProModelitem& item, const std::wstring& name) {
    if (item.type != PRO_FEATURE) return;
    Feature* f = FeatureById(m, item.id);
    if (!f || (f->type != 979 && f->type != 923 && f->type != 931)) return;
    for (FeatureItem& made : f->items) made.name = name;
}

// Every name field of the model's items of a type, in the order the items
// are kept.
std::vector<std::pair<int, std::wstring*>> NamesOf(Model& m, int type) {
    std::vector<std::pair<int, std::wstring*>> out;
    switch (type) {
    case PRO_LAYER:
        for (Layer& l : m.layers) out.emplace_back(l.id, &l.name);
        break;
    case PRO_FEATURE:
        for (Feature& f : m.features) out.emplace_back(f.id, &f.name);
        break;
    case PRO_SURFACE:
    case PRO_QUILT:
    case PRO_NOTE:
        break;
    default:
        for (Feature& f : m.features)
            for (FeatureItem& item : f.items)
                if (item.type == type) out.emplace_back(item.id, &item.name);
        break;
    }
    return out;
}

// The identifier of the model's first item of a type with that exact name;
// 0 when none.
int IdByName(Model& m, int type, const std::wstring& name) {
    switch (type) {
    case PRO_LAYER: {
        const Layer* l = LayerByName(m, name);
        return l ? l->id : 0;
    }
    case PRO_FEATURE: {
        const Feature* f = FeatureByName(m, name);
        return f ? f->id : 0;
    }
    default:
        for (const auto& entry : NamesOf(m, type))
            if (*entry.second == name) return entry.first;
        return 0;
    }
}

// The type of the first item with that identifier, searched in the order
// features, layers, surfaces, quilts, notes, other geometry items; 0 when
// none.
int AnyItemType(Model& m, int id) {
    for (int type : {static_cast<int>(PRO_FEATURE), static_cast<int>(PRO_LAYER),
                     static_cast<int>(PRO_SURFACE), static_cast<int>(PRO_QUILT),
                     static_cast<int>(PRO_NOTE)})
        if (HoldsItem(m, type, id)) return type;
    for (const Feature& f : m.features)
        for (const FeatureItem& item : f.items)
            if (item.id == id) return item.type;
    return 0;
}

}  // namespace

extern "C" {

KIT_API KitStatus ProModelitemInit(ProMdl owner, int id, int type, ProModelitem* item) {
    if (KitStatus st = Enter("ProModelitemInit", {{"id", Num(id)}, {"type", Num(type)}})) return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(owner, s, m)) return st;
    if (!item) return PRO_TK_BAD_INPUTS;
    const int found = type == -1 ? AnyItemType(*m, id) : (HoldsItem(*m, type, id) ? type : 0);
    if (!found) return PRO_TK_E_NOT_FOUND;
    *item = ProModelitem{found, id, owner};
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProModelitemNameGet(const ProModelitem* item, ProName name) {
    if (KitStatus st = Enter("ProModelitemNameGet")) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    if (!item || !name) return PRO_TK_BAD_INPUTS;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(item->owner, s, m)) return st;
    const std::wstring* text = NameOf(*m, item->type, item->id);
    if (!text || text->empty()) return PRO_TK_E_NOT_FOUND;
    // Names are at most PRO_NAME_SIZE - 1 characters; never write past the field.
    const std::size_t n = text->size() < PRO_NAME_SIZE ? text->size() : PRO_NAME_SIZE - 1;
    text->copy(name, n);
    name[n] = L'\0';
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProModelitemByNameInit(ProMdl model, int type, const wchar_t* name,
                                         ProModelitem* item) {
    if (KitStatus st = Enter("ProModelitemByNameInit", {{"type", Num(type)}, {"name", Text(name)}}))
        return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(model, s, m)) return st;
    if (!name || !item) return PRO_TK_BAD_INPUTS;
    if (!*name) return PRO_TK_E_NOT_FOUND;   // an unnamed item is never found by name
    const int id = IdByName(*m, type, name);
    if (!id) return PRO_TK_E_NOT_FOUND;
    *item = ProModelitem{type, id, model};
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProModelitemNameSet(const ProModelitem* item, const wchar_t* name) {
    if (KitStatus st = Enter("ProModelitemNameSet", {{"name", Text(name)}})) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    if (!item) return PRO_TK_BAD_INPUTS;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(item->owner, s, m)) return st;
    std::wstring* field = NameOf(*m, item->type, item->id);
    if (!field) return PRO_TK_E_NOT_FOUND;
    if (!name || !*name) return PRO_TK_BAD_INPUTS;
    const std::wstring text(name);
    if (text.size() >= PRO_NAME_SIZE) return PRO_TK_LINE_TOO_LONG;
    const int holder = IdByName(*m, item->type, text);
    if (holder && holder != item->id) return PRO_TK_E_IN_USE;
    if (*field != text) {
        *field = text;
        ShareFeatureName(*m, *item, text);
        Relayout(*m);
        Touch(*m);
    }
    return PRO_TK_NO_ERROR;
}

}  // extern "C"

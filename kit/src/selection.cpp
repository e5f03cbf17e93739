// Selections: a model item, optionally reached through a component path.
// Each is a kit object ("selection") counted live until ProSelectionFree.
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

std::string HandleText(const void* handle) {
    return Num(static_cast<long long>(reinterpret_cast<std::uintptr_t>(handle)));
}

// Checks what a selection is to hold. Component paths are not simulated
// yet; a given one answers PRO_TK_NOT_IMPLEMENTED. An item must name an
// owner model of the answering session.
KitStatus CheckContents(const ProAsmcomppath* path, const ProModelitem* item) {
    if (path) return PRO_TK_NOT_IMPLEMENTED;
    if (!item) return PRO_TK_NO_ERROR;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    return FindModel(item->owner, s, m);
}

SelectionRecord Contents(const ProModelitem* item) {
    SelectionRecord r;
    if (item) {
        r.hasItem = true;
        r.item = *item;
    }
    return r;
}

}  // namespace

extern "C" {

KIT_API KitStatus ProSelectionAlloc(const ProAsmcomppath* path, const ProModelitem* item,
                                    ProSelection* selection) {
    if (KitStatus st = Enter("ProSelectionAlloc", {{"path", path ? "given" : "(null)"},
                                                   {"item", item ? Num(item->id) : "(null)"}}))
        return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    if (!selection) return PRO_TK_BAD_INPUTS;
    if (KitStatus st = CheckContents(path, item)) return st;
    const std::uintptr_t h = NewObject("selection");
    TheWorld().selections[h] = Contents(item);
    *selection = reinterpret_cast<ProSelection>(h);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProSelectionSet(ProSelection selection, const ProAsmcomppath* path,
                                  const ProModelitem* item) {
    if (KitStatus st = Enter("ProSelectionSet", {{"selection", HandleText(selection)},
                                                 {"path", path ? "given" : "(null)"},
                                                 {"item", item ? Num(item->id) : "(null)"}}))
        return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    const std::uintptr_t h = reinterpret_cast<std::uintptr_t>(selection);
    if (!h || !LiveObject(h, "selection") || !item) return PRO_TK_BAD_INPUTS;
    if (KitStatus st = CheckContents(path, item)) return st;
    TheWorld().selections[h] = Contents(item);
    return PRO_TK_NO_ERROR;
}

// A free needs no session: what the kit handed out can always be released.
KIT_API KitStatus ProSelectionFree(ProSelection* selection) {
    if (KitStatus st = Enter("ProSelectionFree",
                             {{"selection", selection ? HandleText(*selection) : "(null)"}}))
        return st;
    if (!selection) return PRO_TK_BAD_INPUTS;
    const std::uintptr_t h = reinterpret_cast<std::uintptr_t>(*selection);
    if (KitStatus st = FreeObject(h, "selection")) return st;
    TheWorld().selections.erase(h);
    *selection = nullptr;
    return PRO_TK_NO_ERROR;
}

}  // extern "C"

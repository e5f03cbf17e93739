// Selections: a model item, optionally reached through a component path.
// Each is a kit object ("selection") counted live until ProSelectionFree.
#include "asm.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

std::string HandleText(const void* handle) {
    return Num(static_cast<long long>(reinterpret_cast<std::uintptr_t>(handle)));
}

// Checks what a selection is to hold. A given component path must lead
// from its root to a model of the session, and an item then belongs to the
// model at the path's end (else PRO_TK_BAD_INPUTS). An item must name an
// owner model of the answering session.
KitStatus CheckContents(const ProAsmcomppath* path, const ProModelitem* item) {
    // Stays zero without a path, and is then never compared.
    std::uintptr_t end = 0;
    if (path) {
        if (KitStatus st = PathEnd(path, end)) return st;
    }
    // Reached after the path check, so a bad path is refused even without an item. With neither
    // given the contents are valid, which lets ProSelectionAlloc make an empty selection.
    if (!item) return PRO_TK_NO_ERROR;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    // Just the status matters; the session and model found are not used further.
    if (KitStatus st = FindModel(item->owner, s, m)) return st;
    // Owners are compared by handle value: an item reached through a path has to belong to the
    // model where the path ends, not to the root.
    if (path && reinterpret_cast<std::uintptr_t>(item->owner) != end) return PRO_TK_BAD_INPUTS;
    return PRO_TK_NO_ERROR;
}

// Copies both structures, so the caller may reuse its own afterwards. The flags tell an absent
// part from a default one, and readers must test them first.
SelectionRecord Contents(const ProAsmcomppath* path, const ProModelitem* item) {
    SelectionRecord r;
    if (item) {
        r.hasItem = true;
        r.item = *item;
    }
    if (path) {
        r.hasPath = true;
        r.path = *path;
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
    // Everything is checked before the object is made, so a refused call leaves no live selection
    // behind to be freed.
    if (KitStatus st = CheckContents(path, item)) return st;
    const std::uintptr_t h = NewObject("selection");
    TheWorld().selections[h] = Contents(path, item);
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
    // An item is required here, unlike in ProSelectionAlloc; the path stays optional.
    if (!h || !LiveObject(h, "selection") || !item) return PRO_TK_BAD_INPUTS;
    if (KitStatus st = CheckContents(path, item)) return st;
    // The whole record is replaced under the same handle, so passing no path drops the one held
    // before.
    TheWorld().selections[h] = Contents(path, item);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProSelectionModelitemGet(ProSelection selection, ProModelitem* item) {
    if (KitStatus st = Enter("ProSelectionModelitemGet", {{"selection", HandleText(selection)}})) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    const std::uintptr_t h = reinterpret_cast<std::uintptr_t>(selection);
    if (!h || !LiveObject(h, "selection") || !item) return PRO_TK_BAD_INPUTS;
    const SelectionRecord& r = TheWorld().selections[h];
    // A live selection without an item is a valid state, so it gets a different status from a bad
    // handle.
    if (!r.hasItem) return PRO_TK_E_NOT_FOUND;
    *item = r.item;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProSelectionAsmcomppathGet(ProSelection selection, ProAsmcomppath* path) {
    if (KitStatus st = Enter("ProSelectionAsmcomppathGet", {{"selection", HandleText(selection)}})) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    const std::uintptr_t h = reinterpret_cast<std::uintptr_t>(selection);
    if (!h || !LiveObject(h, "selection") || !path) return PRO_TK_BAD_INPUTS;
    const SelectionRecord& r = TheWorld().selections[h];
    // Selections made without a path answer PRO_TK_E_NOT_FOUND and leave the caller's path
    // unwritten.
    if (!r.hasPath) return PRO_TK_E_NOT_FOUND;
    *path = r.path;
    return PRO_TK_NO_ERROR;
}

}  // extern "C"

namespace {

// Records how a live selection of an item was shown.
KitStatus Show(const char* fn, ProSelection selection, const char* how, int colour) {
    if (KitStatus st = Enter(fn, {{"selection", HandleText(selection)}, {"colour", Num(colour)}})) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    const std::uintptr_t h = reinterpret_cast<std::uintptr_t>(selection);
    if (!h || !LiveObject(h, "selection")) return PRO_TK_BAD_INPUTS;
    const SelectionRecord& r = TheWorld().selections[h];
    // An empty selection has nothing to show, and here that counts as bad input, whereas
    // ProSelectionModelitemGet answers PRO_TK_E_NOT_FOUND.
    if (!r.hasItem) return PRO_TK_BAD_INPUTS;
    kitsim::SelectionShown shown;
    shown.how = how;
    shown.item = r.item;
    // The entry notes whether a path was present, not the path itself. The item is copied, so the
    // entry remains after the selection is freed.
    shown.hasPath = r.hasPath;
    shown.colour = colour;
    TheWorld().selectionsShown.push_back(shown);
    return PRO_TK_NO_ERROR;
}

}  // namespace

extern "C" {

// Displaying takes no colour, so 0 is recorded in its place.
KIT_API KitStatus ProSelectionDisplay(ProSelection selection) {
    return Show("ProSelectionDisplay", selection, "display", 0);
}

// The colour is recorded as given, without a range check.
KIT_API KitStatus ProSelectionHighlight(ProSelection selection, int colour) {
    return Show("ProSelectionHighlight", selection, "highlight", colour);
}

// Appends an entry of its own and leaves the earlier highlight entry in place, so the list keeps
// the order of calls.
KIT_API KitStatus ProSelectionUnhighlight(ProSelection selection) {
    return Show("ProSelectionUnhighlight", selection, "unhighlight", 0);
}

// A free needs no session: what the kit handed out can always be released.
KIT_API KitStatus ProSelectionFree(ProSelection* selection) {
    if (KitStatus st = Enter("ProSelectionFree",
                             {{"selection", selection ? HandleText(*selection) : "(null)"}}))
        return st;
    if (!selection) return PRO_TK_BAD_INPUTS;
    const std::uintptr_t h = reinterpret_cast<std::uintptr_t>(*selection);
    // Releasing comes first: if it fails, the record and the caller's handle are unchanged. On
    // success the record is erased and the handle set to null, while other copies of the handle no
    // longer name a live selection.
    if (KitStatus st = FreeObject(h, "selection")) return st;
    TheWorld().selections.erase(h);
    *selection = nullptr;
    return PRO_TK_NO_ERROR;
}

}  // extern "C"

// User-defined-feature data and placement references (kit objects
// "udfdata" and "udfreference"); the controls of the session utilities are
// in udf_control.cpp.
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

std::string HandleText(const void* handle) { return Num(static_cast<long long>(Value(handle))); }

}  // namespace

extern "C" {

KIT_API KitStatus ProUdfdataAlloc(ProUdfdata* data) {
    if (KitStatus st = Enter("ProUdfdataAlloc")) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    if (!data) return PRO_TK_BAD_INPUTS;
    // The handle is made only after the checks, so a refused call leaves no object behind. The
    // indexing below adds its empty record, which the other functions look up by the same handle.
    const std::uintptr_t h = NewObject("udfdata");
    TheWorld().udfData[h];
    *data = reinterpret_cast<ProUdfdata>(h);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProUdfdataFree(ProUdfdata data) {
    if (KitStatus st = Enter("ProUdfdataFree", {{"data", HandleText(data)}})) return st;
    // A handle that is stale or of another kind is turned away here, so the record is erased only
    // for an object that was really freed.
    if (KitStatus st = FreeObject(Value(data), "udfdata")) return st;
    TheWorld().udfData.erase(Value(data));
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProUdfreferenceAlloc(const wchar_t* prompt, ProSelection selection, int external,
                                       ProUdfreference* reference) {
    if (KitStatus st = Enter("ProUdfreferenceAlloc", {{"prompt", Text(prompt)},
                                                      {"selection", HandleText(selection)},
                                                      {"external", Num(external)}}))
        return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    World& w = TheWorld();
    // The flag must be exactly 0 or 1, and the prompt cannot be empty, since a placement matches
    // references to the file's requirements by prompt.
    if (!prompt || !*prompt || !reference || (external != 0 && external != 1) ||
        !LiveObject(Value(selection), "selection"))
        return PRO_TK_BAD_INPUTS;
    UdfReferenceRecord r;
    r.prompt = prompt;
    // The selection is copied, so the reference keeps its item and path even after the caller
    // frees or changes the selection.
    r.selection = w.selections[Value(selection)];
    r.external = external;
    const std::uintptr_t h = NewObject("udfreference");
    w.udfReferences[h] = r;
    *reference = reinterpret_cast<ProUdfreference>(h);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProUdfreferenceFree(ProUdfreference reference) {
    if (KitStatus st = Enter("ProUdfreferenceFree", {{"reference", HandleText(reference)}}))
        return st;
    if (KitStatus st = FreeObject(Value(reference), "udfreference")) return st;
    // Data that this reference was added to is unaffected, because it holds a copy of its own.
    TheWorld().udfReferences.erase(Value(reference));
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProUdfdataReferenceAdd(ProUdfdata data, ProUdfreference reference) {
    if (KitStatus st = Enter("ProUdfdataReferenceAdd",
                             {{"data", HandleText(data)}, {"reference", HandleText(reference)}}))
        return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    World& w = TheWorld();
    if (!LiveObject(Value(data), "udfdata") || !LiveObject(Value(reference), "udfreference"))
        return PRO_TK_BAD_INPUTS;
    // The record is appended by value. Adding the same reference twice stores it twice, and a
    // placement then uses the first one with a matching prompt.
    w.udfData[Value(data)].references.push_back(w.udfReferences[Value(reference)]);
    return PRO_TK_NO_ERROR;
}

}  // extern "C"

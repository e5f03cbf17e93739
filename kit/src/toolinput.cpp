// Tool inputs (kit objects "toolinput") and the creation of tools from
// them.
#include <cstring>

#include "elemtree.h"
#include "mfg.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

// The kit's tool-type codes.
const int kToolTypes[] = {8,     536870912, 134217728, 6,  65536, 131072, 1073741824, 1,  5,  16384,
                          1048576, 8388608, 16,        262144, 32768, 2,    524288,     9,  10, 11,
                          12,    13,        14,        15, 17,    18,     19,         20};

bool KnownType(int type) {
    if (type == 0) return true;
    for (int t : kToolTypes)
        if (t == type) return true;
    return false;
}

std::uintptr_t H(const void* handle) { return reinterpret_cast<std::uintptr_t>(handle); }

std::string HandleText(const void* handle) { return Num(static_cast<long long>(H(handle))); }

// Gives a live element of that identifier one value (replacing what it
// held); PRO_TK_BAD_INPUTS for another element, PRO_TK_BAD_CONTEXT for one
// with children.
KitStatus SetOnly(ProElement element, int id, const ValueSpec& value) {
    ElementRec* e = LiveElement(element);
    if (!e || e->id != id) return PRO_TK_BAD_INPUTS;
    if (!e->children.empty()) return PRO_TK_BAD_CONTEXT;
    for (std::uintptr_t v : e->values) FreeValue(v);
    const std::uintptr_t v = NewValue(value);
    LiveValue(reinterpret_cast<ProValue>(v))->element = H(element);
    e->values = {v};
    e->multival = false;
    return PRO_TK_NO_ERROR;
}

}  // namespace

extern "C" {

KIT_API KitStatus ProToolinputAlloc(ProToolinput* input) {
    if (KitStatus st = Enter("ProToolinputAlloc")) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    if (!input) return PRO_TK_BAD_INPUTS;
    const std::uintptr_t h = NewObject("toolinput");
    TheWorld().toolInputs[h];
    *input = reinterpret_cast<ProToolinput>(h);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProToolinputFree(ProToolinput input) {
    if (KitStatus st = Enter("ProToolinputFree", {{"input", HandleText(input)}})) return st;
    if (KitStatus st = FreeObject(H(input), "toolinput")) return st;
    TheWorld().toolInputs.erase(H(input));
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProToolinputTypeSet(ProToolinput input, int type) {
    if (KitStatus st = Enter("ProToolinputTypeSet", {{"type", Num(type)}})) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    if (!LiveObject(H(input), "toolinput") || !KnownType(type)) return PRO_TK_BAD_INPUTS;
    ToolInput& in = TheWorld().toolInputs[H(input)];
    in.typeSet = true;
    in.type = type;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProToolElemAttrSet(ProElement element, int attribute) {
    if (KitStatus st = Enter("ProToolElemAttrSet", {{"attribute", Num(attribute)}})) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    if (attribute != 0 && attribute != 1) return PRO_TK_BAD_INPUTS;
    return SetOnly(element, PRO_E_ATTRIBUTES, ValueSpec::Int(attribute));
}

KIT_API KitStatus ProToolElemModelSet(ProElement element, ProMdl model) {
    if (KitStatus st = Enter("ProToolElemModelSet", {{"model", model ? HandleText(model) : "(null)"}}))
        return st;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    if (model) {
        const Model* m = ModelByHandle(*s, H(model));
        if (!m) return PRO_TK_INVALID_PTR;
        if (m->type != PRO_MDL_PART && m->type != PRO_MDL_ASSEMBLY) return PRO_TK_BAD_INPUTS;
    }
    return SetOnly(element, PRO_E_MFG_TOOL_MODEL, ValueSpec::Pointer(model));
}

KIT_API KitStatus ProToolinputElemAdd(ProToolinput input, ProElement element) {
    if (KitStatus st = Enter("ProToolinputElemAdd", {{"input", HandleText(input)}})) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    if (!LiveObject(H(input), "toolinput") || !LiveElement(element)) return PRO_TK_BAD_INPUTS;
    TheWorld().toolInputs[H(input)].elements.push_back(Describe(H(element)));
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProToolCreate(const ProTool* tool, ProToolinput input, ProErrorlist* errors) {
    if (KitStatus st = Enter("ProToolCreate")) return st;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    if (errors) errors->count = 0;
    if (!tool || !LiveObject(H(input), "toolinput")) return PRO_TK_BAD_INPUTS;
    std::wstring id;
    if (!ReadField(tool->tool_id, PRO_TOOL_ID_SIZE, id) || id.empty()) return PRO_TK_BAD_INPUTS;
    Model* mfg = nullptr;
    if (KitStatus st = FindMfgModel(tool->owner_mfg, s, mfg)) return st;
    for (const Tool& t : mfg->mfg.tools)
        if (SameName(t.id, id)) return PRO_TK_E_FOUND;
    const ToolInput& in = TheWorld().toolInputs[H(input)];
    if (!in.typeSet) return PRO_TK_BAD_INPUTS;
    Tool made;
    made.id = id;
    made.type = in.type;
    for (const ElementSpec& e : in.elements) {
        if (e.id != PRO_E_MFG_TOOL_MODEL || e.values.size() != 1) continue;
        made.model = H(e.values[0].p);
        made.modelName.clear();
        made.modelType = 0;
        if (const Model* m = ModelByHandle(*s, made.model)) {
            made.modelName = m->name;
            made.modelType = m->type;
        } else {
            made.model = 0;
        }
    }
    mfg->mfg.tools.push_back(made);
    Touch(*mfg);
    return PRO_TK_NO_ERROR;
}

}  // extern "C"

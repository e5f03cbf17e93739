// Tool inputs (kit objects "toolinput") and the creation of tools from
// them.
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "elemtree.h"
#include "mfg.h"
#include "paramvalue.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

// The kit's tool-type codes.
const int kToolTypes[] = {8,     536870912, 134217728, 6,  65536, 131072, 1073741824, 1,  5,  16384,
                          1048576, 8388608, 16,        262144, 32768, 2,    524288,     9,  10, 11,
                          12,    13,        14,        15, 17,    18,     19,         20};

// Zero is accepted although the table does not list it, so a type of 0 cannot stand for "not set";
// ToolInput::typeSet records that instead.
bool KnownType(int type) {
    if (type == 0) return true;
    for (int t : kToolTypes)
        if (t == type) return true;
    return false;
}

std::string HandleText(const void* handle) { return Num(static_cast<long long>(Value(handle))); }

// Gives a live element of that identifier one value (replacing what it
// held); PRO_TK_BAD_INPUTS for another element, PRO_TK_BAD_CONTEXT for one
// with children.
KitStatus SetOnly(ProElement element, int id, const ValueSpec& value) {
    ElementRec* e = LiveElement(element);
    if (!e || e->id != id) return PRO_TK_BAD_INPUTS;
    if ((!e->children.empty() || e->pending)) return PRO_TK_BAD_CONTEXT;
    // The values held so far are released first and the list is then replaced as a whole, so the
    // element keeps no handle to a freed value.
    for (std::uintptr_t v : e->values) FreeValue(v);
    const std::uintptr_t v = NewValue(value);
    // The value points back to its element, so the link has to be made for each new value before
    // it is listed there.
    LiveValue(reinterpret_cast<ProValue>(v))->element = Value(element);
    e->values = {v};
    e->multival = false;
    return PRO_TK_NO_ERROR;
}

// A parameter (154) element keeps its parameters in the order added, each
// name (compared without regard to case) once. Those of a later element
// follow; a name given again keeps its first place and takes the last
// value. `at` places the names once a second element needs it.
void MergeParams(const ElementRec& e, std::vector<ToolParam>& params,
                 std::unordered_map<std::wstring, std::size_t>& at) {
    // The first element with parameters is copied as it is. That relies on its names being unique
    // already, which ProToolElemParamAdd sees to.
    if (params.empty()) {
        params = e.toolParams;
        return;
    }
    // The index is built only when a second element brings parameters, so an input with a single
    // one never pays for it. Positions in `at` must stay equal to positions in `params`.
    if (at.empty()) {
        at.reserve(params.size() + e.toolParams.size());
        for (std::size_t n = 0; n < params.size(); ++n) at.emplace(Folded(params[n].name), n);
    }
    for (const ToolParam& p : e.toolParams) {
        // The offered position is the next free one, and emplace leaves an existing entry alone.
        // With A and B held, a later "b" is offered 2 but finds 1, so B's value is replaced; a
        // following "C" is offered 2 and appended there.
        auto placed = at.emplace(Folded(p.name), params.size());
        if (placed.second)
            params.push_back(p);
        else
            params[placed.first->second].value = p.value;
    }
}

// The tool an input defines, the identifier left to the caller: read from
// the elements the input stores, as they are now.
void Define(CreoSession& s, const ToolInput& in, Tool& made) {
    // Nothing in the input is changed or used up here, so one input can define several tools, and
    // changes to its elements between two calls show in the second tool.
    made.type = in.type;
    std::unordered_map<std::wstring, std::size_t> at;
    for (std::uintptr_t h : in.elements) {
        // The input stores handles, not copies, so an element that is no longer live is passed
        // over rather than read.
        const ElementRec* e = LiveElement(reinterpret_cast<ProElement>(h));
        if (!e) continue;
        // Gives the element's value only when it holds exactly one. An element with none or
        // several leaves the tool's field as it was.
        auto only = [&]() -> const ValueSpec* {
            return e->values.size() == 1 ? &LiveValue(reinterpret_cast<ProValue>(e->values[0]))->data : nullptr;
        };
        if (e->id == PRO_E_PARAMS) MergeParams(*e, made.params, at);
        if (e->id == PRO_E_ATTRIBUTES && only()) made.attribute = only()->i;
        if (e->id != PRO_E_TOOL_MODEL || !only()) continue;
        // The name and type are cleared before the lookup because an earlier tool-model element
        // may have filled them; the last such element decides all three fields.
        made.model = Value(only()->p);
        made.modelName.clear();
        made.modelType = 0;
        if (const Model* m = ModelByHandle(s, made.model)) {
            made.modelName = m->name;
            made.modelType = m->type;
        } else {
            // The model has left the session since it was set. With handle and type both 0 the
            // tool counts as having no model, and ProToolModelGet answers PRO_TK_E_NOT_FOUND.
            made.model = 0;
        }
    }
}

// Frees the elements an input stores.
void FreeHeld(ToolInput& in) {
    // The list must be emptied along with the elements: the input itself may live on, and a later
    // call would otherwise free the same handles again.
    for (std::uintptr_t h : in.elements) FreeLive(h);
    in.elements.clear();
}

bool TakenId(const Model& mfg, const std::wstring& id) {
    for (const Tool& t : mfg.mfg.tools)
        if (SameName(t.id, id)) return true;
    return false;
}

// An identifier the model does not have: the asked-for one with the first
// free number appended, cut so that it fits its field.
std::wstring UniqueId(const Model& mfg, const std::wstring& id) {
    // With T1 and T11 taken, a request for T1 tries T11 and then gives T12. A longer number leaves
    // less room, so a full-length identifier loses one more character from 10 on.
    for (int n = 1;; ++n) {
        const std::wstring suffix = std::to_wstring(n);
        const std::size_t room = PRO_TOOL_ID_SIZE - 1 - suffix.size();
        const std::wstring candidate = id.substr(0, room) + suffix;
        if (!TakenId(mfg, candidate)) return candidate;
    }
}

// The checks ProToolCreate and ProToolRedefine share; `tool` is the
// model's tool of the record's identifier, null when it has none.
KitStatus Prepare(const ProTool* record, ProToolinputPtr input, ProErrorlist* errors, CreoSession*& s, Model*& mfg,
                  std::wstring& id, Tool*& tool) {
    s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    // The error list is cleared before the arguments are checked, so a call refused for bad inputs
    // does not leave the errors of an earlier call in it.
    ClearErrors(errors);
    if (!record || !LiveObject(Value(input), "toolinput")) return PRO_TK_BAD_INPUTS;
    if (!ReadField(record->tool_id, PRO_TOOL_ID_SIZE, id) || id.empty()) return PRO_TK_BAD_INPUTS;
    if (KitStatus st = FindMfgModel(record->owner_mfg, s, mfg)) return st;
    // The result points into the model's own tool list, so a caller must be done with it before it
    // adds a tool there.
    tool = nullptr;
    for (Tool& t : mfg->mfg.tools)
        if (SameName(t.id, id)) tool = &t;
    return PRO_TK_NO_ERROR;
}

}  // namespace

extern "C" {

KIT_API KitStatus ProToolinputAlloc(ProToolinputPtr* input) {
    if (KitStatus st = Enter("ProToolinputAlloc")) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    if (!input) return PRO_TK_BAD_INPUTS;
    // An input consists of two entries under one handle: the live object with its kind, and the
    // record in toolInputs, which the indexing creates empty. Both have to exist before the handle
    // goes out.
    const std::uintptr_t h = NewObject("toolinput");
    TheWorld().toolInputs[h];
    *input = reinterpret_cast<ProToolinputPtr>(h);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProToolinputFree(ProToolinputPtr* input) {
    if (KitStatus st = Enter("ProToolinputFree", {{"input", input ? HandleText(*input) : "(null)"}})) return st;
    if (!input) return PRO_TK_BAD_INPUTS;
    const std::uintptr_t h = Value(*input);
    // This comes first because it refuses a stale handle or one of another kind, before any record
    // is touched. Only then are the elements the input owns released.
    if (KitStatus st = FreeObject(h, "toolinput")) return st;
    auto it = TheWorld().toolInputs.find(h);
    if (it != TheWorld().toolInputs.end()) {
        FreeHeld(it->second);
        TheWorld().toolInputs.erase(it);
    }
    *input = nullptr;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProToolinputFreeAllElems(ProToolinputPtr input) {
    if (KitStatus st = Enter("ProToolinputFreeAllElems", {{"input", HandleText(input)}})) return st;
    if (!LiveObject(Value(input), "toolinput")) return PRO_TK_BAD_INPUTS;
    // The input and its type stay, so it can be filled with new elements and used again.
    FreeHeld(TheWorld().toolInputs[Value(input)]);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProToolinputTypeSet(ProToolinputPtr input, int type) {
    if (KitStatus st = Enter("ProToolinputTypeSet", {{"type", Num(type)}})) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    if (!LiveObject(Value(input), "toolinput") || !KnownType(type)) return PRO_TK_BAD_INPUTS;
    ToolInput& in = TheWorld().toolInputs[Value(input)];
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
    if (!model) return PRO_TK_BAD_INPUTS;
    const Model* m = ModelByHandle(*s, Value(model));
    // A handle the session does not know is told apart from a known model of the wrong type, which
    // gets PRO_TK_BAD_INPUTS below.
    if (!m) return PRO_TK_INVALID_PTR;
    if (m->type != PRO_MDL_PART && m->type != PRO_MDL_ASSEMBLY) return PRO_TK_BAD_INPUTS;
    return SetOnly(element, PRO_E_TOOL_MODEL, ValueSpec::Pointer(model));
}

KIT_API KitStatus ProToolinputElemAdd(ProToolinputPtr input, ProElement element) {
    if (KitStatus st = Enter("ProToolinputElemAdd", {{"input", HandleText(input)}})) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    ElementRec* e = LiveElement(element);
    // Only the root of an element tree can be added; an element with a parent is refused.
    if (!LiveObject(Value(input), "toolinput") || !e || e->parent) return PRO_TK_BAD_INPUTS;
    // An element belongs to at most one input and is listed there once. A second add, even to the
    // same input, is refused, since the element would otherwise be freed twice.
    if (e->heldBy) return PRO_TK_BAD_CONTEXT;
    e->heldBy = Value(input);
    TheWorld().toolInputs[Value(input)].elements.push_back(Value(element));
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProToolElemParamAdd(ProElement element, const ProParamvalue* value, const char* name) {
    if (KitStatus st = Enter("ProToolElemParamAdd", {{"name", Text(name)}})) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    ElementRec* e = LiveElement(element);
    if (!e || e->id != PRO_E_PARAMS || (!e->children.empty() || e->pending) || !value || !name || !*name)
        return PRO_TK_BAD_INPUTS;
    if (std::strlen(name) > PRO_NAME_SIZE - 1) return PRO_TK_LINE_TOO_LONG;
    ToolParam p;
    // The value is read into a local parameter before the element is touched, so an unreadable
    // value leaves the element unchanged.
    if (KitStatus st = ReadParamvalue(value, p.value)) return st;
    // The step through unsigned char keeps bytes above 127 positive where char is signed: byte
    // 0xE9 becomes character 233.
    for (const char* c = name; *c; ++c) p.name += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    // A name the element holds already takes the new value in its place.
    auto placed = e->toolParamAt.emplace(Folded(p.name), e->toolParams.size());
    if (placed.second)
        e->toolParams.push_back(std::move(p));
    else
        e->toolParams[placed.first->second].value = std::move(p.value);
    // Marks the element as holding many values, the counterpart of SetOnly, which resets the mark.
    e->multival = true;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProToolCreate(ProTool* tool, ProToolinputPtr input, ProErrorlist* errors) {
    if (KitStatus st = Enter("ProToolCreate")) return st;
    CreoSession* s = nullptr;
    Model* mfg = nullptr;
    std::wstring id;
    Tool* existing = nullptr;
    if (KitStatus st = Prepare(tool, input, errors, s, mfg, id, existing)) return st;
    const ToolInput& in = TheWorld().toolInputs[Value(input)];
    if (!in.typeSet) return PRO_TK_BAD_INPUTS;
    Tool made;
    // A taken identifier is no error here: the new tool gets a numbered variant, and the existing
    // one stays untouched.
    made.id = existing ? UniqueId(*mfg, id) : id;
    Define(*s, in, made);
    // The caller's record receives the identifier really used, so that later calls with it reach
    // the new tool. This must precede the push_back, which moves `made` away.
    CopyField(tool->tool_id, PRO_TOOL_ID_SIZE, made.id);
    mfg->mfg.tools.push_back(std::move(made));
    Touch(*mfg);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProToolRedefine(const ProTool* tool, ProToolinputPtr input, ProErrorlist* errors) {
    if (KitStatus st = Enter("ProToolRedefine")) return st;
    CreoSession* s = nullptr;
    Model* mfg = nullptr;
    std::wstring id;
    Tool* existing = nullptr;
    if (KitStatus st = Prepare(tool, input, errors, s, mfg, id, existing)) return st;
    if (!existing) return PRO_TK_E_NOT_FOUND;
    const ToolInput& in = TheWorld().toolInputs[Value(input)];
    if (!in.typeSet) return PRO_TK_BAD_INPUTS;
    Tool made;
    // The stored spelling is kept, even when the caller's record names the tool in another case.
    made.id = existing->id;
    // The definition goes into a fresh tool that then replaces the old one. Parameters, attribute
    // or model that the input does not mention therefore fall back to their defaults instead of
    // surviving.
    Define(*s, in, made);
    *existing = std::move(made);
    Touch(*mfg);
    return PRO_TK_NO_ERROR;
}

}  // extern "C"

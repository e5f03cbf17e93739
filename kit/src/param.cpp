// Parameters of model items: named, typed values with a description, kept
// per owner item in creation order (Model::params). The model's own item,
// its features and the other items it holds can own parameters; the
// parameters of a flexible (variant) feature are its own parameters.
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "alloc.h"
#include "visit.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace kitsim {
namespace detail {

namespace {
bool ValidType(int type) {
    return type == PRO_PARAM_DOUBLE || type == PRO_PARAM_STRING || type == PRO_PARAM_INTEGER ||
           type == PRO_PARAM_BOOLEAN;
}
}  // namespace

KitStatus ReadParamvalue(const ProParamvalue* record, ParamValue& value) {
    if (!record || !ValidType(record->type)) return PRO_TK_BAD_INPUTS;
    value = ParamValue();
    value.type = record->type;
    switch (record->type) {
    case PRO_PARAM_DOUBLE:
        value.d = record->value.d_val;
        break;
    case PRO_PARAM_STRING:
        if (!ReadField(record->value.s_val, PRO_PARAM_STRING_SIZE, value.s))
            return PRO_TK_BAD_INPUTS;
        break;
    case PRO_PARAM_INTEGER:
        value.i = record->value.i_val;
        break;
    default:
        value.b = record->value.l_val;
        break;
    }
    return PRO_TK_NO_ERROR;
}

void WriteParamvalue(const ParamValue& value, ProParamvalue& record) {
    std::memset(&record, 0, sizeof(record));
    record.type = value.type;
    switch (value.type) {
    case PRO_PARAM_DOUBLE:
        record.value.d_val = value.d;
        break;
    case PRO_PARAM_STRING: {
        const std::size_t n = value.s.size() < PRO_PARAM_STRING_SIZE ? value.s.size()
                                                                     : PRO_PARAM_STRING_SIZE - 1;
        value.s.copy(record.value.s_val, n);
        record.value.s_val[n] = L'\0';
        break;
    }
    case PRO_PARAM_INTEGER:
        record.value.i_val = value.i;
        break;
    default:
        record.value.l_val = value.b;
        break;
    }
}

}  // namespace detail
}  // namespace kitsim

namespace {


// The journal's text of a record's name, never read past its field.
std::string FieldText(const wchar_t* field, std::size_t size) {
    std::wstring text;
    if (!ReadField(field, size, text)) text.assign(field, size);
    return Text(text.c_str());
}

// A parameter name given by the caller: 1 to 31 characters.
KitStatus CheckName(const wchar_t* name, std::wstring& text) {
    if (!name || !*name) return PRO_TK_BAD_INPUTS;
    const std::size_t n = std::wcslen(name);
    if (n >= PRO_NAME_SIZE) return PRO_TK_LINE_TOO_LONG;
    text.assign(name, n);
    return PRO_TK_NO_ERROR;
}

bool SameValue(const ParamValue& a, const ParamValue& b) {
    if (a.type != b.type) return false;
    switch (a.type) {
    case PRO_PARAM_DOUBLE:
        return a.d == b.d;
    case PRO_PARAM_STRING:
        return a.s == b.s;
    case PRO_PARAM_INTEGER:
        return a.i == b.i;
    default:
        return a.b == b.b;
    }
}

// The model of an owner item that the model holds; `missing` is answered
// for an item the model does not hold.
KitStatus FindOwner(const ProModelitem* owner, Model*& model, KitStatus missing = PRO_TK_BAD_INPUTS) {
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    if (!owner) return PRO_TK_BAD_INPUTS;
    if (KitStatus st = FindModel(owner->owner, s, model)) return st;
    if (!HoldsItem(*model, owner->type, owner->id)) return missing;
    return PRO_TK_NO_ERROR;
}

// The key of an owner's parameters in Model::params: the item's (type,
// identifier), except for the model's own item, whose parameters are kept
// under (0, 0) so that they stay the model's when a copy of it gets an
// identifier of its own.
std::pair<int, int> KeyOf(const Model& m, const ProModelitem& owner) {
    if (owner.type == m.type && owner.id == m.id) return std::make_pair(0, 0);
    return std::make_pair(owner.type, owner.id);
}

// An owner's parameters; null when it has none yet.
std::vector<Param>* ParamsOf(Model& m, const ProModelitem& owner) {
    auto it = m.params.find(KeyOf(m, owner));
    return it == m.params.end() ? nullptr : &it->second;
}


// The owner item a record's owner stands for: the model's own item for a
// model, the item for an item; false for another kind of owner.
bool OwnerItem(const ProParameterOwner& owner, ProModelitem& item) {
    if (owner.type == PRM_ITEM) {
        item = owner.who.item;
        return true;
    }
    if (owner.type != PRM_MODEL) return false;
    CreoSession* s = Answering();
    const Model* m = s ? ModelByHandle(*s, reinterpret_cast<std::uintptr_t>(owner.who.model)) : nullptr;
    // A model the session does not hold is left to FindOwner to refuse.
    item = ProModelitem{m ? m->type : 0, m ? m->id : 0, owner.who.model};
    return true;
}

// The parameter a record names.
KitStatus FindParam(const ProParameter* record, Model*& model, Param*& param) {
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    if (!record) return PRO_TK_BAD_INPUTS;
    ProModelitem owner{};
    if (!OwnerItem(record->owner, owner)) return PRO_TK_BAD_INPUTS;
    if (KitStatus st = FindOwner(&owner, model)) return st;
    std::wstring name;
    if (!ReadField(record->id, PRO_NAME_SIZE, name) || name.empty()) return PRO_TK_BAD_INPUTS;
    param = ParamByName(*model, KeyOf(*model, owner), name);
    return param ? PRO_TK_NO_ERROR : PRO_TK_E_NOT_FOUND;
}

// A request about one parameter: entered as `fn` with the record's name
// and the `more` arguments of the journal, the parameter found as FindParam
// finds it, then answered by body(model, parameter).
template <typename Body>
KitStatus WithParam(const char* fn, const ProParameter* record, std::map<std::string, std::string> more,
                    Body body) {
    more["name"] = record ? FieldText(record->id, PRO_NAME_SIZE) : "(null)";
    if (KitStatus st = Enter(fn, std::move(more))) return st;
    Model* m = nullptr;
    Param* p = nullptr;
    if (KitStatus st = FindParam(record, m, p)) return st;
    return body(*m, *p);
}

// A record of the parameter: a model's own parameters name the model as
// their owner, every other owner is an item.
ProParameter RecordOf(const Model& m, const ProModelitem& owner, const Param& p) {
    ProParameter record;
    std::memset(&record, 0, sizeof(record));
    record.type = PRO_PARAMETER;
    const std::size_t n = p.name.size() < PRO_NAME_SIZE ? p.name.size() : PRO_NAME_SIZE - 1;
    p.name.copy(record.id, n);
    record.id[n] = L'\0';
    if (KeyOf(m, owner) == std::make_pair(0, 0)) {
        record.owner.type = PRM_MODEL;
        record.owner.who.model = owner.owner;
    } else {
        record.owner.type = PRM_ITEM;
        record.owner.who.item = owner;
    }
    return record;
}

KitStatus VisitParams(Model& m, const ProModelitem& owner, ProParameterFilter filter,
                      ProParameterAction action, void* data) {
    // The records of the parameters as they are now: what the callbacks are
    // handed, whatever they change.
    std::vector<ProParameter> records;
    if (const std::vector<Param>* params = ParamsOf(m, owner)) {
        records.reserve(params->size());
        for (const Param& p : *params) records.push_back(RecordOf(m, owner, p));
    }
    return RunVisit(
        records,
        [&](ProParameter record) { return filter ? filter(&record, data) : PRO_TK_NO_ERROR; },
        [&](ProParameter record, KitStatus status) { return action(&record, status, data); });
}

}  // namespace

extern "C" {

KIT_API KitStatus KitParamValueSet(ProParamvalue* record, const void* value, int type) {
    if (KitStatus st = Enter("KitParamValueSet", {{"type", Num(type)}})) return st;
    if (!record || !value || !ValidType(type)) return PRO_TK_BAD_INPUTS;
    ParamValue v;
    v.type = type;
    switch (type) {
    case PRO_PARAM_DOUBLE:
        std::memcpy(&v.d, value, sizeof(v.d));
        break;
    case PRO_PARAM_STRING: {
        const wchar_t* text = static_cast<const wchar_t*>(value);
        // Never read further than one character past the limit.
        std::size_t n = 0;
        while (n < PRO_PARAM_STRING_SIZE && text[n] != L'\0') ++n;
        if (n >= PRO_PARAM_STRING_SIZE) return PRO_TK_LINE_TOO_LONG;
        v.s.assign(text, n);
        break;
    }
    case PRO_PARAM_INTEGER:
        std::memcpy(&v.i, value, sizeof(v.i));
        break;
    default:
        std::memcpy(&v.b, value, sizeof(v.b));
        break;
    }
    WriteParamvalue(v, *record);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProMdlToModelitem(ProMdl model, ProModelitem* item) {
    return ModelRead("ProMdlToModelitem", model, item,
                     [&](const Model& m) { return ProModelitem{m.type, m.id, model}; });
}

KIT_API KitStatus ProParameterInit(const ProModelitem* owner, const wchar_t* name,
                                   ProParameter* param) {
    if (KitStatus st = Enter("ProParameterInit", {{"name", Text(name)}})) return st;
    Model* m = nullptr;
    if (KitStatus st = FindOwner(owner, m)) return st;
    std::wstring text;
    if (KitStatus st = CheckName(name, text)) return st;
    if (!param) return PRO_TK_BAD_INPUTS;
    const Param* p = ParamByName(*m, KeyOf(*m, *owner), text);
    if (!p) return PRO_TK_E_NOT_FOUND;
    *param = RecordOf(*m, *owner, *p);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProParameterCreate(const ProModelitem* owner, const wchar_t* name,
                                     const ProParamvalue* value, ProParameter* param) {
    if (KitStatus st = Enter("ProParameterCreate",
                             {{"name", Text(name)}, {"type", value ? Num(value->type) : "(null)"}}))
        return st;
    Model* m = nullptr;
    // An owner that does not exist is the wrong context for a new
    // parameter.
    if (KitStatus st = FindOwner(owner, m, PRO_TK_BAD_CONTEXT)) return st;
    std::wstring text;
    if (KitStatus st = CheckName(name, text)) return st;
    Param p;
    if (KitStatus st = ReadParamvalue(value, p.value)) return st;
    if (!param) return PRO_TK_BAD_INPUTS;
    if (ParamByName(*m, KeyOf(*m, *owner), text)) return PRO_TK_E_FOUND;
    p.name = text;
    m->params[KeyOf(*m, *owner)].push_back(p);
    *param = RecordOf(*m, *owner, p);
    Touch(*m);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProParameterValueSet(const ProParameter* param, const ProParamvalue* value) {
    const std::string type = value ? Num(value->type) : "(null)";
    return WithParam("ProParameterValueSet", param, {{"type", type}}, [&](Model& m, Param& p) -> KitStatus {
        ParamValue v;
        if (KitStatus st = ReadParamvalue(value, v)) return st;
        // A parameter keeps the type it was created with.
        if (v.type != p.value.type) return PRO_TK_BAD_INPUTS;
        if (!SameValue(v, p.value)) {
            p.value = v;
            Touch(m);
        }
        return PRO_TK_NO_ERROR;
    });
}

KIT_API KitStatus ProParameterValueGet(const ProParameter* param, ProParamvalue* value) {
    return WithParam("ProParameterValueGet", param, {}, [&](Model&, Param& p) -> KitStatus {
        if (!value) return PRO_TK_BAD_INPUTS;
        WriteParamvalue(p.value, *value);
        return PRO_TK_NO_ERROR;
    });
}

KIT_API KitStatus ProParameterDelete(const ProParameter* param) {
    return WithParam("ProParameterDelete", param, {}, [&](Model& m, Param& p) {
        ProModelitem owner{};
        OwnerItem(param->owner, owner);
        std::vector<Param>& params = *ParamsOf(m, owner);
        const std::size_t at = static_cast<std::size_t>(&p - params.data());
        params.erase(params.begin() + static_cast<std::ptrdiff_t>(at));
        // Only this owner's parameters moved: its index follows them, the
        // model's other lists keep their places.
        m.paramNames[KeyOf(m, owner)].Erased(at, m.layout);
        Touch(m);
        return PRO_TK_NO_ERROR;
    });
}

KIT_API KitStatus ProParameterDescriptionGet(const ProParameter* param, wchar_t** description) {
    return WithParam("ProParameterDescriptionGet", param, {}, [&](Model&, Param& p) -> KitStatus {
        if (!description) return PRO_TK_BAD_INPUTS;
        if (p.description.empty()) return PRO_TK_E_NOT_FOUND;
        *description = NewWstring(p.description);
        return PRO_TK_NO_ERROR;
    });
}

KIT_API KitStatus ProParameterDescriptionSet(const ProParameter* param,
                                             const wchar_t* description) {
    const std::string text = Text(description);
    return WithParam("ProParameterDescriptionSet", param, {{"description", text}},
                     [&](Model& m, Param& p) -> KitStatus {
        if (!description) return PRO_TK_BAD_INPUTS;
        if (p.description != description) {
            p.description = description;
            Touch(m);
        }
        return PRO_TK_NO_ERROR;
    });
}

KIT_API KitStatus ProParameterVisit(const ProModelitem* owner, ProParameterFilter filter,
                                    ProParameterAction action, void* data) {
    if (KitStatus st = Enter("ProParameterVisit", {{"filter", filter ? "given" : "(null)"}}))
        return st;
    Model* m = nullptr;
    if (KitStatus st = FindOwner(owner, m)) return st;
    if (!action) return PRO_TK_BAD_INPUTS;
    return VisitParams(*m, *owner, filter, action, data);
}

KIT_API KitStatus ProVariantfeatParamsVisit(const ProModelitem* variant_feature,
                                            ProParameterAction action,
                                            ProParameterFilter filter, void* data) {
    if (KitStatus st = Enter("ProVariantfeatParamsVisit",
                             {{"filter", filter ? "given" : "(null)"}}))
        return st;
    Model* m = nullptr;
    if (KitStatus st = FindOwner(variant_feature, m)) return st;
    if (variant_feature->type != PRO_FEATURE) return PRO_TK_BAD_INPUTS;
    const Feature* f = FeatureById(*m, variant_feature->id);
    if (!f || !f->flexible) return PRO_TK_BAD_INPUTS;
    if (!action) return PRO_TK_BAD_INPUTS;
    return VisitParams(*m, *variant_feature, filter, action, data);
}

}  // extern "C"

namespace kitsim {

ParamValueState DoubleParam(double value) {
    ParamValueState v;
    v.type = PRO_PARAM_DOUBLE;
    v.d = value;
    return v;
}

ParamValueState StringParam(const std::wstring& value) {
    ParamValueState v;
    v.type = PRO_PARAM_STRING;
    v.s = value;
    return v;
}

ParamValueState IntegerParam(int value) {
    ParamValueState v;
    v.type = PRO_PARAM_INTEGER;
    v.i = value;
    return v;
}

ParamValueState BooleanParam(short value) {
    ParamValueState v;
    v.type = PRO_PARAM_BOOLEAN;
    v.b = value;
    return v;
}

ProModelitem OwnItem(ProMdl model) {
    const Model& m = NeedModel(model);
    return ProModelitem{m.type, m.id, model};
}

void AddParam(const ProModelitem& owner, const std::wstring& name, const ParamValueState& value,
              const std::wstring& description) {
    Model& m = NeedModel(owner.owner);
    if (name.empty() || ParamByName(m, KeyOf(m, owner), name)) std::abort();   // a test's mistake
    Param p;
    p.name = name;
    p.value = value;
    p.description = description;
    m.params[KeyOf(m, owner)].push_back(p);
}

std::vector<ParamState> Params(const ProModelitem& owner) {
    Model& m = NeedModel(owner.owner);
    std::vector<ParamState> out;
    const std::vector<Param>* params = ParamsOf(m, owner);
    if (!params) return out;
    for (const Param& p : *params) {
        ParamState state;
        state.name = p.name;
        state.value = p.value;
        state.description = p.description;
        out.push_back(state);
    }
    return out;
}

int ParamCount(const ProModelitem& owner) { return static_cast<int>(Params(owner).size()); }

}  // namespace kitsim

#include "zorvtk/param.h"

#include <cstddef>
#include <cstring>

#include "plov2p/error.h"
#include "zorvtk/filter.h"
#include "zorvtk/guard.h"
#include "zorvtk/text.h"

namespace zorvtk {

namespace {

const std::size_t kNameMax = PRO_NAME_SIZE - 1;            // 31
const std::size_t kStringMax = PRO_PARAM_STRING_SIZE - 1;  // 80

const wchar_t* OrEmpty(const wchar_t* text) { return text ? text : L""; }

// The host's texts, tested before any kit call.
void CheckName(const wchar_t* name, const char* fn) {
    if (TextLength(name) > kNameMax) throw Error(PRO_TK_LINE_TOO_LONG, fn);
}
void CheckName(const char* name, const char* fn) {
    if (TextLength(name) > kNameMax) throw Error(PRO_TK_LINE_TOO_LONG, fn);
}
void CheckName(const std::string& name, const char* fn) {
    if (name.size() > kNameMax) throw Error(PRO_TK_LINE_TOO_LONG, fn);
}
void CheckString(const wchar_t* value, const char* fn) {
    if (TextLength(value) > kStringMax) throw Error(PRO_TK_LINE_TOO_LONG, fn);
}

// A value record with every byte zero.
ProParamvalue Blank() {
    ProParamvalue value;
    std::memset(&value, 0, sizeof(value));
    return value;
}

void Check(KitStatus status) {
    if (status != PRO_TK_NO_ERROR) throw Error(status, "");
}

// The value records of the typed forms.
ProParamvalue Pack(double value) {
    ProParamvalue record = Blank();
    Check(KitParamValueSet(&record, &value, PRO_PARAM_DOUBLE));
    return record;
}
ProParamvalue Pack(int value) {
    ProParamvalue record = Blank();
    Check(KitParamValueSet(&record, &value, PRO_PARAM_INTEGER));
    return record;
}
ProParamvalue Pack(bool value) {
    const short flag = value ? 1 : 0;
    ProParamvalue record = Blank();
    Check(KitParamValueSet(&record, &flag, PRO_PARAM_BOOLEAN));
    return record;
}
ProParamvalue Pack(const wchar_t* value) {
    ProParamvalue record = Blank();
    Check(KitParamValueSet(&record, OrEmpty(value), PRO_PARAM_STRING));
    return record;
}

// The model's own item.
ProModelitem OwnerOf(ProMdl model) {
    ProModelitem item{};
    Check(ProMdlToModelitem(model, &item));
    return item;
}

ProParameter Find(const ProModelitem& owner, const wchar_t* name) {
    ProParameter param{};
    Check(ProParameterInit(&owner, OrEmpty(name), &param));
    return param;
}

// The create-or-set sequence.
void CreateOrSet(const ProModelitem& owner, const wchar_t* name, const ProParamvalue& value) {
    ProParameter param{};
    const KitStatus found = ProParameterInit(&owner, OrEmpty(name), &param);
    if (found == PRO_TK_E_NOT_FOUND)
        Check(ProParameterCreate(&owner, OrEmpty(name), &value, &param));
    else
        Check(found);
    Check(ProParameterValueSet(&param, &value));
}

void SetExisting(const ProModelitem& owner, const wchar_t* name, const ProParamvalue& value) {
    const ProParameter param = Find(owner, name);
    Check(ProParameterValueSet(&param, &value));
}

bool Exists(const ProModelitem& owner, const wchar_t* name) {
    ProParameter param{};
    const KitStatus status = ProParameterInit(&owner, OrEmpty(name), &param);
    if (status == PRO_TK_E_NOT_FOUND) return false;
    Check(status);
    return true;
}

ProParamvalue ValueOf(const ProModelitem& owner, const wchar_t* name) {
    const ProParameter param = Find(owner, name);
    ProParamvalue value = Blank();
    Check(ProParameterValueGet(&param, &value));
    return value;
}

// A typed read: the default for any failing lookup and for a value of
// another type; a failing value read is thrown.
template <typename T, typename Pick>
T TypedRead(const ProModelitem& owner, const wchar_t* name, T def, int type, Pick pick) {
    ProParameter param{};
    const KitStatus found = ProParameterInit(&owner, OrEmpty(name), &param);
    ThrowIfLost(found);
    if (found != PRO_TK_NO_ERROR) return def;
    ProParamvalue value = Blank();
    Check(ProParameterValueGet(&param, &value));
    if (value.type != type) return def;
    return pick(value);
}

int IntegerOf(const ProModelitem& owner, const wchar_t* name, int def) {
    return TypedRead(owner, name, def, PRO_PARAM_INTEGER,
                     [](const ProParamvalue& v) { return v.value.i_val; });
}
double DoubleOf(const ProModelitem& owner, const wchar_t* name, double def) {
    return TypedRead(owner, name, def, PRO_PARAM_DOUBLE,
                     [](const ProParamvalue& v) { return v.value.d_val; });
}
bool BoolOf(const ProModelitem& owner, const wchar_t* name, bool def) {
    return TypedRead(owner, name, def, PRO_PARAM_BOOLEAN,
                     [](const ProParamvalue& v) { return v.value.l_val != 0; });
}

// The length of the name a parameter record carries, never read past its
// field.
std::size_t NameLength(const ProParameter& param) {
    std::size_t n = 0;
    while (n < PRO_NAME_SIZE && param.id[n] != L'\0') ++n;
    return n;
}

// Runs a parameter visit with the callbacks in the order the kit function
// takes them.
typedef KitStatus (*ParamVisitFn)(const ProModelitem* owner, ProParameterAction action,
                                  ProParameterFilter filter, void* data);

KitStatus OwnerVisit(const ProModelitem* owner, ProParameterAction action,
                     ProParameterFilter filter, void* data) {
    return ProParameterVisit(owner, filter, action, data);
}

KitStatus VariantVisit(const ProModelitem* feature, ProParameterAction action,
                       ProParameterFilter filter, void* data) {
    return ProVariantfeatParamsVisit(feature, action, filter, data);
}

std::vector<ProParameter> Collect(const ProModelitem& owner, const wchar_t* pattern,
                                  ParamVisitFn run) {
    const wchar_t* text = OrEmpty(pattern);
    std::vector<ProParameter> found;
    auto take = [&found](ProParameter* param, KitStatus) -> KitStatus {
        found.push_back(*param);
        return PRO_TK_NO_ERROR;
    };
    KitStatus status = PRO_TK_NO_ERROR;
    if (TakesAll(text)) {
        Visit visit(take);
        status = run(&owner, &decltype(visit)::Action, nullptr, visit.Data());
        visit.RethrowIfAny();
    } else {
        const NameFilter filter(text, 0);
        Visit visit(
            [&filter](ProParameter* param) -> KitStatus {
                return filter.Takes(param->id, NameLength(*param)) ? PRO_TK_NO_ERROR : PRO_TK_CONTINUE;
            },
            take);
        status = run(&owner, &decltype(visit)::Action, &decltype(visit)::Filter, visit.Data());
        visit.RethrowIfAny();
    }
    CheckVisit(status, PRO_TK_NO_ERROR);
    return found;
}

}  // namespace

// ---------------------------------------------------------------- exists ----

bool ParameterExists(ProModelitem owner, const wchar_t* name) {
    CheckName(name, "zorvtk::ParameterExists");
    return Exists(owner, name);
}

bool ParameterExists(ProModelitem owner, const std::string& name) {
    CheckName(name, "zorvtk::ParameterExists");
    return Exists(owner, Widen(name).c_str());
}

bool ParameterExists(ProMdl model, const std::string& name) {
    CheckName(name, "zorvtk::ParameterExists");
    const std::wstring wide = Widen(name);
    return Exists(OwnerOf(model), wide.c_str());
}

bool ParameterExists(ProMdl model, const char* name) {
    CheckName(name, "zorvtk::ParameterExists");
    const std::wstring wide = Widen(name);
    return Exists(OwnerOf(model), wide.c_str());
}

// ---------------------------------------------------------------- delete ----

void ParameterDelete(ProModelitem owner, const wchar_t* name) {
    CheckName(name, "zorvtk::ParameterDelete");
    const ProParameter param = Find(owner, name);
    Check(ProParameterDelete(&param));
}

// ----------------------------------------------------- set on a handle ----

void ParameterValueSet(const ProParameter& param, const ProParamvalue& value) {
    Check(ProParameterValueSet(&param, &value));
}

void ParameterValueSet(const ProParameter& param, double value) {
    const ProParamvalue record = Pack(value);
    Check(ProParameterValueSet(&param, &record));
}

void ParameterValueSet(const ProParameter& param, int value) {
    const ProParamvalue record = Pack(value);
    Check(ProParameterValueSet(&param, &record));
}

void ParameterValueSet(const ProParameter& param, bool value) {
    const ProParamvalue record = Pack(value);
    Check(ProParameterValueSet(&param, &record));
}

void ParameterValueSet(const ProParameter& param, const wchar_t* value) {
    CheckString(value, "zorvtk::ParameterValueSet");
    const ProParamvalue record = Pack(value);
    Check(ProParameterValueSet(&param, &record));
}

void ParameterValueSet(const ProParameter* param, bool value) {
    const ProParamvalue record = Pack(value);
    Check(ProParameterValueSet(param, &record));
}

// --------------------------------------------- set an existing parameter ----

void ParameterValueSet(ProModelitem owner, const wchar_t* name, const ProParamvalue& value) {
    CheckName(name, "zorvtk::ParameterValueSet");
    SetExisting(owner, name, value);
}

void ParameterValueSet(ProModelitem owner, const wchar_t* name, double value) {
    CheckName(name, "zorvtk::ParameterValueSet");
    SetExisting(owner, name, Pack(value));
}

void ParameterValueSet(ProModelitem owner, const wchar_t* name, int value) {
    CheckName(name, "zorvtk::ParameterValueSet");
    SetExisting(owner, name, Pack(value));
}

void ParameterValueSet(ProModelitem owner, const wchar_t* name, bool value) {
    CheckName(name, "zorvtk::ParameterValueSet");
    SetExisting(owner, name, Pack(value));
}

void ParameterValueSet(ProModelitem owner, const wchar_t* name, const wchar_t* value) {
    CheckName(name, "zorvtk::ParameterValueSet");
    CheckString(value, "zorvtk::ParameterValueSet");
    SetExisting(owner, name, Pack(value));
}

// -------------------------------------------------------- create or set ----

void ParameterSet(ProModelitem owner, const wchar_t* name, const ProParamvalue& value) {
    CheckName(name, "zorvtk::ParameterSet");
    CreateOrSet(owner, name, value);
}

void ParameterSet(ProModelitem owner, const std::string& name, const ProParamvalue& value) {
    CheckName(name, "zorvtk::ParameterSet");
    CreateOrSet(owner, Widen(name).c_str(), value);
}

void ParameterSet(ProModelitem owner, const wchar_t* name, double value) {
    CheckName(name, "zorvtk::ParameterSet");
    CreateOrSet(owner, name, Pack(value));
}

void ParameterSet(ProModelitem owner, const std::string& name, double value) {
    CheckName(name, "zorvtk::ParameterSet");
    const std::wstring wide = Widen(name);
    CreateOrSet(owner, wide.c_str(), Pack(value));
}

void ParameterSet(ProModelitem owner, const wchar_t* name, int value) {
    CheckName(name, "zorvtk::ParameterSet");
    CreateOrSet(owner, name, Pack(value));
}

void ParameterSet(ProModelitem owner, const wchar_t* name, bool value) {
    CheckName(name, "zorvtk::ParameterSet");
    CreateOrSet(owner, name, Pack(value));
}

void ParameterSet(ProModelitem owner, const wchar_t* name, const wchar_t* value) {
    CheckName(name, "zorvtk::ParameterSet");
    CheckString(value, "zorvtk::ParameterSet");
    CreateOrSet(owner, name, Pack(value));
}

// ----------------------------------------------------------------- reads ----

ProParamvalue ParameterValueGet(ProModelitem owner, const wchar_t* name) {
    CheckName(name, "zorvtk::ParameterValueGet");
    return ValueOf(owner, name);
}

ProParamvalue ParameterValueGet(ProModelitem owner, const std::string& name) {
    CheckName(name, "zorvtk::ParameterValueGet");
    return ValueOf(owner, Widen(name).c_str());
}

ProParamvalue ParameterValueGet(ProMdl model, const wchar_t* name) {
    CheckName(name, "zorvtk::ParameterValueGet");
    return ValueOf(OwnerOf(model), name);
}

ProParamvalue ParameterValueGet(ProMdl model, const std::string& name) {
    CheckName(name, "zorvtk::ParameterValueGet");
    const std::wstring wide = Widen(name);
    return ValueOf(OwnerOf(model), wide.c_str());
}

int ParameterIntegerGet(ProModelitem owner, const wchar_t* name, int def) {
    CheckName(name, "zorvtk::ParameterIntegerGet");
    return IntegerOf(owner, name, def);
}

int ParameterIntegerGet(ProMdl model, const wchar_t* name, int def) {
    CheckName(name, "zorvtk::ParameterIntegerGet");
    return IntegerOf(OwnerOf(model), name, def);
}

int ParameterIntegerGet(ProModelitem owner, const std::string& name, int def) {
    CheckName(name, "zorvtk::ParameterIntegerGet");
    return IntegerOf(owner, Widen(name).c_str(), def);
}

int ParameterIntegerGet(ProMdl model, const std::string& name, int def) {
    CheckName(name, "zorvtk::ParameterIntegerGet");
    const std::wstring wide = Widen(name);
    return IntegerOf(OwnerOf(model), wide.c_str(), def);
}

double ParameterDoubleGet(ProModelitem owner, const wchar_t* name, double def) {
    CheckName(name, "zorvtk::ParameterDoubleGet");
    return DoubleOf(owner, name, def);
}

double ParameterDoubleGet(ProMdl model, const wchar_t* name, double def) {
    CheckName(name, "zorvtk::ParameterDoubleGet");
    return DoubleOf(OwnerOf(model), name, def);
}

double ParameterDoubleGet(ProModelitem owner, const std::string& name, double def) {
    CheckName(name, "zorvtk::ParameterDoubleGet");
    return DoubleOf(owner, Widen(name).c_str(), def);
}

double ParameterDoubleGet(ProMdl model, const std::string& name, double def) {
    CheckName(name, "zorvtk::ParameterDoubleGet");
    const std::wstring wide = Widen(name);
    return DoubleOf(OwnerOf(model), wide.c_str(), def);
}

bool ParameterBoolGet(ProModelitem owner, const wchar_t* name, bool def) {
    CheckName(name, "zorvtk::ParameterBoolGet");
    return BoolOf(owner, name, def);
}

bool ParameterBoolGet(ProMdl model, const wchar_t* name, bool def) {
    CheckName(name, "zorvtk::ParameterBoolGet");
    return BoolOf(OwnerOf(model), name, def);
}

bool ParameterBoolGet(ProModelitem owner, const std::string& name, bool def) {
    CheckName(name, "zorvtk::ParameterBoolGet");
    return BoolOf(owner, Widen(name).c_str(), def);
}

bool ParameterBoolGet(ProMdl model, const std::string& name, bool def) {
    CheckName(name, "zorvtk::ParameterBoolGet");
    const std::wstring wide = Widen(name);
    return BoolOf(OwnerOf(model), wide.c_str(), def);
}

// ---------------------------------------------------------- descriptions ----

void ParameterDescriptionSet(const ProParameter& param, const wchar_t* description) {
    Check(ProParameterDescriptionSet(&param, OrEmpty(description)));
}

void ParameterDescriptionSet(ProModelitem owner, const wchar_t* name, const wchar_t* description) {
    CheckName(name, "zorvtk::ParameterDescriptionSet");
    const ProParameter param = Find(owner, name);
    Check(ProParameterDescriptionSet(&param, OrEmpty(description)));
}

void ParameterDescriptionSet(ProMdl model, const wchar_t* name, const wchar_t* description) {
    CheckName(name, "zorvtk::ParameterDescriptionSet");
    const ProParameter param = Find(OwnerOf(model), name);
    Check(ProParameterDescriptionSet(&param, OrEmpty(description)));
}

std::string ParameterDescriptionGet(const ProParameter& param) {
    WstringGuard text;
    // Only "not found" is a parameter without a description; any other
    // failing read is thrown, never answered as the empty text.
    const KitStatus st = ProParameterDescriptionGet(&param, text.out());
    if (st == PRO_TK_E_NOT_FOUND) return std::string();
    Check(st);
    return Narrow(text.get());
}

std::string ParameterDescriptionGet(ProModelitem owner, const wchar_t* name) {
    CheckName(name, "zorvtk::ParameterDescriptionGet");
    return ParameterDescriptionGet(Find(owner, name));
}

std::string ParameterDescriptionGet(ProMdl model, const wchar_t* name) {
    CheckName(name, "zorvtk::ParameterDescriptionGet");
    return ParameterDescriptionGet(Find(OwnerOf(model), name));
}

// -------------------------------------------------------------- listings ----

std::vector<ProParameter> ParameterList(ProModelitem owner, const wchar_t* pattern) {
    return Collect(owner, pattern, &OwnerVisit);
}

std::vector<ProParameter> VariantfeatParamList(ProModelitem variantFeature,
                                               const wchar_t* pattern) {
    return Collect(variantFeature, pattern, &VariantVisit);
}

}  // namespace zorvtk

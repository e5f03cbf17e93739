#include "zorvtk/param.h"

#include <cstddef>
#include <cstring>

#include "plov2p/error.h"
#include "zorvtk/check.h"
#include "zorvtk/filter.h"
#include "zorvtk/guard.h"
#include "zorvtk/text.h"

namespace zorvtk {

namespace {

// One place of the kit's array is kept for the terminator: a name of 31 characters passes, one of
// 32 is refused.
const std::size_t kNameMax = PRO_NAME_SIZE - 1;            // 31
const std::size_t kStringMax = PRO_PARAM_STRING_SIZE - 1;  // 80

const char kExists[] = "zorvtk::ParameterExists";
const char kDelete[] = "zorvtk::ParameterDelete";
const char kValueSet[] = "zorvtk::ParameterValueSet";
const char kSet[] = "zorvtk::ParameterSet";
const char kValueGet[] = "zorvtk::ParameterValueGet";
const char kIntegerGet[] = "zorvtk::ParameterIntegerGet";
const char kDoubleGet[] = "zorvtk::ParameterDoubleGet";
const char kBoolGet[] = "zorvtk::ParameterBoolGet";
const char kDescriptionSet[] = "zorvtk::ParameterDescriptionSet";
const char kDescriptionGet[] = "zorvtk::ParameterDescriptionGet";

// Lets a null text reach the kit as an empty one.
const wchar_t* OrEmpty(const wchar_t* text) { return text ? text : L""; }

// The host's texts, tested before any kit call: a narrow name by its own
// length, before it is converted.
void CheckName(const wchar_t* name, const char* fn) {
    if (TextLength(name) > kNameMax) throw Error(PRO_TK_LINE_TOO_LONG, fn);
}
void CheckName(const char* name, const char* fn) {
    if (TextLength(name) > kNameMax) throw Error(PRO_TK_LINE_TOO_LONG, fn);
}
void CheckName(const std::string& name, const char* fn) {
    if (name.size() > kNameMax) throw Error(PRO_TK_LINE_TOO_LONG, fn);
}

// A name as the kit takes it: a wide one as it is, a narrow one converted.
std::wstring WideName(const wchar_t* name) { return OrEmpty(name); }
std::wstring WideName(const char* name) { return Widen(name); }
std::wstring WideName(const std::string& name) { return Widen(name); }

// The owner as the kit takes it: a model item as it is, a model by its own
// item.
ProModelitem ItemOf(const ProModelitem& owner) { return owner; }
ProModelitem ItemOf(ProMdl model) {
    ProModelitem item{};
    Check(ProMdlToModelitem(model, &item));
    return item;
}

// A parameter named by the host: the owner (a model item or a model) and
// the name (wide or narrow). Made in the order every form keeps: the name's
// limit is tested, a narrow name converted, then a model's own item asked
// for.
class Key {
public:
    template <typename Owner, typename Name>
    Key(const Owner& owner, const Name& name, const char* fn) {
        CheckName(name, fn);
        name_ = WideName(name);
        owner_ = ItemOf(owner);
    }

    const ProModelitem* owner() const { return &owner_; }
    const wchar_t* name() const { return name_.c_str(); }

private:
    ProModelitem owner_{};
    std::wstring name_;
};

// A value record with every byte zero.
ProParamvalue Blank() {
    ProParamvalue value;
    // memset also clears padding and the bytes of the value that the later setter may leave
    // untouched.
    std::memset(&value, 0, sizeof(value));
    return value;
}

// The value records of the typed forms (KitParamValueSet); a record given
// is taken as it is. A string value is tested against its limit first.
const ProParamvalue& Record(const ProParamvalue& value, const char*) { return value; }
ProParamvalue Record(double value, const char*) {
    ProParamvalue record = Blank();
    Check(KitParamValueSet(&record, &value, PRO_PARAM_DOUBLE));
    return record;
}
ProParamvalue Record(int value, const char*) {
    ProParamvalue record = Blank();
    Check(KitParamValueSet(&record, &value, PRO_PARAM_INTEGER));
    return record;
}
ProParamvalue Record(bool value, const char*) {
    const short flag = value ? 1 : 0;
    ProParamvalue record = Blank();
    Check(KitParamValueSet(&record, &flag, PRO_PARAM_BOOLEAN));
    return record;
}
ProParamvalue Record(const wchar_t* value, const char* fn) {
    if (TextLength(value) > kStringMax) throw Error(PRO_TK_LINE_TOO_LONG, fn);
    ProParamvalue record = Blank();
    Check(KitParamValueSet(&record, OrEmpty(value), PRO_PARAM_STRING));
    return record;
}

ProParameter Find(const Key& key) {
    ProParameter param{};
    Check(ProParameterInit(key.owner(), key.name(), &param));
    return param;
}

// ProParameterInit: true on 0, false on "not found", any other status
// thrown.
bool Exists(const Key& key) {
    ProParameter param{};
    const KitStatus status = ProParameterInit(key.owner(), key.name(), &param);
    if (status == PRO_TK_E_NOT_FOUND) return false;
    Check(status);
    return true;
}

// Sets the value of a parameter the caller holds.
template <typename Value>
void SetHandle(const ProParameter* param, const Value& value, const char* fn) {
    const ProParamvalue& record = Record(value, fn);
    Check(ProParameterValueSet(param, &record));
}

// Sets the value of an existing parameter.
template <typename Value>
void SetExisting(const Key& key, const Value& value, const char* fn) {
    const ProParamvalue& record = Record(value, fn);
    const ProParameter param = Find(key);
    Check(ProParameterValueSet(&param, &record));
}

// The create-or-set sequence: a parameter that is not found is created with
// the value; every remaining case then sets the value.
template <typename Value>
void CreateOrSet(const Key& key, const Value& value, const char* fn) {
    const ProParamvalue& record = Record(value, fn);
    ProParameter param{};
    const KitStatus found = ProParameterInit(key.owner(), key.name(), &param);
    if (found == PRO_TK_E_NOT_FOUND)
        Check(ProParameterCreate(key.owner(), key.name(), &record, &param));
    else
        Check(found);
    Check(ProParameterValueSet(&param, &record));
}

ProParamvalue ValueOf(const Key& key) {
    const ProParameter param = Find(key);
    ProParamvalue value = Blank();
    Check(ProParameterValueGet(&param, &value));
    return value;
}

// What a typed read takes from a value record of its type.
template <typename T>
struct Typed;
template <>
struct Typed<int> {
    static constexpr int kType = PRO_PARAM_INTEGER;
    static int Of(const ProParamvalue& v) { return v.value.i_val; }
};
template <>
struct Typed<double> {
    static constexpr int kType = PRO_PARAM_DOUBLE;
    static double Of(const ProParamvalue& v) { return v.value.d_val; }
};
template <>
struct Typed<bool> {
    static constexpr int kType = PRO_PARAM_BOOLEAN;
    static bool Of(const ProParamvalue& v) { return v.value.l_val != 0; }
};

// A typed read: the default for any failing lookup and for a value of
// another type; a failing value read is thrown.
template <typename T>
T TypedRead(const Key& key, T def) {
    ProParameter param{};
    const KitStatus found = ProParameterInit(key.owner(), key.name(), &param);
    ThrowIfLost(found);
    if (found != PRO_TK_NO_ERROR) return def;
    ProParamvalue value = Blank();
    Check(ProParameterValueGet(&param, &value));
    if (value.type != Typed<T>::kType) return def;
    return Typed<T>::Of(value);
}

void DescriptionSet(const ProParameter& param, const wchar_t* description) {
    Check(ProParameterDescriptionSet(&param, OrEmpty(description)));
}

std::string DescriptionOf(const ProParameter& param) {
    Owner<wchar_t*, &KitWstringFree> text;
    // Only "not found" is a parameter without a description; any other
    // failing read is thrown, never answered as the empty text.
    const KitStatus st = ProParameterDescriptionGet(&param, text.out());
    if (st == PRO_TK_E_NOT_FOUND) return std::string();
    Check(st);
    return Narrow(text.get());
}

// The length of the name a parameter record carries, never read past its
// field.
std::size_t NameLength(const ProParameter& param) {
    std::size_t n = 0;
    while (n < PRO_NAME_SIZE && param.id[n] != L'\0') ++n;
    // The result is at most PRO_NAME_SIZE, which is reached when the field has no terminator. The
    // bound is tested first, so no character beyond the field is read.
    return n;
}

// Runs a parameter visit with the callbacks in the order the kit function
// takes them.
typedef KitStatus (*ParamVisitFn)(const ProModelitem* owner, ProParameterAction action,
                                  ProParameterFilter filter, void* data);

KitStatus OwnerVisit(const ProModelitem* owner, ProParameterAction action,
                     ProParameterFilter filter, void* data) {
    // This kit call takes the filter before the action, the reverse of ParamVisitFn, so the two
    // are swapped here. The adapter gives Collect one calling order for both visits.
    return ProParameterVisit(owner, filter, action, data);
}

KitStatus VariantVisit(const ProModelitem* feature, ProParameterAction action,
                       ProParameterFilter filter, void* data) {
    // Here the kit's order already agrees with ParamVisitFn and the arguments pass straight
    // through.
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

// The public forms below only name the operation and hand the owner, the
// name and the value to the sequences above.

// ---------------------------------------------------------------- exists ----

bool ParameterExists(ProModelitem owner, const wchar_t* name) { return Exists(Key(owner, name, kExists)); }
bool ParameterExists(ProModelitem owner, const std::string& name) { return Exists(Key(owner, name, kExists)); }
bool ParameterExists(ProMdl model, const std::string& name) { return Exists(Key(model, name, kExists)); }
bool ParameterExists(ProMdl model, const char* name) { return Exists(Key(model, name, kExists)); }

// ---------------------------------------------------------------- delete ----

void ParameterDelete(ProModelitem owner, const wchar_t* name) {
    const ProParameter param = Find(Key(owner, name, kDelete));
    Check(ProParameterDelete(&param));
}

// ----------------------------------------------------- set on a handle ----

void ParameterValueSet(const ProParameter& param, const ProParamvalue& value) { SetHandle(&param, value, kValueSet); }
void ParameterValueSet(const ProParameter& param, double value) { SetHandle(&param, value, kValueSet); }
void ParameterValueSet(const ProParameter& param, int value) { SetHandle(&param, value, kValueSet); }
void ParameterValueSet(const ProParameter& param, bool value) { SetHandle(&param, value, kValueSet); }
void ParameterValueSet(const ProParameter& param, const wchar_t* value) { SetHandle(&param, value, kValueSet); }
void ParameterValueSet(const ProParameter* param, bool value) { SetHandle(param, value, kValueSet); }

// --------------------------------------------- set an existing parameter ----

void ParameterValueSet(ProModelitem owner, const wchar_t* name, const ProParamvalue& value) {
    SetExisting(Key(owner, name, kValueSet), value, kValueSet);
}
void ParameterValueSet(ProModelitem owner, const wchar_t* name, double value) {
    SetExisting(Key(owner, name, kValueSet), value, kValueSet);
}
void ParameterValueSet(ProModelitem owner, const wchar_t* name, int value) {
    SetExisting(Key(owner, name, kValueSet), value, kValueSet);
}
void ParameterValueSet(ProModelitem owner, const wchar_t* name, bool value) {
    SetExisting(Key(owner, name, kValueSet), value, kValueSet);
}
void ParameterValueSet(ProModelitem owner, const wchar_t* name, const wchar_t* value) {
    SetExisting(Key(owner, name, kValueSet), value, kValueSet);
}

// -------------------------------------------------------- create or set ----

void ParameterSet(ProModelitem owner, const wchar_t* name, const ProParamvalue& value) {
    CreateOrSet(Key(owner, name, kSet), value, kSet);
}
void ParameterSet(ProModelitem owner, const std::string& name, const ProParamvalue& value) {
    CreateOrSet(Key(owner, name, kSet), value, kSet);
}
void ParameterSet(ProModelitem owner, const wchar_t* name, double value) {
    CreateOrSet(Key(owner, name, kSet), value, kSet);
}
void ParameterSet(ProModelitem owner, const std::string& name, double value) {
    CreateOrSet(Key(owner, name, kSet), value, kSet);
}
void ParameterSet(ProModelitem owner, const wchar_t* name, int value) {
    CreateOrSet(Key(owner, name, kSet), value, kSet);
}
void ParameterSet(ProModelitem owner, const wchar_t* name, bool value) {
    CreateOrSet(Key(owner, name, kSet), value, kSet);
}
void ParameterSet(ProModelitem owner, const wchar_t* name, const wchar_t* value) {
    CreateOrSet(Key(owner, name, kSet), value, kSet);
}

// ----------------------------------------------------------------- reads ----

ProParamvalue ParameterValueGet(ProModelitem owner, const wchar_t* name) { return ValueOf(Key(owner, name, kValueGet)); }
ProParamvalue ParameterValueGet(ProModelitem owner, const std::string& name) {
    return ValueOf(Key(owner, name, kValueGet));
}
ProParamvalue ParameterValueGet(ProMdl model, const wchar_t* name) { return ValueOf(Key(model, name, kValueGet)); }
ProParamvalue ParameterValueGet(ProMdl model, const std::string& name) { return ValueOf(Key(model, name, kValueGet)); }

int ParameterIntegerGet(ProModelitem owner, const wchar_t* name, int def) {
    return TypedRead(Key(owner, name, kIntegerGet), def);
}
int ParameterIntegerGet(ProMdl model, const wchar_t* name, int def) {
    return TypedRead(Key(model, name, kIntegerGet), def);
}
int ParameterIntegerGet(ProModelitem owner, const std::string& name, int def) {
    return TypedRead(Key(owner, name, kIntegerGet), def);
}
int ParameterIntegerGet(ProMdl model, const std::string& name, int def) {
    return TypedRead(Key(model, name, kIntegerGet), def);
}

double ParameterDoubleGet(ProModelitem owner, const wchar_t* name, double def) {
    return TypedRead(Key(owner, name, kDoubleGet), def);
}
double ParameterDoubleGet(ProMdl model, const wchar_t* name, double def) {
    return TypedRead(Key(model, name, kDoubleGet), def);
}
double ParameterDoubleGet(ProModelitem owner, const std::string& name, double def) {
    return TypedRead(Key(owner, name, kDoubleGet), def);
}
double ParameterDoubleGet(ProMdl model, const std::string& name, double def) {
    return TypedRead(Key(model, name, kDoubleGet), def);
}

bool ParameterBoolGet(ProModelitem owner, const wchar_t* name, bool def) {
    return TypedRead(Key(owner, name, kBoolGet), def);
}
bool ParameterBoolGet(ProMdl model, const wchar_t* name, bool def) { return TypedRead(Key(model, name, kBoolGet), def); }
bool ParameterBoolGet(ProModelitem owner, const std::string& name, bool def) {
    return TypedRead(Key(owner, name, kBoolGet), def);
}
bool ParameterBoolGet(ProMdl model, const std::string& name, bool def) {
    return TypedRead(Key(model, name, kBoolGet), def);
}

// ---------------------------------------------------------- descriptions ----

void ParameterDescriptionSet(const ProParameter& param, const wchar_t* description) {
    DescriptionSet(param, description);
}
void ParameterDescriptionSet(ProModelitem owner, const wchar_t* name, const wchar_t* description) {
    DescriptionSet(Find(Key(owner, name, kDescriptionSet)), description);
}
void ParameterDescriptionSet(ProMdl model, const wchar_t* name, const wchar_t* description) {
    DescriptionSet(Find(Key(model, name, kDescriptionSet)), description);
}

std::string ParameterDescriptionGet(const ProParameter& param) { return DescriptionOf(param); }
std::string ParameterDescriptionGet(ProModelitem owner, const wchar_t* name) {
    return DescriptionOf(Find(Key(owner, name, kDescriptionGet)));
}
std::string ParameterDescriptionGet(ProMdl model, const wchar_t* name) {
    return DescriptionOf(Find(Key(model, name, kDescriptionGet)));
}

// -------------------------------------------------------------- listings ----

std::vector<ProParameter> ParameterList(ProModelitem owner, const wchar_t* pattern) {
    // The pattern is no parameter name, so the limit of 31 characters is not applied to it.
    return Collect(owner, pattern, &OwnerVisit);
}

std::vector<ProParameter> VariantfeatParamList(ProModelitem variantFeature,
                                               const wchar_t* pattern) {
    // Differs from ParameterList only in the visit it passes; filtering, collecting and error
    // handling are shared in Collect.
    return Collect(variantFeature, pattern, &VariantVisit);
}

}  // namespace zorvtk

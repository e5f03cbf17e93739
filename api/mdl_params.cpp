// Zorv::plov2pMdl: parameters, dimensions and relations. Each export tests
// the host's texts, converts them to wide text and forwards to the owned
// Zorv::Solid; the conversions between the host's parameter record and the
// kit's value record, the direct requests for dimensions and features, and
// the library-wide relation lines live here.
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "api/checks.h"
#include "api/lists.h"
#include "kit/kit.h"
#include "objects/solid.h"
#include "plov2p/mdl.h"
#include "zorvtk/check.h"
#include "zorvtk/dim.h"
#include "zorvtk/text.h"

namespace Zorv {

namespace {

// Text limits, in characters.
const std::size_t kValueMax = PRO_PARAM_STRING_SIZE - 1;          // 80
// RelationsAdd holds each line to this limit, which leaves one place for the terminator in the
// kit's line field.
const std::size_t kRelationLineMax = PRO_RELATION_LINE_SIZE - 1;  // 259
// A description passes through the wide buffer of a string value (82
// characters): at most 80, as a string value.
const std::size_t kDescriptionMax = 80;

// Shared by the ParamSet overloads and the record conversion, so each refusal names the same
// export.
const char* const kParamSet = "Zorv::plov2pMdl::ParamSet";

// The characters of a host field up to its terminator; a field without one
// is refused: nothing past the field is read.
template <std::size_t N>
std::string Field(const char (&field)[N], const char* op) {
    // The search stops at the field's own size, which the template takes from the array type. In a
    // field of four characters, "abc" with its terminator passes and four letters without one are
    // refused. A plain pointer does not compile.
    const void* end = std::memchr(field, '\0', N);
    if (!end) throw Error(PRO_TK_LINE_TOO_LONG, op);
    return std::string(field, static_cast<const char*>(end));
}

// Runs copy(kit member, host member) on the members that hold a number of
// that type (double, integer, boolean); false for any other type.
template <typename KitValue, typename HostValue, typename Copy>
bool OnNumber(int type, KitValue& kit, HostValue& host, Copy copy) {
    // The arguments always go kit first, host second, and the given function decides which way the
    // value travels. That lets one switch serve both conversions. Strings are left out because
    // they need converting, not assigning.
    switch (type) {
    case PRO_PARAM_DOUBLE:
        copy(kit.d_val, host.doubleValue);
        return true;
    case PRO_PARAM_INTEGER:
        copy(kit.i_val, host.intValue);
        return true;
    case PRO_PARAM_BOOLEAN:
        copy(kit.l_val, host.boolValue);
        return true;
    default:
        return false;
    }
}

// The host's record as the kit's value record; refused before any request
// when its type is none of the four or a text is not terminated.
ProParamvalue ToKit(const plov2pParamValue& record, std::wstring& name) {
    ProParamvalue value;
    // The whole record is cleared, so the bytes of the union that the chosen member does not cover
    // are zero.
    std::memset(&value, 0, sizeof(value));
    // The name goes back through the reference because the kit's value record has no place for it.
    // Callers must run this conversion before they use the name.
    name = zorvtk::Widen(Field(record.name, kParamSet));
    // Strings are handled first because OnNumber answers false for them, which would end in the
    // refusal below. An integer record holding 7, for example, goes on to set i_val to 7.
    if (record.type == PRO_PARAM_STRING) {
        zorvtk::CopyCut(value.value.s_val,
                        zorvtk::Widen(Field(record.value.stringValue, kParamSet)).c_str());
    } else if (!OnNumber(record.type, value.value, record.value,
                         [](auto& kit, const auto& host) { kit = host; })) {
        throw Error(PRO_TK_BAD_INPUTS, kParamSet);
    }
    value.type = record.type;
    return value;
}

// The kit's value record as the host's record, the name already set. A
// type beyond the four is answered as it is, with no value.
void FromKit(const ProParamvalue& value, plov2pParamValue& record) {
    // The type is copied before it is examined, so the host can recognise one that it cannot read;
    // the value then keeps the zeros of the blank record.
    record.type = value.type;
    if (value.type == PRO_PARAM_STRING) {
        // The kit's text is read within its field only.
        wchar_t text[PRO_PARAM_STRING_SIZE];
        // The first copy gives a terminated wide text of bounded length, and only that is
        // converted to narrow characters and cut to the host's field.
        zorvtk::CopyCut(text, value.value.s_val);
        zorvtk::CopyCut(record.value.stringValue, zorvtk::Narrow(text).c_str());
        return;
    }
    OnNumber(value.type, value.value, record.value, [](const auto& kit, auto& host) { host = kit; });
}

// Records for the host start out zeroed, so members that are not filled in never carry stray
// memory.
plov2pParamValue Blank() {
    plov2pParamValue record;
    std::memset(&record, 0, sizeof(record));
    return record;
}

// The feature of that identifier; without a model nothing is asked and the
// error carries the text of the operation's siblings.
ProFeature FeatureById(ProMdl model, int id, const char* unset) {
    return checks::FeatureOf(checks::Model(model, unset), id);
}

}  // namespace

// ------------------------------------------------------------ parameters --

bool plov2pMdl::ParamExist(const char* name) {
    return solid_->ParamExist(checks::WideName(name, "Zorv::plov2pMdl::ParamExist").c_str());
}

bool plov2pMdl::ParamExist(const char* feature, const char* name) {
    static const char* const op = "Zorv::plov2pMdl::ParamExist";
    // Both texts are converted before the solid is asked anything; if both are unfit, the error is
    // about the feature's name.
    const std::wstring owner = checks::WideName(feature, op);
    const std::wstring wide = checks::WideName(name, op);
    return solid_->ParamExist(owner.c_str(), wide.c_str());
}

void plov2pMdl::ParamSet(const plov2pParamValue& record) {
    std::wstring name;
    // This call also fills in the name, so it has to stand before the request that uses it. A
    // record that is refused throws here and sets nothing.
    const ProParamvalue value = ToKit(record, name);
    solid_->ParamSet(name.c_str(), value);
}

void plov2pMdl::ParamSet(const char* feature, const plov2pParamValue& record) {
    // The feature's name is tested before the record, and both before the request, so a refusal
    // leaves the parameter as it was.
    const std::wstring owner = checks::WideName(feature, kParamSet);
    std::wstring name;
    const ProParamvalue value = ToKit(record, name);
    solid_->ParamSet(owner.c_str(), name.c_str(), value);
}

void plov2pMdl::ParamSet(const char* name, double value) {
    solid_->ParamSet(checks::WideName(name, kParamSet).c_str(), value);
}

void plov2pMdl::ParamSet(const char* feature, const char* name, double value) {
    const std::wstring owner = checks::WideName(feature, kParamSet);
    const std::wstring wide = checks::WideName(name, kParamSet);
    solid_->ParamSet(owner.c_str(), wide.c_str(), value);
}

void plov2pMdl::ParamSet(const char* name, std::int32_t value) {
    // Separate overloads for integers and doubles keep the type: the literal 5 arrives here and
    // 5.0 goes to the double version.
    solid_->ParamSet(checks::WideName(name, kParamSet).c_str(), static_cast<int>(value));
}

void plov2pMdl::ParamSet(const char* feature, const char* name, std::int32_t value) {
    const std::wstring owner = checks::WideName(feature, kParamSet);
    const std::wstring wide = checks::WideName(name, kParamSet);
    solid_->ParamSet(owner.c_str(), wide.c_str(), static_cast<int>(value));
}

void plov2pMdl::ParamSet(const char* name, const char* value) {
    const std::wstring wide = checks::WideName(name, kParamSet);
    // The value may hold at most 80 characters. A longer one is left to the check to refuse,
    // unlike texts on their way to the host, which are cut to fit.
    solid_->ParamSet(wide.c_str(), checks::Wide(value, kValueMax, kParamSet).c_str());
}

void plov2pMdl::ParamSet(const char* feature, const char* name, const char* value) {
    const std::wstring wide = checks::WideName(name, kParamSet);
    // All three texts are converted into named strings first, so the pointers passed below stay
    // valid and no request is made with only some of them tested.
    const std::wstring text = checks::Wide(value, kValueMax, kParamSet);
    const std::wstring owner = checks::WideName(feature, kParamSet);
    solid_->ParamSet(owner.c_str(), wide.c_str(), text.c_str());
}

plov2pParamValue plov2pMdl::ParamGet(const char* name) {
    const std::wstring wide = checks::WideName(name, "Zorv::plov2pMdl::ParamGet");
    const ProParamvalue value = solid_->ParamGet(wide.c_str());
    plov2pParamValue record = Blank();
    // The record carries the name as the caller wrote it, not as Creo stores it, cut to the host's
    // field if need be.
    zorvtk::CopyCut(record.name, name);
    FromKit(value, record);
    return record;
}

plov2pParamValue plov2pMdl::ParamGet(const char* feature, const char* name) {
    static const char* const op = "Zorv::plov2pMdl::ParamGet";
    const std::wstring wide = checks::WideName(name, op);
    const std::wstring owner = checks::WideName(feature, op);
    // The feature's name goes first in the request, although the parameter's name is the first to
    // be tested. Both are wide strings, so an exchange would compile without complaint.
    const ProParamvalue value = solid_->ParamGet(owner.c_str(), wide.c_str());
    plov2pParamValue record = Blank();
    zorvtk::CopyCut(record.name, name);
    FromKit(value, record);
    return record;
}

void plov2pMdl::ParamDelete(const char* name) {
    solid_->ParamDelete(checks::WideName(name, "Zorv::plov2pMdl::ParamDelete").c_str());
}

void plov2pMdl::ParamDelete(std::int32_t featureId, const char* name) {
    const std::wstring wide = checks::WideName(name, "Zorv::plov2pMdl::ParamDelete");
    // The parameter's name is tested first; only then is the identifier turned into a feature
    // record, which needs a valid model.
    const ProFeature feature = FeatureById(solid_->HandleGet(), featureId, "Zorv::Solid::ParamDelete");
    solid_->ParamDelete(feature, wide.c_str());
}

const char* plov2pMdl::ParamDescription(const char* name) {
    const std::wstring wide = checks::WideName(name, "Zorv::plov2pMdl::ParamDescription");
    const std::string text = solid_->ParamDescription(wide.c_str());
    // The text is placed in a library-wide buffer so that the returned pointer outlives this call;
    // it holds until the next call of this overload.
    zorvtk::CopyCut(lists::paramDescription, text.c_str());
    return lists::paramDescription;
}

const char* plov2pMdl::ParamDescription(const char* feature, const char* name) {
    static const char* const op = "Zorv::plov2pMdl::ParamDescription";
    const std::wstring owner = checks::WideName(feature, op);
    const std::wstring wide = checks::WideName(name, op);
    const std::string text = solid_->ParamDescription(owner.c_str(), wide.c_str());
    // This overload has a buffer of its own, so a description read for the model and one read for
    // a feature can be held at the same time.
    zorvtk::CopyCut(lists::itemParamDescription, text.c_str());
    return lists::itemParamDescription;
}

void plov2pMdl::ParamDescriptionSet(const char* name, const char* description) {
    static const char* const op = "Zorv::plov2pMdl::ParamDescriptionSet";
    const std::wstring wide = checks::WideName(name, op);
    // The limit is applied before the request, so a description that is too long leaves the old
    // one in place.
    solid_->ParamDescriptionSet(wide.c_str(), checks::Wide(description, kDescriptionMax, op).c_str());
}

void plov2pMdl::ParamDescriptionSet(const char* feature, const char* name,
                                    const char* description) {
    static const char* const op = "Zorv::plov2pMdl::ParamDescriptionSet";
    const std::wstring owner = checks::WideName(feature, op);
    const std::wstring wide = checks::WideName(name, op);
    const std::wstring text = checks::Wide(description, kDescriptionMax, op);
    solid_->ParamDescriptionSet(owner.c_str(), wide.c_str(), text.c_str());
}

int plov2pMdl::ParamList(const char* pattern) {
    // The matches stay with the solid, and ParamListAt reads them by index up to the count
    // returned here.
    solid_->ParamList(checks::Name(pattern, "Zorv::plov2pMdl::ParamList"));
    return solid_->ParamListSize();
}

int plov2pMdl::ParamList(const char* feature, const char* pattern) {
    static const char* const op = "Zorv::plov2pMdl::ParamList";
    const std::wstring owner = checks::WideName(feature, op);
    // This fills the same list as the overload without a feature, so ParamListAt reads from the
    // latest search of either kind.
    solid_->ParamList(owner.c_str(), checks::Name(pattern, op));
    return solid_->ParamListSize();
}

plov2pParamValue plov2pMdl::ParamListAt(int index) {
    const ProParameter param = solid_->ParamListAt(index);
    ProParamvalue value;
    std::memset(&value, 0, sizeof(value));
    Check(ProParameterValueGet(&param, &value), "Zorv::plov2pMdl::ParamListAt");
    plov2pParamValue record = Blank();
    wchar_t name[PRO_NAME_SIZE];
    zorvtk::CopyCut(name, param.id);
    zorvtk::CopyCut(record.name, zorvtk::Narrow(name).c_str());
    FromKit(value, record);
    return record;
}

// ------------------------------------------------------------ dimensions --

bool plov2pMdl::DimExist(const char* symbol) {
    return solid_->DimExist(checks::WideName(symbol, "Zorv::plov2pMdl::DimExist").c_str());
}

double plov2pMdl::DimGet(const char* symbol) {
    return solid_->DimGet(checks::WideName(symbol, "Zorv::plov2pMdl::DimGet").c_str());
}

void plov2pMdl::DimSet(const char* symbol, double value) {
    solid_->DimSet(checks::WideName(symbol, "Zorv::plov2pMdl::DimSet").c_str(), value);
}

int plov2pMdl::DimList(const char* pattern) {
    solid_->DimList(checks::Name(pattern, "Zorv::plov2pMdl::DimList"));
    return solid_->DimListSize();
}

// The identifier returned here is what DimName takes to find the symbol.
int plov2pMdl::DimListAt(int index) { return solid_->DimListAt(index).id; }

const char* plov2pMdl::DimName(int id) {
    const ProMdl model = checks::Model(solid_->HandleGet(), "Zorv::plov2pMdl::DimName");
    const ProDimension dimension{PRO_DIMENSION, id, model};
    ProName symbol = {};
    Check(ProDimensionSymbolGet(&dimension, symbol), "");
    symbol[PRO_NAME_SIZE - 1] = L'\0';
    zorvtk::CopyCut(lists::dimName, zorvtk::Narrow(symbol).c_str());
    return lists::dimName;
}

void plov2pMdl::DimShow(const char* symbol) {
    const std::wstring wide = checks::WideName(symbol, "Zorv::plov2pMdl::DimShow");
    const ProDimension dimension = zorvtk::DimensionFind(solid_->HandleGet(), wide.c_str());
    // Showing is a courtesy to the user: its answer is not examined, but a
    // Creo that did not answer is reported.
    const KitStatus shown = ProDimensionShow(&dimension, nullptr, nullptr, nullptr);
    if (shown == PRO_TK_COMM_ERROR) throw Error(shown, "Zorv::plov2pMdl::DimShow");
}

DimDisplayMode plov2pMdl::DimDisplaymodeGet() {
    // The mode is converted by a plain cast both here and in the setter, so the host's enumeration
    // must keep the same numbers as the solid's modes.
    return static_cast<DimDisplayMode>(solid_->DisplaymodeGet());
}

void plov2pMdl::DimDisplaymodeSet(DimDisplayMode mode) {
    solid_->DisplaymodeSet(static_cast<int>(mode));
}

// ------------------------------------------------------------- relations --

int plov2pMdl::Relations(bool postRegeneration) {
    // The model's lines replace whatever the shared list held, including lines added but not yet
    // set. Later edits touch only this list until RelationsSet writes it back.
    lists::relationLines = solid_->Relations(postRegeneration);
    return RelationsSize();
}

int plov2pMdl::Relations(std::int32_t featureId) {
    const ProFeature feature = FeatureById(solid_->HandleGet(), featureId, "Zorv::Solid::Relations");
    // A feature's relations land in the same list as the model's, so only one set can be edited at
    // a time.
    lists::relationLines = solid_->Relations(feature);
    return RelationsSize();
}

const char* plov2pMdl::RelationAt(int index) {
    if (index < 0) throw std::out_of_range("Zorv::plov2pMdl::RelationAt: negative index");
    return lists::relationLines.at(static_cast<std::size_t>(index)).c_str();
}

int plov2pMdl::RelationsSize() { return static_cast<int>(lists::relationLines.size()); }

// Only the list is emptied; the relations in the model stay until RelationsSet is called.
void plov2pMdl::RelationsClear() { lists::relationLines.clear(); }

int plov2pMdl::RelationsAdd(const char* line) {
    // A line that is refused throws before the append, so the list keeps its earlier lines and
    // their order.
    lists::relationLines.push_back(checks::Text(line, kRelationLineMax, "Zorv::plov2pMdl::RelationsAdd"));
    return RelationsSize();
}

void plov2pMdl::RelationsSet(bool postRegeneration) {
    // The whole list is handed over, not just the lines added since it was read. It is not cleared
    // afterwards, so the same lines can be set on another model or feature.
    solid_->Relations(lists::relationLines, postRegeneration);
}

void plov2pMdl::RelationsSet(std::int32_t featureId) {
    // The feature is resolved before anything is written, so an unknown identifier leaves the
    // relations as they were.
    const ProFeature feature = FeatureById(solid_->HandleGet(), featureId, "Zorv::Solid::Relations");
    solid_->Relations(feature, lists::relationLines);
}

}  // namespace Zorv

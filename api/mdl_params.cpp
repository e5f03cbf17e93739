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

#include "api/lists.h"
#include "kit/kit.h"
#include "objects/solid.h"
#include "plov2p/mdl.h"
#include "zorvtk/dim.h"
#include "zorvtk/text.h"

namespace Zorv {

namespace {

// Text limits, in characters.
const std::size_t kNameMax = PRO_NAME_SIZE - 1;                   // 31
const std::size_t kValueMax = PRO_PARAM_STRING_SIZE - 1;          // 80
const std::size_t kRelationLineMax = PRO_RELATION_LINE_SIZE - 1;  // 259
// A description passes through the wide buffer of a string value (82
// characters): at most 80, as a string value.
const std::size_t kDescriptionMax = 80;

const char* const kParamSet = "Zorv::plov2pMdl::ParamSet";

// Refuses a text over its limit with the export's qualified name.
void Limit(const char* text, std::size_t max, const char* op) {
    if (zorvtk::TextLength(text) > max) throw Error(PRO_TK_LINE_TOO_LONG, op);
}

void Name(const char* text, const char* op) { Limit(text, kNameMax, op); }

// The characters of a host field up to its terminator; a field without one
// is refused: nothing past the field is read.
template <std::size_t N>
std::string Field(const char (&field)[N], const char* op) {
    const void* end = std::memchr(field, '\0', N);
    if (!end) throw Error(PRO_TK_LINE_TOO_LONG, op);
    return std::string(field, static_cast<const char*>(end));
}

// The host's record as the kit's value record; refused before any request
// when its type is none of the four or a text is not terminated.
ProParamvalue ToKit(const plov2pParamValue& record, std::wstring& name) {
    ProParamvalue value;
    std::memset(&value, 0, sizeof(value));
    name = zorvtk::Widen(Field(record.name, kParamSet));
    switch (record.type) {
    case PRO_PARAM_DOUBLE:
        value.value.d_val = record.value.doubleValue;
        break;
    case PRO_PARAM_STRING:
        zorvtk::CopyCut(value.value.s_val,
                        zorvtk::Widen(Field(record.value.stringValue, kParamSet)).c_str());
        break;
    case PRO_PARAM_INTEGER:
        value.value.i_val = record.value.intValue;
        break;
    case PRO_PARAM_BOOLEAN:
        value.value.l_val = record.value.boolValue;
        break;
    default:
        throw Error(PRO_TK_BAD_INPUTS, kParamSet);
    }
    value.type = record.type;
    return value;
}

// The kit's value record as the host's record, the name already set. A
// type beyond the four is answered as it is, with no value.
void FromKit(const ProParamvalue& value, plov2pParamValue& record) {
    record.type = value.type;
    switch (value.type) {
    case PRO_PARAM_DOUBLE:
        record.value.doubleValue = value.value.d_val;
        break;
    case PRO_PARAM_STRING: {
        // The kit's text is read within its field only.
        wchar_t text[PRO_PARAM_STRING_SIZE];
        zorvtk::CopyCut(text, value.value.s_val);
        zorvtk::CopyCut(record.value.stringValue, zorvtk::Narrow(text).c_str());
        break;
    }
    case PRO_PARAM_INTEGER:
        record.value.intValue = value.value.i_val;
        break;
    case PRO_PARAM_BOOLEAN:
        record.value.boolValue = value.value.l_val;
        break;
    default:
        break;
    }
}

plov2pParamValue Blank() {
    plov2pParamValue record;
    std::memset(&record, 0, sizeof(record));
    return record;
}

// The feature of an identifier in the model; a failure is thrown with an
// empty text.
// The feature of that identifier; without a model nothing is asked and the
// error carries the text of the operation's siblings.
ProFeature FeatureById(ProMdl model, int id, const char* unset) {
    if (!model) throw Error(PRO_TK_EMPTY, unset);
    ProFeature feature{};
    const KitStatus status = ProFeatureInit(model, id, &feature);
    if (status != PRO_TK_NO_ERROR) throw Error(status, "");
    return feature;
}

}  // namespace

// ------------------------------------------------------------ parameters --

bool plov2pMdl::ParamExist(const char* name) {
    static const char* const op = "Zorv::plov2pMdl::ParamExist";
    Name(name, op);
    return solid_->ParamExist(zorvtk::Widen(name).c_str());
}

bool plov2pMdl::ParamExist(const char* feature, const char* name) {
    static const char* const op = "Zorv::plov2pMdl::ParamExist";
    Name(feature, op);
    Name(name, op);
    return solid_->ParamExist(zorvtk::Widen(feature).c_str(), zorvtk::Widen(name).c_str());
}

void plov2pMdl::ParamSet(const plov2pParamValue& record) {
    std::wstring name;
    const ProParamvalue value = ToKit(record, name);
    solid_->ParamSet(name.c_str(), value);
}

void plov2pMdl::ParamSet(const char* feature, const plov2pParamValue& record) {
    Name(feature, kParamSet);
    std::wstring name;
    const ProParamvalue value = ToKit(record, name);
    solid_->ParamSet(zorvtk::Widen(feature).c_str(), name.c_str(), value);
}

void plov2pMdl::ParamSet(const char* name, double value) {
    Name(name, kParamSet);
    solid_->ParamSet(zorvtk::Widen(name).c_str(), value);
}

void plov2pMdl::ParamSet(const char* feature, const char* name, double value) {
    Name(feature, kParamSet);
    Name(name, kParamSet);
    solid_->ParamSet(zorvtk::Widen(feature).c_str(), zorvtk::Widen(name).c_str(), value);
}

void plov2pMdl::ParamSet(const char* name, std::int32_t value) {
    Name(name, kParamSet);
    solid_->ParamSet(zorvtk::Widen(name).c_str(), static_cast<int>(value));
}

void plov2pMdl::ParamSet(const char* feature, const char* name, std::int32_t value) {
    Name(feature, kParamSet);
    Name(name, kParamSet);
    solid_->ParamSet(zorvtk::Widen(feature).c_str(), zorvtk::Widen(name).c_str(),
                     static_cast<int>(value));
}

void plov2pMdl::ParamSet(const char* name, const char* value) {
    Name(name, kParamSet);
    Limit(value, kValueMax, kParamSet);
    solid_->ParamSet(zorvtk::Widen(name).c_str(), zorvtk::Widen(value).c_str());
}

void plov2pMdl::ParamSet(const char* feature, const char* name, const char* value) {
    Name(name, kParamSet);
    Limit(value, kValueMax, kParamSet);
    Name(feature, kParamSet);
    solid_->ParamSet(zorvtk::Widen(feature).c_str(), zorvtk::Widen(name).c_str(),
                     zorvtk::Widen(value).c_str());
}

plov2pParamValue plov2pMdl::ParamGet(const char* name) {
    static const char* const op = "Zorv::plov2pMdl::ParamGet";
    Name(name, op);
    const ProParamvalue value = solid_->ParamGet(zorvtk::Widen(name).c_str());
    plov2pParamValue record = Blank();
    zorvtk::CopyCut(record.name, name);
    FromKit(value, record);
    return record;
}

plov2pParamValue plov2pMdl::ParamGet(const char* feature, const char* name) {
    static const char* const op = "Zorv::plov2pMdl::ParamGet";
    Name(name, op);
    Name(feature, op);
    const ProParamvalue value =
        solid_->ParamGet(zorvtk::Widen(feature).c_str(), zorvtk::Widen(name).c_str());
    plov2pParamValue record = Blank();
    zorvtk::CopyCut(record.name, name);
    FromKit(value, record);
    return record;
}

void plov2pMdl::ParamDelete(const char* name) {
    Name(name, "Zorv::plov2pMdl::ParamDelete");
    solid_->ParamDelete(zorvtk::Widen(name).c_str());
}

void plov2pMdl::ParamDelete(std::int32_t featureId, const char* name) {
    Name(name, "Zorv::plov2pMdl::ParamDelete");
    const std::wstring wide = zorvtk::Widen(name);
    const ProFeature feature = FeatureById(solid_->HandleGet(), featureId, "Zorv::Solid::ParamDelete");
    solid_->ParamDelete(feature, wide.c_str());
}

const char* plov2pMdl::ParamDescription(const char* name) {
    Name(name, "Zorv::plov2pMdl::ParamDescription");
    const std::string text = solid_->ParamDescription(zorvtk::Widen(name).c_str());
    zorvtk::CopyCut(lists::paramDescription, text.c_str());
    return lists::paramDescription;
}

const char* plov2pMdl::ParamDescription(const char* feature, const char* name) {
    static const char* const op = "Zorv::plov2pMdl::ParamDescription";
    Name(feature, op);
    Name(name, op);
    const std::string text =
        solid_->ParamDescription(zorvtk::Widen(feature).c_str(), zorvtk::Widen(name).c_str());
    zorvtk::CopyCut(lists::itemParamDescription, text.c_str());
    return lists::itemParamDescription;
}

void plov2pMdl::ParamDescriptionSet(const char* name, const char* description) {
    static const char* const op = "Zorv::plov2pMdl::ParamDescriptionSet";
    Name(name, op);
    Limit(description, kDescriptionMax, op);
    solid_->ParamDescriptionSet(zorvtk::Widen(name).c_str(), zorvtk::Widen(description).c_str());
}

void plov2pMdl::ParamDescriptionSet(const char* feature, const char* name,
                                    const char* description) {
    static const char* const op = "Zorv::plov2pMdl::ParamDescriptionSet";
    Name(feature, op);
    Name(name, op);
    Limit(description, kDescriptionMax, op);
    solid_->ParamDescriptionSet(zorvtk::Widen(feature).c_str(), zorvtk::Widen(name).c_str(),
                                zorvtk::Widen(description).c_str());
}

int plov2pMdl::ParamList(const char* pattern) {
    Name(pattern, "Zorv::plov2pMdl::ParamList");
    solid_->ParamList(pattern ? pattern : "");
    return solid_->ParamListSize();
}

int plov2pMdl::ParamList(const char* feature, const char* pattern) {
    static const char* const op = "Zorv::plov2pMdl::ParamList";
    Name(feature, op);
    Name(pattern, op);
    solid_->ParamList(zorvtk::Widen(feature).c_str(), pattern ? pattern : "");
    return solid_->ParamListSize();
}

plov2pParamValue plov2pMdl::ParamListAt(int index) {
    const ProParameter param = solid_->ParamListAt(index);
    ProParamvalue value;
    std::memset(&value, 0, sizeof(value));
    const KitStatus status = ProParameterValueGet(&param, &value);
    if (status != PRO_TK_NO_ERROR) throw Error(status, "Zorv::plov2pMdl::ParamListAt");
    plov2pParamValue record = Blank();
    wchar_t name[PRO_NAME_SIZE];
    zorvtk::CopyCut(name, param.id);
    zorvtk::CopyCut(record.name, zorvtk::Narrow(name).c_str());
    FromKit(value, record);
    return record;
}

// ------------------------------------------------------------ dimensions --

bool plov2pMdl::DimExist(const char* symbol) {
    Name(symbol, "Zorv::plov2pMdl::DimExist");
    return solid_->DimExist(zorvtk::Widen(symbol).c_str());
}

double plov2pMdl::DimGet(const char* symbol) {
    Name(symbol, "Zorv::plov2pMdl::DimGet");
    return solid_->DimGet(zorvtk::Widen(symbol).c_str());
}

void plov2pMdl::DimSet(const char* symbol, double value) {
    Name(symbol, "Zorv::plov2pMdl::DimSet");
    solid_->DimSet(zorvtk::Widen(symbol).c_str(), value);
}

int plov2pMdl::DimList(const char* pattern) {
    Name(pattern, "Zorv::plov2pMdl::DimList");
    solid_->DimList(pattern ? pattern : "");
    return solid_->DimListSize();
}

int plov2pMdl::DimListAt(int index) { return solid_->DimListAt(index).id; }

const char* plov2pMdl::DimName(int id) {
    const ProMdl model = solid_->HandleGet();
    if (!model) throw Error(PRO_TK_EMPTY, "Zorv::plov2pMdl::DimName");
    const ProDimension dimension{PRO_DIMENSION, id, model};
    ProName symbol = {};
    const KitStatus status = ProDimensionSymbolGet(&dimension, symbol);
    if (status != PRO_TK_NO_ERROR) throw Error(status, "");
    symbol[PRO_NAME_SIZE - 1] = L'\0';
    zorvtk::CopyCut(lists::dimName, zorvtk::Narrow(symbol).c_str());
    return lists::dimName;
}

void plov2pMdl::DimShow(const char* symbol) {
    Name(symbol, "Zorv::plov2pMdl::DimShow");
    const ProDimension dimension =
        zorvtk::DimensionFind(solid_->HandleGet(), zorvtk::Widen(symbol).c_str());
    // Showing is a courtesy to the user: its answer is not examined.
    ProDimensionShow(&dimension, nullptr, nullptr, nullptr);
}

DimDisplayMode plov2pMdl::DimDisplaymodeGet() {
    return static_cast<DimDisplayMode>(solid_->DisplaymodeGet());
}

void plov2pMdl::DimDisplaymodeSet(DimDisplayMode mode) {
    solid_->DisplaymodeSet(static_cast<int>(mode));
}

// ------------------------------------------------------------- relations --

int plov2pMdl::Relations(bool postRegeneration) {
    lists::relationLines = solid_->Relations(postRegeneration);
    return RelationsSize();
}

int plov2pMdl::Relations(std::int32_t featureId) {
    const ProFeature feature = FeatureById(solid_->HandleGet(), featureId, "Zorv::Solid::Relations");
    lists::relationLines = solid_->Relations(feature);
    return RelationsSize();
}

const char* plov2pMdl::RelationAt(int index) {
    if (index < 0) throw std::out_of_range("Zorv::plov2pMdl::RelationAt: negative index");
    return lists::relationLines.at(static_cast<std::size_t>(index)).c_str();
}

int plov2pMdl::RelationsSize() { return static_cast<int>(lists::relationLines.size()); }

void plov2pMdl::RelationsClear() { lists::relationLines.clear(); }

int plov2pMdl::RelationsAdd(const char* line) {
    Limit(line, kRelationLineMax, "Zorv::plov2pMdl::RelationsAdd");
    lists::relationLines.push_back(line ? line : "");
    return RelationsSize();
}

void plov2pMdl::RelationsSet(bool postRegeneration) {
    solid_->Relations(lists::relationLines, postRegeneration);
}

void plov2pMdl::RelationsSet(std::int32_t featureId) {
    const ProFeature feature = FeatureById(solid_->HandleGet(), featureId, "Zorv::Solid::Relations");
    solid_->Relations(feature, lists::relationLines);
}

}  // namespace Zorv

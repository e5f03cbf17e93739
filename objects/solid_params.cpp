// Zorv::Solid: parameters, dimensions and relations of the model or of one
// of its features, and the dimensions and parameters a flexible component
// varies. Each operation resolves the owner and hands the work to the
// toolkit layer.
#include <string>
#include <vector>

#include "objects/comppath.h"
#include "objects/solid.h"
#include "plov2p/error.h"
#include "zorvtk/check.h"
#include "zorvtk/dim.h"
#include "zorvtk/featlist.h"
#include "zorvtk/param.h"
#include "zorvtk/relation.h"
#include "zorvtk/text.h"

namespace Zorv {

namespace {

// Item type of the variant-feature listing that selects dimensions.
const int kDimensionItems = PRO_DIMENSION;

const char* const kParamSet = "Zorv::Solid::ParamSet";
const char* const kParamGet = "Zorv::Solid::ParamGet";
const char* const kParamExist = "Zorv::Solid::ParamExist";
const char* const kParamDelete = "Zorv::Solid::ParamDelete";
const char* const kParamDescription = "Zorv::Solid::ParamDescription";
const char* const kParamDescriptionSet = "Zorv::Solid::ParamDescriptionSet";
const char* const kParamList = "Zorv::Solid::ParamList";
const char* const kRelations = "Zorv::Solid::Relations";

// Runs the work and turns the toolkit layer's error into the object
// layer's, with the same code and text.
template <typename Work>
void Converting(Work&& work) {
    try {
        work();
    } catch (const zorvtk::Error& e) {
        throw Error(e.code, e.text);
    }
}

}  // namespace

// ------------------------------------------------------------ owners --

namespace {

// The model's own item; the request's status is kept, a failure thrown
// with the operation's qualified name.
ProModelitem OwnItem(Solid& solid, const char* text) {
    ProModelitem item{};
    const KitStatus status = ProMdlToModelitem(solid.HandleGet(), &item);
    solid.Status() = status;
    Check(status, text);
    return item;
}

// The one active or unregenerated feature the name finds (must-be-active
// off); the feature forms make no request of their own and keep no status.
ProFeature FeatureOf(ProMdl model, const wchar_t* feature) {
    return zorvtk::FeatureByName(model, feature, false);
}

}  // namespace

// -------------------------------------------------------- parameters --

namespace {

// Runs a listing into `list`. A refusal or "not found" the toolkit names
// (a malformed pattern, no such feature) empties the list; a failing
// request (thrown without a text) leaves it as it was.
template <typename List, typename Work>
void ListInto(List& list, Work&& work) {
    try {
        list = work();
    } catch (const zorvtk::Error& e) {
        if (e.text[0] != '\0') list.clear();
        throw;
    }
}

}  // namespace

void Solid::ParamSet(const wchar_t* name, const ProParamvalue& value) {
    NeedHandle(kParamSet);
    zorvtk::ParameterSet(OwnItem(*this, kParamSet), name, value);
}

void Solid::ParamSet(const wchar_t* feature, const wchar_t* name, const ProParamvalue& value) {
    NeedHandle(kParamSet);
    zorvtk::ParameterSet(FeatureOf(handle_, feature), name, value);
}

void Solid::ParamSet(const wchar_t* name, double value) {
    NeedHandle(kParamSet);
    zorvtk::ParameterSet(OwnItem(*this, kParamSet), name, value);
}

void Solid::ParamSet(const wchar_t* feature, const wchar_t* name, double value) {
    NeedHandle(kParamSet);
    zorvtk::ParameterSet(FeatureOf(handle_, feature), name, value);
}

void Solid::ParamSet(const wchar_t* name, int value) {
    NeedHandle(kParamSet);
    zorvtk::ParameterSet(OwnItem(*this, kParamSet), name, value);
}

void Solid::ParamSet(const wchar_t* feature, const wchar_t* name, int value) {
    NeedHandle(kParamSet);
    Converting([&] { zorvtk::ParameterSet(FeatureOf(handle_, feature), name, value); });
}

void Solid::ParamSet(const wchar_t* name, const wchar_t* value) {
    NeedHandle(kParamSet);
    // The owner step throws Zorv::Error already: only the setter converts.
    const ProModelitem owner = OwnItem(*this, kParamSet);
    Converting([&] { zorvtk::ParameterSet(owner, name, value ? value : L""); });
}

void Solid::ParamSet(const wchar_t* feature, const wchar_t* name, const wchar_t* value) {
    NeedHandle(kParamSet);
    Converting([&] {
        zorvtk::ParameterSet(FeatureOf(handle_, feature), name, value ? value : L"");
    });
}

ProParamvalue Solid::ParamGet(const wchar_t* name) {
    NeedHandle(kParamGet);
    return zorvtk::ParameterValueGet(OwnItem(*this, kParamGet), name);
}

ProParamvalue Solid::ParamGet(const wchar_t* feature, const wchar_t* name) {
    NeedHandle(kParamGet);
    return zorvtk::ParameterValueGet(FeatureOf(handle_, feature), name);
}

bool Solid::ParamExist(const wchar_t* name) {
    NeedHandle(kParamExist);
    return zorvtk::ParameterExists(OwnItem(*this, kParamExist), name);
}

bool Solid::ParamExist(const wchar_t* feature, const wchar_t* name) {
    NeedHandle(kParamExist);
    return zorvtk::ParameterExists(FeatureOf(handle_, feature), name);
}

void Solid::ParamDelete(const wchar_t* name) {
    NeedHandle(kParamDelete);
    zorvtk::ParameterDelete(OwnItem(*this, kParamDelete), name);
}

void Solid::ParamDelete(ProModelitem item, const wchar_t* name) {
    NeedHandle(kParamDelete);
    ProModelitem owner{};
    Keep(ProModelitemInit(handle_, item.id, item.type, &owner), kParamDelete);
    zorvtk::ParameterDelete(owner, name);
}

std::string Solid::ParamDescription(const wchar_t* name) {
    NeedHandle(kParamDescription);
    return zorvtk::ParameterDescriptionGet(handle_, name);
}

std::string Solid::ParamDescription(const wchar_t* feature, const wchar_t* name) {
    NeedHandle(kParamDescription);
    return zorvtk::ParameterDescriptionGet(FeatureOf(handle_, feature), name);
}

void Solid::ParamDescriptionSet(const wchar_t* name, const wchar_t* description) {
    NeedHandle(kParamDescriptionSet);
    zorvtk::ParameterDescriptionSet(handle_, name, description ? description : L"");
}

void Solid::ParamDescriptionSet(const wchar_t* feature, const wchar_t* name,
                                const wchar_t* description) {
    NeedHandle(kParamDescriptionSet);
    zorvtk::ParameterDescriptionSet(FeatureOf(handle_, feature), name,
                                    description ? description : L"");
}

std::vector<ProParameter> Solid::ParamList(const char* pattern) {
    NeedHandle(kParamList);
    const std::wstring wide = zorvtk::Widen(pattern);
    const ProModelitem owner = OwnItem(*this, kParamList);
    ListInto(paramList_, [&] { return zorvtk::ParameterList(owner, wide.c_str()); });
    return paramList_;
}

std::vector<ProParameter> Solid::ParamList(const wchar_t* feature, const char* pattern) {
    NeedHandle(kParamList);
    const std::wstring wide = zorvtk::Widen(pattern);
    ListInto(paramList_, [&] { return zorvtk::ParameterList(FeatureOf(handle_, feature), wide.c_str()); });
    return paramList_;
}

// -------------------------------------------------------- dimensions --

bool Solid::DimExist(const wchar_t* symbol) {
    NeedHandle("Zorv::Solid::DimExist");
    return zorvtk::DimensionExists(handle_, symbol);
}

double Solid::DimGet(const wchar_t* symbol) {
    NeedHandle("Zorv::Solid::DimGet");
    return zorvtk::DimensionValueGet(handle_, symbol);
}

void Solid::DimSet(const wchar_t* symbol, double value) {
    NeedHandle("Zorv::Solid::DimSet");
    // The value is written; a "show_dim_sign" that could not be set back
    // is still a failure the host must hear of.
    Check(zorvtk::DimensionValueSet(handle_, symbol, value), "Zorv::Solid::DimSet");
}

std::vector<ProDimension> Solid::DimList(const char* pattern) {
    NeedHandle("Zorv::Solid::DimList");
    const std::wstring wide = zorvtk::Widen(pattern);
    std::vector<ProDimension> found = zorvtk::SolidDimensionList(handle_, wide.c_str());
    dimList_.swap(found);
    return dimList_;
}

int Solid::DisplaymodeGet() {
    static const char* const text = "Zorv::Solid::DisplaymodeGet";
    NeedHandle(text);
    int mode = 0;
    Keep(ProDisplaymodeGet(&mode), text);
    return mode;
}

void Solid::DisplaymodeSet(int mode) {
    static const char* const text = "Zorv::Solid::DisplaymodeSet";
    NeedHandle(text);
    Keep(ProDisplaymodeSet(mode), text);
}

// --------------------------------------------------------- relations --

namespace {

// The first relation set of the mode: bounds-tested, so that a model
// without one raises std::out_of_range.
ProRelset FirstRelset(ProMdl model, bool postRegeneration) {
    const std::vector<ProRelset> sets = zorvtk::SolidRelsetList(
        model, postRegeneration ? zorvtk::kRelsetsPostRegen : zorvtk::kRelsetsOwn, 1);
    return sets.at(0);
}

}  // namespace

void Solid::Relations(const std::vector<std::string>& lines, bool postRegeneration) {
    NeedHandle(kRelations);
    const ProRelset set = FirstRelset(handle_, postRegeneration);
    zorvtk::RelationsSet(&set, lines);
}

void Solid::Relations(ProModelitem item, const std::vector<std::string>& lines) {
    NeedHandle(kRelations);
    ProRelset set{};
    Keep(ProModelitemToRelset(&item, &set), kRelations);
    zorvtk::RelationsSet(&set, lines);
}

std::vector<std::string> Solid::Relations(bool postRegeneration) {
    NeedHandle(kRelations);
    const ProRelset set = FirstRelset(handle_, postRegeneration);
    relations_ = zorvtk::RelationsGet(&set);
    return relations_;
}

std::vector<std::string> Solid::Relations(ProModelitem item) {
    NeedHandle(kRelations);
    ProRelset set{};
    Keep(ProModelitemToRelset(&item, &set), kRelations);
    relations_ = zorvtk::RelationsGet(&set);
    return relations_;
}

// ----------------------------------------------- flexible components --

namespace {

// The flexible component feature at the top of the path, once the path is
// known to end at `model`.
ProFeature VariantFeature(CompPath& path, ProMdl model) {
    if (path.MdlGet().HandleGet() != model) throw "not the same model";
    return ProFeature{PRO_FEATURE, path.IdGetAt(0), path.RootGet().HandleGet()};
}

}  // namespace

std::vector<ProDimension> Solid::DimsVariantfeat(CompPath path, const char* pattern) {
    NeedHandle("Zorv::Solid::DimsVariantfeat");
    ProFeature variant = VariantFeature(path, handle_);
    dimList_ = zorvtk::VariantfeatItemList(&variant, kDimensionItems, pattern);
    return dimList_;
}

std::vector<ProParameter> Solid::ParamsVariantfeat(CompPath path, const char* pattern) {
    NeedHandle("Zorv::Solid::ParamsVariantfeat");
    const ProFeature variant = VariantFeature(path, handle_);
    const std::wstring wide = zorvtk::Widen(pattern);
    paramList_ = zorvtk::VariantfeatParamList(variant, wide.c_str());
    return paramList_;
}

}  // namespace Zorv

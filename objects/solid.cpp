/*
 * Creates a solid or works on the one whose handle the model part holds, and gives indexed access
 * to lists kept in the object. Each kit request hands its status and the operation's name to Keep,
 * and operations on an existing solid call NeedHandle first. The list accessors make no kit
 * request and only read what the lists hold at that moment.
 */
#include "objects/solid.h"

#include <cstddef>
#include <stdexcept>

#include "plov2p/error.h"

namespace Zorv {

namespace {

// The kit's regeneration flags of Regenerate.
const int kRegenerationFlags = 16;

// Bounds-tested element access with a signed index: std::out_of_range for
// a negative index or one not below the count.
template <typename T>
T At(const std::vector<T>& list, int index) {
    // Tested before the cast, which would turn -1 into a huge index. With three elements, 0 to 2
    // are valid, and both -1 and 3 throw.
    if (index < 0) throw std::out_of_range("Zorv::Solid: negative list index");
    return list.at(static_cast<std::size_t>(index));
}

template <typename T>
int Count(const std::vector<T>& list) {
    return static_cast<int>(list.size());
}

}  // namespace

Solid::Solid() = default;

Solid::Solid(ProMdl handle) : Mdl(handle) {}

Solid::~Solid() = default;

// ---------------------------------------------------------------- general --

Solid& Solid::Create(const wchar_t* name, int type) {
    // The new handle goes into a local and is taken over only after Keep, so when Keep throws, the
    // object still has its former model.
    ProMdl model = nullptr;
    Keep(ProSolidCreate(name ? name : L"", type, &model), "Zorv::Solid::Create");
    handle_ = model;
    return *this;
}

Solid& Solid::Create(const wchar_t* name, int type, const wchar_t* file, int importType) {
    ProMdl model = nullptr;
    // The kit wants the file and its import type first, then the model type and name, unlike this
    // method's own order.
    Keep(ProIntfimportModelCreate(file ? file : L"", importType, type, name ? name : L"", nullptr,
                                  nullptr, &model),
         "Zorv::Solid::Create");
    handle_ = model;
    return *this;
}

void Solid::AccuracySet(int type, double value) {
    static const char* const text = "Zorv::Solid::AccuracySet";
    NeedHandle(text);
    Keep(ProSolidAccuracySet(handle_, type, value), text);
}

double Solid::AccuracyGet() {
    static const char* const text = "Zorv::Solid::AccuracyGet";
    NeedHandle(text);
    int type = 0;
    double value = 0;
    // One request gives both type and value; AccuracyTypeGet makes the same request and returns
    // the other half.
    Keep(ProSolidAccuracyGet(handle_, &type, &value), text);
    return value;
}

int Solid::AccuracyTypeGet() {
    static const char* const text = "Zorv::Solid::AccuracyTypeGet";
    NeedHandle(text);
    int type = 0;
    double value = 0;
    Keep(ProSolidAccuracyGet(handle_, &type, &value), text);
    return type;
}

void Solid::Regenerate() {
    static const char* const text = "Zorv::Solid::Regenerate";
    NeedHandle(text);
    Keep(ProSolidRegenerate(handle_, kRegenerationFlags), text);
}

// ------------------------------------------------------------------ lists --

int Solid::ParamListSize() const {
    // The parameter list needs a handle even to be counted, whereas the dimension, component and
    // feature lists answer without one.
    NeedHandle("Zorv::Solid::ParamListSize");
    return Count(paramList_);
}

ProParameter Solid::ParamListAt(int index) const {
    NeedHandle("Zorv::Solid::ParamListAt");
    return At(paramList_, index);
}

int Solid::DimListSize() const { return Count(dimList_); }

ProDimension Solid::DimListAt(int index) const { return At(dimList_, index); }

int Solid::ComponetListSize() const { return Count(compList_); }

// Returned as a copy, so it stays usable when the list changes later.
CompPath Solid::ComponetListAt(int index) const { return At(compList_, index); }

int Solid::FeatureListSize() const { return Count(featureList_); }

ProFeature Solid::FeatureListAt(int index) const { return At(featureList_, index); }

}  // namespace Zorv

// Feature navigation and properties: stepping through a solid's features
// in the order of the kit's feature status list by status, feature names,
// resuming suppressed features, insert mode, deletion and simple feature
// properties.
//
// Every failing request throws zorvtk::Error(status, ""); a navigation
// that finds nothing throws Error(-1, ""). Names of features have at most
// 31 characters: a longer name (narrow or wide) is refused with
// Error(PRO_TK_LINE_TOO_LONG, "zorvtk::<function>") before any request.
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"
#include "zorvtk/guard.h"

namespace zorvtk {

// Feature statuses the layer's own logic tests.
constexpr int kFeatureActive = 0;
constexpr int kFeatureSuppressed = 5;
// Also counted active by the feature listings.
constexpr int kFeatureUnregenerated = 6;

// The solid's feature status list: ids and statuses in the kit's order.
// Both arrays are allocated empty before the request and freed by Free (or
// by the destructor on an error path).
class FeatureStatusList {
public:
    explicit FeatureStatusList(ProMdl solid);

    int size() const { return count_; }
    int id(int i) const { return ids_.as<int>()[i]; }
    int status(int i) const { return statuses_.as<int>()[i]; }
    // The id array, for KitArrayRemove.
    KitArray* idSlot() { return ids_.inout(); }
    int* ids() const { return ids_.as<int>(); }
    // Frees both arrays; throws the status of a failing free.
    void Free();

private:
    ArrayGuard ids_;        // of int
    ArrayGuard statuses_;   // of int
    int count_ = 0;
};

// Refuses a name over 31 characters (null: the empty name) with
// Error(PRO_TK_LINE_TOO_LONG, function).
void RefuseLongName(const wchar_t* name, const char* function);
void RefuseLongName(const char* name, const char* function);

// Navigation by status. The owner of a feature (its third word) is the
// solid whose status list is read. No feature of the status in that
// direction throws Error(-1, ""); a failing request throws its status.
ProFeature FeaturePrevious(ProFeature feature, int status);
ProFeature FeatureNext(ProFeature feature, int status);
// The same steps answering false for "none in that direction", so that a
// caller tells it from a failing request (which is thrown).
bool FeaturePreviousFind(ProFeature feature, int status, ProFeature& found);
bool FeatureNextFind(ProFeature feature, int status, ProFeature& found);
ProFeature FeatureFirst(ProMdl solid, int status);
ProFeature FeatureLast(ProMdl solid, int status);

// Names.
std::wstring FeatureNameGet(ProModelitem item);
void FeatureNameSet(ProMdl solid, const wchar_t* currentName, const wchar_t* newName);
void FeatureNameSet(ProMdl solid, const char* currentName, const char* newName);
void FeatureNameSet(ProMdl solid, int id, const wchar_t* newName);
void FeatureNameSet(ProMdl solid, int id, const char* newName);
void FeatureNameSet(ProModelitem item, const wchar_t* newName);
void FeatureNameSet(ProModelitem item, std::string newName);

// Resuming: one feature with an option; every complete suppressed feature
// of the solid; those from the first feature up to and including the
// named one. The two list forms pass option 1.
void FeatureResume(ProFeature feature, int option);
void FeatureResume(ProMdl solid);
void FeatureResume(ProMdl solid, const wchar_t* name);

// Insert mode.
void FeatureInsertModeActivate(ProFeature* feature);
bool InsertModeIsActive(ProMdl solid);

// Deletion; an empty vector makes no request, features of different
// models are refused with Error(PRO_TK_BAD_INPUTS, "") before any.
void FeatureDelete(ProFeature feature, int option);
void FeatureDelete(std::vector<ProFeature> features, int option);

// Properties.
int FeatureTypeGet(ProFeature* feature);
int FeatureNumberGet(ProFeature* feature);
bool FeatureIsNcseq(ProFeature* feature);
ProFeature GeomitemFeatureGet(ProGeomitem* item);

}  // namespace zorvtk

// Zorv::Solid: the model's features - listing, search by name, navigation,
// deletion, children and the dump of a feature's element tree.
#include <cstring>
#include <string>
#include <vector>

#include "objects/solid.h"
#include "plov2p/error.h"
#include "zorvtk/check.h"
#include "zorvtk/elemtree.h"
#include "zorvtk/featlist.h"
#include "zorvtk/feature.h"
#include "zorvtk/mdl.h"
#include "zorvtk/mfg.h"
#include "zorvtk/text.h"

namespace Zorv {

namespace {

// The status of the features the navigation steps to, and the deletion's
// options.
const int kActive = zorvtk::kFeatureActive;
const int kNoDeleteOptions = PRO_FEAT_DELETE_NO_OPTS;

// What the toolkit's search answers when no single feature matches.
const zorvtk::Error kNothingFound(-1, "nothing found");

// The one active feature whose whole name matches the name taken as a
// pattern; false when no single feature does. The search stops at the
// feature of a plain name, and at a second hit of a pattern; its other
// failures are thrown.
bool OneFeature(ProMdl solid, const char* name, ProFeature& feature) {
    try {
        feature = zorvtk::FeatureByName(solid, name, false);
        return true;
    } catch (const zorvtk::Error& e) {
        if (e.code == kNothingFound.code && std::strcmp(e.text, kNothingFound.text) == 0) return false;
        throw;
    }
}

// A failure of the search other than "nothing found". A failing request
// (the toolkit throws it without a text) is thrown with the operation's
// name: a feature that may exist is never reported missing. A pattern the
// toolkit refuses (it names the fault) finds nothing, as before.
bool FailedRequest(const zorvtk::Error& e) { return e.text[0] == '\0'; }

}  // namespace

std::vector<ProFeature> Solid::FeatureList(int type, const char* pattern) {
    NeedHandle("Zorv::Solid::FeatureList");
    // A pattern the listing refuses (it names the fault) empties the list;
    // a failing request (thrown without a text) leaves it as it was.
    try {
        featureList_ = zorvtk::SolidFeatList(handle_, type, pattern, true);
    } catch (const zorvtk::Error& e) {
        if (e.text[0] != '\0') featureList_.clear();
        throw;
    }
    return featureList_;
}

ProFeature Solid::FeatureFind(const char* name) {
    ProFeature feature{};
    bool found = false;
    try {
        found = OneFeature(handle_, name, feature);
    } catch (const zorvtk::Error& e) {
        if (FailedRequest(e)) throw Error(e.code, "Zorv::Solid::FeatureFind");
    }
    if (!found) throw Error(0, "nothing found");
    return feature;
}

bool Solid::FeatureExist(const char* name) {
    ProFeature feature{};
    try {
        return OneFeature(handle_, name, feature);
    } catch (const zorvtk::Error& e) {
        if (FailedRequest(e)) throw Error(e.code, "Zorv::Solid::FeatureExist");
    }
    return false;
}

bool Solid::FeatureExist(int id) {
    ProFeature feature{};
    // Only "not found" means no such feature: any other failing lookup is
    // thrown (the status kept), never answered false for a feature Creo has.
    status_ = ProFeatureInit(handle_, id, &feature);
    if (status_ == PRO_TK_E_NOT_FOUND) return false;
    Check(status_, "Zorv::Solid::FeatureExist");
    return true;
}

ProFeature Solid::FeaturePrevious(ProFeature* feature) { return zorvtk::FeaturePrevious(*feature, kActive); }

ProFeature Solid::FeatureNext(ProFeature* feature) { return zorvtk::FeatureNext(*feature, kActive); }

void Solid::FeatureDelete(ProFeature* feature) { zorvtk::FeatureDelete(*feature, kNoDeleteOptions); }

std::vector<ProFeature> Solid::FeatureChildrenGet(ProFeature* feature) {
    NeedHandle("Zorv::Solid::FeatureChildrenGet");
    return zorvtk::FeatureChildrenGet(feature);
}

std::vector<ProFeature> Solid::FeatureChildrenGet(const wchar_t* name) {
    NeedHandle("Zorv::Solid::FeatureChildrenGet");
    ProFeature feature{};
    if (!OneFeature(handle_, zorvtk::Narrow(name).c_str(), feature)) throw Error(PRO_TK_EMPTY, "Feature not found");
    return zorvtk::FeatureChildrenGet(&feature);
}

int Solid::PrintFeatTree(int id) {
    // A manufacturing model's features belong to its manufacturing solid.
    const ProMdl owner = zorvtk::MdlIsMfg(handle_) ? zorvtk::MfgSolidGet(handle_) : handle_;
    ProFeature feature{};
    status_ = ProFeatureInit(owner, id, &feature);
    if (status_ != PRO_TK_NO_ERROR) return status_;   // no feature: nothing is dumped
    status_ = zorvtk::FeatureElemtreeDump(feature);
    return status_;
}

int Solid::PrintFeatTree(const char* pattern) {
    ProFeature feature{};
    if (!OneFeature(handle_, pattern, feature)) return PRO_TK_E_NOT_FOUND;
    status_ = zorvtk::FeatureElemtreeDump(feature);
    return status_;
}

}  // namespace Zorv

// Zorv::plov2pMdl: features, insert mode and layers. Each export tests the
// host's texts, builds the kit's feature record from an identifier where
// the host gives one, and forwards to the owned Zorv::Solid; the child
// features and the layers land in the library-wide lists.
#include <cstddef>
#include <string>
#include <vector>

#include "api/checks.h"
#include "api/lists.h"
#include "kit/kit.h"
#include "objects/solid.h"
#include "plov2p/mdl.h"
#include "zorvtk/check.h"
#include "zorvtk/feature.h"
#include "zorvtk/text.h"

namespace Zorv {

namespace {

// Any item type: ProModelitemInit answers the model's item of that
// identifier, whatever it is.
const int kAnyItemType = -1;

// The list's element i as the host reads it: an identifier.
int IdAt(const std::vector<ProFeature>& list, int index) {
    // The empty list gets its own message. Otherwise at() tests the range: an index of -1 becomes
    // a huge unsigned value and throws std::out_of_range.
    if (list.empty()) throw Error(0, "no features in list");
    return list.at(static_cast<std::size_t>(index)).id;
}

// A name Creo handed back, read within its field only.
std::string NameOf(ProName name) {
    // An array parameter is really a pointer, so the terminator is written into the caller's
    // buffer. A name that fills the whole field loses its last character.
    name[PRO_NAME_SIZE - 1] = L'\0';
    return zorvtk::Narrow(name);
}

}  // namespace

// -------------------------------------------------------------- features --

int plov2pMdl::FeatureList(const char* pattern, plov2pFeaturetype type) {
    // The matches stay with the solid and only their number is returned; the overload taking an
    // index reads them one by one.
    solid_->FeatureList(type, checks::Name(pattern, "Zorv::plov2pMdl::FeatureList"));
    return solid_->FeatureListSize();
}

int plov2pMdl::FeatureList(int index) {
    // Only the empty case is tested here, to give it a clear message; the index itself is passed
    // on as it came.
    if (solid_->FeatureListSize() == 0) throw Error(0, "no features in list");
    return solid_->FeatureListAt(index).id;
}

bool plov2pMdl::FeatueExist(std::int32_t id) { return solid_->FeatureExist(static_cast<int>(id)); }

bool plov2pMdl::FeatueExist(const char* name) {
    return solid_->FeatureExist(checks::Name(name, "Zorv::plov2pMdl::FeatueExist"));
}

int plov2pMdl::FeatureFind(const char* name) {
    return solid_->FeatureFind(checks::Name(name, "Zorv::plov2pMdl::FeatureFind")).id;
}

plov2pFeaturetype plov2pMdl::FeatureType(std::int32_t id) {
    // The model is tested before the feature record is built, because the record is made from the
    // model handle and the identifier.
    const ProMdl model = checks::Model(solid_->HandleGet(), "Zorv::plov2pMdl::FeatureType");
    ProFeature feature = checks::FeatureOf(model, id);
    return static_cast<plov2pFeaturetype>(zorvtk::FeatureTypeGet(&feature));
}

const char* plov2pMdl::FeatureName(std::int32_t id) {
    static const char* const op = "Zorv::plov2pMdl::FeatureName";
    const ProMdl model = checks::Model(solid_->HandleGet(), op);
    const ProFeature feature = checks::FeatureOf(model, id);
    ProName name = {};
    const KitStatus status = ProModelitemNameGet(&feature, name);
    if (status == PRO_TK_COMM_ERROR) throw Error(status, op);
    // A feature without a readable name gets a made-up one, so identifier 42 is answered as
    // "fid_42". Only a lost connection is an error.
    const std::string text = status == PRO_TK_NO_ERROR ? NameOf(name) : "fid_" + std::to_string(id);
    // The text is copied to a library-wide buffer because the local string ends with the call. The
    // next call overwrites it, so the host must copy what it wants to keep.
    zorvtk::CopyCut(lists::featureName, text.c_str());
    return lists::featureName;
}

int plov2pMdl::FeaturePrevious(std::int32_t id) {
    static const char* const op = "Zorv::plov2pMdl::FeaturePrevious";
    const ProMdl model = checks::Model(solid_->HandleGet(), op);
    ProFeature feature = checks::FeatureOf(model, id);
    // -1 is "no active feature in that direction" only; a failing request
    // of the step is thrown.
    ProFeature found{};
    try {
        if (!zorvtk::FeaturePreviousFind(feature, zorvtk::kFeatureActive, found)) return -1;
    } catch (const zorvtk::Error& e) {
        throw Error(e.code, op);
    }
    return found.id;
}

int plov2pMdl::FeatureNext(std::int32_t id) {
    static const char* const op = "Zorv::plov2pMdl::FeatureNext";
    const ProMdl model = checks::Model(solid_->HandleGet(), op);
    ProFeature feature = checks::FeatureOf(model, id);
    // -1 is "no active feature in that direction" only; a failing request
    // of the step is thrown.
    ProFeature found{};
    try {
        if (!zorvtk::FeatureNextFind(feature, zorvtk::kFeatureActive, found)) return -1;
    } catch (const zorvtk::Error& e) {
        throw Error(e.code, op);
    }
    return found.id;
}

void plov2pMdl::FeatureDelete(const char* name) {
    // The name is resolved to a feature record first, and the deletion then works on that record.
    ProFeature feature = solid_->FeatureFind(checks::Name(name, "Zorv::plov2pMdl::FeatureDelete"));
    solid_->FeatureDelete(&feature);
}

void plov2pMdl::FeatureDelete(std::int32_t id) {
    const ProMdl model = checks::Model(solid_->HandleGet(), "Zorv::plov2pMdl::FeatureDelete");
    ProFeature feature = checks::FeatureOf(model, id);
    solid_->FeatureDelete(&feature);
}

int plov2pMdl::FeatureChildrenGet(std::int32_t id) {
    const ProMdl model = checks::Model(solid_->HandleGet(), "Zorv::Solid::FeatureChildrenGet");
    ProFeature feature = checks::FeatureOf(model, id);
    // The children replace those of any earlier call, for whichever model, since the list is
    // shared by the library. The count bounds the indexes for FeatureChildrenAt.
    lists::featureChildren = solid_->FeatureChildrenGet(&feature);
    return static_cast<int>(lists::featureChildren.size());
}

int plov2pMdl::FeatureChildrenGet(const char* name) {
    const std::wstring wide = checks::WideName(name, "Zorv::plov2pMdl::FeatureChildrenGet");
    // This fills the same list as the overload by identifier, so FeatureChildrenAt reads whichever
    // of the two ran last.
    lists::featureChildren = solid_->FeatureChildrenGet(wide.c_str());
    return static_cast<int>(lists::featureChildren.size());
}

int plov2pMdl::FeatureChildrenAt(int index) { return IdAt(lists::featureChildren, index); }

// ----------------------------------------------------------- insert mode --

void plov2pMdl::InsertModeActivate(std::int32_t id) {
    const ProMdl model = checks::Model(solid_->HandleGet(), "Zorv::plov2pMdl::InsertModeActivate");
    ProFeature feature = checks::FeatureOf(model, id);
    zorvtk::FeatureInsertModeActivate(&feature);
}

void plov2pMdl::InsertModeCancel(bool resume) {
    Check(ProInsertModeCancel(solid_->HandleGet(), resume ? 1 : 0), "");
}

bool plov2pMdl::InsertModeIsActive() { return zorvtk::InsertModeIsActive(solid_->HandleGet()); }

// ---------------------------------------------------------------- layers --

int plov2pMdl::LayerCreate(const char* name) {
    // The temporary wide string lives to the end of the full expression, so its pointer stays
    // valid throughout the call.
    return solid_->LayerCreate(checks::WideName(name, "Zorv::plov2pMdl::LayerCreate").c_str()).id;
}

plov2pLayerDisplay plov2pMdl::LayerDisplaystatus(const char* name) {
    // Reading takes one exact layer name, while the setter of the same name below takes a pattern.
    const std::wstring wide = checks::WideName(name, "Zorv::plov2pMdl::LayerDisplaystatus");
    return static_cast<plov2pLayerDisplay>(solid_->LayerDisplaystatus(wide.c_str()));
}

void plov2pMdl::LayerDisplaystatus(const char* pattern, plov2pLayerDisplay status) {
    solid_->LayerDisplaystatus(checks::Name(pattern, "Zorv::plov2pMdl::LayerDisplaystatus"), status);
}

void plov2pMdl::LayerItemAdd(const char* layerName, std::int32_t itemId) {
    const char* layer = checks::Name(layerName, "Zorv::plov2pMdl::LayerItemAdd");
    ProModelitem item{};
    Check(ProModelitemInit(solid_->HandleGet(), itemId, kAnyItemType, &item), "");
    solid_->LayerItemAdd(layer, item);
}

int plov2pMdl::LayerList(const char* pattern) {
    // The layers are kept library-wide and read by the overload taking an index; a new search
    // replaces them.
    lists::layerItems = solid_->LayerList(checks::Name(pattern, "Zorv::plov2pMdl::LayerList"));
    return static_cast<int>(lists::layerItems.size());
}

const char* plov2pMdl::LayerList(int index) {
    const ProLayer& layer = lists::layerItems.at(static_cast<std::size_t>(index));
    ProName name = {};
    const KitStatus status = ProModelitemNameGet(&layer, name);
    // Only "not found" is a layer without a name; any other failure is thrown.
    if (status != PRO_TK_NO_ERROR && status != PRO_TK_E_NOT_FOUND) throw Error(status, "Zorv::plov2pMdl::LayerList");
    zorvtk::CopyCut(lists::layerName, status == PRO_TK_NO_ERROR ? NameOf(name).c_str() : "");
    return lists::layerName;
}

}  // namespace Zorv

// Zorv::plov2pMdl: placing, listing and redefining components, and what
// flexible components vary. Each export tests the host's texts,
// converts them to wide text and forwards to the owned Zorv::Solid; the
// paths it answers are handed to the host as plov2pCompPath.
#include <string>

#include "api/checks.h"
#include "api/lists.h"
#include "objects/comppath.h"
#include "objects/solid.h"
#include "plov2p/comppath.h"
#include "plov2p/mdl.h"

namespace Zorv {

namespace {

// Each text check gets the export's name, so that a refused argument is reported under the call
// the host made; the overloads of Add that take texts share one name.
const char* const kAdd = "Zorv::plov2pMdl::Add";
const char* const kAddMultiple = "Zorv::plov2pMdl::AddMultiple";

}  // namespace

plov2pCompPath plov2pMdl::Add(const plov2pMdl& component) {
    return plov2pCompPath(solid_->Add(*component.solid_));
}

plov2pCompPath plov2pMdl::Add(const plov2pMdl& component, Matrix placement) {
    return plov2pCompPath(solid_->Add(*component.solid_, placement));
}

plov2pCompPath plov2pMdl::Add(const plov2pMdl& component, const char* componentCsys, const char* assemblyCsys) {
    // Both names are tested and widened into locals before the call: a bad second name throws
    // before anything is placed, and the locals keep both c_str() pointers valid throughout it.
    const std::wstring comp = checks::WideName(componentCsys, kAdd);
    const std::wstring own = checks::WideName(assemblyCsys, kAdd);
    return plov2pCompPath(solid_->Add(*component.solid_, comp.c_str(), own.c_str()));
}

plov2pCompPath plov2pMdl::Add(const plov2pMdl& component, const char* componentCsys, plov2pCompPath path,
                              const char* csys) {
    const std::wstring comp = checks::WideName(componentCsys, kAdd);
    const std::wstring target = checks::WideName(csys, kAdd);
    return plov2pCompPath(solid_->Add(*component.solid_, comp.c_str(), *path.path_, target.c_str()));
}

plov2pCompPath plov2pMdl::AddMultiple(const plov2pMdl& component, const char* componentCsys, plov2pCompPath path,
                                      const char* pattern) {
    const std::wstring comp = checks::WideName(componentCsys, kAddMultiple);
    // The pattern is forwarded narrow, unlike the coordinate system's name. Its check is evaluated
    // as an argument, so it throws before AddMultiple starts placing components.
    return plov2pCompPath(
        solid_->AddMultiple(*component.solid_, comp.c_str(), *path.path_, checks::Name(pattern, kAddMultiple)));
}

int plov2pMdl::ComponetList(const char* pattern) {
    // The result is held by the Solid and not in the library-wide lists: list first, then read the
    // elements with ComponetListAt through the same handle.
    solid_->ComponetList(checks::Name(pattern, "Zorv::plov2pMdl::ComponetList"));
    return solid_->ComponetListSize();
}

plov2pCompPath plov2pMdl::ComponetListAt(int index) { return plov2pCompPath(solid_->ComponetListAt(index)); }

plov2pCompPath plov2pMdl::CsysComponent(const char* csys, plov2pCompPath path) {
    return plov2pCompPath(solid_->CsysComponent(checks::Name(csys, "Zorv::plov2pMdl::CsysComponent"), *path.path_));
}

bool plov2pMdl::CsysHasComponent(const char* csys, plov2pCompPath path) {
    return solid_->CsysHasComponent(checks::Name(csys, "Zorv::plov2pMdl::CsysHasComponent"), *path.path_);
}

int plov2pMdl::DependenciesList() {
    lists::dependencies = solid_->DependenciesList();
    return static_cast<int>(lists::dependencies.size());
}

plov2pMdl plov2pMdl::DependenciesListAt(int index) {
    // A negative index turns into a huge unsigned value, so -1 fails the bounds test of at() just
    // like an index past the end, and std::out_of_range is thrown. The new handle holds its own
    // copy of the Solid, so refilling the list later does not disturb it.
    return plov2pMdl(lists::dependencies.at(static_cast<std::size_t>(index)));
}

bool plov2pMdl::CompRedefine(const plov2pCompPath& path, bool removeFirst) {
    return solid_->CompRedefine(*path.path_, removeFirst);
}

int plov2pMdl::ParamsVariantfeat(const plov2pCompPath& path, const char* pattern) {
    // The pattern is tested before the component is examined, and only the number of matches goes
    // back to the host. DimsVariantfeat works the same way for dimensions.
    const char* checked = checks::Name(pattern, "Zorv::plov2pMdl::ParamsVariantfeat");
    return static_cast<int>(solid_->ParamsVariantfeat(*path.path_, checked).size());
}

int plov2pMdl::DimsVariantfeat(const plov2pCompPath& path, const char* pattern) {
    const char* checked = checks::Name(pattern, "Zorv::plov2pMdl::DimsVariantfeat");
    return static_cast<int>(solid_->DimsVariantfeat(*path.path_, checked).size());
}

}  // namespace Zorv

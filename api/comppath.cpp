// Zorv::plov2pCompPath: a thin handle over the internal path.
#include "plov2p/comppath.h"

#include <type_traits>

#include "objects/comppath.h"
#include "objects/solid.h"

namespace Zorv {

// Each handle forwards its calls to one heap-allocated CompPath, which every constructor creates
// and the destructor deletes, so path_ is set for the handle's whole life. The assertions stop the
// build if the handle or the enum changes the size that hosts compile against.
static_assert(sizeof(plov2pCompPath) == sizeof(CompPath*), "one pointer wide");
static_assert(!std::is_polymorphic<plov2pCompPath>::value, "no virtual functions");
static_assert(sizeof(plov2pAsmcompTypes) == sizeof(std::int32_t), "a 32-bit enum");

plov2pCompPath::plov2pCompPath() : path_(new CompPath()) {}

plov2pCompPath::plov2pCompPath(const plov2pMdl& root) : path_(new CompPath(root.solid_->HandleGet())) {}

plov2pCompPath::plov2pCompPath(CompPath path) : path_(new CompPath()) { *path_ = path; }

// Copying the pointer instead would make two destructors delete the same path.
plov2pCompPath::plov2pCompPath(const plov2pCompPath& other) : path_(new CompPath()) { *path_ = *other.path_; }

plov2pCompPath& plov2pCompPath::operator=(const plov2pCompPath& other) {
    // Assigns into the path already owned, so nothing is allocated or freed here.
    if (this != &other) *path_ = *other.path_;
    return *this;
}

plov2pCompPath::~plov2pCompPath() { delete path_; }

bool plov2pCompPath::operator==(const plov2pCompPath& other) const { return *path_ == *other.path_; }

void plov2pCompPath::Add(int id) { path_->Add(id); }

int plov2pCompPath::Depth() { return path_->Depth(); }

int plov2pCompPath::IdGetAt(int index) { return path_->IdGetAt(index); }

// The enum's fixed 32-bit base keeps an unnamed value, such as 9, well defined after the cast.
plov2pAsmcompTypes plov2pCompPath::TypeGet() { return static_cast<plov2pAsmcompTypes>(path_->TypeGet()); }

plov2pMdl plov2pCompPath::RootGet() { return plov2pMdl(path_->RootGet()); }

plov2pMdl plov2pCompPath::MdlGet() { return plov2pMdl(path_->MdlGet()); }

plov2pCompPath plov2pCompPath::RootSet(const plov2pMdl& root) {
    path_->RootSet(root.solid_->HandleGet());
    // Returned by value: an Add on the result does not lengthen this handle's path.
    return *this;
}

// The TransGet overloads all start from this placement, directly or through one another.
Matrix plov2pCompPath::TransGetStd() { return path_->TransGet(); }

}  // namespace Zorv

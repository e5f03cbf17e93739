// The exported NC operation: forwards to its own internal operation object.
#include "plov2p/wcell.h"

#include "objects/operation.h"
#include "objects/wcell.h"

namespace Zorv {

plov2pOperation::plov2pOperation() : operation_(new Operation()) {}

// Creates a default Operation first and then assigns the given one to it, the same route the copy
// constructor takes.
plov2pOperation::plov2pOperation(Operation operation) : operation_(new Operation()) { *operation_ = operation; }

// The new handle gets an Operation of its own. plov2pMfg::OperList(int) depends on this when it
// returns a list element by value: destroying the returned handle leaves the listed one intact.
plov2pOperation::plov2pOperation(const plov2pOperation& other) : operation_(new Operation()) {
    *operation_ = *other.operation_;
}

plov2pOperation& plov2pOperation::operator=(const plov2pOperation& other) {
    if (this != &other) *operation_ = *other.operation_;
    return *this;
}

plov2pOperation::~plov2pOperation() {
    delete operation_;
    operation_ = nullptr;
}

const char* plov2pOperation::Name() { return operation_->Name(); }

const char* plov2pOperation::Material() { return operation_->Material(); }

const char* plov2pOperation::NclFile() { return operation_->NclFile(); }

const char* plov2pOperation::PartNo() { return operation_->PartNo(); }

int plov2pOperation::ID() const { return operation_->ID(); }

int plov2pOperation::Comment() { return operation_->Comment(); }

const char* plov2pOperation::Comment(unsigned int i) { return operation_->Comment(i); }

int plov2pOperation::Origin() { return operation_->Origin(); }

// Builds a new exported handle from the internal workcell on each call, so two calls give two
// separate handles.
plov2pWcell plov2pOperation::WcellGet() { return plov2pWcell(operation_->WcellGet()); }

}  // namespace Zorv

// The exported workcell: forwards to its own internal workcell object and
// keeps the library-wide list of machine-tool records.
#include "plov2p/wcell.h"

#include <vector>

#include "api/lists.h"
#include "api/machtool.h"
#include "objects/operation.h"
#include "objects/tool.h"
#include "objects/wcell.h"

namespace Zorv {

namespace {

// The records of the entries, in their order.
int ListEntries(const std::vector<zorvtk::ToolTableEntry>& entries) {
    // The records are built in a local vector first, so an exception during conversion leaves the
    // previous listing in place.
    std::vector<plov2pMachTool> records;
    records.reserve(entries.size());
    for (const zorvtk::ToolTableEntry& entry : entries) records.push_back(MachToolFromEntry(entry));
    // The swap replaces the one list that all workcell handles share; the old records are freed
    // when the local vector goes out of scope.
    lists::MachToolResultList.swap(records);
    return static_cast<int>(lists::MachToolResultList.size());
}

}  // namespace

plov2pWcell::plov2pWcell() : wcell_(new Wcell()) {}

plov2pWcell::plov2pWcell(Wcell wcell) : wcell_(new Wcell()) { *wcell_ = wcell; }

// Copies the internal workcell itself, not the pointer, so a change through one handle doesn't
// show in the other and each destructor deletes its own object.
plov2pWcell::plov2pWcell(const plov2pWcell& other) : wcell_(new Wcell()) { *wcell_ = *other.wcell_; }

plov2pWcell& plov2pWcell::operator=(const plov2pWcell& other) {
    if (this != &other) *wcell_ = *other.wcell_;
    return *this;
}

plov2pWcell::~plov2pWcell() {
    delete wcell_;
    wcell_ = nullptr;
}

const char* plov2pWcell::Name() { return wcell_->Name(); }

int plov2pWcell::Comment() { return wcell_->Comment(); }

const char* plov2pWcell::Comment(unsigned int i) { return wcell_->Comment(i); }

const char* plov2pWcell::Controller() { return wcell_->Controller(); }

const char* plov2pWcell::Location() { return wcell_->Location(); }

plov2pWcellType plov2pWcell::Type() { return static_cast<plov2pWcellType>(wcell_->Type()); }

int plov2pWcell::Axis() { return wcell_->Axis(); }

plov2pWcellMachHeads plov2pWcell::Heads() { return static_cast<plov2pWcellMachHeads>(wcell_->Heads()); }

plov2pWcellLatheDir plov2pWcell::LatheDir() { return static_cast<plov2pWcellLatheDir>(wcell_->LatheDir()); }

void plov2pWcell::DeleteToolTable() { wcell_->DeleteToolTable(); }

void plov2pWcell::ToolAdd2ToolListInit() { wcell_->ToolAdd2ToolListInit(); }

void plov2pWcell::ToolAdd2ToolList(plov2pTool tool, plov2pMachHead head, int pocket, int number, const char* text) {
    wcell_->ToolAdd2ToolList(*tool.tool_, head, pocket, number, text);
}

// The record is converted before the internal call starts, so if the conversion throws, nothing is
// added to the list.
void plov2pWcell::ToolAdd2ToolList(plov2pTool tool, plov2pMachTool record) {
    wcell_->ToolAdd2ToolList(*tool.tool_, EntryFromMachTool(record, "Zorv::plov2pWcell::ToolAdd2ToolList"));
}

void plov2pWcell::ToolAdd() { wcell_->ToolAdd(); }

// Returns the number of records now in the shared list; the caller then reads them with ToolListAt
// from 0 to that number minus one.
int plov2pWcell::ToolList() { return ListEntries(wcell_->ToolList()); }

int plov2pWcell::ToolList(int operation) { return ListEntries(wcell_->ToolList(operation)); }

int plov2pWcell::ToolList(const plov2pOperation& operation) { return ToolList(operation.ID()); }

// Reads the latest listing, whichever handle made it. A negative index turns into a huge unsigned
// one, -1 into 4294967295, so at() throws std::out_of_range for it just as for an index past the
// end. The record is returned as a copy and outlives the next listing.
const plov2pMachTool plov2pWcell::ToolListAt(int i) {
    return lists::MachToolResultList.at(static_cast<unsigned int>(i));
}

}  // namespace Zorv

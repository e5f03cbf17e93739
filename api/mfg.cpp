// The exported manufacturing model: forwards to its own internal object and
// keeps the manufacturing lists shared by all handles.
#include "plov2p/mfg.h"

#include <string>
#include <vector>

#include "api/checks.h"
#include "api/lists.h"
#include "objects/comppath.h"
#include "objects/mfg.h"
#include "objects/operation.h"
#include "objects/tool.h"
#include "objects/wcell.h"
#include "zorvtk/check.h"
#include "zorvtk/text.h"

namespace Zorv {

namespace {

// The decorated name of plov2pMfg::ToolAdd2Wcell, as the trail file shows
// which operation wrote the tables.
const wchar_t kToolAdd2WcellSymbol[] = L"_ZN4Zorv9plov2pMfg13ToolAdd2WcellEv";

// The longest TOOL_ID value an NC sequence takes.
const std::size_t kNcseqToolidLength = 32;

// The list's element i; an index outside it, a negative one too, throws
// std::out_of_range.
template <typename T>
T& At(std::vector<T>& list, int i) {
    // The detour through unsigned int turns -1 into 4294967295, an index far past the end of these
    // lists, so at() throws instead of reading before the first element.
    return list.at(static_cast<std::size_t>(static_cast<unsigned int>(i)));
}

// The manufacturing solid's feature of that id; the solid object is gone
// before the feature is used.
ProFeature FeatureOf(Mfg& mfg, int id, const char* op) {
    ProFeature feature{};
    // An id that yields no feature stops here, and the error carries op, the name of the exported
    // method that asked, not of this helper.
    Check(ProFeatureInit(mfg.GetSolid().HandleGet(), id, &feature), op);
    return feature;
}

}  // namespace

// Each handle owns one Mfg from construction until its destructor deletes it, so the forwarding
// methods use mfg_ without testing it.
plov2pMfg::plov2pMfg() : mfg_(new Mfg()) {}

plov2pMfg& plov2pMfg::operator=(const plov2pMfg& other) {
    // Assigns the Mfg objects, not the pointers: both handles keep their own object, and each
    // destructor deletes a different one.
    if (this != &other) *mfg_ = *other.mfg_;
    return *this;
}

plov2pMfg::~plov2pMfg() { delete mfg_; }

// ------------------------------------------------------------ the model --

void plov2pMfg::Current() { mfg_->Current(); }

plov2pMfg& plov2pMfg::Load(const char* name) {
    mfg_->Load(checks::Text(name, checks::kPathLength, "Zorv::plov2pMfg::Load"));
    return *this;
}

plov2pMdlType plov2pMfg::TypeGet() { return static_cast<plov2pMdlType>(mfg_->TypeGet()); }

// The cast in TypeGet passes the number on unchanged, so this test holds only while plov2pMdlType
// keeps the same numbering as the internal type.
bool plov2pMfg::IsMfg() { return TypeGet() == PLOV2P_MDL_MFG; }

const char* plov2pMfg::NameGet() { return mfg_->NameGet(); }

void plov2pMfg::Rename(const char* name) { mfg_->Rename(checks::Name(name, "Zorv::plov2pMfg::Rename")); }

void plov2pMfg::Save() { mfg_->Save(); }

void plov2pMfg::Erase() { mfg_->Erase(); }

void plov2pMfg::EraseAll() { mfg_->EraseAll(); }

void plov2pMfg::Display() { mfg_->Display(); }

plov2pMdl plov2pMfg::GetMdl() { return plov2pMdl(mfg_->GetSolid()); }

// ---------------------------------------------------------------- tools --

bool plov2pMfg::ToolExist(const char* id) {
    return mfg_->ToolExist(checks::Wide(id, Tool::kIdLength, "Zorv::plov2pMfg::ToolExist").c_str());
}

bool plov2pMfg::ToolHasModelGet(const char* id) {
    checks::AtMost(id, Tool::kIdLength, "Zorv::plov2pMfg::ToolHasModelGet");
    return mfg_->ToolHasModelGet(id);
}

plov2pMdl plov2pMfg::ToolModelGet(const char* id) {
    checks::AtMost(id, Tool::kIdLength, "Zorv::plov2pMfg::ToolModelGet");
    return plov2pMdl(mfg_->ToolModelGet(id));
}

void plov2pMfg::ToolAdd(plov2pTool& tool) { (void)mfg_->ToolAdd(*tool.tool_); }

void plov2pMfg::ToolRedefine(plov2pTool& tool) { mfg_->ToolRedefine(*tool.tool_); }

void plov2pMfg::ToolSetCutData(plov2pTool& tool) { mfg_->ToolSetCutData(*tool.tool_); }

void plov2pMfg::ToolAdd2WcellToolListInit() { mfg_->ToolAdd2WcellToolListInit(); }

void plov2pMfg::ToolAdd2WcellToolList(plov2pTool& tool, plov2pMachHead head, int pocket, int number,
                                      const char* text) {
    mfg_->ToolAdd2WcellToolList(*tool.tool_, head, pocket, number, text);
}

void plov2pMfg::ToolAdd2Wcell() {
    // A note for whoever reads the trail; only a lost Creo matters here.
    const KitStatus st = ProTrailfileCommentWrite(kToolAdd2WcellSymbol);
    // Any other status is ignored and the tables are still written; a communication error throws
    // before ToolAdd2Wcell is forwarded, so nothing is written after it.
    if (st == PRO_TK_COMM_ERROR) throw Error(st, "Zorv::plov2pMfg::ToolAdd2Wcell");
    mfg_->ToolAdd2Wcell();
}

int plov2pMfg::ToolList() {
    // Fetched before the shared list is cleared, so a query that throws leaves the previous result
    // readable.
    const std::vector<ProTool> tools = mfg_->ToolList();
    lists::ToolIdResultList.clear();
    for (const ProTool& t : tools) lists::ToolIdResultList.push_back(zorvtk::Narrow(t.tool_id));
    return static_cast<int>(lists::ToolIdResultList.size());
}

// The pointer leads into the shared list: the next ToolList() on any handle invalidates it, so a
// caller who needs the id longer must copy it.
const char* plov2pMfg::ToolList(int i) { return At(lists::ToolIdResultList, i).c_str(); }

// --------------------------------------------------------- NC sequences --

const char* plov2pMfg::NcseqToolid(int ncseq) {
    return mfg_->NcseqToolid(FeatureOf(*mfg_, ncseq, "Zorv::plov2pMfg::NcseqToolid"));
}

void plov2pMfg::NcseqToolid(int ncseq, const char* value) {
    const char* const op = "Zorv::plov2pMfg::NcseqToolid";
    // A TOOL_ID value over 32 characters is refused before any request.
    checks::AtMost(value, kNcseqToolidLength, op);
    mfg_->NcseqToolid(FeatureOf(*mfg_, ncseq, op), value);
}

int plov2pMfg::NcSeqList() {
    // The list is replaced only after the query has returned. The count is the exclusive upper
    // bound for NcSeqList(int): with 3 sequences, indexes 0 to 2 are valid and 3 throws.
    lists::NcSeqResultList = mfg_->NcSeqList();
    return static_cast<int>(lists::NcSeqResultList.size());
}

// Hands out the feature id, the number both NcseqToolid overloads take, not the position in the
// list.
int plov2pMfg::NcSeqList(int i) { return At(lists::NcSeqResultList, i).id; }

// ------------------------------------------------ operations, workcells --

int plov2pMfg::OperList(const char* pattern) {
    // Checked before the clear, so a refused pattern leaves the last result in place.
    const char* const text = checks::Name(pattern, "Zorv::plov2pMfg::OperList");
    // Cleared ahead of the query, unlike in ToolList: if the query throws, the list is empty and
    // OperList(int) throws for every index.
    lists::OperResultList.clear();
    for (const Operation& op : mfg_->OperList(text)) lists::OperResultList.emplace_back(op);
    return static_cast<int>(lists::OperResultList.size());
}

plov2pOperation plov2pMfg::OperList(int i) { return At(lists::OperResultList, i); }

int plov2pMfg::WcellList(const char* pattern) {
    const char* const text = checks::Name(pattern, "Zorv::plov2pMfg::WcellList");
    // Same order as in OperList: a refused pattern keeps the old workcells, a failing query leaves
    // none.
    lists::WcellResultList.clear();
    for (const Wcell& wc : mfg_->WcellList(text)) lists::WcellResultList.emplace_back(wc);
    return static_cast<int>(lists::WcellResultList.size());
}

plov2pWcell plov2pMfg::WcellList(int i) { return At(lists::WcellResultList, i); }

plov2pOperation plov2pMfg::OperCurrent() { return plov2pOperation(mfg_->OperCurrent()); }

// ------------------------------------------------------------- fixtures --

int plov2pMfg::FixtureCompAdd(plov2pCompPath& component) {
    // Appends without looking for duplicates, so a component added twice is listed twice. The new
    // entry's index is the returned count less one: the third add returns 3 and is read with
    // FixtureCompsList(2).
    lists::FixtureComponentList.emplace_back(component.path_->AsmcomppathGet());
    return static_cast<int>(lists::FixtureComponentList.size());
}

plov2pCompPath plov2pMfg::FixtureCompsList(int i) { return plov2pCompPath(At(lists::FixtureComponentList, i)); }

int plov2pMfg::FixtureCompsListSize() { return static_cast<int>(lists::FixtureComponentList.size()); }

void plov2pMfg::FixtureCompsListClear() { lists::FixtureComponentList.clear(); }

int plov2pMfg::FixtureCompList(int fixture) {
    // Overwrites the same list FixtureCompAdd fills, so components gathered for a new fixture are
    // lost once an existing fixture is listed.
    lists::FixtureComponentList = mfg_->FixtureCompList(FeatureOf(*mfg_, fixture, "Zorv::plov2pMfg::FixtureCompList"));
    return static_cast<int>(lists::FixtureComponentList.size());
}

int plov2pMfg::FixtureAdd(int fixture) {
    // A copy is passed on, so changes made to that vector do not reach the shared list or the
    // count returned below.
    std::vector<CompPath> components = lists::FixtureComponentList;
    (void)mfg_->FixtureAdd(FeatureOf(*mfg_, fixture, "Zorv::plov2pMfg::FixtureAdd"), components);
    return static_cast<int>(lists::FixtureComponentList.size());
}

int plov2pMfg::FixtureCreate(const char* name, int operation, double setupTime) {
    const std::wstring wide = checks::WideName(name, "Zorv::plov2pMfg::FixtureCreate");
    // Takes whatever the shared list holds at this moment, from FixtureCompAdd or from
    // FixtureCompList. The list is not emptied here; call FixtureCompsListClear before gathering
    // components for another fixture.
    return mfg_->FixtureCreate(wide.c_str(), lists::FixtureComponentList, operation, setupTime);
}

}  // namespace Zorv

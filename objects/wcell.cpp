/*
 * Answers queries about one workcell by going back to its feature on each call. Comment lines are
 * the exception: Comment() reads them into comments_, and Comment(i) picks from there, so it must
 * come second. The text queries share text_, so each overwrites the last answer.
 */
#include "objects/wcell.h"

#include "objects/mfgfeature.h"
#include "objects/operation.h"
#include "plov2p/error.h"
#include "zorvtk/elemtree.h"
#include "zorvtk/mfg.h"

namespace Zorv {

namespace {
constexpr int kLatheType = 2;
constexpr int kMillTurnType = 8;
}  // namespace

Wcell::Wcell() : mfg_(nullptr), feature_{0, 0, nullptr}, text_{} {}

Wcell::Wcell(const ProFeature& feature) : mfg_(nullptr), feature_(feature), text_{} {}

Wcell::Wcell(const ProFeature& feature, ProMdl mfg) : mfg_(mfg), feature_(feature), text_{} {}

Wcell::~Wcell() = default;

const char* Wcell::Name() {
    const ProValueData data = zorvtk::FeatureElemValueGet(feature_, PRO_E_FEAT_NAME);
    // Checked before the union is read, so Put gets neither another type's bits nor a null
    // pointer.
    if (data.type != PRO_VALUE_TYPE_WSTRING || !data.v.w) throw Error(PRO_TK_BAD_INPUTS, "Zorv::Wcell::Name");
    return mfgfeature::Put(text_, sizeof(text_), data.v.w);
}

const char* Wcell::Controller() {
    return mfgfeature::ParamText(feature_, L"CONTROLLER", text_, sizeof(text_), "Zorv::Wcell::Controller");
}

const char* Wcell::Location() {
    return mfgfeature::ParamText(feature_, L"LOCATION", text_, sizeof(text_), "Zorv::Wcell::Location");
}

int Wcell::Type() { return zorvtk::WcellTypeGet(feature_); }

int Wcell::Axis() {
    const char* const text = "Zorv::Wcell::Axis";
    mfgfeature::Tree tree(feature_, text);
    const int axes = mfgfeature::TreeInt(tree, PRO_E_NUM_AXES, text);
    // Released explicitly so that a failing release reaches the caller instead of the value.
    tree.Free();
    return axes;
}

int Wcell::Heads() { return zorvtk::WcellHeads(feature_); }

int Wcell::LatheDir() {
    const char* const text = "Zorv::Wcell::LatheDir";
    mfgfeature::Tree tree(feature_, text);
    const int type = mfgfeature::TreeInt(tree, PRO_E_WCELL_TYPE, text);
    // Uses the tree already read, so type and direction come from the same state. Type 8 reads the
    // direction; type 3 gives -1.
    const int dir = type == kLatheType || type == kMillTurnType ? mfgfeature::TreeInt(tree, PRO_E_LATHE_DIR, text) : -1;
    tree.Free();
    return dir;
}

int Wcell::Comment() { return mfgfeature::CommentsRead(feature_, comments_, "Zorv::Wcell::Comment"); }

const char* Wcell::Comment(unsigned int i) { return mfgfeature::CommentLine(comments_, i, text_, sizeof(text_)); }

std::vector<zorvtk::ToolTableEntry> Wcell::ToolList() { return zorvtk::ToolListWcellUsage(mfg_, feature_, false); }

std::vector<zorvtk::ToolTableEntry> Wcell::ToolList(int operation) {
    if (operation == 0) return zorvtk::ToolListWcellUsage(mfg_, feature_, true);
    // The id is looked up in this workcell's own model, and feature_ gives nothing but that owner.
    return zorvtk::ToolListOperation(mfg_, ProFeature{PRO_FEATURE, operation, feature_.owner}, true);
}

// Passes on the id alone, so an operation with id 0 gets the model-wide marking.
std::vector<zorvtk::ToolTableEntry> Wcell::ToolList(const Operation& operation) { return ToolList(operation.ID()); }

}  // namespace Zorv

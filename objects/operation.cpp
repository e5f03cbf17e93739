#include "objects/operation.h"

#include "objects/mfgfeature.h"
#include "plov2p/error.h"
#include "zorvtk/check.h"
#include "zorvtk/elemtree.h"
#include "zorvtk/guard.h"
#include "zorvtk/mfg.h"

namespace Zorv {

Operation::Operation() : mfg_(nullptr), feature_{0, 0, nullptr}, text_{} {}

Operation::Operation(const ProFeature& feature) : mfg_(nullptr), feature_(feature), text_{} {}

Operation::Operation(const ProFeature& feature, ProMdl mfg) : mfg_(mfg), feature_(feature), text_{} {}

Operation::~Operation() = default;

const char* Operation::Name() {
    const char* const text = "Zorv::Operation::Name";
    mfgfeature::Tree tree(feature_, text);
    const ProValueData data = zorvtk::ElemtreeValueGet(tree.get(), PRO_E_FEAT_NAME);
    // The null test matters: Put takes a std::wstring, which must not be built from a null
    // pointer.
    if (data.type != PRO_VALUE_TYPE_WSTRING || !data.v.w) throw Error(PRO_TK_BAD_INPUTS, text);
    // Copied before the release, so the result does not depend on the tree; if Free then throws,
    // text_ has already been overwritten.
    mfgfeature::Put(text_, sizeof(text_), data.v.w);
    tree.Free();
    return text_;
}

const char* Operation::Material() {
    return mfgfeature::ParamText(feature_, L"STOCK_MATERIAL", text_, sizeof(text_), "Zorv::Operation::Material");
}

const char* Operation::NclFile() {
    return mfgfeature::ParamText(feature_, L"NCL_FILE", text_, sizeof(text_), "Zorv::Operation::NclFile");
}

const char* Operation::PartNo() {
    return mfgfeature::ParamText(feature_, L"PARTNO", text_, sizeof(text_), "Zorv::Operation::PartNo");
}

int Operation::Origin() {
    const char* const text = "Zorv::Operation::Origin";
    const ProValueData data = zorvtk::FeatureElemValueGet(feature_, PRO_E_MACH_CSYS);
    if (data.type != PRO_VALUE_TYPE_SELECTION) throw Error(PRO_TK_BAD_INPUTS, text);
    ProModelitem item{0, 0, nullptr};
    Check(ProSelectionModelitemGet(data.v.r, &item), text);
    ProFeature owner{0, 0, nullptr};
    Check(ProGeomitemFeatureGet(&item, &owner), text);
    return owner.id;
}

int Operation::Comment() { return mfgfeature::CommentsRead(feature_, comments_, "Zorv::Operation::Comment"); }

const char* Operation::Comment(unsigned int i) {
    return mfgfeature::CommentLine(comments_, i, text_, sizeof(text_));
}

// An operation built from a feature alone has a null mfg_, and the workcell is then given that
// null handle.
Wcell Operation::WcellGet() const { return Wcell(zorvtk::OperWcellGet(feature_), mfg_); }

}  // namespace Zorv

// Redefinition of a manufacturing feature's parameters (the MFG_PARAMS
// array of its tree), and the value-data helper for wide texts.
#include "elemtree.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

bool HasMfgParams(const ElementSpec& tree) { return Child(tree, PRO_E_MFG_PARAMS) != nullptr; }

// The feature keeps the tree as its own.
KitStatus RedefineMfgParams(FeatureRequest& r) {
    SetTree(*r.feature, r.tree);
    Touch(r.solid);
    return PRO_TK_NO_ERROR;
}

const FeatureKindRegistration kMfgParams{{"manufacturing parameters", -1, HasMfgParams, nullptr, RedefineMfgParams}};

}  // namespace

extern "C" {

KIT_API KitStatus KitValuedataWstringSet(ProValueData* data, const wchar_t* text) {
    if (KitStatus st = Enter("KitValuedataWstringSet", {{"text", Text(text)}})) return st;
    if (!data || !text) return PRO_TK_BAD_INPUTS;
    data->type = PRO_VALUE_TYPE_WSTRING;
    data->v.w = const_cast<wchar_t*>(text);
    return PRO_TK_NO_ERROR;
}

}  // extern "C"

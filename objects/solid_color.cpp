// Zorv::Solid: the model's surface properties and the fixed test edit of a
// feature's manufacturing parameters.
#include <cstring>

#include "objects/solid.h"
#include "plov2p/error.h"
#include "zorvtk/check.h"
#include "zorvtk/elemtree.h"
#include "zorvtk/featlist.h"
#include "zorvtk/guard.h"

namespace Zorv {

namespace {

// The record of the whole model.
const int kPropsType = 69;
const int kPropsId = -1;
const int kPropsFlag = 0;

const char kTest[] = "Zorv::Solid::Test";
// The redefinition's one option.
const int kRedefineOptions[] = {2};

using zorvtk::ElempathGuard;

// Parameter element i of the MFG_PARAMS array.
ProElement ParamAt(ProElement tree, int i) {
    // The path has two steps, the MFG_PARAMS array and then an index in it; i = 2 reaches the
    // entry with index 2. The guard frees only the path on return. The element handed back still
    // belongs to the tree, so it must not be used once the tree is gone.
    ElempathGuard path;
    Check(ProElempathAlloc(path.out()), kTest);
    const ProElempathItem items[] = {{PRO_ELEM_PATH_ITEM_TYPE_ID, PRO_E_MFG_PARAMS},
                                     {PRO_ELEM_PATH_ITEM_TYPE_INDEX, i}};
    Check(ProElempathDataSet(path.get(), items, static_cast<int>(sizeof items / sizeof items[0])), kTest);
    ProElement param = nullptr;
    Check(ProElemtreeElementGet(tree, path.get(), &param), kTest);
    return param;
}

bool NamedToolId(ProElement param) {
    const ProValueData name = zorvtk::ElemtreeValueGet(param, PRO_E_MFG_PARAM_NAME);
    // The type is tested first because the string member of the value holds a string only for that
    // type, and the null test must come before strcmp.
    return name.type == PRO_VALUE_TYPE_STRING && name.v.s && std::strcmp(name.v.s, "TOOL_ID") == 0;
}

void SetToolId(ProElement param) {
    const ProElement element = zorvtk::ElemtreeElementGet(param, PRO_E_MFG_PARAMVAL);
    ProValue value = nullptr;
    Check(ProElementValueGet(element, &value), kTest);
    ProValueData data{};
    Check(KitValuedataWstringSet(&data, L"102572"), kTest);
    Check(ProValueDataSet(value, &data), kTest);
}

}  // namespace

Prodb_surface_props Solid::ColorGet() {
    static const char* const text = "Zorv::Solid::ColorGet";
    NeedHandle(text);
    Prodb_surface_props props{};
    // The status is stored before it is tested, so it stays readable after a throw. Only negative
    // values count as failure; zero and positive ones return the properties.
    status_ = prodb_get_surface_props(handle_, kPropsType, kPropsId, kPropsFlag, &props);
    if (status_ < 0) throw Error(status_, text);
    return props;
}

void Solid::ColorSet(Prodb_surface_props props) {
    static const char* const text = "Zorv::Solid::ColorSet";
    NeedHandle(text);
    status_ = prodb_set_surface_props(handle_, kPropsType, kPropsId, kPropsFlag, &props);
    if (status_ < 0) throw Error(status_, text);
}

int Solid::Test() {
    ProFeature feature = zorvtk::FeatureByName(handle_, L"F1", false);
    zorvtk::ElementGuard tree;
    // The edits below change only this extracted tree. The feature itself changes when
    // ProFeatureRedefine is given the tree, so that call has to come last.
    Check(ProFeatureElemtreeCreate(&feature, tree.out()), kTest);
    try {
        const ProElement params = zorvtk::ElemtreeElementGet(tree.get(), PRO_E_MFG_PARAMS);
        int count = 0;
        Check(ProElementArrayCount(params, nullptr, &count), kTest);
        for (int i = 0; i < count; ++i) {
            const ProElement param = ParamAt(tree.get(), i);
            if (NamedToolId(param)) {
                SetToolId(param);
                // Only the first matching parameter is edited. If none matches, the redefinition
                // still runs, with the tree as it was extracted.
                break;
            }
        }
    } catch (const zorvtk::Error& e) {
        throw Error(e.code, kTest);
    }
    ProErrorlist errors{};
    Check(ProFeatureRedefine(nullptr, &feature, tree.get(), kRedefineOptions,
                             static_cast<int>(sizeof kRedefineOptions / sizeof kRedefineOptions[0]), &errors),
          kTest);
    return 0;
}

}  // namespace Zorv

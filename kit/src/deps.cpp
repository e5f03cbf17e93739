// The models a model depends on: the models its components place (in
// feature order, each once, in session or not) and those a test added.
#include <cstring>
#include <string>
#include <vector>

#include "alloc.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

const wchar_t* TypeText(int type) {
    switch (type) {
    case PRO_MDL_PART: return L"PRT";
    case PRO_MDL_ASSEMBLY: return L"ASM";
    case PRO_MDL_MFG: return L"MFG";
    default: return L"";
    }
}

void Put(std::vector<ProMdlnameShortdata>& out, const std::wstring& name, const wchar_t* type) {
    for (const ProMdlnameShortdata& d : out)
        if (name == d.name && std::wstring(type) == d.type) return;
    ProMdlnameShortdata d;
    std::memset(&d, 0, sizeof(d));
    name.copy(d.name, sizeof(d.name) / sizeof(d.name[0]) - 1);
    std::wcsncpy(d.type, type, sizeof(d.type) / sizeof(d.type[0]) - 1);
    out.push_back(d);
}

}  // namespace

extern "C" {

KIT_API KitStatus ProMdlDependenciesList(ProMdl model, ProMdlnameShortdata** dependencies, int* count) {
    if (KitStatus st = Enter("ProMdlDependenciesList")) return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(model, s, m)) return st;
    if (!dependencies || !count) return PRO_TK_BAD_INPUTS;
    std::vector<ProMdlnameShortdata> out;
    for (const Feature& f : m->features) {
        if (!f.component) continue;
        // A model no longer in session is named as the component remembers it.
        if (const Model* placed = ModelByHandle(*s, f.component)) Put(out, placed->name, TypeText(placed->type));
        else if (!f.componentName.empty()) Put(out, f.componentName, TypeText(f.componentModelType));
    }
    for (const auto& extra : m->extraDependencies) Put(out, extra.first, TypeText(extra.second));
    *dependencies = static_cast<ProMdlnameShortdata*>(
        NewArray(static_cast<int>(sizeof(ProMdlnameShortdata)), static_cast<int>(out.size()), out.data()));
    *count = static_cast<int>(out.size());
    return PRO_TK_NO_ERROR;
}

}  // extern "C"

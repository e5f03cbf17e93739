#include "zorvtk/mfg.h"

#include <cstring>
#include <cwchar>

#include "plov2p/error.h"

namespace zorvtk {

int ToolTypeFromName(const wchar_t* name) {
    if (!name) name = L"";
    for (const ToolTypeRow& row : kToolTypes)
        if (std::wcscmp(row.name, name) == 0) return row.code;
    return -1;
}

int ToolTypeFromName(const char* name) {
    if (!name) name = "";
    if (std::strlen(name) > kMaxToolTypeName) return -1;
    wchar_t wide[kMaxToolTypeName + 1] = {};
    KitStringToWstring(wide, name);
    wide[kMaxToolTypeName] = L'\0';
    return ToolTypeFromName(wide);
}

int ToolTypeFromName(const std::string& name) { return ToolTypeFromName(name.c_str()); }

ProMdl MfgSolidGet(const ProMdl& model) {
    ProMdl solid = nullptr;
    if (KitStatus st = ProMfgSolidGet(model, &solid)) throw Error(st, "zorvtk::MfgSolidGet");
    return solid;
}

ProFeature OperActiveGet(ProMdl model) {
    ProMdl solid = nullptr;
    if (KitStatus st = ProMfgSolidGet(model, &solid)) throw Error(st, "zorvtk::OperActiveGet");
    ProFeature operation{0, 0, nullptr};
    if (KitStatus st = ProMfgoperActiveGet(solid, &operation)) throw Error(st, "no active operation found");
    return operation;
}

int NcseqNumGet(const ProFeature& ncseq) {
    int number = 0;
    if (KitStatus st = ProNcseqNumGet(&ncseq, &number)) throw Error(st, "");
    return number;
}

}  // namespace zorvtk

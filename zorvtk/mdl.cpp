#include "zorvtk/mdl.h"

#include "plov2p/error.h"
#include "zorvtk/check.h"
#include "zorvtk/guard.h"
#include "zorvtk/text.h"

namespace zorvtk {

int MdlType(ProMdl model) {
    int type = 0;
    Check(ProMdlTypeGet(model, &type), "zorvtk::MdlType");
    return type;
}

std::wstring MdlNameGet(ProMdl model) {
    ProName name = {};
    Check(ProMdlNameGet(model, name), "zorvtk::MdlNameGet");
    name[PRO_NAME_SIZE - 1] = L'\0';
    return std::wstring(name);
}

int Mdlsubtype(ProMdl model) {
    int subtype = 0;
    Check(ProMdlSubtypeGet(model, &subtype), "zorvtk::Mdlsubtype");
    return subtype;
}

bool MdlIsAssembly(ProMdl model) { return MdlType(model) == PRO_MDL_ASSEMBLY; }

bool MdlIsMfg(ProMdl model) { return MdlType(model) == PRO_MDL_MFG; }

bool MdlIsSkeleton(ProMdl model) {
    int flag = 0;
    Check(ProMdlIsSkeleton(model, &flag), "zorvtk::MdlIsSkeleton");
    return flag == 1;
}

std::string MdlLengthUnitGet(ProMdl model) {
    ProUnitsystem system = {};
    if (ProMdlPrincipalunitsystemGet(model, &system) != PRO_TK_NO_ERROR) return std::string();
    ProUnititem unit = {};
    if (ProUnitsystemUnitGet(&system, PRO_UNITTYPE_LENGTH, &unit) != PRO_TK_NO_ERROR)
        return std::string();
    unit.name[PRO_NAME_SIZE - 1] = L'\0';
    char name[PRO_NAME_SIZE] = {};
    // The narrow text may need more bytes than the wide one had characters, so it is cut to the
    // buffer.
    CopyCut(name, Narrow(unit.name).c_str());
    return std::string(name);
}

std::vector<ProMdl> SessionMdlList(int type) {
    std::vector<ProMdl> models;
    ProMdl* array = nullptr;
    int count = 0;
    const KitStatus st = ProSessionMdlList(type, &array, &count);
    if (st == PRO_TK_E_NOT_FOUND) return models;   // none of the type
    Check(st, "zorvtk::SessionMdlList");
    ArrayGuard owned(array);   // freed on every path from here
    if (!array) return models;
    models.reserve(count > 0 ? static_cast<std::size_t>(count) : 0u);
    for (int i = 0; i < count; ++i) models.push_back(array[i]);
    return models;
}

}  // namespace zorvtk

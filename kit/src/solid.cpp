// Solids: new parts and assemblies, models made from files of other
// formats, regeneration and accuracy.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <string>
#include <system_error>

#include "exchange.h"
#include "world.h"

namespace fs = std::filesystem;

using namespace kitsim;
using namespace kitsim::detail;

namespace {

// The model a solid request names: checked as every model handle, and a
// part, an assembly or a manufacturing model (else PRO_TK_BAD_CONTEXT).
KitStatus FindSolid(ProMdl handle, Model*& model) {
    CreoSession* s = nullptr;
    if (KitStatus st = FindModel(handle, s, model)) return st;
    return IsSolid(*model) ? PRO_TK_NO_ERROR : PRO_TK_BAD_CONTEXT;
}

// A new model's name and type: 1 to 31 characters; a part or an assembly;
// not taken by a model of that type.
KitStatus CheckNew(const CreoSession& s, const wchar_t* name, int type) {
    // A name that would make its file name a path is refused, as a rename's.
    if (KitStatus st = CheckModelName(name)) return st;
    if (type != PRO_MDL_PART && type != PRO_MDL_ASSEMBLY) return PRO_TK_BAD_INPUTS;
    if (ModelByName(s, name, type)) return PRO_TK_E_IN_USE;
    return PRO_TK_NO_ERROR;
}

// Adds an empty model to the session; it has never been saved.
ProMdl AddNew(CreoSession& s, const wchar_t* name, int type, Model m = Model()) {
    m.name = name;
    m.type = type;
    m.id = s.nextModelId++;
    Touch(m);
    const std::uintptr_t h = NewHandle();
    s.models[h] = m;
    return reinterpret_cast<ProMdl>(h);
}

bool ValidAccuracy(int type, double value) {
    if (!std::isfinite(value) || !(value > 0)) return false;
    if (type == PRO_ACCURACY_RELATIVE) return value < 1;
    return type == PRO_ACCURACY_ABSOLUTE;
}

std::string Real(double v) {
    char buffer[40];
    std::snprintf(buffer, sizeof(buffer), "%.17g", v);
    return buffer;
}

// A file the application names: a relative path is taken from the
// session's working folder (the process's current folder when none is set).
bool ExistingFile(const CreoSession& s, const wchar_t* given) {
    fs::path p = MachinePath(given);
    if (p.is_relative() && !s.workingFolder.empty()) p = MachinePath(s.workingFolder) / p;
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// The rendering the stand-in reads for an import type: STEP (6) and ACIS
// (14) files as ProIntf3DFileWrite writes them; 0 for the other formats.
int ExchangeRendering(int importType) {
    if (importType == 6) return PRO_INTF_EXPORT_STEP;
    if (importType == 14) return PRO_INTF_EXPORT_SAT;
    return 0;
}

}  // namespace

extern "C" {

KIT_API KitStatus ProSolidCreate(const wchar_t* name, int type, ProMdl* model) {
    if (KitStatus st = Enter("ProSolidCreate", {{"name", Text(name)}, {"type", Num(type)}}))
        return st;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    if (KitStatus st = CheckNew(*s, name, type)) return st;
    if (!model) return PRO_TK_BAD_INPUTS;
    *model = AddNew(*s, name, type);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProSolidRegenerate(ProMdl solid, int flags) {
    if (KitStatus st = Enter("ProSolidRegenerate", {{"flags", Num(flags)}})) return st;
    Model* m = nullptr;
    if (KitStatus st = FindSolid(solid, m)) return st;
    ++m->regenerations;
    m->lastRegenerationFlags = flags;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProSolidAccuracySet(ProMdl solid, int type, double value) {
    if (KitStatus st = Enter("ProSolidAccuracySet", {{"type", Num(type)}, {"value", Real(value)}}))
        return st;
    Model* m = nullptr;
    if (KitStatus st = FindSolid(solid, m)) return st;
    if (!ValidAccuracy(type, value)) return PRO_TK_BAD_INPUTS;
    m->accuracyType = type;
    m->accuracy = value;
    Touch(*m);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProSolidAccuracyGet(ProMdl solid, int* type, double* value) {
    if (KitStatus st = Enter("ProSolidAccuracyGet")) return st;
    Model* m = nullptr;
    if (KitStatus st = FindSolid(solid, m)) return st;
    if (!type || !value) return PRO_TK_BAD_INPUTS;
    *type = m->accuracyType;
    *value = m->accuracy;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProIntfimportModelCreate(const wchar_t* path, int import_type, int model_type,
                                           const wchar_t* name, void* layer_filter,
                                           void* filter_data, ProMdl* model) {
    (void)filter_data;
    if (KitStatus st = Enter("ProIntfimportModelCreate",
                             {{"path", Text(path)},
                              {"import_type", Num(import_type)},
                              {"model_type", Num(model_type)},
                              {"name", Text(name)},
                              {"layer_filter", layer_filter ? "set" : "(null)"}}))
        return st;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    if (!path || !*path) return PRO_TK_BAD_INPUTS;
    if (std::wcslen(path) >= PRO_PATH_SIZE) return PRO_TK_LINE_TOO_LONG;
    if (KitStatus st = CheckNew(*s, name, model_type)) return st;
    if (!model) return PRO_TK_BAD_INPUTS;
    if (!ExistingFile(*s, path)) return PRO_TK_CANT_OPEN;
    Model m;
    m.importedFrom = path;
    m.importType = import_type;
    const int rendering = ExchangeRendering(import_type);
    if (!rendering) {
        // A format the stand-in does not render: an empty model.
        *model = AddNew(*s, name, model_type, m);
        return PRO_TK_NO_ERROR;
    }
    ExchangeFile content;
    if (KitStatus st = ReadExchange(InWorkingFolder(*s, path), rendering, content)) return st;
    for (int k = 0; k < 3; ++k) {
        m.outlineMin[k] = content.box.min[k];
        m.outlineMax[k] = content.box.max[k];
    }
    if (model_type != PRO_MDL_ASSEMBLY) {
        *model = AddNew(*s, name, model_type, m);
        return PRO_TK_NO_ERROR;
    }
    // One new part per component record (a model named twice is one part,
    // placed twice); a name the session holds already, or one that is no
    // model name, fails the import before anything is made.
    for (const ExchangeComponent& c : content.components) {
        if (CheckModelName(c.model.c_str()) != PRO_TK_NO_ERROR) return PRO_TK_INVALID_FILE;
        if (ModelByName(*s, c.model, PRO_MDL_PART)) return PRO_TK_E_IN_USE;
    }
    const ProMdl assembly = AddNew(*s, name, model_type, m);
    std::vector<std::pair<std::wstring, std::uintptr_t>> made;
    for (const ExchangeComponent& c : content.components) {
        std::uintptr_t part = 0;
        for (const auto& p : made)
            if (SameName(p.first, c.model)) part = p.second;
        if (!part) {
            Model placed;
            for (int k = 0; k < 3; ++k) {
                placed.outlineMin[k] = c.box.min[k];
                placed.outlineMax[k] = c.box.max[k];
            }
            part = reinterpret_cast<std::uintptr_t>(AddNew(*s, c.model.c_str(), PRO_MDL_PART, placed));
            made.emplace_back(c.model, part);
        }
        PlaceComponent(s->models[reinterpret_cast<std::uintptr_t>(assembly)], part, 0, c.placement);
    }
    *model = assembly;
    return PRO_TK_NO_ERROR;
}

}  // extern "C"

namespace kitsim {

SolidState SolidOf(ProMdl model) {
    const Model& m = NeedModel(model);
    SolidState st;
    st.accuracyType = m.accuracyType;
    st.accuracy = m.accuracy;
    st.regenerations = m.regenerations;
    st.lastRegenerationFlags = m.lastRegenerationFlags;
    st.importedFrom = m.importedFrom;
    st.importType = m.importType;
    return st;
}

}  // namespace kitsim

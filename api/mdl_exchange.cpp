// Exchange files of the exported model: 3D exports, import features, and
// models created by importing a file, with the renaming of their
// components.
#include <cstddef>
#include <string>
#include <vector>

#include "api/checks.h"
#include "objects/comppath.h"
#include "objects/solid.h"
#include "plov2p/mdl.h"
#include "zorvtk/text.h"

namespace Zorv {

namespace {

// The longest file name an import passes on (a field of 40 wide
// characters).
const std::size_t kImportFileLength = 32;

// A 3D export: the file and the coordinate-system name tested, then
// forwarded.
void Write3D(Solid& solid, const char* op, const char* file, const char* csys, int type, int config,
             bool surfaces, bool datums, bool blanked) {
    const std::wstring wideFile = checks::Wide(file, checks::kPathLength, op);
    const std::wstring wideCsys = checks::WideName(csys, op);
    solid.WriteExport(wideFile.c_str(), wideCsys.c_str(), type, config, surfaces, datums, blanked);
}

}  // namespace

// ------------------------------------------------- creating by import --

plov2pMdl& plov2pMdl::Create(const char* name, plov2pMdlType type, const char* file,
                             plov2pIntfImportType importType, bool rename) {
    static const char* const text = "Zorv::plov2pMdl::Create";
    const std::string base = checks::Name(name, text);
    const std::wstring path = checks::Wide(file, checks::kPathLength, text);
    const bool renaming = rename && importType != PLOV2P_INTF_IMPORT_STL && type != PLOV2P_MDL_PART;
    // The pass renames the new model to "_N": a name that leaves no room
    // for the underscore is refused before the model is made.
    const std::string own = "_" + base;
    if (renaming) checks::AtMost(own.c_str(), checks::kNameLength, text);
    solid_->Create(zorvtk::Widen(base.c_str()).c_str(), type, path.c_str(), importType);
    if (!renaming) return *this;

    const std::vector<CompPath> components = solid_->ComponetList(".*");
    std::vector<std::string> names;
    for (std::size_t i = 1; i < components.size(); ++i) {
        names.push_back(base + "_" + std::to_string(i));
        checks::AtMost(names.back().c_str(), checks::kNameLength, text);
    }
    for (std::size_t i = 1; i < components.size(); ++i) {
        CompPath component = components[i];
        Solid model = component.MdlGet();
        model.Rename(names[i - 1].c_str());
    }
    solid_->Rename(own.c_str());
    CompPath first = components.at(0);
    Solid model = first.MdlGet();
    model.Rename(base.c_str());
    return *this;
}

// ------------------------------------------------------------ exports --

void plov2pMdl::WriteSTEP(const char* file, const char* csys, bool surfaces, bool datums, bool blanked) {
    Write3D(*solid_, "Zorv::plov2pMdl::WriteSTEP", file, csys, PLOV2P_EXPORT_STEP, PLOV2P_ASMCFG_STEP, surfaces,
            datums, blanked);
}

void plov2pMdl::WriteACIS(const char* file, const char* csys, bool surfaces, bool datums, bool blanked) {
    Write3D(*solid_, "Zorv::plov2pMdl::WriteACIS", file, csys, PLOV2P_EXPORT_ACIS, PLOV2P_ASMCFG_ACIS, surfaces,
            datums, blanked);
}

void plov2pMdl::WriteExport(const char* file, const char* csys, plov2p3D_Export_Type type,
                            plov2pOutput_AsmCfg config, bool surfaces, bool datums, bool blanked) {
    Write3D(*solid_, "Zorv::plov2pMdl::WriteExport", file, csys, type, config, surfaces, datums, blanked);
}

// ------------------------------------------------------------ imports --

void plov2pMdl::ImportSTEP(const char* file) {
    static const char* const text = "Zorv::plov2pMdl::ImportSTEP";
    solid_->ImportSTEP(checks::Wide(file, kImportFileLength, text).c_str(), L"");
}

void plov2pMdl::ImportACIS(const char* file) {
    static const char* const text = "Zorv::plov2pMdl::ImportACIS";
    solid_->ImportACIS(checks::Wide(file, kImportFileLength, text).c_str(), L"");
}

}  // namespace Zorv

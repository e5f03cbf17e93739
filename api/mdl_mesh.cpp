// Zorv::plov2pMdl: STL, PDF and VRML files of the model and its shrinkwrap.
#include <string>

#include "api/checks.h"
#include "kit/kit.h"
#include "objects/solid.h"
#include "plov2p/mdl.h"
#include "zorvtk/check.h"
#include "zorvtk/text.h"

namespace Zorv {

namespace {

const char kTooLong[] = "filename too long";
const char kWriteSTL[] = "Zorv::plov2pMdl::WriteSTL";
const char kExportVRML[] = "Zorv::plov2pMdl::ExportVRML";
const char kShrinkwrapCreate[] = "Zorv::plov2pMdl::ShrinkwrapCreate";

// The base name of an STL file and of a shrinkwrap: 32 characters, so
// that "<base>.stl" stays within a file name of the kit.
const std::size_t kBaseLength = 32;

}  // namespace

void plov2pMdl::WriteSTL(const char* base, const Matrix& placement, const char* csys, double chordHeight,
                         double angleControl) {
    const std::string file = std::string(checks::Text(base, kBaseLength, kTooLong)) + ".stl";
    const std::wstring system = checks::WideName(csys, kWriteSTL);
    solid_->WriteSTL(zorvtk::Widen(file).c_str(), system.c_str(), placement, chordHeight, angleControl);
}

void plov2pMdl::WritePDF(const char* path) {
    const std::wstring file = checks::Wide(path, checks::kPathLength, kTooLong);
    (void)solid_->WritePDF(file.c_str());
}

void plov2pMdl::ExportVRML(const char* folder) {
    const std::wstring path = checks::Wide(folder, checks::kPathLength, kTooLong);
    const ProMdl model = checks::Model(solid_->HandleGet(), kExportVRML);
    Check(ProExportVRML(PRO_B_FALSE, model, nullptr, path.c_str()), kExportVRML);
}

int plov2pMdl::ShrinkwrapCreate(const char* name, int quality, bool fillHoles) {
    const std::wstring wide = checks::Wide(name, kBaseLength, kShrinkwrapCreate);
    return solid_->ShrinkwrapCreate(wide.c_str(), quality, fillHoles);
}

int plov2pMdl::ShrinkwrapCreate(const plov2pMdl& target, int quality, bool fillHoles) {
    return solid_->ShrinkwrapCreate(*target.solid_, quality, fillHoles);
}

}  // namespace Zorv

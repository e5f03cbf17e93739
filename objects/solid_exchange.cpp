// Exchange files of a solid: 3D exports and import features from files.
#include <string>
#include <vector>

#include "objects/solid.h"
#include "plov2p/error.h"
#include "zorvtk/csys.h"
#include "zorvtk/guard.h"
#include "zorvtk/mdl.h"

namespace Zorv {

namespace {

using RepresentationGuard = zorvtk::HandleGuard<ProOutputBrepRepresentation, ProOutputBrepRepresentationFree>;
using InclusionGuard = zorvtk::HandleGuard<ProOutputInclusion, ProOutputInclusionFree>;
using LayerOptionsGuard = zorvtk::HandleGuard<ProOutputLayerOptions, ProOutputLayerOptionsFree>;
// A data source that ProIntfDataSourceInit filled, cleaned by address.
using SourceGuard = zorvtk::HandleGuard<ProIntfDataSource*, ProIntfDataSourceClean>;

}  // namespace

// Prepares three option objects and a selected coordinate system, then writes the file in one
// call. The guards release whatever was allocated when a step in between throws.
int Solid::WriteExport(const wchar_t* file, const wchar_t* csysPattern, int type, int configuration,
                       bool surfaces, bool inclusion1, bool inclusion2) {
    static const char* const text = "Zorv::Solid::WriteExport";
    NeedHandle(text);
    // An option setter's failure is not tested, but a Creo that did not
    // answer is never taken for an answer.
    auto setter = [this](KitStatus status) {
        status_ = status;
        if (status == PRO_TK_COMM_ERROR) throw Error(status, text);
    };
    RepresentationGuard representation;
    Keep(ProOutputBrepRepresentationAlloc(representation.out()), text);
    // With surfaces set the flags are 0, 1, 0, 0, otherwise 0, 0, 1, 0: the geometry goes out
    // either as surfaces or as a solid, not as both.
    setter(ProOutputBrepRepresentationFlagsSet(representation.get(), 0, surfaces ? 1 : 0, surfaces ? 0 : 1, 0));
    InclusionGuard inclusion;
    Keep(ProOutputInclusionAlloc(inclusion.out()), text);
    setter(ProOutputInclusionFlagsSet(inclusion.get(), inclusion1 ? 1 : 0, inclusion2 ? 1 : 0, 0));
    LayerOptionsGuard layers;
    Keep(ProOutputLayerOptionsAlloc(layers.out()), text);
    setter(ProOutputLayerOptionsAutoidSet(layers.get(), 1));

    const std::vector<ProGeomitem> systems = zorvtk::SolidCsysList(handle_, csysPattern ? csysPattern : L"");
    // Tested before front(), which is undefined on an empty vector. When several systems match the
    // pattern, the first one listed is used.
    if (systems.empty()) throw Error(PRO_TK_E_NOT_FOUND, text);
    const ProGeomitem csys = systems.front();
    zorvtk::SelectionGuard selection;
    if (zorvtk::MdlIsAssembly(handle_)) {
        // The assembly's own path: depth 0.
        ProAsmcomppath path{};
        path.owner = handle_;
        path.comp_id_table[0] = -1;
        path.table_num = 0;
        Keep(ProSelectionAlloc(&path, &csys, selection.out()), text);
    } else {
        Keep(ProSelectionAlloc(nullptr, &csys, selection.out()), text);
    }
    Keep(ProIntf3DFileWrite(handle_, type, file ? file : L"", configuration, selection.get(), representation.get(),
                            inclusion.get(), layers.get()),
         text);
    // Freed by hand so that the statuses can be seen. Each assignment replaces the one before, so
    // the returned value is the status of freeing the selection.
    status_ = representation.Free();
    status_ = layers.Free();
    status_ = inclusion.Free();
    status_ = selection.Free();
    return status_;
}

// The common part of the STEP and ACIS imports. The text names the calling operation in errors,
// except for the creation itself, which reports under the name of the kit call.
ProFeature Solid::ImportFile(const wchar_t* file, int sourceType, bool cut, const char* text) {
    NeedHandle(text);
    // A local copy gives the kit a writable pointer. &path[0] is valid for an empty name too,
    // where it refers to the terminator.
    std::wstring path = file ? file : L"";
    ProIntfDataSource source{};
    Keep(ProIntfDataSourceInit(sourceType, &path[0], &source), text);
    // Set up only after the initialisation succeeded, so a source that was not filled is not
    // cleaned. Declared after source, it is also destroyed before it.
    SourceGuard clean;
    *clean.out() = &source;
    ProImportfeatAttr attributes{};
    attributes.join_surfaces = 1;
    attributes.attempt_make_solid = 1;
    attributes.cut_or_add = cut ? 1 : 0;
    ProFeature feature{};
    Keep(ProImportfeatCreate(handle_, &source, nullptr, &attributes, &feature), "ProImportfeatCreate");
    // Cleaned explicitly so that a failure is reported; by then the feature already exists in the
    // model.
    Keep(clean.Free(), text);
    return feature;
}

ProFeature Solid::ImportSTEP(const wchar_t* file, const wchar_t* /*text*/) {
    return ImportFile(file, PRO_INTF_STEP, false, "Zorv::Solid::ImportSTEP");
}

// Differs from ImportSTEP in the source type and in passing true for cut.
ProFeature Solid::ImportACIS(const wchar_t* file, const wchar_t* /*text*/) {
    return ImportFile(file, PRO_INTF_ACIS, true, "Zorv::Solid::ImportACIS");
}

}  // namespace Zorv

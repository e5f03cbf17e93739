// Zorv::Solid: STL and PDF files of the model and its shrinkwrap.
#include <string>

#include "kit/kit.h"
#include "objects/solid.h"
#include "plov2p/error.h"
#include "plov2p/geometry.h"
#include "zorvtk/check.h"
#include "zorvtk/guard.h"

namespace Zorv {

namespace {

// Writes the model as an STL file or a 3D PDF and creates its shrinkwrap. Required kit calls throw
// on failure, while option setters go through Setting and may fail without ending the operation
// unless Creo is lost. Both ShrinkwrapCreate overloads run the Shrinkwrap template and differ in
// the kind, the destination and the options their lambda sets.
const char kWriteSTL[] = "Zorv::Solid::WriteSTL";
const char kWritePDF[] = "Zorv::Solid::WritePDF";
const char kShrinkwrapCreate[] = "Zorv::Solid::ShrinkwrapCreate";

const wchar_t* OrEmpty(const wchar_t* text) { return text ? text : L""; }

// An option setter's status: not tested, except that a lost Creo ends the
// operation.
void Setting(KitStatus status, const char* op) {
    if (status == PRO_TK_COMM_ERROR) throw Error(status, op);
}

using PdfOptions = zorvtk::HandleGuard<ProPDFOptions, ProPDFoptionsFree>;
using ShrinkwrapOptions = zorvtk::HandleGuard<ProShrinkwrapOptions, ProShrinkwrapoptionsFree>;

}  // namespace

void Solid::WriteSTL(const wchar_t* file, const wchar_t* csys, const Matrix& placement, double q1, double q2) {
    NeedHandle(kWriteSTL);
    double quality[2] = {q1, q2};
    ProModelitem item{0, 0, nullptr};
    Keep(ProModelitemByNameInit(handle_, PRO_CSYS, OrEmpty(csys), &item), kWriteSTL);
    ProCsys system = nullptr;
    Keep(ProCsysInit(item.owner, item.id, &system), kWriteSTL);
    zorvtk::GeomdataGuard data;
    Keep(ProCsysdataGet(system, data.out()), kWriteSTL);
    if (!data.get() || !data.get()->data.p_csys_data) Keep(PRO_TK_BAD_INPUTS, kWriteSTL);
    const ProCsysdata& frame = *data.get()->data.p_csys_data;
    ProMatrix kit = {{0}};
    Keep(ProMatrixInit(frame.x_vector, frame.y_vector, frame.z_vector, frame.origin, kit), kWriteSTL);
    // Taken out of the guard first, so that the data is not freed twice, and freed by hand so that
    // a failure is reported. frame must not be used from here on; kit already holds its values.
    ProGeomitemdata* held = data.release();
    Keep(ProGeomitemdataFree(&held), "ProGeomitemdataFree");

    Matrix system_transform(kit);   // the system's axes and origin as columns
    ~system_transform;
    // Equals placement * inverse(system): a point is first expressed in the named system, then
    // placed. With the system's origin at (10, 0, 0), axes parallel to the model's and a placement
    // that shifts by 5 in z, the model point (10, 0, 0) becomes (0, 0, 0) and then (0, 0, 5).
    const Matrix toFile = (system_transform * placement.Inverse()).Inverse();
    // kit is reused as the output buffer; its earlier content has already gone into toFile.
    toFile.Get4X4ProE(kit);
    Keep(ProIntfSliceFileExport(handle_, OrEmpty(file), PRO_SLA_BINARY_FILE, quality, kit, nullptr),
         "ProIntfSliceFileExport");
}

int Solid::WritePDF(const wchar_t* file) {
    NeedHandle(kWritePDF);
    PdfOptions options;
    Keep(ProPDFoptionsAlloc(options.out()), kWritePDF);
    status_ = ProPDFoptionsIntpropertySet(options.get(), PRO_PDFOPT_EXPORT_MODE, PRO_PDF_3D_AS_U3D_PDF);
    Setting(status_, kWritePDF);
    // Keeps the export from opening a viewer for the finished file.
    status_ = ProPDFoptionsBoolpropertySet(options.get(), PRO_PDFOPT_LAUNCH_VIEWER, PRO_B_FALSE);
    Setting(status_, kWritePDF);
    Keep(ProPDFExport(handle_, OrEmpty(file), options.get()), kWritePDF);
    // A failed export has thrown before this point, so the returned value tells only how freeing
    // the options went.
    status_ = options.Free();
    return status_;
}

namespace {

// The shrinkwrap with options of that kind (their setting done by
// `prepare`), into the target or the file of that name.
template <typename Prepare>
int Shrinkwrap(ProMdl source, int kind, ProMdl target, const wchar_t* name, Prepare prepare) {
    ShrinkwrapOptions options;
    // Check instead of Keep: this free function has no access to the model's status_, so a
    // shrinkwrap reports by exception and return value alone.
    Check(ProShrinkwrapoptionsAlloc(kind, options.out()), kShrinkwrapCreate);
    // The caller's options have to be set between the allocation and the creation that reads them.
    prepare(options.get());
    Setting(ProShrinkwrapoptionsQualitySet(options.get(), 10), kShrinkwrapCreate);
    Check(ProSolidShrinkwrapCreate(source, target, name, options.get()), kShrinkwrapCreate);
    return options.Free();
}

}  // namespace

// Goes to a file: the target is null and the name is given, with STL as the faceted format.
int Solid::ShrinkwrapCreate(const wchar_t* name, int /*quality*/, bool fillHoles) {
    NeedHandle(kShrinkwrapCreate);
    return Shrinkwrap(handle_, PRO_SWCREATE_FACETED_SOLID, nullptr, OrEmpty(name), [&](ProShrinkwrapOptions o) {
        Setting(ProShrinkwrapoptionsAutoholefillingSet(o, fillHoles ? PRO_B_TRUE : PRO_B_FALSE), kShrinkwrapCreate);
        Setting(ProShrinkwrapoptionsFacetedformatSet(o, PRO_SWFACETED_STL), kShrinkwrapCreate);
    });
}

// Goes into an existing model: the target's handle is given and the name is null, and no faceted
// format is set.
int Solid::ShrinkwrapCreate(const Solid& target, int /*quality*/, bool fillHoles) {
    NeedHandle(kShrinkwrapCreate);
    return Shrinkwrap(handle_, PRO_SWCREATE_MERGED_SOLID, target.HandleGet(), nullptr, [&](ProShrinkwrapOptions o) {
        Setting(ProShrinkwrapoptionsAutoholefillingSet(o, fillHoles ? PRO_B_TRUE : PRO_B_FALSE), kShrinkwrapCreate);
    });
}

}  // namespace Zorv

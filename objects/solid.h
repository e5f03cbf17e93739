// A part, an assembly or a manufacturing model in the attached Creo session,
// with the result lists its listing operations fill.
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"
#include "objects/comppath.h"
#include "objects/mdl.h"

namespace Zorv {

// Built on the model part, whose operations it uses on itself; no virtual
// functions. Copied member by member: the model part, then each list as a
// whole (both objects then stand for the same Creo model, with lists of
// their own).
//
// Operations with a handle test throw (PRO_TK_EMPTY, their qualified name)
// before any request when no handle is set. Create, AccuracySet,
// AccuracyGet, AccuracyTypeGet and Regenerate keep the status of each kit
// request they make in the model part; a failing request is thrown with
// the operation's qualified name ("Zorv::Solid::Regenerate").
//
// The lists are independent of the handle: attaching another model does not
// clear them. Each filler replaces its whole list; the element operations
// take a signed index and raise std::out_of_range outside the list.
class Solid : public Mdl {
public:
    Solid();
    explicit Solid(ProMdl handle);
    Solid(const Solid&) = default;
    Solid& operator=(const Solid&) = default;
    ~Solid();

    // ------------------------------------------------------- general ----

    // A new, empty model of the name and type (part or assembly) in the
    // session; its handle replaces the one held (that model stays in the
    // session).
    Solid& Create(const wchar_t* name, int type);
    // A new model of the name and type read from a file of another format.
    Solid& Create(const wchar_t* name, int type, const wchar_t* file, int importType);

    void AccuracySet(int type, double value);
    double AccuracyGet();
    int AccuracyTypeGet();
    // Regenerates the model (kit regeneration flags 16).
    void Regenerate();

    // ----------------------------------------------------- parameters ----
    //
    // Every operation has the handle test. A model form works on the
    // model's own item (ProMdlToModelitem, status kept, a failure thrown
    // with the qualified name "Zorv::Solid::<operation>"); a feature form
    // works on the one active feature (status 0 or 6) whose whole name
    // matches the feature name taken as a pattern (zorvtk::FeatureByName;
    // no or several hits: zorvtk::Error(-1, "nothing found")) and makes no
    // request of its own. The toolkit layer's zorvtk::Error passes
    // unchanged, except where a form says it is turned into Zorv::Error
    // (same code and text).

    // Create or set: a missing parameter is created with the value, then
    // the value is set.
    void ParamSet(const wchar_t* name, const ProParamvalue& value);
    void ParamSet(const wchar_t* feature, const wchar_t* name, const ProParamvalue& value);
    void ParamSet(const wchar_t* name, double value);
    void ParamSet(const wchar_t* feature, const wchar_t* name, double value);
    void ParamSet(const wchar_t* name, int value);
    // Turns zorvtk::Error of the feature lookup and of the setter into
    // Zorv::Error.
    void ParamSet(const wchar_t* feature, const wchar_t* name, int value);
    // Turns zorvtk::Error of the setter into Zorv::Error.
    void ParamSet(const wchar_t* name, const wchar_t* value);
    // Turns zorvtk::Error of the feature lookup and of the setter into
    // Zorv::Error.
    void ParamSet(const wchar_t* feature, const wchar_t* name, const wchar_t* value);

    ProParamvalue ParamGet(const wchar_t* name);
    ProParamvalue ParamGet(const wchar_t* feature, const wchar_t* name);
    bool ParamExist(const wchar_t* name);
    bool ParamExist(const wchar_t* feature, const wchar_t* name);
    void ParamDelete(const wchar_t* name);
    // The parameter of an item of this model: the item is made anew from
    // its identifier and type (ProModelitemInit, status kept).
    void ParamDelete(ProModelitem item, const wchar_t* name);
    // The description as narrow text; "" when it cannot be read. No kept
    // status: the model form hands the model itself to the toolkit layer.
    std::string ParamDescription(const wchar_t* name);
    std::string ParamDescription(const wchar_t* feature, const wchar_t* name);
    void ParamDescriptionSet(const wchar_t* name, const wchar_t* description);
    void ParamDescriptionSet(const wchar_t* feature, const wchar_t* name,
                             const wchar_t* description);
    // The owner's parameters whose whole name matches the pattern (".*":
    // all). The parameter list is emptied first (before the feature
    // lookup), so that it stays empty when the listing fails; it receives
    // the result, of which a copy is answered.
    std::vector<ProParameter> ParamList(const char* pattern);
    std::vector<ProParameter> ParamList(const wchar_t* feature, const char* pattern);

    // ----------------------------------------------------- dimensions ----
    //
    // By symbol, with the sign Creo shows (zorvtk/dim.h). Handle test; no
    // kept status except for the display mode.
    bool DimExist(const wchar_t* symbol);
    double DimGet(const wchar_t* symbol);
    void DimSet(const wchar_t* symbol, double value);
    // The model's dimensions whose whole symbol matches the pattern; the
    // dimension list is replaced only when the listing succeeds.
    std::vector<ProDimension> DimList(const char* pattern);
    // The session's dimension display mode (values or symbols), a setting
    // of Creo, not of the model; still with the handle test. Status kept.
    int DisplaymodeGet();
    void DisplaymodeSet(int mode);

    // ------------------------------------------------------ relations ----
    //
    // Handle test; failure text "Zorv::Solid::Relations". The model forms
    // take the first of the model's relation sets listed with mode 2
    // (post-regeneration) when postRegeneration is set, else mode 1 (the
    // model's own): a model without one raises std::out_of_range. The item
    // forms take the set the item owns (ProModelitemToRelset, status kept).
    // The write forms replace the set's lines; the read forms replace the
    // relation list with the set's lines and answer a copy.
    void Relations(const std::vector<std::string>& lines, bool postRegeneration);
    void Relations(ProModelitem item, const std::vector<std::string>& lines);
    std::vector<std::string> Relations(bool postRegeneration);
    std::vector<std::string> Relations(ProModelitem item);

    // ------------------------------------------- flexible components ----
    //
    // The dimensions (item names matching the pattern, or unreadable) or
    // the parameters (names matching it) that the flexible component
    // feature at the top of the path varies. The path must end at this model: otherwise the
    // bare text "not the same model" is thrown (a const char*, not an
    // Error) and the lists stay as they were. The target list is emptied,
    // then receives the listing; a copy is answered. No kept status.
    std::vector<ProDimension> DimsVariantfeat(CompPath path, const char* pattern);
    std::vector<ProParameter> ParamsVariantfeat(CompPath path, const char* pattern);

    // ------------------------------------------------------- features ----
    //
    // A feature named by the host is found as the one active feature
    // (status 0 or 6) whose whole name matches the name taken as a pattern.
    // A request Creo did not answer (PRO_TK_COMM_ERROR) is never taken for
    // "not found": it is thrown as Error(PRO_TK_COMM_ERROR, the operation's
    // qualified name) where the operation would otherwise answer false or
    // its fixed message.

    // Handle test. Empties the feature list, then lists the active features
    // of the type (-1 any, -2 NC sequences, else a type code) whose whole
    // name matches the pattern into it; answers a copy. The toolkit layer's
    // pattern errors pass.
    std::vector<ProFeature> FeatureList(int type, const char* pattern);
    // The found feature; every other toolkit failure of the search becomes
    // Error(0, "nothing found").
    ProFeature FeatureFind(const char* name);
    // True when the search finds the feature; false when it fails.
    bool FeatureExist(const char* name);
    // True when Creo knows a feature of that identifier in the model
    // (ProFeatureInit, status kept); false for "not found", any other
    // failure thrown.
    bool FeatureExist(int id);
    // The nearest earlier or later active feature (status 0) in the
    // model's feature order; none: zorvtk::Error(-1, "").
    ProFeature FeaturePrevious(ProFeature* feature);
    ProFeature FeatureNext(ProFeature* feature);
    // Deletes the feature (no options).
    void FeatureDelete(ProFeature* feature);
    // Handle test ("Zorv::Solid::FeatureChildrenGet"). The feature's
    // children; by name, the one active feature whose name matches it,
    // else Error(PRO_TK_EMPTY, "Feature not found").
    std::vector<ProFeature> FeatureChildrenGet(ProFeature* feature);
    std::vector<ProFeature> FeatureChildrenGet(const wchar_t* name);
    // Dumps the element tree of the feature of that identifier (in a
    // manufacturing model: of its manufacturing solid) to "elemtree.inf" and
    // has Creo write it as "fixt.xml"; keeps and answers the dump's status.
    // A feature Creo does not know is not dumped: its lookup's status is
    // kept and answered.
    int PrintFeatTree(int id);
    // Dumps the one active feature whose name matches the pattern (status
    // kept and answered); no single match: nothing, PRO_TK_E_NOT_FOUND
    // answered. Pattern errors pass.
    int PrintFeatTree(const char* pattern);

    // ------------------------------------------ coordinate systems ----
    //
    // Names and patterns have at most 31 characters: a longer one is
    // refused with (PRO_TK_LINE_TOO_LONG, the qualified name) before any
    // request. A name no coordinate system matches is (PRO_TK_E_NOT_FOUND,
    // "Zorv::Solid::CsysFindByName"), also where another operation looks
    // its reference up by name.
    ProFeature CsysCreate(const wchar_t* name);
    // The system's axes as the first three columns, its origin the fourth.
    // Status kept.
    Matrix CsysGetTransform(const wchar_t* name);
    // The first system whose whole name matches the name as a pattern.
    ProGeomitem CsysFindByName(const wchar_t* name);
    std::vector<ProGeomitem> CsysFindByRegEx(const char* pattern);
    // A coordinate system of this assembly offset (x, y, z along, then a,
    // b, c degrees about the reference's axes) from the reference system
    // of the model at the end of the path; the flags are for the caller.
    // Status kept. A creation that fails: (-39, ...) when the name is
    // taken, else (the kept status, "Zorv::Solid::CsysCreateOffSet").
    ProFeature CsysCreateOffSet(const wchar_t* name, const wchar_t* reference, CompPath path, int flags,
                                double x, double y, double z, double a, double b, double c);
    // The same from a reference system of this model.
    ProFeature CsysCreateOffSet(const wchar_t* name, const wchar_t* reference, int flags, double x, double y,
                                double z, double a, double b, double c);
    // One datum point feature with one point at (x, y, z) of the system.
    void PntCreate(const wchar_t* csys, const wchar_t* name, double x, double y, double z);
    // The model's datum points whose whole name matches (".*": all).
    std::vector<ProPoint> PntList(const char* pattern);

    // ----------------------------------------------------- components ----
    //
    // The new component's path {this model, {its id}, 1}, status unset.
    // By the component model's default placement or by a placement.
    CompPath Add(const Solid& component);
    CompPath Add(const Solid& component, const Matrix& placement);
    // By one coordinate-system constraint: the component model's system
    // onto this assembly's (first form) or onto one of the model at the end
    // of the path (second). Status kept; failures thrown with
    // "Zorv::Solid::Add"; a model that is no assembly: -8, nothing built.
    CompPath Add(const Solid& component, const wchar_t* componentCsys, const wchar_t* assemblyCsys);
    CompPath Add(const Solid& component, const wchar_t* componentCsys, CompPath path, const wchar_t* csys);
    // One component per system of the path's end model matching the
    // pattern; the last one's path. None matches: (PRO_TK_E_NOT_FOUND,
    // "Zorv::Solid::AddMultiple"), nothing assembled.
    CompPath AddMultiple(const Solid& component, const wchar_t* componentCsys, CompPath path,
                         const char* pattern);

    // Lets the user redefine in Creo the constraints of the top-level
    // component the path names (its constraints removed first when asked);
    // true when the user accepted. A deeper path answers false without a
    // request; the root itself (depth 0) throws (PRO_TK_BAD_INPUTS,
    // "Zorv::CompPath::IdGetAt"). Status kept; a request that fails answers
    // false and ends the redefinition (a failing removal opens no dialog);
    // a lost Creo is thrown (status, "Zorv::Solid::CompRedefine").
    bool CompRedefine(CompPath path, bool removeFirst);

    // Handle test; an assembly (else -8). Every active component of this
    // assembly whose model name matches the pattern (wide ECMAScript, as a
    // whole), and through matching sub-assemblies theirs, depth-first, a
    // sub-assembly before its content, never deeper than 25 levels. A
    // malformed pattern: (0, the pattern error's text), the list as it was.
    // A component whose status, type or model cannot be read is passed
    // over; a visit that fails (or a lost Creo) is thrown (status,
    // "Zorv::Solid::ComponetList"). Replaces the component list only when
    // the listing succeeds; answers a copy.
    std::vector<CompPath> ComponetList(const char* pattern);
    // The component of this assembly (at any level) whose single placement
    // constraint lays a system onto the one coordinate system the pattern
    // names in the model at the end of the path. Not exactly one system:
    // (-1, "KOS nicht oder mehrere KOS gefunden"); none: (-1, "no
    // component found"). A component whose constraints cannot be read is
    // passed over (statuses kept); a lost Creo is thrown.
    CompPath CsysComponent(const char* pattern, CompPath path);
    // Whether CsysComponent finds one (a lost Creo is still thrown).
    bool CsysHasComponent(const char* pattern, CompPath path);
    // Handle test. One Solid per model this one depends on, in Creo's
    // order: with its handle when in session, else only its name (cut to
    // 31) and type. Status kept; failures (status,
    // "Zorv::Solid::DependenciesList").
    std::vector<Solid> DependenciesList();
    // Handle test; this assembly must be the root of both paths (else
    // (PRO_TK_BAD_CONTEXT, "Zorv::Solid::Distance")). The smallest
    // clearance Creo measures between a part (model subtype 2) under the
    // first component and one under the second (the component itself when
    // it places a part); 1e30 when no pair was measured. With
    // stopAtInterference, -1.0 as soon as a pair interferes. A pair Creo
    // cannot measure counts for nothing; a lost Creo is thrown. No kept
    // status.
    double Distance(CompPath path1, CompPath path2, bool stopAtInterference);

    // ------------------------------------------------ exchange files ----
    //
    // Handle test; the status of each kit request is kept in the model part.

    // Writes the model as a 3D file of the export type and assembly
    // configuration (Creo adds the type's extension to the name), its
    // geometry in the first coordinate system whose whole name matches the
    // pattern: as surfaces or as a solid, with datums and blanked entities
    // as the two inclusion flags say. The output options are released on
    // every path; answers the status of the last release (the selection's).
    // A failing option allocation, selection or export, a lost Creo in an
    // option setter: (status, "Zorv::Solid::WriteExport"); no coordinate
    // system matches: (PRO_TK_E_NOT_FOUND, "Zorv::Solid::WriteExport")
    // before the export. The pattern errors of the listing pass.
    int WriteExport(const wchar_t* file, const wchar_t* csysPattern, int type, int configuration,
                    bool surfaces, bool inclusion1, bool inclusion2);
    // An import feature of a STEP file (joined, made solid, added) or of an
    // ACIS file (joined, made solid, cut), in the model's own frame; the
    // text is not used. A failing creation: (status, "ProImportfeatCreate");
    // a data source that cannot be set up or cleaned: (status, the
    // operation's qualified name). The source is cleaned on every path.
    ProFeature ImportSTEP(const wchar_t* file, const wchar_t* text);
    ProFeature ImportACIS(const wchar_t* file, const wchar_t* text);

    // ------------------------------------------ appearance, test edit ----
    //
    // The model's surface-properties record (the whole model: 69, -1, 0).
    // Handle test; the call's result is kept; a negative result is thrown
    // (result, "Zorv::Solid::ColorGet" / "Zorv::Solid::ColorSet").
    Prodb_surface_props ColorGet();
    void ColorSet(Prodb_surface_props props);
    // The fixed edit of the feature named "F1" (a test member, no handle
    // test, no kept status): in its tree the first parameter of
    // MFG_PARAMS (487) named "TOOL_ID" gets the wide text "102572", and
    // the feature is redefined from the tree, with or without such a
    // parameter. The lookup's errors pass; a request whose answer the edit
    // needs, and the redefinition, throw (status, "Zorv::Solid::Test").
    // Answers 0.
    int Test();
    // ------------------------------------------ STL, PDF, shrinkwrap ----
    //
    // Handle test (PRO_TK_EMPTY, "Zorv::Solid::<operation>") first.

    // An STL file (binary slice export) of the model in the coordinate
    // system `csys`, moved by `placement`: the kit is handed the inverse of
    // (the system's transform times the inverse of placement), which is not
    // changed. The quality is {q1, q2} as given. Status kept; a failing
    // system lookup is (status, "Zorv::Solid::WriteSTL"), a failing release
    // of its data (status, "ProGeomitemdataFree"), a failing export
    // (status, "ProIntfSliceFileExport"); the data is released on every
    // path. A singular placement, or product, throws the inverse's error.
    void WriteSTL(const wchar_t* file, const wchar_t* csys, const Matrix& placement, double q1, double q2);
    // A PDF with the model in 3D (U3D) and no viewer started. Status kept;
    // a failing options allocation or export is thrown with
    // "Zorv::Solid::WritePDF", as a lost Creo while setting the options;
    // the options are released on every path. Answers the status of that
    // release.
    int WritePDF(const wchar_t* file);
    // Shrinkwraps the model at quality 10 (the integer is not used), its
    // holes filled when asked: as a faceted STL file "<name>.stl" in the
    // working folder (no model is made), or merged into the target model.
    // A failing options allocation or shrinkwrap is thrown (status,
    // "Zorv::Solid::ShrinkwrapCreate"), as a lost Creo while setting the
    // options; the options are released on every path. No kept status.
    // Answers the status of the options release.
    int ShrinkwrapCreate(const wchar_t* name, int quality, bool fillHoles);
    int ShrinkwrapCreate(const Solid& target, int quality, bool fillHoles);

    // ---------------------------------------------------------- lists ----

    // Parameters: with a handle test.
    int ParamListSize() const;
    ProParameter ParamListAt(int index) const;
    // Dimensions, components and features: no handle test.
    int DimListSize() const;
    ProDimension DimListAt(int index) const;
    int ComponetListSize() const;
    CompPath ComponetListAt(int index) const;
    int FeatureListSize() const;
    ProFeature FeatureListAt(int index) const;

protected:
    // The import feature of a file of the interface type (import flags:
    // join, make solid, cut as given).
    ProFeature ImportFile(const wchar_t* file, int sourceType, bool cut, const char* text);

    std::vector<ProParameter> paramList_;    // the last parameter listing
    std::vector<ProDimension> dimList_;      // the last dimension listing
    std::vector<CompPath> compList_;         // the last component listing
    std::vector<ProFeature> featureList_;    // the last feature listing
    std::vector<std::string> relations_;     // the last relation reading, one line each
};

}  // namespace Zorv

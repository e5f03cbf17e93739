// The host's handle on one Creo part or assembly, and the records and enums
// that cross the library boundary with it.
//
// Records are plain C layouts: their fields, order and widths are part of
// the interface (checked in the library). Narrow texts are zero-terminated
// in the host's code page.
//
// Enums are 32 bits wide and carry Creo's numbers unchanged: a value the
// enum does not name passes through as it is.
//
// Failures throw Zorv::Error (code, text): code PRO_TK_LINE_TOO_LONG (-6)
// and "Zorv::plov2pMdl::<operation>" for a text over its limit, before any
// request; PRO_TK_EMPTY (-45) with the internal operation's name
// ("Zorv::Mdl::Save", "Zorv::Solid::Regenerate") when the handle holds no
// model; and Creo's status with the name of the operation that failed. A
// null text counts as the empty text.
#pragma once

#include <cstdint>

#include "plov2p/error.h"
#include "plov2p/export.h"
#include "plov2p/geometry.h"

namespace Zorv {

class Solid;
class plov2pCompPath;
struct plov2pExtRef;

// ----------------------------------------------------------------- enums --

enum plov2pMdlType : std::int32_t {
    PLOV2P_MDL_ASSEMBLY = 1,
    PLOV2P_MDL_PART = 2,
    PLOV2P_MDL_DRAWING = 4,
    PLOV2P_MDL_MFG = 37
};

enum plov2pMdlsubtype : std::int32_t {
    PLOV2P_MDLSUBTYPE_NONE = 0   // the model has no subtype
};

enum plov2pAccuracyType : std::int32_t {
    PLOV2P_ACCURACY_RELATIVE = 1,
    PLOV2P_ACCURACY_ABSOLUTE = 2
};

enum plov2pFeaturetype : std::int32_t {
    PLOV2P_FEAT_ANY = -1,     // listing by name: features of every type
    PLOV2P_FEAT_NCSEQ = -2    // listing by name: NC sequences
};

enum plov2pLayerDisplay : std::int32_t {
    PLOV2P_LAYER_NORMAL = 0,
    PLOV2P_LAYER_SHOWN = 1,
    PLOV2P_LAYER_BLANK = 2,
    PLOV2P_LAYER_HIDDEN = 3
};

// The principal unit system of a model.
enum plov2pLengthUnit : std::int32_t {
    PLOV2P_UNIT_OTHER = -1,      // none of the systems below
    PLOV2P_UNIT_INCH_LBM = 1,    // Inch lbm Second
    PLOV2P_UNIT_FPS = 2,         // Foot Pound Second
    PLOV2P_UNIT_MMNS = 11,       // millimeter Newton Second
    PLOV2P_UNIT_CGS = 12,        // Centimeter Gram Second
    PLOV2P_UNIT_MMKS = 15,       // millimeter Kilogram Sec
    PLOV2P_UNIT_IPS = 16         // Inch Pound Second
};

enum plov2pColortype : std::int32_t {
    PLOV2P_COLOR_NONE = -1   // no highlight colour
};

enum plov2p3D_Export_Type : std::int32_t {
    PLOV2P_EXPORT_STEP = 1,
    PLOV2P_EXPORT_ACIS = 7
};

// Assembly configuration of a 3D export.
enum plov2pOutput_AsmCfg : std::int32_t {
    PLOV2P_ASMCFG_ACIS = 0,   // as the ACIS export writes
    PLOV2P_ASMCFG_STEP = 1    // as the STEP export writes
};

// Import type of a model created from a file.
enum plov2pIntfImportType : std::int32_t {
    PLOV2P_INTF_IMPORT_STEP = 6,
    PLOV2P_INTF_IMPORT_STL = 7,         // a faceted body: no components to rename
    PLOV2P_INTF_IMPORT_KEEP_NAMES = 7,  // the same value: Create renames nothing
    PLOV2P_INTF_IMPORT_ACIS = 14
};

enum DimDisplayMode : std::int32_t {
    PLOV2P_DIM_DISPLAY_VALUE = 0,
    PLOV2P_DIM_DISPLAY_SYMBOL = 1
};

// --------------------------------------------------------------- records --

// A parameter name with a typed value.
struct plov2pParamValue {
    char name[32];        // at most 31 characters
    std::int32_t type;    // 50 double, 51 string, 52 integer, 53 boolean
    union {
        double doubleValue;
        char stringValue[81];   // at most 80 characters
        std::int32_t intValue;
        std::int16_t boolValue;  // 0 false, 1 true
    } value;
};

// A datum point by name and identifier.
struct plov2pPointData {
    char name[32];        // at most 31 characters
    std::int32_t id;
};

// The value of an external-data slot. Stream values (type 4) do not cross
// this record.
struct plov2pExtdataSlotValue {
    std::int32_t type;    // 1 integer, 2 double, 3 string, 4 stream
    union {
        std::int32_t intValue;
        double doubleValue;
        char stringValue[512];  // at most 511 characters
    } value;
};

// The two corners of a model's outline box.
struct plov2pBox {
    Point min;
    Point max;
};

// The colour and lighting of a model: eleven doubles.
struct plov2pModelColor {
    struct Rgb {
        double red;
        double green;
        double blue;
    };
    double ambient;
    double diffuse;
    double highlight;
    double shininess;
    double transparency;
    Rgb color;
    Rgb highlightColor;
};

// What Creo knows of a model and its file, as narrow texts.
struct plov2pMdldata {
    char name[80];
    char type[10];        // "PRT", "ASM", ...
    char path[260];       // the folder of its file
    char device[20];
    char host[80];
    std::int32_t number1; // the two numbers Creo gives, unchanged
    std::int32_t number2;
};

// One segment of a planar profile: a straight line from start to end, or a
// circular arc about centre that runs from start to end counter-clockwise
// about normal. centre and normal mean nothing for a line; flag is the
// producer's marker, carried unchanged. Default construction: all zero.
struct plov2pCurveElement {
    Point start;
    Point end;
    Point centre;
    Vector normal;
    bool isLine = false;
    bool flag = false;
};

// ---------------------------------------------------------------- handle --

// Owns one internal model object of its own: copies and assignments copy
// that object (both handles then stand for the same Creo model and are
// otherwise independent). One pointer wide.
class PLOV2P_API plov2pMdl {
public:
    plov2pMdl();
    plov2pMdl(const plov2pMdl& other);
    // Used by the library to hand a model to the host.
    explicit plov2pMdl(Solid solid);
    plov2pMdl& operator=(const plov2pMdl& other);
    ~plov2pMdl();

    // --------------------------------------- creating, naming, loading --

    // A new, empty model of the name (at most 31 characters) and type.
    plov2pMdl& Create(const char* name, plov2pMdlType type);
    // The handle takes Creo's current model.
    void Current();
    // Name and type of a model not attached yet; both do nothing once the
    // handle holds a model. A name over 31 characters is refused with
    // (PRO_TK_LINE_TOO_LONG, "Zorv::plov2pMdl::NameSet").
    void NameSet(const char* name);
    // Valid while the handle lives, until the next NameGet.
    const char* NameGet();
    void TypeSet(plov2pMdlType type);
    plov2pMdlType TypeGet();
    plov2pMdlsubtype SubtypeGet();
    // A file name or path of at most 259 characters.
    plov2pMdl& Load(const char* name, plov2pMdlType type, bool flag);
    // Loads the model of the name and type set before.
    plov2pMdl& Load(bool flag);
    bool IsLoaded();
    bool IsAsm();
    bool IsMfg();
    bool IsInstance();
    bool IsFlexible();
    plov2pMdldata DataGet();

    // ------------------------------------------ saving, copying, erasing --

    // A new name of at most 31 characters.
    void Rename(const char* name);
    void Save();
    // A copy of the model's file into a folder of at most 259 characters.
    void Backup(const char* folder);
    // A copy of the model in the session, under a new name of at most 31
    // characters.
    void Copy(const char* name);
    void Erase();
    void EraseAll();
    void Display();
    bool ModificationVerify();

    // --------------------------------------------------------- properties --

    void AccuracySet(plov2pAccuracyType type, double value);
    double AccuracyGet();
    plov2pAccuracyType AccuracyTypeGet();
    void LengthUnitSet(plov2pLengthUnit unit);
    plov2pLengthUnit LengthUnitGet();
    // Copies the version stamp's text with its terminator into the buffer
    // when one is given (size it after a first call with null) and returns
    // its length.
    int VerstampStringGet(char* buffer);
    bool VerstampEqual(const char* stamp);
    void Regenerate();

    // ------------------------------------------- window, display, views --

    int WindowGet();
    void Repaint();
    void Refresh();
    void TreetoolRefresh();
    // Each switches the display of one kind of datum or annotation and
    // returns the previous state.
    bool DispModePlane(bool on);
    bool DispModePoint(bool on);
    bool DispModeCsys(bool on);
    bool DispModeAxis(bool on);
    bool DispModeNote(bool on);
    // View names of at most 31 characters.
    void ViewRetrieve(const char* name);
    void ViewStore(const char* name);
    void ViewReset();
    void ViewRefit();
    // The matrix of the named stored view; the empty name: the current
    // orientation.
    Matrix ViewMatrixGet(const char* name);
    // Sets the current orientation; the matrix is normalised first (the
    // host's own matrix is not changed).
    void ViewMatrixSet(Matrix matrix);
    // The box that holds the model in the coordinates the matrix maps it
    // to. When Creo cannot compute it: Zorv::Error (status,
    // "Zorv::plov2pMdl::OutlineCompute"), never a box of zeros.
    plov2pBox OutlineCompute(Matrix matrix);

    // ================= parameters, dimensions and relations ==========
    //
    // Texts are tested before any request: parameter names, feature
    // names, dimension symbols and patterns over 31 characters, string
    // values and descriptions over 80 and relation lines of 260 or more
    // are refused with (PRO_TK_LINE_TOO_LONG, "Zorv::plov2pMdl::<export>").
    // A feature is named by a pattern that must match the whole name of
    // exactly one active feature (else (-1, "nothing found")).
    //
    // Errors: the double and record forms of ParamSet, the reads and the
    // listings pass the toolkit layer's zorvtk::Error unchanged; the
    // integer and text forms with a feature, and the text form of the
    // model, throw Zorv::Error of the same code and text instead. Without
    // a model: (PRO_TK_EMPTY, "Zorv::Solid::<operation>").

    // ------------------------------------------------------ parameters --

    bool ParamExist(const char* name);
    bool ParamExist(const char* feature, const char* name);
    // Create or set: a missing parameter is created with the value. The
    // record is read only within its fields: its name, and a string value,
    // must be terminated inside them (else -6); a type other than 50 to 53
    // is refused with (PRO_TK_BAD_INPUTS, "Zorv::plov2pMdl::ParamSet").
    void ParamSet(const plov2pParamValue& value);
    void ParamSet(const char* feature, const plov2pParamValue& value);
    void ParamSet(const char* name, double value);
    void ParamSet(const char* feature, const char* name, double value);
    void ParamSet(const char* name, std::int32_t value);
    void ParamSet(const char* feature, const char* name, std::int32_t value);
    void ParamSet(const char* name, const char* value);
    void ParamSet(const char* feature, const char* name, const char* value);
    // A boolean goes through the record form (type 53): taken here it would
    // silently become an integer parameter.
    void ParamSet(const char* name, bool value) = delete;
    void ParamSet(const char* feature, const char* name, bool value) = delete;
    // The value with the name given. A value of a type Creo knows beyond
    // the four has that type and no value.
    plov2pParamValue ParamGet(const char* name);
    plov2pParamValue ParamGet(const char* feature, const char* name);
    void ParamDelete(const char* name);
    // A parameter of the feature of that identifier; a feature Creo does
    // not find: Zorv::Error (status, "").
    void ParamDelete(std::int32_t featureId, const char* name);
    // The description, at most 80 characters (a longer one comes back
    // cut), in a buffer of each form's own, valid until its next call.
    const char* ParamDescription(const char* name);
    const char* ParamDescription(const char* feature, const char* name);
    void ParamDescriptionSet(const char* name, const char* description);
    void ParamDescriptionSet(const char* feature, const char* name, const char* description);
    // Lists the parameters whose whole name matches the pattern (".*":
    // all) into this handle's parameter list; answers its length.
    int ParamList(const char* pattern);
    int ParamList(const char* feature, const char* pattern);
    // Element i of the parameter list, with its name and current value.
    plov2pParamValue ParamListAt(int index);

    // ------------------------------------------------------ dimensions --

    // By symbol, with the sign Creo shows.
    bool DimExist(const char* symbol);
    double DimGet(const char* symbol);
    void DimSet(const char* symbol, double value);
    // Lists the dimensions whose whole symbol matches the pattern into this
    // handle's dimension list (kept as it was when the listing fails);
    // answers its length.
    int DimList(const char* pattern);
    // The identifier of element i of the dimension list.
    int DimListAt(int index);
    // The symbol of the dimension of that identifier, valid until the next
    // call; a dimension Creo does not find: Zorv::Error (status, "").
    const char* DimName(int id);
    // Shows the dimension; a refusal of the showing changes nothing and is
    // not reported, a Creo that did not answer is.
    void DimShow(const char* symbol);
    // Creo's dimension display mode, a setting of the whole session.
    DimDisplayMode DimDisplaymodeGet();
    void DimDisplaymodeSet(DimDisplayMode mode);

    // ------------------------------------------------------- relations --
    //
    // Relations travel through one list of lines shared by all handles:
    // RelationsClear, RelationsAdd per line, RelationsSet; or Relations,
    // then RelationAt for 0 to count - 1. postRegeneration selects the
    // model's post-regeneration set, else its own set; a model without
    // such a set raises std::out_of_range. A feature Creo does not find:
    // Zorv::Error (status, ""), the list unchanged.

    // Reads the set's lines into the list; answers their number.
    int Relations(bool postRegeneration);
    int Relations(std::int32_t featureId);
    // Line i of the list, valid until the list changes.
    const char* RelationAt(int index);
    int RelationsSize();
    void RelationsClear();
    // Appends a copy of the line; answers the number of lines.
    int RelationsAdd(const char* line);
    // Writes the list as the set's lines.
    void RelationsSet(bool postRegeneration);
    void RelationsSet(std::int32_t featureId);

    // ------------------------------------------------ curve elements --
    //
    // One segment list for the library, shared by every handle: filled
    // from a curve feature or segment by segment, joined into a chain,
    // moved, read back, and built into an interface curve feature or a
    // revolved solid (which leave it as it is).

    // The curves of the model's curve feature (sampled curves as lines of
    // about step length) replace the list, or are appended to it; answers
    // the list's length. The list stays as it was when this fails.
    int CurveElements(int featureId, bool flag, double step);
    int CurveElementsAdd(int featureId, bool flag, double step);
    // Appends one segment; answers the list's length.
    int CurveElementsAdd(plov2pCurveElement element);
    // A copy of segment i (0 first); std::out_of_range outside the list.
    plov2pCurveElement CurveElementsAt(int index);
    void CurveElementsClear();
    // Joins the segments into one chain within 0.01 (reversing some where
    // needed); throws zorvtk::no_chain and leaves the list as it was when
    // they do not form one.
    void CurveElementsMakeChain();
    // Moves every segment by the transform (normals by its rotation).
    void CurveElementsTransform(Matrix& transform);
    // An imported curve feature of the segments (in the coordinates of the
    // one coordinate system whose name matches the pattern), named unless
    // the name is empty (at most 31 characters); answers its identifier.
    // An arc is imported from its start to its end turning by at most half
    // a turn about its normal. Not exactly one coordinate system: (-4, "no
    // csys found").
    int CreateIntfCurveFeature(const char* csysPattern, const char* featureName);
    // A solid revolved about the sketch's y axis, its sketch on the XZ
    // plane of the coordinate system (sketch x = its x, sketch y = its z):
    // from the segments' x and y (the first coordinate system whose name
    // matches), or from the curve loop of the curve feature (exactly one
    // must match; the flag has no effect). Three datum planes through the
    // coordinate system come first and stay, whatever follows; answers the
    // new feature's identifier.
    int CreateRevolveFeature(const char* csysPattern, const char* featureName);
    int CreateRevolveFeature(int curveFeatureId, const char* csysPattern, const char* featureName, bool flag);

    // ======================================== features and layers ======
    //
    // Features are named by the host with their identifier or with a name
    // taken as a pattern that must match the whole name of exactly one
    // active feature. Names and patterns over 31 characters are refused
    // with (PRO_TK_LINE_TOO_LONG, "Zorv::plov2pMdl::<export>") before any
    // request. An identifier Creo knows no feature of: Zorv::Error (status,
    // ""). A Creo that did not answer is always reported, never taken for a
    // missing feature or layer.

    // ------------------------------------------------------- features --

    // Lists the active features of the type (PLOV2P_FEAT_ANY,
    // PLOV2P_FEAT_NCSEQ or a type code) whose whole name matches the
    // pattern (".*": all) into this handle's feature list; answers its
    // length. The list is emptied first: a failing listing leaves it empty.
    int FeatureList(const char* pattern, plov2pFeaturetype type);
    // The identifier of element i of the feature list; an empty list:
    // Zorv::Error (0, "no features in list").
    int FeatureList(int index);
    // Whether the model has the feature: false when Creo's lookup answers
    // "not found" (by name also when no single active feature matches);
    // any other failing request is thrown.
    bool FeatueExist(std::int32_t id);
    bool FeatueExist(const char* name);
    // The identifier of the feature found; none: (0, "nothing found").
    int FeatureFind(const char* name);
    plov2pFeaturetype FeatureType(std::int32_t id);
    // The feature's name, or "fid_<id>" when it has none, valid until the
    // next call.
    const char* FeatureName(std::int32_t id);
    // The identifier of the nearest earlier or later active feature; -1
    // when there is none.
    int FeaturePrevious(std::int32_t id);
    int FeatureNext(std::int32_t id);
    void FeatureDelete(const char* name);
    void FeatureDelete(std::int32_t id);
    // Lists the feature's children into the list shared by all handles;
    // answers its length. By name: a name that is not exactly one active
    // feature's gives (PRO_TK_EMPTY, "Feature not found").
    int FeatureChildrenGet(std::int32_t id);
    int FeatureChildrenGet(const char* name);
    // The identifier of child i; an empty list: (0, "no features in list").
    int FeatureChildrenAt(int index);

    // ---------------------------------------------------- insert mode --

    // Features made from now on go after this one.
    void InsertModeActivate(std::int32_t id);
    // Ends insert mode, resuming what it kept back when resume is set.
    void InsertModeCancel(bool resume);
    bool InsertModeIsActive();

    // --------------------------------------------------------- layers --

    // Answers the new layer's identifier.
    int LayerCreate(const char* name);
    // The display status of the one layer whose whole name matches; not
    // exactly one: (0, "layer not found").
    plov2pLayerDisplay LayerDisplaystatus(const char* name);
    // Sets the status of every layer whose whole name matches the pattern.
    void LayerDisplaystatus(const char* pattern, plov2pLayerDisplay status);
    // Puts the model's item of that identifier (of whatever type) on the
    // named layer.
    void LayerItemAdd(const char* layerName, std::int32_t itemId);
    // Lists the layers whose whole name matches the pattern into the list
    // shared by all handles; answers its length.
    int LayerList(const char* pattern);
    // The name of layer i, "" when Creo cannot read it, valid until the
    // next call; outside the list: std::out_of_range.
    const char* LayerList(int index);

    // ------------------------------------ coordinate systems, points --
    //
    // Names and patterns have at most 31 characters: a longer one is
    // refused with (-6, "Zorv::plov2pMdl::<export>") before any request.
    // The offset flag word: 0x40 renames the new feature's dimensions, in
    // their order, to the new name followed by "_A", "_B", "_C" (bits 0x08,
    // 0x10, 0x20: the rotations) and "_X", "_Y", "_Z" (bits 0x01, 0x02,
    // 0x04: the offsets) for each bit set; with 0x40 the new name has at
    // most 29 characters. Fewer dimensions than set bits: std::out_of_range
    // after the feature exists.

    void CsysCreate(const char* name);
    // Both names cut to 31 characters.
    void CsysRename(const char* oldName, const char* newName);
    // Colour PLOV2P_COLOR_NONE shows the system, another highlights it.
    void CsysHighlight(const char* name, plov2pColortype colour);
    void CsysUnHighlight(const char* name);
    Matrix CsysGetTransform(const char* name);
    // The systems whose whole name matches, in visit order, replace the
    // library's list; answers its length.
    int CsysList(const char* pattern);
    // The name of system i of that list ("" when it cannot be read);
    // std::out_of_range outside.
    const char* CsysListAt(int index);
    // x, y, z along and a, b, c degrees about the reference's axes.
    void CsysCreateOffSet(const char* name, const char* reference, std::int32_t flags, double x, double y,
                          double z, double a, double b, double c);
    // The same with the angles and translation of the matrix (the rotation
    // read as RotXYZ builds it).
    void CsysCreateOffSet(const char* name, const char* reference, Matrix transform, std::int32_t flags);
    // The same in this assembly from a reference system of the model at
    // the end of the path.
    void CsysCreateOffSet(const char* name, const char* reference, plov2pCompPath path, std::int32_t flags,
                          double x, double y, double z, double a, double b, double c);
    // A datum point at (x, y, z) of the system; flag bits 0x01, 0x02, 0x04
    // name its dimensions "_X", "_Y", "_Z" of the point's name.
    void PntCreate(const char* csys, const char* name, std::int32_t flags, double x, double y, double z);
    // The datum points whose whole name matches replace the library's
    // list; answers its length.
    int PntList(const char* pattern);
    // Name and identifier of point i; an empty list (-1,
    // "Zorv::plov2pMdl::PntListAt"), std::out_of_range past its end.
    plov2pPointData PntListAt(int index);
    // The point's coordinates in this model (by its identifier).
    Vector TransGet(plov2pPointData point);
    // transform times (point - the system's origin); the system's rotation
    // is not applied.
    Vector TransGet(const char* csys, plov2pPointData point, Matrix transform);

    // ------------------------------------------------------ components --
    //
    // The new component's path from this assembly. By the component's
    // default placement, by a placement, or laying the component model's
    // coordinate system onto one of this assembly (or of the model at the
    // end of the path). Names over 31 characters: (-6, "Zorv::plov2pMdl::Add").
    plov2pCompPath Add(const plov2pMdl& component);
    plov2pCompPath Add(const plov2pMdl& component, Matrix placement);
    plov2pCompPath Add(const plov2pMdl& component, const char* componentCsys, const char* assemblyCsys);
    plov2pCompPath Add(const plov2pMdl& component, const char* componentCsys, plov2pCompPath path,
                       const char* csys);
    // One component per system of the path's end model matching the
    // pattern; the last one's path.
    plov2pCompPath AddMultiple(const plov2pMdl& component, const char* componentCsys, plov2pCompPath path,
                               const char* pattern);

    // The components whose model name matches the pattern, through every
    // level (matching sub-assemblies only), into the model's component
    // list; answers its length. Component i of that list (std::out_of_range
    // outside).
    int ComponetList(const char* pattern);
    plov2pCompPath ComponetListAt(int index);
    // The component placed by its single coordinate-system constraint on
    // the system the name matches in the model at the end of the path.
    plov2pCompPath CsysComponent(const char* csys, plov2pCompPath path);
    bool CsysHasComponent(const char* csys, plov2pCompPath path);
    // The models this one depends on replace the library's list; answers
    // its length. Model i of it (not in session: name and type only);
    // std::out_of_range outside.
    int DependenciesList();
    plov2pMdl DependenciesListAt(int index);
    // Lets the user redefine in Creo the constraints of the top-level
    // component the path names, removing them first when asked; true when
    // the user accepted, false when the user cancelled, a request failed or
    // the path is deeper (then nothing is asked). The root itself:
    // (-2, "Zorv::CompPath::IdGetAt").
    bool CompRedefine(const plov2pCompPath& path, bool removeFirst);
    // The parameters (names matching the pattern) or the dimensions (item
    // names matching it, or unreadable) that the flexible component at the
    // top of the path varies, into this handle's parameter or dimension list, read
    // with ParamListAt and DimListAt; answers the list's length. This
    // handle must be the model the path leads to (the component's variant
    // model): otherwise the bare text "not the same model" is thrown as a
    // const char* and the lists stay as they were.
    int ParamsVariantfeat(const plov2pCompPath& path, const char* pattern);
    int DimsVariantfeat(const plov2pCompPath& path, const char* pattern);
    // The smallest clearance between the parts under the two components
    // of this assembly (the root of both paths, else -8); 1e30 when none
    // was measured, -1.0 at the first interference when stopAtInterference
    // is set.
    double Distance(const plov2pCompPath& path1, const plov2pCompPath& path2, bool stopAtInterference);
    // The distance between the items that the identifiers name in the
    // models at the ends of the paths, measured in the paths' root: a
    // feature with exactly one active point, axis or surface stands for
    // that item, another feature for itself; an identifier that is no
    // feature (Creo's lookup answers "not found") names a datum point. A
    // failing lookup, item listing, activity read or evaluation: (Creo's
    // status, "Zorv::plov2pMdl::DistanceEval"). Uses nothing of this handle.
    double DistanceEval(int id1, const plov2pCompPath& path1, int id2, const plov2pCompPath& path2);

    // ---------------------------- user-defined features, references --
    //
    // A file name has at most 31 characters: a longer one is refused with
    // (-6, "Zorv::plov2pMdl::<export>") before any request. A placement
    // that fails stops there with (Creo's status, the export's name); a
    // group already placed stays in the model.

    // Places the file's feature with no references in insert mode after
    // the model's first active feature, dissolves its group, moves the
    // first active feature to the last active one's place and ends insert
    // mode.
    void UdfAddStd(const char* file);
    // Places "tip_gauge.gph.1" in this assembly between its coordinate
    // system `csys` ("M_0") and the datum point `point` of the model at the
    // end of `path` ("PNT_TIPX"), dissolves its group, and builds the
    // coordinate system "TIP" on "TIP_REF" with the dimensions TIP_A to
    // TIP_Z; regenerates when asked. Not an assembly: (-1, "no assembly").
    void UdfAddTip(const char* csys, const plov2pCompPath& path, const char* point, bool regenerate);
    // Reads the references the file requires into the library's list
    // (emptied first) and keeps the file's name for UdfAdd; answers their
    // number.
    int UdfInit(const char* file);
    // Reference i of that list: its prompt (into at least 81 characters),
    // the item type it expects, the name given so far (into at least 32)
    // and its path. An index outside the list changes nothing.
    void UdfRef(int index, char* prompt, plov2pFeaturetype& type, char* name, plov2pCompPath& path);
    // Answers reference i: the item of that name in the model at the end
    // of the path (a path of depth 0: the model itself). A name over 31
    // characters is refused with -6; an index outside the list changes
    // nothing.
    void UdfAddSetRef(int index, const char* name, const plov2pCompPath& path);
    // Places the file UdfInit read with the references of the list;
    // dissolves the group and regenerates when asked.
    void UdfAdd(bool ungroup, bool regenerate);
    // The features holding external references to the coordinate system
    // `csys` of the model at the end of `path` (this model must be an
    // assembly: else (-1, "no assembly")) replace the library's list, one
    // entry per feature however many references it holds; answers its
    // length. A coordinate system without such references answers 0. A
    // failing request is thrown (status, "Zorv::plov2pMdl::CsysExtRefs"),
    // the list left as it was.
    int CsysExtRefs(const char* csys, const plov2pCompPath& path);
    // A copy of element i of that list; std::out_of_range outside.
    plov2pExtRef CsysExtRefs(int index);

    // ================================== exchange files and imports =====
    //
    // Files and coordinate-system names are tested before any request: a
    // file over 259 characters or a name over 31 is refused with
    // (PRO_TK_LINE_TOO_LONG, "Zorv::plov2pMdl::<export>"). Without a model:
    // (PRO_TK_EMPTY, "Zorv::Solid::<operation>").

    // A new model of the name (at most 31 characters) and type made by
    // importing the file (at most 259) of the import type. With rename set,
    // an import type other than PLOV2P_INTF_IMPORT_STL and a model that is
    // no part, the imported components' models are renamed after the new
    // model N: components 1 to n-1 (as ComponetList(".*") lists them) to
    // "N_1" ... "N_<n-1>", the new model to "_N", and component 0's model
    // to N. A name whose "_N" or "N_<i>" would exceed 31 characters is
    // refused with (-6, "Zorv::plov2pMdl::Create"): "_N" before any
    // request, the others after the listing and before the first rename. A
    // rename that fails ends the pass with its error, the renames before
    // it done; an import without components ends with std::out_of_range
    // after the rename to "_N".
    plov2pMdl& Create(const char* name, plov2pMdlType type, const char* file, plov2pIntfImportType importType,
                      bool rename);
    // The model as a STEP file (one file with the assembly's structure) or
    // an ACIS file (one body), or a 3D file of the type and configuration
    // given; Creo adds the extension to the file's name. The geometry is
    // given in the first coordinate system whose whole name matches the
    // csys name taken as a pattern (none: (PRO_TK_E_NOT_FOUND,
    // "Zorv::Solid::WriteExport"), nothing written), as surfaces when
    // surfaces is set, else as a solid, with datums and blanked entities
    // when the two inclusion flags say so.
    void WriteSTEP(const char* file, const char* csys, bool surfaces, bool datums, bool blanked);
    void WriteACIS(const char* file, const char* csys, bool surfaces, bool datums, bool blanked);
    void WriteExport(const char* file, const char* csys, plov2p3D_Export_Type type, plov2pOutput_AsmCfg config,
                     bool surfaces, bool datums, bool blanked);
    // An import feature of the STEP file (added to the part) or of the ACIS
    // file (cut from it). Files of at most 32 characters: a longer one is
    // refused with (-6, "Zorv::plov2pMdl::ImportSTEP" or "...ImportACIS").
    // A failing import: (Creo's status, "ProImportfeatCreate").
    void ImportSTEP(const char* file);
    void ImportACIS(const char* file);

    // ========================================== external data ===========
    //
    // The host's own data kept in the model: classes of slots, each slot
    // holding an integer, a double or a text (at most 511 characters).
    // Slots are addressed by name. Class and slot names over 31 characters,
    // texts over 511 and a record's string not terminated within its field
    // are refused with (PRO_TK_LINE_TOO_LONG, "Zorv::plov2pMdl::<export>")
    // before any request. Creo's failures arrive as zorvtk::Error (Creo's
    // external-data code, ""): -1 an invalid model or an unknown class, -2
    // a class that exists, -3 a class and slot name of 32 or more
    // characters together, -4 no such slot, -7 a slot never written.

    // Registers the class. With strict every failure throws; without it
    // only a failed request (-11).
    void ExtdataClassRegister(const char* cls, bool strict);
    // Unregisters the class with its slots. A failed request (-11) throws;
    // an unknown class (-1) only with strict.
    void ExtdataClassUnRegister(const char* cls, bool strict);
    // The slot's value. A stream slot, which the record cannot carry:
    // zorvtk::Error(-9, ""); a text over 511 characters comes back cut.
    plov2pExtdataSlotValue ExtdataSlot(const char* cls, const char* slot);
    // Writes the slot, creating it on its first write. A record of another
    // type than 1 to 3: zorvtk::Error(-2, ""), nothing written.
    void ExtdataSlot(const char* cls, const char* slot, const plov2pExtdataSlotValue& value);
    void ExtdataSlot(const char* cls, const char* slot, const char* value);
    void ExtdataSlot(const char* cls, const char* slot, std::int32_t value);
    void ExtdataSlot(const char* cls, const char* slot, double value);
    // A boolean would silently become an integer slot.
    void ExtdataSlot(const char* cls, const char* slot, bool value) = delete;
    // Removes the slot; no such slot: zorvtk::Error(-4, "").
    void ExtdataDelete(const char* cls, const char* slot);
    // The model's classes whose whole name matches the pattern (".*": all)
    // replace the list shared by all handles; answers its length. Class i
    // of it, valid until the next call; std::out_of_range outside.
    int ExtdataClassNames(const char* pattern);
    const char* ExtdataClassNames(int index);
    // The class's slots whose whole name matches the pattern replace the
    // list shared by all handles, ordered by name; answers its length.
    // Slot i of it in name order, valid until the next call; outside the
    // list (a negative index too): Zorv::Error(-2, "range").
    int ExtdataSlotList(const char* cls, const char* pattern);
    const char* ExtdataSlotList(int index);

    // =============================== appearance, feature trees, test ====

    // The model's colour and lighting.
    plov2pModelColor ColorGet();
    // Sets them; what the record does not carry stays as it was.
    void ColorSet(const plov2pModelColor& color);
    // Sets the colour, with ambient 0.6, diffuse 0.7, highlight 0.5,
    // shininess 0.35, no transparency and a white highlight.
    void ColorSet(double red, double green, double blue);
    // Dumps the element tree of the one active feature whose name matches
    // (names over 31 characters: (-6, "Zorv::plov2pMdl::PrintFeatTree")), or
    // of the feature of that identifier, to "elemtree.inf"; a feature not
    // found is not dumped.
    void PrintFeatTree(const char* feature);
    void PrintFeatTree(std::int32_t featureId);
    // The fixed test edit of this model's feature "F1": its parameter
    // "TOOL_ID" becomes "102572". The argument is not used. Failures:
    // Zorv::Error (status, "Zorv::Solid::Test").
    void Test(const plov2pMdl& other);
    // ------------------------------------ STL, PDF, VRML, shrinkwrap --

    // Writes "<base>.stl" (a binary STL, in Creo's working folder) of the
    // model in its coordinate system `csys`, moved by the placement, with
    // the quality {chordHeight, angleControl}. A base name of 33 or more
    // characters: (-6, "filename too long"); a coordinate-system name over
    // 31: (-6, "Zorv::plov2pMdl::WriteSTL"); both before any request.
    void WriteSTL(const char* base, const Matrix& placement, const char* csys, double chordHeight,
                  double angleControl);
    // Writes a 3D PDF of the model at the path (the model must be shown in
    // a window). A path of 260 or more characters: (-6, "filename too
    // long") before any request.
    void WritePDF(const char* path);
    // Writes "<model>_p.wrl" (VRML) into the folder. A folder of 260 or
    // more characters: (-6, "filename too long") before any request; a
    // failing export: (Creo's status, "Zorv::plov2pMdl::ExportVRML").
    void ExportVRML(const char* folder);
    // Shrinkwraps the model at quality 10 (the integer is not used), its
    // holes filled when asked: into the STL file "<name>.stl" in Creo's
    // working folder, or into the other handle's model. A name of 33 or
    // more characters: (-6, "Zorv::plov2pMdl::ShrinkwrapCreate") before
    // any request; a failing shrinkwrap: (Creo's status,
    // "Zorv::Solid::ShrinkwrapCreate"). Answers the status of releasing
    // the shrinkwrap options.
    int ShrinkwrapCreate(const char* name, int quality, bool fillHoles);
    int ShrinkwrapCreate(const plov2pMdl& target, int quality, bool fillHoles);

private:
    friend class plov2pCompPath;
    friend class plov2pTool;
    friend class plov2pDrw;
    Solid* solid_;
};

}  // namespace Zorv

// The simulated world behind the kit: the Creo sessions and the client's
// state. Internal to the stand-in.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kit/kit.h"
#include "kitsim/control.h"
#include "sketch.h"

namespace kitsim {
namespace detail {

// Positions of a list's elements by a key (an identifier, a handle, the
// hash of a name), kept beside the list so that a lookup does not walk it.
// The index checks itself: it knows how many elements it holds and the
// owner's layout count it was built for, which advances whenever elements
// are removed, inserted before others, reordered or given another key;
// elements appended since are added to it, any other change rebuilds it.
// Every position it answers is confirmed against the element itself, and
// a position that no longer holds its key rebuilds it once. Among several
// elements of one key the first in the list is answered, as a walk from
// the front would find it.
class PositionIndex {
public:
    template <typename List, typename KeyOf, typename Match>
    auto Find(List& list, std::size_t key, long layout, KeyOf keyOf, Match match) const
        -> decltype(&list[0]) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (attempt > 0 || layout_ != layout) {
                at_.clear();
                keys_.clear();
                size_ = 0;
                layout_ = layout;
            }
            // Elements taken off the end since: their positions go.
            while (size_ > list.size()) {
                Forget(--size_);
                keys_.pop_back();
            }
            for (; size_ < list.size(); ++size_) {
                keys_.push_back(keyOf(list[size_]));
                at_.emplace(keys_.back(), size_);
            }
            bool stale = false;
            std::size_t best = list.size();
            const auto range = at_.equal_range(key);
            for (auto it = range.first; it != range.second; ++it) {
                const std::size_t at = it->second;
                if (at >= list.size() || keyOf(list[at]) != key) {
                    stale = true;
                } else if (at < best && match(list[at])) {
                    best = at;
                }
            }
            if (best < list.size()) return &list[best];
            if (!stale) break;
        }
        return nullptr;
    }

    // The element at `at` was erased from the list, which the index was
    // built for under `layout`: the positions behind it move up by one,
    // without the keys being taken again. An index built for another
    // layout, or not as far, is rebuilt by its next lookup anyway.
    void Erased(std::size_t at, long layout) const {
        if (layout_ != layout || at >= size_) return;
        Forget(at);
        if (at + 1 < size_)
            for (auto& entry : at_)
                if (entry.second > at) --entry.second;
        keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(at));
        --size_;
    }

private:
    // Drops the entry of the position (its key stays in keys_).
    void Forget(std::size_t at) const {
        const auto range = at_.equal_range(keys_[at]);
        for (auto it = range.first; it != range.second; ++it)
            if (it->second == at) {
                at_.erase(it);
                break;
            }
    }

    mutable std::unordered_multimap<std::size_t, std::size_t> at_;
    mutable std::vector<std::size_t> keys_;   // the key of each position indexed
    mutable std::size_t size_ = 0;
    mutable long layout_ = -1;
};

// What a model holds. Each area of the stand-in reads and writes its own
// part; handles of things inside a model (views, surfaces, ...) are issued
// by NewHandle and never reused.
struct LayerItem {
    int type = 0;
    int id = 0;
    std::uintptr_t owner = 0;
};

struct Layer {
    int id = 0;
    std::wstring name;
    int display = 0;
    std::vector<LayerItem> items;
};

struct View {
    std::uintptr_t handle = 0;
    std::wstring name;
    double matrix[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

struct Edge {
    std::uintptr_t handle = 0;
    int id = 0;
    int type = 0;
};

struct Contour {
    std::uintptr_t handle = 0;
    int traversal = 1;
    std::vector<Edge> edges;
};

struct Surface {
    std::uintptr_t handle = 0;
    int id = 0;
    int type = 0;                // 34: plane
    double normal[3] = {0, 0, 1};
    double origin[3] = {0, 0, 0};
    std::vector<Contour> contours;
    int feature = 0;             // the feature that makes it, 0: none
};

struct Quilt {
    std::uintptr_t handle = 0;
    int id = 0;
    int feature = 0;
};

struct Note {
    int id = 0;
};

// A geometry item a feature makes, other than its surfaces and quilts
// (which name their feature themselves): edges, curves, coordinate
// systems, points, axes ...
struct FeatureItem {
    int type = 0;                 // model item type
    int id = 0;
    bool inactive = false;
    std::wstring name;
};

// A parameter's typed value: 50 double, 51 string, 52 integer, 53 boolean;
// the test controls describe it in the same form.
using ParamValue = ParamValueState;

// A parameter of a model item (the model itself, a feature, ...).
struct Param {
    std::wstring name;
    ParamValue value;
    std::wstring description;
};

// A dimension, owned by a feature of the solid.
struct Dimension {
    int id = 0;
    int feature = 0;
    std::wstring symbol;
    double value = 0;
    int type = 0;
    int tolType = 0;
    int bound = 0;
    bool regenNegative = false;
    bool relDriven = false;
    bool shown = false;
    std::vector<std::wstring> text;
    std::vector<std::wstring> symtext;
};

// A relation set and its lines; its owner is a model item of the solid.
struct RelationSet {
    std::uintptr_t handle = 0;
    int ownerType = 0;
    int ownerId = 0;
    std::vector<std::wstring> lines;
};

// The values ProFeatureElemValueGet handed out from one feature's tree, one
// per element read (records of World::values): the stand-in's, as the
// platform's borrowed values are Creo's. They are released when the tree
// is replaced, the feature deleted or its model erased (and with the
// world). A copy of the feature starts without any; an assignment
// releases what the assigned feature held.
struct BorrowedValues {
    struct Entry {
        std::vector<ProElempathItem> path;
        std::uintptr_t value = 0;
    };
    std::vector<Entry> entries;

    BorrowedValues() = default;
    BorrowedValues(const BorrowedValues&) {}
    BorrowedValues(BorrowedValues&& other) noexcept : entries(std::move(other.entries)) {
        other.entries.clear();
    }
    BorrowedValues& operator=(const BorrowedValues& other) {
        if (this != &other) Release();
        return *this;
    }
    BorrowedValues& operator=(BorrowedValues&& other) noexcept {
        if (this != &other) {
            Release();
            entries = std::move(other.entries);
            other.entries.clear();
        }
        return *this;
    }
    ~BorrowedValues() = default;
    // Frees every value handed out (feattree.cpp).
    void Release() noexcept;
};

// What a shrinkwrap feature was made from (ProSolidShrinkwrapCreate into
// its model): the source model (its handle while known, and its name and
// type, which a file keeps), the options and the source's outline box then.
struct ShrinkwrapRecord {
    std::uintptr_t source = 0;
    std::wstring sourceName;
    int sourceType = 0;
    int method = 0;
    int quality = 1;
    bool autoHoleFilling = true;
    int format = 0;
    double boxMin[3] = {0, 0, 0};
    double boxMax[3] = {0, 0, 0};
};

// A feature of a solid, in the order of the solid's feature list.
struct Feature {
    int id = 0;
    int type = 0;                 // feature type code
    std::wstring name;
    int status = 0;               // 0 active, 5 suppressed, ... (kit codes)
    bool incomplete = false;
    std::vector<int> parents;     // feature ids; children follow from these
    int group = 0;                // group id, 0: none
    bool ncseq = false;
    std::vector<FeatureItem> items;
    // Component features: the model placed, its component type, its
    // placement (kit layout, translation in row 3), flexible or not.
    std::uintptr_t component = 0;
    int componentType = 0;
    double placement[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    bool flexible = false;
    // A flexible feature: the items of its solid it varies, as (item type,
    // identifier), in the order given.
    std::vector<std::pair<int, int>> variantItems;
    // A component whose placed model is not in session (not found when the
    // assembly was read, or erased since): the placed model's name and
    // model type, so that a save still names it. `component` then holds a
    // handle that names no model.
    std::wstring componentName;
    int componentModelType = 0;
    // Its element tree, when one was given or made (else the tree of its
    // root and type, see FeatureTreeOf); the stamp advances whenever the
    // tree is replaced.
    bool hasTree = false;
    ElementSpec tree;
    long treeStamp = 0;
    BorrowedValues borrowed;
    // A shrinkwrap feature: what it was made from.
    bool isShrinkwrap = false;
    ShrinkwrapRecord shrinkwrap;
};

struct Model;

// The geometry items the features of a model make (curves, points, axes,
// coordinate systems ...), by type and identifier, kept beside the
// features so that a lookup does not walk them: each key answers the
// first feature (in feature order) that holds such an item. Every answer
// is confirmed against that feature's own items; a lookup that misses, or
// whose answer no longer holds, rebuilds the index once when the model
// changed since it was built (its layout, its number of features, or the
// identifiers it issued).
class FeatureItemIndex {
public:
    FeatureItem* Find(Model& m, int type, int id) const;
    const FeatureItem* Find(const Model& m, int type, int id) const;
    // The identifier of the feature that holds the item; 0 when none.
    int OwnerOf(const Model& m, int type, int id) const;

private:
    static std::uint64_t Key(int type, int id);
    void Build(const Model& m) const;
    bool Current(const Model& m) const;
    mutable std::unordered_map<std::uint64_t, int> owner_;   // key -> feature id
    mutable long layout_ = -1;
    mutable std::size_t features_ = 0;
    mutable int nextId_ = -1;
};

// A tool of a manufacturing model and its named parameters.
struct ToolParam {
    std::wstring name;
    ParamValue value;             // 50 double, 51 string, or another type
};
struct Tool {
    std::wstring id;              // 1 to 81 characters
    int type = 0;                 // kit tool-type code
    int attribute = 0;            // the ATTRIBUTES value it was made with
    std::vector<ToolParam> params;
    // The tool model, 0: none; by name and type too, so that a file names
    // it and a tool whose model left the session still knows it.
    std::uintptr_t model = 0;
    std::wstring modelName;
    int modelType = 0;
};

// The manufacturing side of a model. A manufacturing model names its
// manufacturing solid (an assembly of the same name, which holds its
// features) and keeps its tools; the solid keeps what belongs to its
// features: the active NC operation and the NC sequences' numbers.
struct Manufacturing {
    std::uintptr_t solid = 0;     // 0: none
    std::vector<Tool> tools;      // in the order they were made
    int activeOperation = 0;      // feature identifier, 0: none
    int activeFixture = 0;        // feature identifier, 0: none
    std::map<int, int> ncseqNumbers;   // by feature identifier
};

// An import feature made from a file (exchange.cpp): the file as given, the
// source's interface type, the three flags, whether the file held a solid,
// and the file's box as placed in the model.
struct ImportRecord {
    std::wstring file;
    int sourceType = 0;
    bool joinSurfaces = false;
    bool makeSolid = false;
    bool cut = false;
    bool solidBody = false;
    double min[3] = {0, 0, 0};
    double max[3] = {0, 0, 0};
};

// A drawing's or format's sheet (drawing.cpp): size name, transform (kit
// layout, drawing to screen), its format (0: none; by name too, so that a
// file names it) and the format's sheet on it.
struct DrawingSheet {
    std::wstring size = L"A3";
    double transform[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    std::uintptr_t format = 0;
    std::wstring formatName;
    int formatSheet = 0;
};

// A general view of a drawing: the solid (by name too), the sheet, the
// position, scale and orientation it was made with, the exploded flag and
// the display record's six integers.
struct DrawingView {
    std::uintptr_t handle = 0;
    std::uintptr_t solid = 0;
    std::wstring solidName;
    int solidType = 0;
    int sheet = 1;
    bool exploded = false;
    double position[3] = {0, 0, 0};
    double scale = 0;
    double orientation[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    int display[6] = {0, 0, 10, 20, 0, 0};
};

// What a drawing or format holds besides the model's own parts.
struct DrawingPart {
    std::vector<DrawingSheet> sheets;
    std::vector<std::uintptr_t> solids;    // in the order added
    std::vector<DrawingView> views;        // in the order made
};

struct Model {
    std::wstring name;
    int type = 0;
    int subtype = -1;                 // -1: none
    int id = 0;
    bool modified = false;
    std::wstring file;                // the file it was saved to or loaded from
    std::wstring unitSystem = L"millimeter Newton Second (mmNs)";
    std::wstring lengthUnit = L"mm";
    std::uintptr_t generic = 0;       // family-table generic, 0: not an instance
    bool skeleton = false;
    std::vector<View> views;
    double viewMatrix[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    std::vector<Layer> layers;
    std::vector<Note> notes;
    std::vector<Surface> surfaces;
    std::vector<Quilt> quilts;
    std::vector<Feature> features;    // in the solid's feature order
    std::vector<std::pair<std::wstring, int>> extraDependencies;   // added by a control (name, type)
    int insertAfter = 0;              // insert mode: new features follow this id; 0: off
    // Parameters by owner item (item type, item id), each in creation order;
    // the model's own parameters are kept under (0, 0), so that a copy of the
    // model, which gets a new id, keeps them.
    std::map<std::pair<int, int>, std::vector<Param>> params;
    std::vector<Dimension> dimensions;   // in visit order
    std::vector<RelationSet> relsets;    // in visit order
    int nextItemId = 1;               // identifiers of items made in the model
    long verstamp = 1;                // advanced by every change
    int displayListInvalidations = 0;
    int treeRefreshes = 0;
    int fileVersion = 0;              // saves of its file so far
    int viewRefits = 0;
    // Solids: accuracy (1 relative, 2 absolute), regenerations so far and
    // the flags of the last one, and the file an imported model was made
    // from with its import type.
    int accuracyType = 1;
    double accuracy = 0.0012;
    int regenerations = 0;
    int lastRegenerationFlags = 0;
    std::wstring importedFrom;
    int importType = 0;
    // Solids: the box that holds the model in its own coordinates, two
    // corners as a test gave them (kitsim::SetOutline); all zeros at first.
    double outlineMin[3] = {0, 0, 0};
    double outlineMax[3] = {0, 0, 0};
    // Indexes beside the lists above (PositionIndex). `layout` advances
    // (Relayout) whenever elements of a list are removed, inserted before
    // others or reordered, or an element's key (a name, a handle) changes;
    // appending needs nothing.
    long layout = 0;
    PositionIndex featureIds, featureNames, layerIds, layerNames, dimensionIds, relsetHandles;
    FeatureItemIndex featureItems;
    mutable std::map<std::pair<int, int>, PositionIndex> paramNames;   // by owner key
    // The geometry of curve items and edges, by item identifier.
    std::map<int, CurveGeom> curveGeom;
    // Sketch sections of its sketched features.
    std::vector<Section> sections;
    // Frames of coordinate systems and positions of datum points, by item
    // identifier; the surfaces of each quilt, by quilt identifier.
    std::map<int, CsysFrame> csysFrames;
    std::map<int, Xyz> pointPositions;
    std::map<int, std::vector<int>> quiltSurfaces;
    Manufacturing mfg;
    // The import features made from files, by feature identifier.
    std::map<int, ImportRecord> importFeatures;
    // External data (extdata.cpp): the classes in registration order, each
    // with its slots in creation order, and the next slot identifier; and
    // the surface-properties record, every byte as written (appearance.cpp).
    std::vector<ExtdataClassState> extdata;
    int nextSlotId = 1;
    unsigned char surfaceProps[PRODB_SURFACE_PROPS_SIZE] = {};
    // Drawings and formats (drawing.cpp).
    DrawingPart drawing;
};

struct Window {
    int id = 0;
    std::uintptr_t model = 0;         // 0: no model shown
    int repaints = 0;
    int refreshes = 0;
    int activations = 0;
};

struct CreoSession {
    int number = 0;
    SessionSpec desc;
    std::string identifier;
    bool alive = true;
    bool answering = true;
    std::string launchCommand;
    bool textFolderGiven = false;
    std::string textFolder;
    std::vector<Message> messages;
    std::vector<Command> commands;
    std::map<std::uintptr_t, Model> models;   // by handle value, in issue order
    std::uintptr_t current = 0;
    std::vector<Window> windows;              // in opening order
    int currentWindow = 0;                    // 0: none
    int nextWindowId = 1;
    int nextModelId = 1;
    std::wstring workingFolder;               // a real folder; empty: the process's
    std::vector<PrintJob> prints;             // windows printed, in order
    // Print options handed out and not freed yet, by handle (window unset).
    std::map<std::uintptr_t, PrintJob> printOptions;
    std::vector<std::wstring> filesWritten;   // model files written, in order
    int dimDisplayMode = PRO_DIMDISPLAY_NUMERIC;   // values or symbols, for all models
    std::vector<std::wstring> macros;         // queued by ProMacroLoad, in order, until run
    std::vector<std::wstring> macrosRun;      // run by ProMacroExecute, in order
    std::vector<std::wstring> trailComments;  // written by ProTrailfileCommentWrite, in order
    // What the user answers to the next constraint redefinition dialogs.
    std::deque<RedefinitionAnswer> redefinitions;
    // The next drawing made from a template has this many errors (drawing.cpp).
    int nextDrawingErrors = 0;
    // The models by the hash of their folded names: built for the layout
    // count (advanced when a model is renamed or erased), holding every
    // model up to the handle `modelNamesUpTo` (handles only grow, so models
    // added since follow it in `models`).
    long modelLayout = 0;
    mutable std::unordered_multimap<std::size_t, std::uintptr_t> modelNames;
    mutable std::uintptr_t modelNamesUpTo = 0;
    mutable std::size_t modelNamesSize = 0;
    mutable long modelNamesLayout = -1;
};

struct Client {
    bool setUp = false;
    int attached = 0;               // session number, 0 when not attached
    ProProcessHandle process{0, 0}; // handle issued at the last attach
    std::uint32_t generation = 0;
    int lastStarted = 0;
    int initializing = 0;           // session whose user_initialize is running
    ProServerExitFn exitNotify = nullptr;
    // The attached session exited while the client waited in no kit call:
    // the exit notification is delivered during its next request.
    bool exitPending = false;
    // Creo's calls into the application during the client's next request
    // outside the event loop (kitsim::DuringNextRequest), and whether they
    // are being served.
    std::vector<Event> duringRequest;
    bool servingRequest = false;
    // event loop
    bool inLoop = false;
    bool interrupted = false;
    int checks = 0;
    int runs = 0;
    bool budgetExhausted = false;
};

struct Fault {
    int countdown;
    KitStatus status;
};

// What a selection holds (the kit object "selection"): a model item, or
// none for an empty selection, and the component path that reaches the
// item's model from an assembly, when one was given.
struct SelectionRecord {
    bool hasItem = false;
    ProModelitem item{0, 0, nullptr};
    bool hasPath = false;
    ProAsmcomppath path{nullptr, {}, 0};
};

// A component constraint the kit handed out: its type and its two
// references, selections it owns (0: none).
struct ConstraintRecord {
    int type = 0;
    std::uintptr_t comp = 0;
    std::uintptr_t assembly = 0;
};

// A placement reference of a user-defined feature (the kit object
// "udfreference"): its prompt, a copy of its selection, the external flag.
struct UdfReferenceRecord {
    std::wstring prompt;
    SelectionRecord selection;
    int external = 0;
};

// The data of one placement (the kit object "udfdata"): the file's name
// once set, the settings and copies of the references added.
struct UdfDataRecord {
    bool named = false;
    std::wstring name;
    std::wstring instance;
    int dependency = -1;
    int scaleType = -1;
    double scale = 0;
    int dimDisplay = -1;
    std::vector<UdfReferenceRecord> references;
};

// A required reference read from a file (the kit object "udfrequiredref").
struct UdfRequiredRecord {
    std::wstring prompt;
    int type = 0;
};

// An external reference kept on the feature it points to: the feature
// that holds it, reached through `own` (root: the assembly it lives in),
// and the path `referenced` from that root to the model of the referenced
// feature. Also the contents of a handed-out ProExtRef ("extref").
// A reference read from a model file names the roots of its paths that are
// other models by name and type (their handles stay null): they are found
// in session each time the reference is read (ExternalRefRoots).
struct ExternalRefRecord {
    int referencedFeature = 0;
    int ownerFeature = 0;
    ProAsmcomppath own{nullptr, {}, 0};
    ProAsmcomppath referenced{nullptr, {}, 0};
    std::wstring ownRoot, referencedRoot;
    int ownRootType = 0, referencedRootType = 0;
};

// A live element, value and path of the kit (handles by value). An
// element holds values or children; `parent` is 0 for a root.
struct ElementRec {
    int id = 0;
    bool multival = false;
    bool compound = false;
    bool array = false;
    std::vector<std::uintptr_t> values;
    std::vector<std::uintptr_t> children;
    std::uintptr_t parent = 0;
    // The tool input that stores the element, 0: none.
    std::uintptr_t heldBy = 0;
    // A tool-parameter (154) element: its parameters in the order added
    // and the place of each by its case-folded name (ProToolElemParamAdd).
    std::vector<ToolParam> toolParams;
    std::unordered_map<std::wstring, std::size_t> toolParamAt;
};
struct ValueRec {
    ValueSpec data;
    std::uintptr_t selection = 0;   // its own copy of a selected item
    std::uintptr_t element = 0;     // the element that holds it, 0: none
    // A value read straight from a feature's tree: valid while that tree
    // is unchanged, not counted, never freed by the application.
    bool borrowed = false;
    std::uintptr_t model = 0;
    int feature = 0;
    long stamp = 0;
    // A transform handed out by ProValueDataGet: its rows, as the record's
    // double** points at them.
    double* rows[4] = {nullptr, nullptr, nullptr, nullptr};
};

// A tool input (the kit object "toolinput"): its type once set and the
// elements stored in it (live elements it owns), in order.
struct ToolInput {
    bool typeSet = false;
    int type = 0;
    std::vector<std::uintptr_t> elements;
};

struct World {
    std::vector<std::unique_ptr<CreoSession>> sessions;
    Client client;
    std::vector<Call> journal;
    std::map<std::string, std::vector<Fault>> faults;
    std::set<const void*> arrays;
    std::map<const void*, int> blocks;   // live blocks and texts by kind
    std::vector<Event> script;
    int idleBudget = 10000;
    // kitsim::FailArrayGrowth: the growths of kit arrays until the one that
    // fails (0: none armed).
    int growthFailsIn = 0;
    int wcharSize = static_cast<int>(sizeof(wchar_t));
    std::uintptr_t nextHandle = 0x1000;
    int escapedExceptions = 0;
    // The model handles that stand for the variant models of flexible
    // components, by handle value: the assembly and its component feature.
    std::map<std::uintptr_t, std::pair<std::uintptr_t, int>> variantModels;
    // Objects the kit allocates for the application (selections, version
    // stamps, geometry data ...), by handle value, with their kind.
    std::map<std::uintptr_t, std::string> objects;
    // The contents of the live selections, by handle value.
    std::map<std::uintptr_t, SelectionRecord> selections;
    std::map<std::uintptr_t, ConstraintRecord> constraints;
    std::map<const void*, std::vector<std::uintptr_t>> arrayConstraints;   // the constraints an array owns
    std::vector<kitsim::SelectionShown> selectionsShown;   // display and highlight requests
    // Live user-defined-feature references and data ("udfreference",
    // "udfdata"); the data keeps copies of the references added to it.
    std::map<std::uintptr_t, UdfReferenceRecord> udfReferences;
    std::map<std::uintptr_t, UdfDataRecord> udfData;
    std::map<std::uintptr_t, UdfRequiredRecord> udfRequired;
    // External references by the handle of the model whose feature they
    // point to (kept while the world lives and in that model's file), and
    // the live ProExtRef handles handed out.
    std::map<std::uintptr_t, std::vector<ExternalRefRecord>> externalRefs;
    std::map<std::uintptr_t, ExternalRefRecord> extRefHandles;
    std::map<std::uintptr_t, ToolInput> toolInputs;
    // The journal records the application's calls while on; `calls` counts
    // them whether it is on or not. The stand-in's own calls made inside an
    // answer (ownCalls > 0) are neither recorded, counted nor broken.
    // The live interface data (its entities) and entity records.
    std::map<std::uintptr_t, std::vector<CurveEntity>> intfData;
    std::map<std::uintptr_t, CurveEntity> curveEntities;
    // Handles issued for geometry items (curves, coordinate systems, points).
    std::map<std::uintptr_t, ItemHandle> itemHandles;
    // The messages of the live section error lists, by handle value.
    std::map<std::uintptr_t, std::vector<std::wstring>> secerrors;
    // Element trees the application holds, values and element paths.
    std::map<std::uintptr_t, ElementRec> elements;
    std::map<std::uintptr_t, ValueRec> values;
    std::map<std::uintptr_t, std::vector<ProElempathItem>> paths;
    bool journalOn = true;
    long long calls = 0;
    int ownCalls = 0;
    // The next model file written stops after this many bytes (-1: none).
    long long fileWriteCut = -1;
    // The clearance bodies of parts, by model handle value, and the last
    // clearance request (clearance.cpp).
    std::map<std::uintptr_t, OutlineBox> clearanceBoxes;
    ClearanceCall lastClearance;
    // The files that export requests wrote, in order (outputs.cpp).
    std::vector<std::wstring> filesWritten;
    // The live output option objects of 3D exports (exchange.cpp), by
    // handle value: their flags in the order of their setter.
    std::map<std::uintptr_t, std::vector<int>> outputOptions;
};

// Marks the kit calls the stand-in makes itself while it answers (an array
// it fills for the application, ...): they are not the application's.
class OwnCalls {
public:
    OwnCalls();
    ~OwnCalls();
    OwnCalls(const OwnCalls&) = delete;
    OwnCalls& operator=(const OwnCalls&) = delete;
};

World& TheWorld();

// Records the call in the journal and answers an injected status (0: none).
KitStatus Enter(const char* fn, std::map<std::string, std::string> args = {});

// The session that answers requests: the one whose user_initialize runs,
// else the attached one while it is alive and answering; null otherwise.
CreoSession* Answering();
CreoSession* SessionByNumber(int number);

// A handle value never issued before (handles are never reused).
std::uintptr_t NewHandle();

// Kit-allocated objects: counted live until freed. LiveObject answers
// whether the handle is a live object of that kind.
std::uintptr_t NewObject(const std::string& kind);
bool LiveObject(std::uintptr_t handle, const std::string& kind);
KitStatus FreeObject(std::uintptr_t handle, const std::string& kind);

// The model behind a handle in the answering session. Answers
// PRO_TK_COMM_ERROR without a session, PRO_TK_BAD_INPUTS for a null handle
// and PRO_TK_INVALID_PTR for one that names no model (never issued, or
// erased).
KitStatus FindModel(ProMdl handle, CreoSession*& session, Model*& model);

// Hands a value out through the caller's output: PRO_TK_BAD_INPUTS when it
// is null, else *out = value() (asked only then).
template <typename T, typename Value>
KitStatus HandOutValue(T* out, Value value) {
    if (!out) return PRO_TK_BAD_INPUTS;
    *out = value();
    return PRO_TK_NO_ERROR;
}

// A request about one model: entered as `fn` with its journal's
// arguments, the model found as FindModel finds it, then answered by
// body(session, model).
template <typename Body>
KitStatus WithModel(const char* fn, std::map<std::string, std::string> args, ProMdl handle, Body body) {
    if (KitStatus st = Enter(fn, std::move(args))) return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(handle, s, m)) return st;
    return body(*s, *m);
}

// A read of a model's property: read(model) handed out through `out`.
template <typename T, typename Read>
KitStatus ModelRead(const char* fn, ProMdl handle, T* out, Read read) {
    return WithModel(fn, {}, handle,
                     [&](CreoSession&, Model& m) { return HandOutValue(out, [&] { return read(m); }); });
}
Model* ModelByHandle(CreoSession& s, std::uintptr_t handle);
// A change to a model: it is modified and its version stamp advances.
void Touch(Model& m);

// Texts for the journal.
std::string Text(const char* s);
std::string Text(const wchar_t* s);
std::string Num(long long v);

// Runs a call into the application; an exception that leaves it stops
// here and is counted (it must never cross into the kit).
template <typename F>
void Guarded(F&& call) {
    try {
        call();
    } catch (...) {
        ++TheWorld().escapedExceptions;
    }
}

// Calls the application's entry points, found by name in the process.
int CallUserInitialize();
void CallUserTerminate();

// For the test controls: the model behind a handle in any session (and that
// session), and a session by number. A control naming one that was never
// added is a mistake of the test: the process aborts.
Model& NeedModel(ProMdl handle, CreoSession** session = nullptr);
CreoSession& NeedSession(int session);

// Helpers shared by the areas of the stand-in.
// Names of models, views and parameters compare without regard to case.
std::wstring Folded(const std::wstring& text);
bool SameName(const std::wstring& a, const std::wstring& b);
// Hashes of a name as it stands and without regard to case, for the
// indexes; neither allocates.
std::size_t NameHash(const std::wstring& text);
std::size_t FoldedNameHash(const std::wstring& text);
// A change that removes, reorders or renames elements of the model's lists.
void Relayout(Model& m);
// A model name the session can hold: PRO_TK_NO_ERROR or the status to answer.
KitStatus CheckModelName(const wchar_t* name);
// The model of that name and type in the session, 0 when none.
std::uintptr_t ModelByName(const CreoSession& s, const std::wstring& name, int type);
// Parts, assemblies and manufacturing models.
bool IsSolid(const Model& m);
// The box around the eight corners of the box (min, max: two corners, the
// smaller and larger coordinates taken from them) moved by the transform
// (kit layout: a point p goes to p * transform) (outline.cpp).
void TransformBox(const double min[3], const double max[3], const double transform[4][4], double lo[3],
                  double hi[3]);
// The feature of that identifier, null when the model has none.
Feature* FeatureById(Model& m, int id);
const Feature* FeatureById(const Model& m, int id);
// The first feature of that exact name, null when none.
Feature* FeatureByName(Model& m, const std::wstring& name);
// The layer, dimension and relation set of that identifier or handle,
// null when the model has none.
Layer* LayerById(Model& m, int id);
Layer* LayerByName(Model& m, const std::wstring& name);
Dimension* DimensionById(Model& m, int id);
RelationSet* RelsetByHandle(Model& m, std::uintptr_t handle);
// The parameter of that name (without regard to case) among the owner's
// parameters kept under `key` in Model::params, null when none.
Param* ParamByName(Model& m, const std::pair<int, int>& key, const std::wstring& name);
bool HasFeature(const Model& m, int id);
// Follows a component path from its root (asm.cpp); answers the handle of
// the model at its end, or the status ProAsmcomppathMdlGet answers.
KitStatus PathEnd(const ProAsmcomppath* path, std::uintptr_t& end);
// The path's transform from the end model's coordinates into the root's
// (kit layout, as ProAsmcomppathTrfGet bottom-up), without a request.
KitStatus PathTransform(const ProAsmcomppath* path, double out[4][4]);
// The reference with the roots it names found in session (extref.cpp).
ExternalRefRecord ExternalRefRoots(const CreoSession& s, const ExternalRefRecord& e);
// Releases what a kit array owns (the constraints of a constraint array,
// with their references) before the array goes (constraint.cpp).
void ReleaseArrayContents(const void* array);
// Forgets what the array holds without freeing it (a plain array free of
// an array whose contents have a free of their own: they stay live).
void ForgetArrayContents(const void* array);
// Kit-layout products and inverses (asm.cpp); out may be an input.
bool InvertTransform(const double in[4][4], double out[4][4]);
void MultiplyTransforms(const double a[4][4], const double b[4][4], double out[4][4]);
// A new component feature of type 1000 in the assembly, placing the model
// (kit layout, null: the identity), inserted as every new feature; answers
// its identifier. No request, no change of the model.
int PlaceComponent(Model& assembly, std::uintptr_t model, int componentType,
                   const double placement[4][4]);
// Whether the model may be placed into the assembly: both of the session
// (PRO_TK_INVALID_PTR), an assembly or manufacturing model to place into
// (PRO_TK_BAD_CONTEXT), a part or assembly to place that does not hold the
// assembly at any depth (PRO_TK_BAD_INPUTS).
KitStatus CheckPlacement(CreoSession& s, std::uintptr_t assembly, std::uintptr_t model);
// Whether the model holds the item: its own item, a feature, a layer, a
// surface, a quilt, a note, a dimension or a geometry item of a feature.
bool HoldsItem(const Model& m, int type, int id);
// The kit's parameter value records from and to the world's values: a
// record of an unknown type or with a string not terminated within its
// field answers PRO_TK_BAD_INPUTS; a record is filled in every byte, a
// string cut to 80 characters.
KitStatus ReadParamvalue(const ProParamvalue* record, ParamValue& value);
void WriteParamvalue(const ParamValue& value, ProParamvalue& record);
// A wide text into and out of a fixed field of the kit's records.
void CopyField(wchar_t* field, std::size_t size, const std::wstring& text);
bool ReadField(const wchar_t* field, std::size_t size, std::wstring& text);
// New handle values for everything inside a model (after a copy or a load).
void ReissueHandles(Model& m);
// Paths of the machine from and to wide texts (UTF-8 on Linux).
std::filesystem::path MachinePath(const std::wstring& text);
// A file the application names: a relative one is in the session's working
// folder.
std::filesystem::path InWorkingFolder(CreoSession& s, const std::wstring& file);
std::wstring FromMachinePath(const std::filesystem::path& path);
// The text fields, integers and whole files of the stand-in's file formats
// (files.cpp): a text field starts with '"' and escapes as model files do.
std::string EncodeFileText(const std::wstring& text);
bool DecodeFileText(const std::string& field, std::wstring& text);
bool ReadFileInt(const std::string& field, int& value);
bool ReadWholeFile(const std::filesystem::path& path, std::string& text);
bool WriteWholeFile(const std::filesystem::path& path, const std::string& text);
// A file an export request makes (STL, PDF, STEP, DXF ...): written whole and
// kept in the list of files written; false when it cannot be written.
bool WriteOutputFile(const std::filesystem::path& path, const std::string& bytes);

// Drawings (drawing.cpp, files.cpp): a template file read as the sheets it
// holds, their formats found in session or read from files beside it
// (PRO_TK_E_NOT_FOUND: no file, PRO_TK_INVALID_FILE: no drawing file);
// and a model's file written into a folder for the controls.
KitStatus ReadTemplateSheets(CreoSession& s, const std::filesystem::path& path, std::vector<DrawingSheet>& sheets);
bool WriteModelInto(CreoSession& s, const Model& m, const std::filesystem::path& folder);
// The box of a view's solid through its transform (view to drawing), as
// the twelve edges of the box, each two points (dxf.cpp).
void ViewToDrawing(const DrawingView& v, double out[4][4]);
std::vector<std::pair<Xyz, Xyz>> ViewBoxEdges(const CreoSession& s, const DrawingView& v);

// Makes the client attached to a session and issues a process handle.
ProProcessHandle Attach(CreoSession& s);
void Detach();
// The attached session while it is alive and answering; null otherwise.
CreoSession* LiveAttachment();

// The session exits: it is no longer alive and an attachment to it ends.
// When the client is attached to it and holds an exit notification, the
// notification is owed: delivered at once inside the event loop, else
// during the client's next request (DeliverExitNotification).
void SessionExits(CreoSession& s);
void DeliverExitNotification();
// Serves one event on the attached session (event loop and requests).
void ServeEvent(const Event& e);

// Starts a new session from a command line.
CreoSession& StartSession(const std::string& command);

}  // namespace detail
}  // namespace kitsim

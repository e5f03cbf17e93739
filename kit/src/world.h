// The simulated world behind the kit: the Creo sessions and the client's
// state. Internal to the stand-in.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kit/kit.h"
#include "kitsim/control.h"
#include "drawing_state.h"
#include "elemtree_state.h"
#include "exchange_state.h"
#include "extref_state.h"
#include "features_state.h"
#include "items_state.h"
#include "mfg_state.h"
#include "params_state.h"
#include "selection_state.h"
#include "udf_state.h"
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
    // What copies of feature trees hold and have not made live yet
    // (counted as live elements, values and selections).
    std::size_t pendingElements = 0;
    std::size_t pendingRecords = 0;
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
// The value of a handle, as the world's maps are keyed.
inline std::uintptr_t Value(const void* handle) { return reinterpret_cast<std::uintptr_t>(handle); }

// Kit-allocated objects: counted live until freed. LiveObject answers
// whether the handle is a live object of that kind.
std::uintptr_t NewObject(const std::string& kind);
bool LiveObject(std::uintptr_t handle, const std::string& kind);
// The record a live kit object of that kind carries, kept by handle value in
// `records` (an allocation starts it afresh); null for a handle that is no
// such live object.
template <typename Record>
Record* LiveRecord(std::map<std::uintptr_t, Record>& records, const void* handle, const std::string& kind) {
    const std::uintptr_t h = Value(handle);
    if (!h || !LiveObject(h, kind)) return nullptr;
    return &records[h];
}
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
// Whether the model holds the item: its own item, a feature, a layer, a
// surface, a quilt, a note, a dimension or a geometry item of a feature.
bool HoldsItem(const Model& m, int type, int id);
// A wide text into and out of a fixed field of the kit's records.
void CopyField(wchar_t* field, std::size_t size, const std::wstring& text);
bool ReadField(const wchar_t* field, std::size_t size, std::wstring& text);
// New handle values for everything inside a model (after a copy or a load).
void ReissueHandles(Model& m);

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

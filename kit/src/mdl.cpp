// Models in the Creo session: lookup, names and data, attributes, renaming,
// copying and erasing, units, version stamps, display and views. The model
// files and the working folder are in files.cpp.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <map>
#include <string>

#include "alloc.h"
#include "elemtree.h"
#include "window.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace kitsim {
namespace detail {

// Model names are compared without regard to case (ASCII and Latin-1
// letters).
wchar_t FoldCase(wchar_t c) {
    // Made unsigned first, so the range tests work the same whether wchar_t is signed or not.
    const unsigned long u = static_cast<unsigned long>(c);
    // Small ASCII letters lie 32 above the capitals: 'A' (65) becomes 'a' (97).
    if (u >= 'A' && u <= 'Z') return static_cast<wchar_t>(u + 32);
    // The Latin-1 capitals 0xC0 to 0xDE also have their small letters 32 higher, as 0xC9 to 0xE9.
    // 0xD7 is the multiplication sign and would turn into the division sign 0xF7, so it is left
    // out.
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<wchar_t>(u + 32);
    return c;
}

std::wstring Folded(const std::wstring& text) {
    std::wstring out(text);
    for (wchar_t& c : out) c = FoldCase(c);
    return out;
}

bool SameName(const std::wstring& a, const std::wstring& b) {
    // Folding turns one character into one character, so names of different length cannot match.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    return true;
}

namespace {

// FNV-1a over the characters, each through `fold`.
template <typename Fold>
std::size_t HashOf(const std::wstring& text, Fold fold) {
    std::uint64_t h = 14695981039346656037ull;
    for (wchar_t c : text) {
        // A whole character goes in at each step, not its single bytes. The cast to 32 bits comes
        // first so that a negative wchar_t is not sign-extended over the upper half.
        h ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(fold(c)));
        h *= 1099511628211ull;
    }
    // The upper half is mixed into the lower, so it still counts where size_t has only 32 bits.
    return static_cast<std::size_t>(h ^ (h >> 32));
}

}  // namespace

// Keeps case apart: "Part" and "PART" are hashed as different texts here, but as the same text by
// FoldedNameHash.
std::size_t NameHash(const std::wstring& text) {
    return HashOf(text, [](wchar_t c) { return c; });
}

// Uses the same FoldCase as SameName, so names that match there have equal hashes here.
// ModelByName depends on this: it looks only among the entries with the hash of the name sought.
std::size_t FoldedNameHash(const std::wstring& text) { return HashOf(text, FoldCase); }

// The model of that name and type in the session, 0 when none (the one
// issued first when several would do).
std::uintptr_t ModelByName(const CreoSession& s, const std::wstring& name, int type) {
    // modelNames maps folded name hashes to handles and is brought up to date on lookup. It is
    // rebuilt from nothing when modelLayout has moved on, as after a rename or an erase, or when
    // it counts more models than the session has.
    if (s.modelNamesLayout != s.modelLayout || s.modelNamesSize > s.models.size()) {
        s.modelNames.clear();
        s.modelNamesUpTo = 0;
        s.modelNamesSize = 0;
        s.modelNamesLayout = s.modelLayout;
    }
    // Models added since the last lookup are taken in without a rebuild, on the footing that their
    // handles lie above those already indexed. With 10 and 20 indexed and 30 added, the walk
    // starts after 20 and meets only 30.
    if (s.modelNamesSize < s.models.size()) {
        for (auto it = s.models.upper_bound(s.modelNamesUpTo); it != s.models.end(); ++it) {
            s.modelNames.emplace(FoldedNameHash(it->second.name), it->first);
            s.modelNamesUpTo = it->first;
            ++s.modelNamesSize;
        }
        // Had the new handle been 15, the walk from 20 would have missed it, leaving 2 indexed
        // against 3 models. The count reveals that.
        if (s.modelNamesSize != s.models.size()) {
            // A model kept under an older handle: start again.
            s.modelNamesLayout = s.modelLayout - 1;
            // The layout number just set no longer matches, so this call clears the index and
            // reads the models from the lowest handle up. The counts then agree and it does not
            // recurse again.
            return ModelByName(s, name, type);
        }
    }
    std::uintptr_t best = 0;
    const auto range = s.modelNames.equal_range(FoldedNameHash(name));
    for (auto it = range.first; it != range.second; ++it) {
        auto model = s.models.find(it->second);
        if (model == s.models.end()) continue;
        // A shared hash only makes a candidate, since different names can collide and the type is
        // not hashed. The model itself decides.
        if (model->second.type != type || !SameName(model->second.name, name)) continue;
        // The lowest handle is picked explicitly, without relying on the order of the range: for
        // matches 40 and 20 the answer is 20.
        if (!best || it->second < best) best = it->second;
    }
    return best;
}

// A text of at most `size - 1` characters copied into a field, terminated.
void CopyField(wchar_t* field, std::size_t size, const std::wstring& text) {
    // One place is kept for the terminator: with size 32, a text of 40 characters gives n = 31 and
    // the terminator lands in field[31]. The size must be at least 1, as size - 1 is unsigned.
    const std::size_t n = text.size() < size ? text.size() : size - 1;
    text.copy(field, n);
    field[n] = L'\0';
}

// A caller's text field of `size` characters; false when it has no
// terminator within the field.
bool ReadField(const wchar_t* field, std::size_t size, std::wstring& text) {
    // Looks at no character beyond the field, and leaves `text` alone when there is no terminator.
    for (std::size_t i = 0; i < size; ++i) {
        if (field[i] == L'\0') {
            text.assign(field, i);
            return true;
        }
    }
    return false;
}

// A character a model or view name may not hold: it would make the name of
// its file a path.
bool PathCharacter(wchar_t c) { return c == L'/' || c == L'\\' || c == L':' || c < L' '; }

// Validates a new model or view name: 1 to 31 characters, none of them a
// path character, and no "..".
KitStatus CheckModelName(const wchar_t* name) {
    if (!name || !*name) return PRO_TK_BAD_INPUTS;
    // Length is judged before the characters, so a name that is too long and also holds a slash
    // answers PRO_TK_LINE_TOO_LONG.
    if (std::wcslen(name) >= PRO_NAME_SIZE) return PRO_TK_LINE_TOO_LONG;
    for (const wchar_t* c = name; *c; ++c)
        if (PathCharacter(*c)) return PRO_TK_BAD_INPUTS;
    // Two dots in a row are refused wherever they stand, so "a..b" fails while "a.b" passes.
    if (std::wcsstr(name, L"..")) return PRO_TK_BAD_INPUTS;
    return PRO_TK_NO_ERROR;
}

// Gives a copy (or a model read from a file) handles of its own for the
// things it holds: views, geometry, relation sets.
void ReissueHandles(Model& m) {
    // A copied model starts with the handle numbers of its source. Lookups such as ViewByHandle go
    // by number, so each view, surface, contour, edge, quilt and relation set needs a new one.
    for (View& v : m.views) v.handle = NewHandle();
    for (Surface& srf : m.surfaces) {
        srf.handle = NewHandle();
        for (Contour& c : srf.contours) {
            c.handle = NewHandle();
            for (Edge& e : c.edges) e.handle = NewHandle();
        }
    }
    for (Quilt& q : m.quilts) q.handle = NewHandle();
    for (RelationSet& r : m.relsets) r.handle = NewHandle();
    Relayout(m);
}

// Items of a model that name the model itself as their owner follow it to
// a new handle.
void Reown(Model& m, std::uintptr_t from, std::uintptr_t to) {
    // Layer items owned by some other model keep their owner; only those naming `from` are
    // changed.
    for (Layer& l : m.layers)
        for (LayerItem& item : l.items)
            if (item.owner == from) item.owner = to;
    ReownTrees(m, from, to);
}

}  // namespace detail
}  // namespace kitsim

namespace {

// The unit systems the simulated session knows, with their length units.
struct KnownSystem {
    const wchar_t* name;
    const wchar_t* length;
};
const KnownSystem kSystems[] = {
    {L"Centimeter Gram Second (CGS)", L"cm"},
    {L"Foot Pound Second (FPS)", L"ft"},
    {L"Inch lbm Second (Creo Elements/Pro Stand.)", L"in"},
    {L"Inch Pound Second (IPS)", L"in"},
    {L"millimeter Newton Second (mmNs)", L"mm"},
    {L"millimeter Kilogram Sec (mmKs)", L"mm"},
    {L"meter Kilogram Second (MKS)", L"m"},
};

// A system's name as a unit-system record carries it: cut to the record.
std::wstring RecordName(const std::wstring& name) {
    // With a record of 32 characters, "Inch lbm Second (Creo Elements/Pro Stand.)" is cut to its
    // first 31, "Inch lbm Second (Creo Elements/".
    return name.size() < PRO_NAME_SIZE ? name : name.substr(0, PRO_NAME_SIZE - 1);
}

// Both sides are compared in their cut form, so a name read back from a record still finds its
// system, and the entry returned has the full name. Case matters here. Systems in the table must
// differ within the cut length, or the first would answer for both.
const KnownSystem* KnownByRecordName(const std::wstring& recordName) {
    for (const KnownSystem& k : kSystems)
        if (RecordName(k.name) == recordName) return &k;
    return nullptr;
}

// Version stamps: the kit object "verstamp" and the version it stands for.
const char* const kVerstamp = "verstamp";
// An array rather than a pointer, so that sizeof gives its length: ProStringVerstampGet counts on
// sizeof - 1 being the 3 characters before the terminator.
const char kStampPrefix[] = "VS-";

// Holds the number behind each stamp handle. NewStamp adds an entry together with its kit object
// and ProVerstampFree removes both, so the two must be kept in step.
std::map<std::uintptr_t, long>& StampValues() {
    static std::map<std::uintptr_t, long> values;
    return values;
}

// Makes a new handle on each call, even for a value already stamped. Stamps are therefore compared
// by value, through ProVerstampEqual, and not by pointer.
ProVerstamp NewStamp(long value) {
    const std::uintptr_t h = NewObject(kVerstamp);
    StampValues()[h] = value;
    return reinterpret_cast<ProVerstamp>(h);
}

bool StampValue(ProVerstamp stamp, long& value) {
    const std::uintptr_t h = reinterpret_cast<std::uintptr_t>(stamp);
    // The object is checked before the map, so a null handle or one that is not a live stamp
    // answers false and `value` stays as it was.
    if (!h || !LiveObject(h, kVerstamp)) return false;
    auto it = StampValues().find(h);
    if (it == StampValues().end()) return false;
    value = it->second;
    return true;
}

// Texts handed out for version stamps: only ProVerstampStringFree frees
// them.
char* NewStampText(const std::string& text) {
    // The extra byte is for the terminator, which the copy below includes. A null result is passed
    // on, and ProVerstampStringGet turns it into PRO_TK_OUT_OF_MEMORY.
    char* p = static_cast<char*>(NewBlock(text.size() + 1, BlockKind::Verstamp));
    if (p) std::memcpy(p, text.c_str(), text.size() + 1);
    return p;
}

// The pointer leads into m.views and holds only until a view is added.
View* ViewByHandle(Model& m, ProView view) {
    const std::uintptr_t h = reinterpret_cast<std::uintptr_t>(view);
    for (View& v : m.views)
        if (v.handle == h) return &v;
    return nullptr;
}

// Case is ignored, so storing "FRONT" when "Front" exists reaches the same view.
View* ViewByName(Model& m, const std::wstring& name) {
    for (View& v : m.views)
        if (SameName(v.name, name)) return &v;
    return nullptr;
}

// The matrix a view argument names: 0 the current orientation, else a
// stored view (PRO_TK_BAD_INPUTS when the model has no such view).
KitStatus ViewMatrix(Model& m, ProView view, double (*&matrix)[4]) {
    // `matrix` is set to the model's own storage, not to a copy, so what a caller writes through
    // it changes the model or the stored view. It is left unset on failure.
    if (!view) {
        matrix = m.viewMatrix;
        return PRO_TK_NO_ERROR;
    }
    View* v = ViewByHandle(m, view);
    if (!v) return PRO_TK_BAD_INPUTS;
    matrix = v->matrix;
    return PRO_TK_NO_ERROR;
}

// A request about a view by name: entered as `fn`, the model found, the
// name and the output checked, then answered by body(model, the view of
// that name, null when there is none).
template <typename Body>
KitStatus ByViewName(const char* fn, ProMdl model, const wchar_t* name, ProView* view, Body body) {
    return WithModel(fn, {{"name", Text(name)}}, model, [&](CreoSession&, Model& m) -> KitStatus {
        // Must pass before ViewByName is called, as that builds a std::wstring from the name,
        // which a null pointer does not allow.
        if (KitStatus st = CheckModelName(name)) return st;
        if (!view) return PRO_TK_BAD_INPUTS;
        return body(m, ViewByName(m, name));
    });
}

// A request about the matrix of a view (null: the current orientation):
// entered as `fn`, the model found, PRO_TK_BAD_INPUTS without the caller's
// matrix (`given`), then answered by body(model, the view's matrix).
template <typename Body>
KitStatus OnViewMatrix(const char* fn, ProMdl model, ProView view, bool given, Body body) {
    const char* which = view ? "stored" : "current";
    return WithModel(fn, {{"view", which}}, model, [&](CreoSession&, Model& m) -> KitStatus {
        // Tested once the model is found, so a bad model is reported ahead of a missing matrix.
        if (!given) return PRO_TK_BAD_INPUTS;
        double(*matrix)[4] = nullptr;
        if (KitStatus st = ViewMatrix(m, view, matrix)) return st;
        return body(m, matrix);
    });
}

void CopyMatrix(double (*to)[4], const double (*from)[4]) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) to[i][j] = from[i][j];
}

void Identity(double (*m)[4]) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) m[i][j] = i == j ? 1.0 : 0.0;
}

bool Shown(const CreoSession& s, std::uintptr_t model) {
    for (const Window& w : s.windows)
        if (w.model == model) return true;
    return false;
}

// Removes a model from the session. Windows that showed it stay open,
// empty; it is no longer the current model. Components that place it keep
// it by name and type, so that their assembly's file still names it. A
// manufacturing model goes with its solid.
void EraseModel(CreoSession& s, std::uintptr_t h) {
    auto gone = s.models.find(h);
    if (gone == s.models.end()) return;
    if (gone->second.type == PRO_MDL_MFG && gone->second.mfg.solid) {
        const std::uintptr_t solid = gone->second.mfg.solid;
        gone->second.mfg.solid = 0;
        EraseModel(s, solid);
        gone = s.models.find(h);
    }
    for (auto& entry : s.models) {
        if (entry.first == h) continue;
        for (Feature& f : entry.second.features) {
            if (f.component != h) continue;
            f.componentName = gone->second.name;
            f.componentModelType = gone->second.type;
        }
    }
    // External references whose paths start at the model keep it by name
    // and type, so that they find it again when it comes back.
    const auto byName = [&](ProAsmcomppath& path, std::wstring& root, int& rootType) {
        if (reinterpret_cast<std::uintptr_t>(path.owner) != h) return;
        path.owner = nullptr;
        root = gone->second.name;
        rootType = gone->second.type;
    };
    for (auto& entry : TheWorld().externalRefs)
        for (ExternalRefRecord& e : entry.second) {
            byName(e.own, e.ownRoot, e.ownRootType);
            byName(e.referenced, e.referencedRoot, e.referencedRootType);
        }
    for (Feature& f : gone->second.features) f.borrowed.Release();
    s.models.erase(gone);
    ++s.modelLayout;
    for (Window& w : s.windows)
        if (w.model == h) w.model = 0;
    if (s.current == h) s.current = 0;
}

// The erasing of a model from the session, entered as `fn`.
KitStatus EraseRequest(const char* fn, ProMdl model) {
    // The model passed in is left unnamed because it ceases to exist during the call; the erasing
    // works from the handle.
    return WithModel(fn, {}, model, [&](CreoSession& s, Model&) {
        EraseModel(s, reinterpret_cast<std::uintptr_t>(model));
        return PRO_TK_NO_ERROR;
    });
}

std::string TypeArg(int type) { return Num(type); }

}  // namespace

extern "C" {

KIT_API KitStatus ProMdlCurrentGet(ProMdl* model) {
    if (KitStatus st = Enter("ProMdlCurrentGet")) return st;
    if (!model) return PRO_TK_BAD_INPUTS;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    // A current handle that no longer names a model counts as no current model.
    if (!s->current || !s->models.count(s->current)) return PRO_TK_BAD_CONTEXT;
    *model = reinterpret_cast<ProMdl>(s->current);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProMdlTypeGet(ProMdl model, int* type) {
    return ModelRead("ProMdlTypeGet", model, type, [](const Model& m) { return m.type; });
}

KIT_API KitStatus ProMdlIdGet(ProMdl model, int* id) {
    return ModelRead("ProMdlIdGet", model, id, [](const Model& m) { return m.id; });
}

// ------------------------------------------------------------- lookup ----

KIT_API KitStatus ProMdlInit(const wchar_t* name, int type, ProMdl* model) {
    if (KitStatus st = Enter("ProMdlInit", {{"name", Text(name)}, {"type", TypeArg(type)}}))
        return st;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    if (!name || !model) return PRO_TK_BAD_INPUTS;
    // The name is not validated as it is for a rename: one that no model could have is just not
    // found. Case is ignored.
    const std::uintptr_t h = ModelByName(*s, name, type);
    if (!h) return PRO_TK_E_NOT_FOUND;
    *model = reinterpret_cast<ProMdl>(h);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProSessionMdlList(int type, ProMdl** models, int* count) {
    if (KitStatus st = Enter("ProSessionMdlList", {{"type", TypeArg(type)}})) return st;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    if (!models || !count) return PRO_TK_BAD_INPUTS;
    std::vector<ProMdl> found;
    // The session's models are ordered by handle, so the list comes out in that order too.
    for (const auto& entry : s->models)
        if (entry.second.type == type) found.push_back(reinterpret_cast<ProMdl>(entry.first));
    // With no model of the type, the answer is a status and not an empty array; both outputs keep
    // their values.
    if (found.empty()) return PRO_TK_E_NOT_FOUND;
    KitArray array = NewArray(static_cast<int>(sizeof(ProMdl)), static_cast<int>(found.size()),
                              found.data());
    // Both outputs are written only once the array exists, so they are unchanged when memory runs
    // out.
    if (!array) return PRO_TK_OUT_OF_MEMORY;
    *models = static_cast<ProMdl*>(array);
    *count = static_cast<int>(found.size());
    return PRO_TK_NO_ERROR;
}

// ---------------------------------------------------- name and data ----

KIT_API KitStatus ProMdlNameGet(ProMdl model, ProName name) {
    return WithModel("ProMdlNameGet", {}, model, [&](CreoSession&, Model& m) -> KitStatus {
        if (!name) return PRO_TK_BAD_INPUTS;
        CopyField(name, PRO_NAME_SIZE, m.name);
        return PRO_TK_NO_ERROR;
    });
}

KIT_API KitStatus ProMdlSubtypeGet(ProMdl model, int* subtype) {
    return WithModel("ProMdlSubtypeGet", {}, model, [&](CreoSession&, Model& m) -> KitStatus {
        if (!subtype) return PRO_TK_BAD_INPUTS;
        // A negative subtype stands for a model that has none.
        if (m.subtype < 0) return PRO_TK_BAD_CONTEXT;
        *subtype = m.subtype;
        return PRO_TK_NO_ERROR;
    });
}

// ---------------------------------------------- changing the model ----

KIT_API KitStatus ProMdlRename(ProMdl model, const wchar_t* name) {
    return WithModel("ProMdlRename", {{"name", Text(name)}}, model,
                     [&](CreoSession& s, Model& m) -> KitStatus {
        if (KitStatus st = CheckModelName(name)) return st;
        const std::uintptr_t other = ModelByName(s, name, m.type);
        // The model may find itself: renaming "part" to "PART" matches its own name without regard
        // to case and is allowed. Only a different model of the same type blocks the name.
        if (other && other != reinterpret_cast<std::uintptr_t>(model)) return PRO_TK_E_IN_USE;
        m.name = name;
        // A rename leaves the number of models as it was, so without this ModelByName would go on
        // looking under the hash of the old name.
        ++s.modelLayout;
        Touch(m);
        return PRO_TK_NO_ERROR;
    });
}

KIT_API KitStatus ProMdlCopy(ProMdl model, const wchar_t* name, ProMdl* copy) {
    return WithModel("ProMdlCopy", {{"name", Text(name)}}, model, [&](CreoSession& s, Model& m) -> KitStatus {
        if (KitStatus st = CheckModelName(name)) return st;
        // Here the source counts as well: a copy cannot take its own source's name, not even in
        // other case.
        if (ModelByName(s, name, m.type)) return PRO_TK_E_IN_USE;
        // Everything is copied first, and what must not be shared with the source is then reset or
        // given new handles below.
        Model c = m;
        c.name = name;
        c.id = s.nextModelId++;
        // The copy starts with no file and no generic, marked modified, and its counters at zero.
        c.file.clear();
        c.fileVersion = 0;
        c.generic = 0;
        c.modified = true;
        c.displayListInvalidations = 0;
        c.treeRefreshes = 0;
        c.viewRefits = 0;
        ReissueHandles(c);
        // A component whose model is not in session stands for it by a handle
        // of its own.
        for (Feature& f : c.features)
            if (f.component && !ModelByHandle(s, f.component)) f.component = NewHandle();
        const std::uintptr_t h = NewHandle();
        // Layer items and trees that named the source as owner now name the copy. This needs the
        // new handle, so it comes after NewHandle and before the copy is stored.
        Reown(c, reinterpret_cast<std::uintptr_t>(model), h);
        // modelLayout is not raised for an added model; ModelByName notices the higher count and
        // indexes the new handle.
        s.models[h] = c;
        // `copy` may be null; the new model is in the session all the same.
        if (copy) *copy = reinterpret_cast<ProMdl>(h);
        return PRO_TK_NO_ERROR;
    });
}

KIT_API KitStatus ProMdlErase(ProMdl model) { return EraseRequest("ProMdlErase", model); }

// Nothing depends on a model yet: only the model itself goes.
KIT_API KitStatus ProMdlEraseAll(ProMdl model) { return EraseRequest("ProMdlEraseAll", model); }

// ------------------------------------------------------- attributes ----

KIT_API KitStatus ProMdlModifVerify(ProMdl model, int* modified) {
    return ModelRead("ProMdlModifVerify", model, modified,
                     [](const Model& m) { return m.modified ? 1 : 0; });
}

KIT_API KitStatus ProMdlIsSkeleton(ProMdl model, int* skeleton) {
    return ModelRead("ProMdlIsSkeleton", model, skeleton,
                     [](const Model& m) { return m.skeleton ? 1 : 0; });
}

KIT_API KitStatus ProFaminstanceGenericGet(ProMdl model, int mode, ProMdl* generic) {
    return WithModel("ProFaminstanceGenericGet", {{"mode", Num(mode)}}, model,
                     [&](CreoSession& s, Model& m) -> KitStatus {
        // Mode 1 asks for the direct generic, mode 0 for the one at the top of the chain.
        if (!generic || (mode != 0 && mode != 1)) return PRO_TK_BAD_INPUTS;
        Model* g = m.generic ? ModelByHandle(s, m.generic) : nullptr;
        // A generic that is named but not in session is reported like no generic at all.
        if (!g) return PRO_TK_E_NOT_FOUND;
        // If A is an instance of B and B of C, mode 1 answers B and mode 0 walks on to C. The walk
        // ends at the last generic still in session, and takes no more steps than there are
        // models.
        std::uintptr_t answer = m.generic;
        // The top of the table; a cycle (a control's doing) stops the walk.
        for (std::size_t steps = 0; mode == 0 && g->generic && steps < s.models.size(); ++steps) {
            Model* up = ModelByHandle(s, g->generic);
            if (!up) break;
            answer = g->generic;
            g = up;
        }
        *generic = reinterpret_cast<ProMdl>(answer);
        return PRO_TK_NO_ERROR;
    });
}

// ------------------------------------------------------------ units ----

KIT_API KitStatus ProMdlPrincipalunitsystemGet(ProMdl model, ProUnitsystem* system) {
    return WithModel("ProMdlPrincipalunitsystemGet", {}, model, [&](CreoSession&, Model& m) -> KitStatus {
        if (!system) return PRO_TK_BAD_INPUTS;
        system->owner = model;
        // A long name is cut to fit the record. The comparisons in ProMdlPrincipalunitsystemSet
        // and ProUnitsystemUnitGet cut their side in the same way, so the record can be handed
        // back.
        CopyField(system->name, PRO_NAME_SIZE, m.unitSystem);
        return PRO_TK_NO_ERROR;
    });
}

KIT_API KitStatus ProMdlPrincipalunitsystemSet(ProMdl model, const ProUnitsystem* system,
                                               int conversion, int flag, int regeneration) {
    std::wstring name;
    // Read ahead of Enter because the name is among the arguments given to it. A null record and a
    // name without a terminator both leave `named` false, and are refused once the model is found.
    const bool named = system && ReadField(system->name, PRO_NAME_SIZE, name);
    if (KitStatus st = Enter("ProMdlPrincipalunitsystemSet",
                             {{"name", named ? Text(name.c_str()) : std::string("(null)")},
                              {"conversion", Num(conversion)},
                              {"flag", Num(flag)},
                              {"regeneration", Num(regeneration)}}))
        return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(model, s, m)) return st;
    if (!named || (conversion != 0 && conversion != 1)) return PRO_TK_BAD_INPUTS;
    // The model's own system is compared before the table is searched, since SetModelUnits can
    // give it a name the table does not have. Setting it again succeeds without touching the
    // model.
    if (name == RecordName(m->unitSystem)) return PRO_TK_NO_ERROR;   // already so
    const KnownSystem* k = KnownByRecordName(name);
    if (!k) return PRO_TK_E_NOT_FOUND;
    // Takes the full name from the table, not the one from the record, which may be cut.
    m->unitSystem = k->name;
    m->lengthUnit = k->length;
    Touch(*m);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProUnitsystemUnitGet(const ProUnitsystem* system, int type, ProUnititem* unit) {
    if (KitStatus st = Enter("ProUnitsystemUnitGet", {{"type", Num(type)}})) return st;
    // Comes before the argument checks, so a session that does not answer is reported first, even
    // when the record is null.
    if (!Answering()) return PRO_TK_COMM_ERROR;
    if (!system || !unit) return PRO_TK_BAD_INPUTS;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(system->owner, s, m)) return st;
    std::wstring name;
    if (!ReadField(system->name, PRO_NAME_SIZE, name)) return PRO_TK_BAD_INPUTS;
    if (type != PRO_UNITTYPE_LENGTH) return PRO_TK_E_NOT_FOUND;
    std::wstring length;
    // The model's own system goes first because SetModelUnits may have paired its name with
    // another length unit than the table does. Other known systems can be asked about as well,
    // whether or not the model uses them.
    if (name == RecordName(m->unitSystem)) {
        length = m->lengthUnit;
    } else if (const KnownSystem* k = KnownByRecordName(name)) {
        length = k->length;
    } else {
        return PRO_TK_E_NOT_FOUND;
    }
    unit->owner = system->owner;
    CopyField(unit->name, PRO_NAME_SIZE, length);
    return PRO_TK_NO_ERROR;
}

// --------------------------------------------------- version stamps ----

KIT_API KitStatus ProMdlVerstampGet(ProMdl model, ProVerstamp* stamp) {
    // The stamp keeps the number the model had at this moment; later changes to the model do not
    // alter it. It lives until ProVerstampFree.
    return ModelRead("ProMdlVerstampGet", model, stamp,
                     [](const Model& m) { return NewStamp(m.verstamp); });
}

KIT_API KitStatus ProVerstampStringGet(ProVerstamp stamp, char** text) {
    if (KitStatus st = Enter("ProVerstampStringGet")) return st;
    long value = 0;
    if (!text || !StampValue(stamp, value)) return PRO_TK_BAD_INPUTS;
    // A stamp of value 12 gives the text "VS-12", which ProStringVerstampGet can read back.
    char* p = NewStampText(kStampPrefix + std::to_string(value));
    if (!p) return PRO_TK_OUT_OF_MEMORY;
    *text = p;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProStringVerstampGet(const char* text, ProVerstamp* stamp) {
    if (KitStatus st = Enter("ProStringVerstampGet", {{"text", Text(text)}})) return st;
    if (!text || !stamp) return PRO_TK_BAD_INPUTS;
    const std::size_t prefix = sizeof(kStampPrefix) - 1;
    if (std::strncmp(text, kStampPrefix, prefix) != 0) return PRO_TK_BAD_INPUTS;
    const char* digits = text + prefix;
    // Eighteen digits stay below 10^18, which fits a 64-bit long long, so the sum below cannot
    // overflow. The bare prefix with no digits is refused.
    if (!*digits || std::strlen(digits) > 18) return PRO_TK_BAD_INPUTS;
    long long value = 0;
    for (const char* c = digits; *c; ++c) {
        if (*c < '0' || *c > '9') return PRO_TK_BAD_INPUTS;
        // "VS-120" runs through 1, 12 and 120. Leading zeros add nothing, so "VS-007" and "VS-7"
        // give equal stamps.
        value = value * 10 + (*c - '0');
    }
    *stamp = NewStamp(static_cast<long>(value));
    return PRO_TK_NO_ERROR;
}

// Answers 1 or 0, not a status. A failed entry or a stamp that is not live gives 0, so a null
// stamp is not even equal to itself.
KIT_API int ProVerstampEqual(ProVerstamp a, ProVerstamp b) {
    if (Enter("ProVerstampEqual") != PRO_TK_NO_ERROR) return 0;
    long va = 0;
    long vb = 0;
    return StampValue(a, va) && StampValue(b, vb) && va == vb ? 1 : 0;
}

KIT_API KitStatus ProVerstampFree(ProVerstamp* stamp) {
    if (KitStatus st = Enter("ProVerstampFree")) return st;
    if (!stamp) return PRO_TK_BAD_INPUTS;
    const std::uintptr_t h = reinterpret_cast<std::uintptr_t>(*stamp);
    // If the handle is refused, the value and the caller's pointer stay as they were.
    if (KitStatus st = FreeObject(h, kVerstamp)) return st;
    StampValues().erase(h);
    *stamp = nullptr;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProVerstampStringFree(char** text) {
    if (KitStatus st = Enter("ProVerstampStringFree")) return st;
    if (!text) return PRO_TK_BAD_INPUTS;
    // The kind is the one NewStampText allocates with; the two must change together.
    if (KitStatus st = FreeBlock(*text, BlockKind::Verstamp)) return st;
    *text = nullptr;
    return PRO_TK_NO_ERROR;
}

// ---------------------------------------------- display and views ----

KIT_API KitStatus ProMdlDisplay(ProMdl model) {
    return WithModel("ProMdlDisplay", {}, model, [&](CreoSession& s, Model&) -> KitStatus {
        ShowInWindow(s, reinterpret_cast<std::uintptr_t>(model));
        return PRO_TK_NO_ERROR;
    });
}

KIT_API KitStatus ProTreetoolRefresh(ProMdl model) {
    return WithModel("ProTreetoolRefresh", {}, model, [&](CreoSession&, Model& m) -> KitStatus {
        ++m.treeRefreshes;
        return PRO_TK_NO_ERROR;
    });
}

KIT_API KitStatus ProDisplistInvalidate(ProMdl model) {
    return WithModel("ProDisplistInvalidate", {}, model, [&](CreoSession& s, Model& m) -> KitStatus {
        // A model that no window shows has no display to invalidate, so the counter stays as it
        // was.
        if (!Shown(s, reinterpret_cast<std::uintptr_t>(model))) return PRO_TK_NOT_EXIST;
        ++m.displayListInvalidations;
        return PRO_TK_NO_ERROR;
    });
}

KIT_API KitStatus ProViewStore(ProMdl model, const wchar_t* name, ProView* view) {
    return ByViewName("ProViewStore", model, name, view, [&](Model& m, View* v) {
        // A name already in use overwrites that view's matrix and keeps its handle, so a ProView
        // obtained earlier remains usable.
        if (!v) {
            View fresh;
            fresh.handle = NewHandle();
            fresh.name = name;
            m.views.push_back(fresh);
            // Taken from the vector after the insertion, since `fresh` is only a local copy.
            v = &m.views.back();
        }
        CopyMatrix(v->matrix, m.viewMatrix);
        Touch(m);
        *view = reinterpret_cast<ProView>(v->handle);
        return PRO_TK_NO_ERROR;
    });
}

KIT_API KitStatus ProViewRetrieve(ProMdl model, const wchar_t* name, ProView* view) {
    return ByViewName("ProViewRetrieve", model, name, view, [&](Model& m, const View* v) -> KitStatus {
        if (!v) return PRO_TK_E_NOT_FOUND;
        // Replaces the current orientation with the stored one, the reverse of ProViewStore. The
        // stored view is not changed, and the model is not touched.
        CopyMatrix(m.viewMatrix, v->matrix);
        *view = reinterpret_cast<ProView>(v->handle);
        return PRO_TK_NO_ERROR;
    });
}

KIT_API KitStatus ProViewNameToView(ProMdl model, const wchar_t* name, ProView* view) {
    return ByViewName("ProViewNameToView", model, name, view, [&](const Model&, const View* v) -> KitStatus {
        // Gives the handle alone and leaves the current orientation as it is, unlike
        // ProViewRetrieve.
        if (!v) return PRO_TK_E_NOT_FOUND;
        *view = reinterpret_cast<ProView>(v->handle);
        return PRO_TK_NO_ERROR;
    });
}

KIT_API KitStatus ProViewReset(ProMdl model, ProView view) {
    // There is no matrix from the caller to check, so `given` is simply true. A null view resets
    // the current orientation.
    return OnViewMatrix("ProViewReset", model, view, true, [](Model&, double(*matrix)[4]) {
        Identity(matrix);
        return PRO_TK_NO_ERROR;
    });
}

KIT_API KitStatus ProViewRefit(ProMdl model, ProView view) {
    return OnViewMatrix("ProViewRefit", model, view, true, [](Model& m, double(*matrix)[4]) {
        // Clears the first three entries of the last row; the upper three rows and matrix[3][3]
        // stay as they are.
        for (int j = 0; j < 3; ++j) matrix[3][j] = 0.0;
        ++m.viewRefits;
        return PRO_TK_NO_ERROR;
    });
}

KIT_API KitStatus ProViewMatrixGet(ProMdl model, ProView view, ProMatrix matrix) {
    // An array parameter arrives as a pointer and can be null. OnViewMatrix tests the flag before
    // it runs the body, so the copy has a matrix to write to.
    const bool given = matrix != nullptr;
    return OnViewMatrix("ProViewMatrixGet", model, view, given, [&](Model&, double(*source)[4]) {
        CopyMatrix(matrix, source);
        return PRO_TK_NO_ERROR;
    });
}

KIT_API KitStatus ProViewMatrixSet(ProMdl model, ProView view, const ProMatrix matrix) {
    const bool given = matrix != nullptr;
    return OnViewMatrix("ProViewMatrixSet", model, view, given, [&](Model& m, double(*target)[4]) {
        // `target` is the model's own storage, so this copy is all it takes to set the
        // orientation.
        CopyMatrix(target, matrix);
        if (view) Touch(m);   // a stored view is part of the model
        return PRO_TK_NO_ERROR;
    });
}

}  // extern "C"

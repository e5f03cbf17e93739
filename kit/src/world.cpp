/*
 * Keeps the single simulated world and gives the kit's functions their shared lookups and state
 * changes. A kit call passes through Enter, which journals it, lets waiting events and an owed
 * exit notification run, and answers an injected status if one is due. FindModel then resolves the
 * model in the answering session, and the by-id and by-name lookups go through indexes kept beside
 * the model's lists. Attaching, detaching and session exit change the client state that later
 * calls read.
 */
#include "world.h"

#include <cstdlib>
#include <cstring>

namespace kitsim {
namespace detail {

// Built at the first use, so code that runs during static initialization already finds a complete
// world.
World& TheWorld() {
    static World world;
    return world;
}

// A count rather than a flag, so that scopes can nest: the outer one stays in force when the inner
// one ends.
OwnCalls::OwnCalls() { ++TheWorld().ownCalls; }
OwnCalls::~OwnCalls() { --TheWorld().ownCalls; }

namespace {

// Creo calls into the application while it waits in a request: an owed exit
// notification and the events set for the next request. The client-side
// utilities (Kit...) are no requests; inside the event loop the loop serves.
void ServeDuringRequest(const char* fn) {
    World& w = TheWorld();
    // Code served from here may make kit calls, which come back through Enter; servingRequest
    // stops them from serving again.
    if (w.client.inLoop || w.client.servingRequest) return;
    if (std::strncmp(fn, "Kit", 3) == 0) return;
    if (std::strcmp(fn, "AsyncEventLoopRun") == 0) return;   // the loop delivers
    if (!w.client.exitPending && w.client.duringRequest.empty()) return;
    w.client.servingRequest = true;
    DeliverExitNotification();
    // The queue is emptied before anything is served. An event queued by a handler waits for a
    // later request and cannot disturb this iteration.
    std::vector<Event> events;
    events.swap(w.client.duringRequest);
    for (const Event& e : events) {
        ServeEvent(e);
        // An event may end the attached session, so a notification it leaves owed goes out before
        // the next event is served.
        DeliverExitNotification();
    }
    w.client.servingRequest = false;
}

}  // namespace

KitStatus Enter(const char* fn, std::map<std::string, std::string> args) {
    World& w = TheWorld();
    if (w.ownCalls > 0) return PRO_TK_NO_ERROR;
    ++w.calls;
    if (w.journalOn) w.journal.push_back(Call{fn, std::move(args)});
    // Comes before the fault lookup because served code can reach Enter and use up faults itself;
    // an iterator taken earlier could be left dangling.
    ServeDuringRequest(fn);
    if (w.faults.empty()) return PRO_TK_NO_ERROR;
    auto it = w.faults.find(fn);
    if (it == w.faults.end()) return PRO_TK_NO_ERROR;
    KitStatus answer = PRO_TK_NO_ERROR;
    bool hit = false;
    // Every fault armed for the function counts down on each call, even on a call that another
    // fault breaks. With countdowns 1 and 3, the first call answers the first status, the second
    // passes and the third answers the other. When several fall due together, the earliest in the
    // list gives the answer and all of them are removed.
    for (auto f = it->second.begin(); f != it->second.end();) {
        if (--f->countdown == 0) {
            if (!hit) answer = f->status;
            hit = true;
            f = it->second.erase(f);
        } else {
            ++f;
        }
    }
    if (it->second.empty()) w.faults.erase(it);
    return answer;
}

// Numbers start at 1, so the 0 that means "not attached" gives null.
CreoSession* SessionByNumber(int number) {
    World& w = TheWorld();
    if (number < 1 || number > static_cast<int>(w.sessions.size())) return nullptr;
    return w.sessions[static_cast<std::size_t>(number - 1)].get();
}

Model& NeedModel(ProMdl handle, CreoSession** session) {
    for (auto& s : TheWorld().sessions) {
        if (Model* m = ModelByHandle(*s, reinterpret_cast<std::uintptr_t>(handle))) {
            if (session) *session = s.get();
            return *m;
        }
    }
    std::abort();   // a test named a model it never added
}

CreoSession& NeedSession(int session) {
    CreoSession* s = SessionByNumber(session);
    if (!s) std::abort();   // a test asked for a session it never added
    return *s;
}

CreoSession* Answering() {
    World& w = TheWorld();
    // A session still running its user_initialize answers without the alive and answering checks,
    // and takes precedence over the attachment.
    if (w.client.initializing) return SessionByNumber(w.client.initializing);
    CreoSession* s = SessionByNumber(w.client.attached);
    if (!s || !s->alive || !s->answering) return nullptr;
    return s;
}

std::uintptr_t NewHandle() {
    World& w = TheWorld();
    // Advances before returning: from the initial 0x1000, the first handle is 0x1010.
    w.nextHandle += 0x10;
    return w.nextHandle;
}

std::uintptr_t NewObject(const std::string& kind) {
    const std::uintptr_t h = NewHandle();
    TheWorld().objects[h] = kind;
    return h;
}

bool LiveObject(std::uintptr_t handle, const std::string& kind) {
    const auto& objects = TheWorld().objects;
    auto it = objects.find(handle);
    return it != objects.end() && it->second == kind;
}

KitStatus FreeObject(std::uintptr_t handle, const std::string& kind) {
    if (!handle) return PRO_TK_BAD_INPUTS;
    // Handles are not reissued, so freeing one twice, or under another kind, ends here.
    if (!LiveObject(handle, kind)) return PRO_TK_BAD_INPUTS;
    TheWorld().objects.erase(handle);
    return PRO_TK_NO_ERROR;
}

Model* ModelByHandle(CreoSession& s, std::uintptr_t handle) {
    auto it = s.models.find(handle);
    return it == s.models.end() ? nullptr : &it->second;
}

KitStatus FindModel(ProMdl handle, CreoSession*& session, Model*& model) {
    session = Answering();
    model = nullptr;
    // The order of the checks decides the status: without a session even a null handle answers
    // PRO_TK_COMM_ERROR.
    if (!session) return PRO_TK_COMM_ERROR;
    if (!handle) return PRO_TK_BAD_INPUTS;
    model = ModelByHandle(*session, reinterpret_cast<std::uintptr_t>(handle));
    return model ? PRO_TK_NO_ERROR : PRO_TK_INVALID_PTR;
}

bool IsSolid(const Model& m) {
    return m.type == PRO_MDL_PART || m.type == PRO_MDL_ASSEMBLY || m.type == PRO_MDL_MFG;
}

namespace {

// Goes through unsigned int so that a negative identifier is not sign-extended: with a 64-bit
// size_t, -1 becomes 0xFFFFFFFF.
std::size_t IdKey(int id) { return static_cast<std::size_t>(static_cast<unsigned int>(id)); }

template <typename Element>
std::size_t IdOf(const Element& e) {
    return IdKey(e.id);
}

template <typename Element>
auto SameId(int id) {
    return [id](const Element& e) { return e.id == id; };
}

}  // namespace

Feature* FeatureById(Model& m, int id) {
    // The pointer leads into the model's own vector, so adding or removing features may invalidate
    // it.
    return m.featureIds.Find(m.features, IdKey(id), m.layout, IdOf<Feature>, SameId<Feature>(id));
}

const Feature* FeatureById(const Model& m, int id) {
    return m.featureIds.Find(m.features, IdKey(id), m.layout, IdOf<Feature>, SameId<Feature>(id));
}

Feature* FeatureByName(Model& m, const std::wstring& name) {
    return m.featureNames.Find(
        m.features, NameHash(name), m.layout, [](const Feature& f) { return NameHash(f.name); },
        [&name](const Feature& f) { return f.name == name; });
}

Layer* LayerById(Model& m, int id) {
    return m.layerIds.Find(m.layers, IdKey(id), m.layout, IdOf<Layer>, SameId<Layer>(id));
}

Layer* LayerByName(Model& m, const std::wstring& name) {
    return m.layerNames.Find(
        m.layers, NameHash(name), m.layout, [](const Layer& l) { return NameHash(l.name); },
        [&name](const Layer& l) { return l.name == name; });
}

Dimension* DimensionById(Model& m, int id) {
    return m.dimensionIds.Find(m.dimensions, IdKey(id), m.layout, IdOf<Dimension>,
                               SameId<Dimension>(id));
}

RelationSet* RelsetByHandle(Model& m, std::uintptr_t handle) {
    return m.relsetHandles.Find(
        m.relsets, static_cast<std::size_t>(handle), m.layout,
        [](const RelationSet& r) { return static_cast<std::size_t>(r.handle); },
        [handle](const RelationSet& r) { return r.handle == handle; });
}

Param* ParamByName(Model& m, const std::pair<int, int>& key, const std::wstring& name) {
    auto list = m.params.find(key);
    if (list == m.params.end()) return nullptr;
    // operator[] creates the owner's index at its first lookup; the check above keeps owners
    // without parameters from gaining one.
    return m.paramNames[key].Find(
        list->second, FoldedNameHash(name), m.layout,
        [](const Param& p) { return FoldedNameHash(p.name); },
        [&name](const Param& p) { return SameName(p.name, name); });
}

// One count serves all the model's indexes, so a change to one list also makes the others rebuild
// at their next lookup.
void Relayout(Model& m) { ++m.layout; }

bool HasFeature(const Model& m, int id) { return FeatureById(m, id) != nullptr; }

namespace {
template <typename Items>
bool HasId(const Items& items, int id) {
    for (const auto& i : items)
        if (i.id == id) return true;
    return false;
}
}  // namespace

bool HoldsItem(const Model& m, int type, int id) {
    // The model's own type is tested first, so its identifier is compared with the model's and not
    // with the items inside it.
    if (type == m.type) return id == m.id;
    switch (type) {
    case PRO_FEATURE:
        return HasFeature(m, id);
    case PRO_LAYER:
        return HasId(m.layers, id);
    case PRO_SURFACE:
        return HasId(m.surfaces, id);
    case PRO_QUILT:
        return HasId(m.quilts, id);
    case PRO_NOTE:
        return HasId(m.notes, id);
    case PRO_DIMENSION:
        return HasId(m.dimensions, id);
    default:
        return m.featureItems.Find(m, type, id) != nullptr;
    }
}

std::uint64_t FeatureItemIndex::Key(int type, int id) {
    // Type in the upper half, identifier in the lower: type 3 and id 5 give 0x0000000300000005.
    // Without the 32-bit cast, a negative identifier would overwrite the type bits.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(type)) << 32) |
           static_cast<std::uint32_t>(id);
}

bool FeatureItemIndex::Current(const Model& m) const {
    return layout_ == m.layout && features_ == m.features.size() && nextId_ == m.nextItemId;
}

void FeatureItemIndex::Build(const Model& m) const {
    owner_.clear();
    for (const Feature& f : m.features)
        for (const FeatureItem& item : f.items) owner_.emplace(Key(item.type, item.id), f.id);
    layout_ = m.layout;
    features_ = m.features.size();
    nextId_ = m.nextItemId;
}

// The first attempt uses the index as it stands and confirms the hit against the feature itself. A
// miss or an outdated hit leads to one rebuild and a second attempt; 0 means no owner.
int FeatureItemIndex::OwnerOf(const Model& m, int type, int id) const {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0) {
            // An index that is still current has nothing to gain from a rebuild, so repeated
            // misses don't walk all features again.
            if (Current(m)) return 0;
            Build(m);
        }
        auto it = owner_.find(Key(type, id));
        if (it == owner_.end()) continue;
        const Feature* f = FeatureById(m, it->second);
        if (!f) continue;
        for (const FeatureItem& item : f->items)
            if (item.type == type && item.id == id) return f->id;
    }
    return 0;
}

const FeatureItem* FeatureItemIndex::Find(const Model& m, int type, int id) const {
    const int owner = OwnerOf(m, type, id);
    if (!owner) return nullptr;
    // FeatureById is not null here, since OwnerOf has just found the item in that feature.
    for (const FeatureItem& item : FeatureById(m, owner)->items)
        if (item.type == type && item.id == id) return &item;
    return nullptr;
}

FeatureItem* FeatureItemIndex::Find(Model& m, int type, int id) const {
    return const_cast<FeatureItem*>(Find(static_cast<const Model&>(m), type, id));
}

void Touch(Model& m) {
    m.modified = true;
    ++m.verstamp;
}

std::string Text(const char* s) { return s ? std::string(s) : std::string("(null)"); }

std::string Text(const wchar_t* s) {
    if (!s) return "(null)";
    std::string out;
    // Characters below 256 become one byte, all others '?': U+00E9 gives the byte 0xE9, U+20AC a
    // question mark.
    for (; *s; ++s) out += static_cast<unsigned long>(*s) < 256 ? static_cast<char>(*s) : '?';
    return out;
}

std::string Num(long long v) { return std::to_string(v); }

ProProcessHandle Attach(CreoSession& s) {
    World& w = TheWorld();
    w.client.attached = s.number;
    // Makes each attachment's handle distinct: attaching twice to session 2 gives low 2 both
    // times, but a different high. Detach leaves the count alone for this reason.
    ++w.client.generation;
    w.client.process.low = static_cast<std::uint32_t>(s.number);
    w.client.process.high = w.client.generation;
    return w.client.process;
}

void Detach() {
    World& w = TheWorld();
    w.client.attached = 0;
    w.client.process = ProProcessHandle{0, 0};
}

CreoSession* LiveAttachment() {
    CreoSession* s = SessionByNumber(TheWorld().client.attached);
    return (s && s->alive && s->answering) ? s : nullptr;
}

void SessionExits(CreoSession& s) {
    World& w = TheWorld();
    s.alive = false;
    // Must be compared before Detach, which resets the attached number to 0.
    if (w.client.attached != s.number) return;
    Detach();
    if (w.client.exitNotify) w.client.exitPending = true;
}

void DeliverExitNotification() {
    Client& c = TheWorld().client;
    if (!c.exitPending) return;
    // Flag and callback are both cleared before the call: a kit request made by the callback
    // doesn't deliver it again, and a callback registered meanwhile is kept.
    c.exitPending = false;
    const ProServerExitFn notify = c.exitNotify;
    // The notification belonged to the connection that ended.
    c.exitNotify = nullptr;
    if (notify) Guarded([&] { notify(); });
}

CreoSession& StartSession(const std::string& command) {
    World& w = TheWorld();
    SessionSpec desc;
    const int number = AddSession(desc);
    // The world holds sessions through unique_ptr, so this reference stays valid when more are
    // added. The client is not attached here, only told which session started last.
    CreoSession& s = *w.sessions[static_cast<std::size_t>(number - 1)];
    s.launchCommand = command;
    w.client.lastStarted = number;
    return s;
}

}  // namespace detail
}  // namespace kitsim

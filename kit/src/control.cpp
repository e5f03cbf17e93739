// The test controls of the simulated world.
#include <cstdlib>

#include "alloc.h"
#include "world.h"

namespace kitsim {

using namespace detail;


// Builds, steers and reads the one simulated world behind TheWorld() for the tests. A test adds
// sessions and models, plants options, faults and scripted events, lets the application run, and
// then reads back the journal, messages and counters. Sessions are addressed by the number
// AddSession returns, models by the handle AddModel returns. Readers return copies, so a result
// keeps its content while the world moves on.
void Reset() {
    World& w = TheWorld();
    // What the application left live is released with the old world.
    std::vector<const void*> arrays(w.arrays.begin(), w.arrays.end());
    // The loop walks a copy of the handles, since freeing an array may take it out of w.arrays
    // during the walk.
    for (const void* a : arrays) {
        KitArray p = const_cast<void*>(a);
        KitArrayFree(&p);
    }
    std::vector<const void*> blocks;
    for (const auto& b : w.blocks) blocks.push_back(b.first);
    for (const void* b : blocks) std::free(const_cast<void*>(b));
    // This comes last because the old world holds the addresses of the arrays and blocks;
    // replacing it first would lose them. Pointers to the old sessions and models dangle from here
    // on.
    w = World();
}

// Numbers count from 1 in the order of adding: the second session, on host pc1, gets number 2 and
// the identifier SIMCREO:2@pc1.
int AddSession(const SessionSpec& desc) {
    World& w = TheWorld();
    auto s = std::make_unique<CreoSession>();
    s->number = static_cast<int>(w.sessions.size()) + 1;
    s->desc = desc;
    s->identifier = "SIMCREO:" + std::to_string(s->number) + "@" + desc.host;
    w.sessions.push_back(std::move(s));
    // Read through the vector, because s is empty after the move.
    return w.sessions.back()->number;
}

int SessionCount() { return static_cast<int>(TheWorld().sessions.size()); }
std::string SessionIdentifier(int session) { return NeedSession(session).identifier; }
bool SessionAlive(int session) { return NeedSession(session).alive; }
void SetAnswering(int session, bool answering) { NeedSession(session).answering = answering; }
void ExitSession(int session) {
    CreoSession& s = NeedSession(session);
    if (s.alive) SessionExits(s);
}
std::string LaunchCommand(int session) { return NeedSession(session).launchCommand; }
bool TextFolderGiven(int session) { return NeedSession(session).textFolderGiven; }
std::string TextFolder(int session) { return NeedSession(session).textFolder; }
std::wstring Workspace(int session) { return NeedSession(session).desc.workspace; }
void SetDateCode(int session, const std::string& code) { NeedSession(session).desc.dateCode = code; }

void SetOption(int session, const std::wstring& name, const std::vector<std::wstring>& values) {
    SessionSpec& desc = NeedSession(session).desc;
    desc.options[name] = values;
    // Names are added here and not taken out, so an option given two values and later one still
    // counts as multi-valued.
    if (values.size() > 1) desc.multiValued.insert(name);
}

// An option that was never set and one set to no values both answer an empty vector.
std::vector<std::wstring> Option(int session, const std::wstring& name) {
    const auto& options = NeedSession(session).desc.options;
    auto it = options.find(name);
    return it == options.end() ? std::vector<std::wstring>() : it->second;
}

std::vector<Message> Messages(int session) { return NeedSession(session).messages; }
std::vector<Command> Commands(int session) { return NeedSession(session).commands; }

ProMdl AddModel(int session, const std::wstring& name, int type) {
    CreoSession& s = NeedSession(session);
    const std::uintptr_t h = NewHandle();
    Model m;
    m.name = name;
    m.type = type;
    // Ids count up per session, so models of two sessions can share an id.
    m.id = s.nextModelId++;
    s.models[h] = m;
    return reinterpret_cast<ProMdl>(h);
}

void SetCurrentModel(int session, ProMdl model) {
    NeedSession(session).current = reinterpret_cast<std::uintptr_t>(model);
}

bool ClientSetUp() { return TheWorld().client.setUp; }
int AttachedSession() { return TheWorld().client.attached; }
int LastStartedSession() { return TheWorld().client.lastStarted; }
void SetWcharSize(int size) { TheWorld().wcharSize = size; }

std::vector<Call> Journal() { return TheWorld().journal; }

std::vector<std::string> CallNames() {
    std::vector<std::string> out;
    for (const Call& c : TheWorld().journal) out.push_back(c.fn);
    return out;
}

std::vector<Call> CallsOf(const std::string& fn) {
    std::vector<Call> out;
    for (const Call& c : TheWorld().journal)
        if (c.fn == fn) out.push_back(c);
    return out;
}

int CountOf(const std::string& fn) { return static_cast<int>(CallsOf(fn).size()); }

// Empties the recorded entries, so CountOf starts again from zero; the separate counter behind
// CallCount keeps running.
void ClearJournal() { TheWorld().journal.clear(); }

void SetJournal(bool on) { TheWorld().journalOn = on; }

long long CallCount() { return TheWorld().calls; }

// Faults for one function queue up in the order given. An nth below 1 is taken as 1.
void FailCall(const std::string& fn, KitStatus status, int nth) {
    if (nth < 1) nth = 1;
    TheWorld().faults[fn].push_back(Fault{nth, status});
}

int LiveAllocations() {
    const World& w = TheWorld();
    // Values read straight from a feature's tree (and their selections)
    // are the feature's, not the application's.
    std::size_t borrowed = 0;
    for (const auto& v : w.values)
        if (v.second.borrowed) borrowed += v.second.selection ? 2 : 1;
    // The subtraction is unsigned, so what borrowed counts must also be in the sum. With three
    // values, one of them borrowed with a selection, and one record for that selection, the sum is
    // 4, borrowed is 2 and the answer is 2.
    return static_cast<int>(w.arrays.size() + w.blocks.size() + w.objects.size() + w.elements.size() +
                            w.values.size() + w.paths.size() + w.pendingElements + w.pendingRecords - borrowed);
}

// The same sum as in LiveAllocations with the borrowed records left in; a new kind of record
// belongs in both.
int HeldRecords() {
    const World& w = TheWorld();
    return static_cast<int>(w.arrays.size() + w.blocks.size() + w.objects.size() + w.elements.size() +
                            w.values.size() + w.paths.size() + w.pendingElements + w.pendingRecords);
}

int EscapedExceptions() { return TheWorld().escapedExceptions; }

void Script(const Event& event) { TheWorld().script.push_back(event); }
void DuringNextRequest(const Event& event) { TheWorld().client.duringRequest.push_back(event); }
void SetIdleBudget(int steps) { TheWorld().idleBudget = steps; }
// Zero and negative arguments both store 0.
void FailArrayGrowth(int nth) { TheWorld().growthFailsIn = nth > 0 ? nth : 0; }
bool IdleBudgetExhausted() { return TheWorld().client.budgetExhausted; }
int EventLoopChecks() { return TheWorld().client.checks; }
int EventLoopRuns() { return TheWorld().client.runs; }

}  // namespace kitsim

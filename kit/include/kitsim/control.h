// Test controls of the simulated Creo world. Tests, benches and examples may
// include this header; the library never does.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "kit/kit.h"

namespace kitsim {

// ---------------------------------------------------------------- world ----

// A fresh world: no Creo sessions, a client never set up, an empty journal,
// no injected failures, no script, the kit's own wide-character size.
KIT_API void Reset();

struct SessionSpec {
    std::string host = "localhost";
    std::string netaddr = "127.0.0.1";
    int addressVersion = 1;
    int addressType = 1;
    int rpcnum = 536870911;
    int rpcversion = 1;
    std::wstring workspace;                    // registered workspace, empty: none
    std::string dateCode = "M090 2026-12";
    std::map<std::wstring, std::vector<std::wstring>> options;
    // Options that hold several values: ProConfigoptSet adds a value to
    // them and keeps the others (names compared without regard to case).
    std::set<std::wstring> multiValued;
};

// Adds a running Creo session; answers its number (1, 2, ...).
KIT_API int AddSession(const SessionSpec& desc = SessionSpec());
KIT_API int SessionCount();
// The connection identifier the kit issued for a session.
KIT_API std::string SessionIdentifier(int session);
KIT_API bool SessionAlive(int session);
// A session that does not answer: its requests answer PRO_TK_COMM_ERROR and
// AsyncStatusGet reports the attachment lost, which ends it (as do the
// event loop's seven failed checks in a row and a new attach request).
KIT_API void SetAnswering(int session, bool answering);
// The session exits now, while the client waits in no kit call: an
// attachment to it ends at once, and the client's exit notification is
// delivered during its next request (or at the start of its next event
// loop).
KIT_API void ExitSession(int session);
// The command line a started session was launched with ("" if added).
KIT_API std::string LaunchCommand(int session);
// The text folder passed when the client last attached to the session;
// textFolderGiven is false when none (null) was passed.
KIT_API bool TextFolderGiven(int session);
KIT_API std::string TextFolder(int session);
KIT_API std::wstring Workspace(int session);
KIT_API void SetDateCode(int session, const std::string& code);
// Configuration options keep every value as written, in order. Setting
// several values here makes the option one that holds several values
// (ProConfigoptSet then adds to it); ProConfigoptSet replaces the value of
// any other option.
KIT_API void SetOption(int session, const std::wstring& name,
                       const std::vector<std::wstring>& values);
KIT_API std::vector<std::wstring> Option(int session, const std::wstring& name);

struct Message {
    std::wstring file;
    std::string key;
    std::string argument;
    bool hasArgument;
};
KIT_API std::vector<Message> Messages(int session);

struct Command {
    ProCmdId id;
    std::string name;
    ProCmdActionFn action;
    ProCmdAccessFn access;
    int priority;
    std::string icon;
    std::string label, help, description;
    std::wstring messageFile;
};
KIT_API std::vector<Command> Commands(int session);

// A model of the session, enough for the current-model queries.
KIT_API ProMdl AddModel(int session, const std::wstring& name, int type);
// Makes a model current; a null model leaves no current model.
KIT_API void SetCurrentModel(int session, ProMdl model);

// --------------------------------------------------------------- client ----

KIT_API bool ClientSetUp();
// The session the client is attached to, 0 when none.
KIT_API int AttachedSession();
// The session started last (by AsyncStart or ProEngineerConnectionStart).
KIT_API int LastStartedSession();
// The kit's own wide-character size, as KitWcharSizeCheck answers it.
KIT_API void SetWcharSize(int size);

// -------------------------------------------------------------- journal ----

struct Call {
    std::string fn;
    std::map<std::string, std::string> args;   // key arguments; null is "(null)"
};
KIT_API std::vector<Call> Journal();
KIT_API std::vector<std::string> CallNames();
KIT_API std::vector<Call> CallsOf(const std::string& fn);
KIT_API int CountOf(const std::string& fn);
KIT_API void ClearJournal();
// Switches the recording of calls on or off (Reset switches it on). While
// off the journal keeps what it has and records nothing; injected failures
// still answer.
KIT_API void SetJournal(bool on);
// The kit calls the application made since the last Reset, counted as the
// journal records them (without the two text converters), whether the
// journal is on or off and across ClearJournal.
KIT_API long long CallCount();

// --------------------------------------------------------------- faults ----

// The nth next call (1: the next one) of the named function answers status
// without doing anything. Several may be armed for one function.
KIT_API void FailCall(const std::string& fn, KitStatus status, int nth = 1);

// ------------------------------------------------------------ allocations --

// Arrays, blocks and texts the kit handed out and that are not freed yet.
KIT_API int LiveAllocations();
// Every record the kit holds for a handle it handed out: what
// LiveAllocations counts and the values it lends from features' trees,
// which are its own and released by the kit itself (see
// ProFeatureElemValueGet).
KIT_API int HeldRecords();

// Exceptions that left one of the application's functions (an entry point,
// a command, a notification, a visit callback) into the kit. The kit stops
// each at its border and counts it; a sound application leaves this at 0.
KIT_API int EscapedExceptions();

// ----------------------------------------------------------- event loop ----

enum class EventKind {
    PickCommand,      // the user picks the named command
    CreoExits,        // the attached session exits: the exit notification
    EndApplication,   // Creo ends the application: user_terminate
    StopAnswering,    // the attached session stops answering
    ResumeAnswering,  // ... and answers again
    Idle              // `count` idle steps, one connection check each
};
struct Event {
    EventKind kind;
    std::string command;
    int count;
};
KIT_API void Script(const Event& event);
inline void ScriptPick(const std::string& command) { Script({EventKind::PickCommand, command, 0}); }
inline void ScriptIdle(int steps) { Script({EventKind::Idle, "", steps}); }
inline void ScriptEvent(EventKind kind) { Script({kind, "", 0}); }

// Creo calls into the application during the client's next request made
// outside the event loop (not a client-side Kit... utility): the events are
// served there, in order, before that request is answered (a command pick,
// the session exiting or stopping answering ...). Idle events do nothing.
KIT_API void DuringNextRequest(const Event& event);

// Arms a failure of kit-array growth: the nth growth of a kit array past
// its room from now on (the application's or one the kit makes on its
// behalf, such as the appends of ProSolidFeatstatusGet) answers
// PRO_TK_OUT_OF_MEMORY and leaves that array as it was.
KIT_API void FailArrayGrowth(int nth = 1);

// The idle steps a loop may take before it gives up (default 10000).
KIT_API void SetIdleBudget(int steps);
// True when the last loop ended because the idle budget ran out.
KIT_API bool IdleBudgetExhausted();
// Connection checks made by the last (or running) event loop.
KIT_API int EventLoopChecks();
// Event loops run so far.
KIT_API int EventLoopRuns();

}  // namespace kitsim

// The controls of each area of the world.
#include "kitsim/models.h"
#include "kitsim/windows.h"
#include "kitsim/geometry.h"
#include "kitsim/solids.h"
#include "kitsim/features.h"
#include "kitsim/mfg.h"
#include "kitsim/elemtree.h"
#include "kitsim/params.h"
#include "kitsim/dims.h"
#include "kitsim/outline.h"
#include "kitsim/udf.h"
#include "kitsim/curves.h"
#include "kitsim/csys.h"
#include "kitsim/clearance.h"
#include "kitsim/files.h"
#include "kitsim/exchange.h"
#include "kitsim/extdata.h"
#include "kitsim/drawings.h"

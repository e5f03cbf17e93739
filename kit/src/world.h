// The simulated world behind the kit: the Creo sessions and the client's
// state. Internal to the stand-in.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kitsim/control.h"

namespace kitsim {
namespace detail {

struct Model {
    std::wstring name;
    int type = 0;
};

struct CreoSession {
    int number = 0;
    SessionSpec spec;
    std::string identifier;
    bool alive = true;
    bool answering = true;
    std::string launchCommand;
    bool textFolderGiven = false;
    std::string textFolder;
    std::vector<Message> messages;
    std::vector<Command> commands;
    std::map<std::uintptr_t, Model> models;
    std::uintptr_t current = 0;
};

struct Client {
    bool setUp = false;
    int attached = 0;               // session number, 0 when not attached
    ProProcessHandle process{0, 0}; // handle issued at the last attach
    std::uint32_t generation = 0;
    int lastStarted = 0;
    int initializing = 0;           // session whose user_initialize is running
    ProServerExitFn exitNotify = nullptr;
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
    int wcharSize = static_cast<int>(sizeof(wchar_t));
    std::uintptr_t nextHandle = 0x1000;
    int escapedExceptions = 0;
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

// Makes the client attached to a session and issues a process handle.
ProProcessHandle Attach(CreoSession& s);
void Detach();

// Starts a new session from a command line.
CreoSession& StartSession(const std::string& command);

}  // namespace detail
}  // namespace kitsim

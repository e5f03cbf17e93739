// The client's event loop: scripted events and the connection check.
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

// Failures count in a row: one successful check sets the count back to zero, so six failures and
// then a live attachment start the count afresh.
const int kFailedChecksToQuit = 7;

bool ConnectionCheck() { return LiveAttachment() != nullptr; }

}  // namespace

namespace kitsim {
namespace detail {

// The session is looked up anew for each event, from the attachment as it stands at that moment,
// and may be null, so each case that uses it tests it first.
void ServeEvent(const Event& e) {
    World& w = TheWorld();
    CreoSession* s = SessionByNumber(w.client.attached);
    switch (e.kind) {
    case EventKind::PickCommand: {
        if (!s || !s->alive || !s->answering) return;
        for (const Command& c : s->commands) {
            if (c.name != e.command) continue;
            int access = PRO_CMD_ACCESS_AVAILABLE;
            // Access starts as available, so a command without an access function still runs its
            // action. The first command with the event's name ends the search, even when its
            // access refuses the action.
            if (c.access) Guarded([&] { access = c.access(PRO_CMD_ACCESS_QUERY); });
            if (access == PRO_CMD_ACCESS_AVAILABLE && c.action) Guarded([&] { c.action(); });
            return;
        }
        return;
    }
    case EventKind::CreoExits:
        if (!s || !s->alive) return;
        SessionExits(*s);
        return;
    case EventKind::EndApplication:
        if (!s || !s->alive) return;
        CallUserTerminate();
        return;
    case EventKind::StopAnswering:
        if (s) s->answering = false;
        return;
    case EventKind::ResumeAnswering:
        if (s) s->answering = true;
        return;
    case EventKind::Idle:
        return;
    }
}

}  // namespace detail
}  // namespace kitsim

extern "C" {

KIT_API KitStatus AsyncEventLoopRun(void) {
    if (KitStatus st = Enter("AsyncEventLoopRun")) return st;
    World& w = TheWorld();
    Client& c = w.client;
    if (c.inLoop) return PRO_TK_BAD_CONTEXT;
    c.inLoop = true;
    c.interrupted = false;
    c.checks = 0;
    c.budgetExhausted = false;
    ++c.runs;
    int failed = 0;
    int idleLeft = 0;   // idle steps an Idle event still asks for
    int steps = 0;
    // A notification owed since the session exited outside a loop.
    DeliverExitNotification();
    while (!c.interrupted) {
        // The next event waits until the idle steps of the last Idle event are used up. Idle with
        // count 3 followed by PickCommand gives three checks, then the pick. Serving an event uses
        // no step.
        if (idleLeft == 0 && !w.script.empty()) {
            // Copied, because the erase on the next line would leave a reference to the front
            // dangling.
            const Event e = w.script.front();
            w.script.erase(w.script.begin());
            if (e.kind == EventKind::Idle)
                idleLeft = e.count > 0 ? e.count : 0;
            else
                ServeEvent(e);
            DeliverExitNotification();
            continue;
        }
        // Steps add up over the whole run, not per Idle event. With a budget of 5 and an Idle of
        // 8, the loop ends after five checks, and events not yet served stay in the script.
        if (steps >= w.idleBudget) {
            c.budgetExhausted = true;
            break;
        }
        ++steps;
        if (idleLeft > 0) --idleLeft;
        ++c.checks;
        if (ConnectionCheck())
            failed = 0;
        else if (++failed >= kFailedChecksToQuit) {
            // The kit gives the connection up: the attachment has ended.
            if (c.attached) Detach();
            break;
        }
    }
    c.inLoop = false;
    c.interrupted = false;
    return PRO_TK_NO_ERROR;
}

// Only sets a flag, which the loop reads before its next pass, so the event or check under way
// still finishes.
KIT_API KitStatus AsyncEventLoopInterrupt(void) {
    if (KitStatus st = Enter("AsyncEventLoopInterrupt")) return st;
    Client& c = TheWorld().client;
    if (!c.inLoop) return PRO_TK_BAD_CONTEXT;
    c.interrupted = true;
    return PRO_TK_NO_ERROR;
}

}  // extern "C"

// Fault-sweep scenarios of the exported session.
#include <string>

#include "kitsim/control.h"
#include "plov2p.h"
#include "support.h"
#include "sweep.h"

namespace {

using Zorv::plov2pSession;
using sweep::Answers;
using sweep::Becomes;
using sweep::Lets;

// A session object with the message module set, attached to a running Creo
// when `attach` is set. Creo gets a text folder so that its start call
// registers the command.
void Prepare(plov2pSession& s, bool attach) {
    kitsim::SessionSpec desc;
    desc.options[L"display_planes"] = {L"yes"};
    desc.workspace = L"ws";
    kitsim::AddSession(desc);
    s.PutEnv(("PRO_COMM_MSG_EXE=" + testsupport::MessageModule()).c_str());
    s.Textpath("texts");
    if (attach) s.Connect();
}

#define SESSION_CASE(id, attach, body, ...)             \
    sweep::Register id(                                 \
        #id,                                            \
        [](sweep::Stage& stage) {                       \
            plov2pSession session;                      \
            Prepare(session, attach);                   \
            stage.Ready();                              \
            body;                                       \
        },                                              \
        sweep::Rules{__VA_ARGS__})

// The status check answers whether the client is attached: a failing check
// is the answer "not attached", whatever it says.
sweep::Rule NotAttached(int nth, const char* why) {
    return Lets("AsyncStatusGet", why).Nth(nth).AlsoCommError();
}

// The last session object detaches when it goes and reports nothing: its
// destructor must not throw.
#define DESTRUCTOR_DETACHES(nth)                                                              \
    NotAttached(nth, "the destructor's check: not attached, nothing to detach"),              \
        Lets("AsyncDisconnect", "the destructor reports no failure of its detach").AlsoCommError()

// What Creo's start call does once the client attached with a text folder:
// the wide-character check fails the attach with -1, the other steps'
// statuses are not tested (one failing step does not stop the others, and
// a failing command registration skips the icon and the designation).
#define CREO_STARTS(text)                                                                         \
    Becomes("KitWcharSizeCheck", PRO_TK_GENERAL_ERROR, text,                                      \
            "a failing check makes user_initialize answer -1, the attach's status")               \
        .AlsoCommError(),                                                                         \
        Lets("ProMessageDisplay", "the start message's status is not tested").AlsoCommError(),    \
        Lets("pro_notify_on_svr_exit", "the exit notification's status is not tested").AlsoCommError(), \
        Lets("ProCmdActionAdd", "no command: the icon and designation are skipped").AlsoCommError(), \
        Lets("ProCmdIconSet", "the icon's status is not tested").AlsoCommError(),                 \
        Lets("ProCmdDesignate", "the designation's status is not tested").AlsoCommError()

// After an attach the identifier is read back: not attached is -4, a
// failing read -1.
#define READS_IDENTIFIER(nth)                                                                    \
    Becomes("AsyncStatusGet", PRO_TK_E_NOT_FOUND, "Zorv::ProEngineer::ConnectInfo",             \
            "ConnectInfo's not-attached answer")                                                 \
        .Nth(nth)                                                                                \
        .AlsoCommError(),                                                                        \
        Becomes("AsyncConnectInfoGet", PRO_TK_GENERAL_ERROR, "Zorv::ProEngineer::ConnectInfo",  \
                "this kit call answers 1 on success; anything else is -1")                       \
            .AlsoCommError()

SESSION_CASE(plov2pSession_Connect_host, false, session.Connect("localhost", 1, 1, 536870911, 1, "127.0.0.1"),
             NotAttached(1, "not attached yet: the attach goes ahead"), CREO_STARTS("Zorv::ProEngineer::Connect"),
             READS_IDENTIFIER(2), DESTRUCTOR_DETACHES(3));
SESSION_CASE(plov2pSession_Connect, false, session.Connect(),
             NotAttached(1, "not attached yet: the attach goes ahead"), CREO_STARTS("Zorv::ProEngineer::Connect"),
             READS_IDENTIFIER(2), DESTRUCTOR_DETACHES(3));
SESSION_CASE(plov2pSession_Connect_command, false, session.Connect("creo.exe"),
             NotAttached(1, "not attached yet: the attach goes ahead"), CREO_STARTS("Zorv::ProEngineer::Connect"),
             READS_IDENTIFIER(2), DESTRUCTOR_DETACHES(3));
SESSION_CASE(plov2pSession_Connect_command_string, false, session.Connect(std::string("creo.exe")),
             NotAttached(1, "not attached yet: the attach goes ahead"), CREO_STARTS("Zorv::ProEngineer::Connect"),
             READS_IDENTIFIER(2), DESTRUCTOR_DETACHES(3));
SESSION_CASE(plov2pSession_ConnectWS, false, session.ConnectWS("ws"),
             NotAttached(1, "not attached yet: the attach goes ahead"), READS_IDENTIFIER(2),
             DESTRUCTOR_DETACHES(3));
// Start does not attach: the destructor finds nothing to detach.
SESSION_CASE(plov2pSession_Start, false, session.Start("creo.exe"), CREO_STARTS("Zorv::ProEngineer::Start"),
             NotAttached(1, "the destructor's check: not attached, nothing to detach"));
SESSION_CASE(plov2pSession_Start_string, false, session.Start(std::string("creo.exe")),
             CREO_STARTS("Zorv::ProEngineer::Start"),
             NotAttached(1, "the destructor's check: not attached, nothing to detach"));
SESSION_CASE(plov2pSession_ConnectInfo, true, session.ConnectInfo(), READS_IDENTIFIER(1), DESTRUCTOR_DETACHES(2));
SESSION_CASE(plov2pSession_Disconnect, true, session.Disconnect(),
             NotAttached(1, "Disconnect does nothing when not attached"), DESTRUCTOR_DETACHES(2));
// End ends Creo: the destructor finds nothing to detach.
SESSION_CASE(plov2pSession_End, true, session.End(),
             NotAttached(1, "the destructor's check: Creo has ended, nothing to detach"));
SESSION_CASE(plov2pSession_IsConnected, true, if (!session.IsConnected()) throw sweep::Answer("not connected"),
             Answers("AsyncStatusGet", "not connected", "IsConnected is the check's answer").Nth(1).AlsoCommError(),
             DESTRUCTOR_DETACHES(2));
SESSION_CASE(plov2pSession_DateCode, true, session.DateCode(), DESTRUCTOR_DETACHES(1));
SESSION_CASE(plov2pSession_ConfigOptGet, true, session.ConfigOptGet("display_planes"), DESTRUCTOR_DETACHES(1));
SESSION_CASE(plov2pSession_ConfigOptSet, true, session.ConfigOptSet("display_planes", "no"),
             DESTRUCTOR_DETACHES(1));
SESSION_CASE(plov2pSession_CurrentWorkspaceGet, true, session.CurrentWorkspaceGet(), DESTRUCTOR_DETACHES(1));
SESSION_CASE(plov2pSession_WorkspaceRegister, true, session.WorkspaceRegister("other"), DESTRUCTOR_DETACHES(1));

// The loop's own status is ignored; an interrupt that fails leaves the loop
// to its connection checks.
#define LOOP_RUNS                                                                                 \
    Lets("AsyncEventLoopRun", "the loop's result is ignored").AlsoCommError(),                    \
        Lets("AsyncEventLoopInterrupt", "the interrupt answers Creo's call, not the host's").AlsoCommError()

SESSION_CASE(plov2pSession_EventLoop, true,
             {
                 kitsim::ScriptEvent(kitsim::EventKind::EndApplication);
                 session.EventLoop();
             },
             LOOP_RUNS, DESTRUCTOR_DETACHES(1));

// The host's dialog runs when the user picks the command while a
// manufacturing model is current; then Creo exits, which calls the host's
// exit callback and ends the loop. A dialog that did not run is the answer
// "no dialog", an exit callback that did not run "no exit".
int dialogs = 0;
int exits = 0;
int CountDialog() { return ++dialogs; }
int CountExit() { return ++exits; }

sweep::Register plov2pSession_EventLoop_pick_exit(
    "plov2pSession_EventLoop_pick_exit",
    [](sweep::Stage& stage) {
        dialogs = exits = 0;
        plov2pSession session;
        session.CustomDialog(CountDialog);
        session.CustomExit(CountExit);
        Prepare(session, true);
        kitsim::SetCurrentModel(kitsim::AttachedSession(),
                                kitsim::AddModel(kitsim::AttachedSession(), L"MILL", PRO_MDL_MFG));
        kitsim::ScriptPick("zorvplov_dialog");
        kitsim::ScriptEvent(kitsim::EventKind::CreoExits);
        stage.Ready();
        session.EventLoop();
        if (dialogs != 1) throw sweep::Answer("no dialog");
        if (exits != 1) throw sweep::Answer("no exit");
    },
    {
        Answers("ProMdlCurrentGet", "no dialog", "without a current model the command is unavailable")
            .AlsoCommError(),
        Answers("ProMdlTypeGet", "no dialog", "a model of unknown type does not make the command available")
            .AlsoCommError(),
        LOOP_RUNS,
        NotAttached(1, "the destructor's check: Creo has gone"),
    });

}  // namespace

// Fault-sweep scenarios of the exported session.
#include <string>

#include "kitsim/control.h"
#include "plov2p.h"
#include "support.h"
#include "sweep.h"

namespace {

using Zorv::plov2pSession;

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

#define SESSION_CASE(id, attach, body)                                  \
    sweep::Register id(#id, [](sweep::Stage& stage) {                  \
        plov2pSession session;                                          \
        Prepare(session, attach);                                       \
        stage.Ready();                                                  \
        body;                                                           \
    })

SESSION_CASE(plov2pSession_Connect_host, false, session.Connect("localhost", 1, 1, 536870911, 1, "127.0.0.1"));
SESSION_CASE(plov2pSession_Connect, false, session.Connect());
SESSION_CASE(plov2pSession_Connect_command, false, session.Connect("creo.exe"));
SESSION_CASE(plov2pSession_ConnectWS, false, session.ConnectWS("ws"));
SESSION_CASE(plov2pSession_Start, false, session.Start("creo.exe"));
SESSION_CASE(plov2pSession_ConnectInfo, true, session.ConnectInfo());
SESSION_CASE(plov2pSession_Disconnect, true, session.Disconnect());
SESSION_CASE(plov2pSession_End, true, session.End());
SESSION_CASE(plov2pSession_IsConnected, true, session.IsConnected());
SESSION_CASE(plov2pSession_DateCode, true, session.DateCode());
SESSION_CASE(plov2pSession_ConfigOptGet, true, session.ConfigOptGet("display_planes"));
SESSION_CASE(plov2pSession_ConfigOptSet, true, session.ConfigOptSet("display_planes", "no"));
SESSION_CASE(plov2pSession_CurrentWorkspaceGet, true, session.CurrentWorkspaceGet());
SESSION_CASE(plov2pSession_WorkspaceRegister, true, session.WorkspaceRegister("other"));
SESSION_CASE(plov2pSession_EventLoop, true, {
    kitsim::ScriptEvent(kitsim::EventKind::EndApplication);
    session.EventLoop();
});

}  // namespace

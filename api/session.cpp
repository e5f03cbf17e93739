/*
 * Carries a caller's session calls over to an internal ProEngineer object, which the handle
 * creates in its constructor and deletes in its destructor. Connecting, starting, the event loop
 * and the callbacks go through as given, without checks here. Option names and values are measured
 * and widened before the internal object sees them. Assignment works on the internal objects, so
 * two handles never come to share one through it.
 */
#include "plov2p/session.h"

#include "api/checks.h"
#include "objects/session.h"
#include "plov2p/error.h"
#include "zorvtk/text.h"

namespace Zorv {

namespace {

// Longest configuration option name and value. A longer one is refused: cut,
// it would name another option or set a wrong value.
const std::size_t kOptionNameLength = 80;
const std::size_t kOptionValueLength = 259;

// Result buffer of CurrentWorkspaceGet, shared by all session handles.
char workspaceName[PRO_NAME_SIZE];

}  // namespace

plov2pSession::plov2pSession() : session_(new ProEngineer()) {}

plov2pSession::~plov2pSession() { delete session_; }

plov2pSession& plov2pSession::operator=(const plov2pSession& other) {
    if (this != &other) *session_ = *other.session_;
    return *this;
}

void plov2pSession::PutEnv(const char* assignment) { session_->PutEnv(assignment); }
void plov2pSession::Textpath(const char* folder) { session_->Textpath(folder); }
void plov2pSession::CustomDialog(int (*callback)()) { session_->CustomDialog(callback); }
void plov2pSession::CustomExit(int (*callback)()) { session_->CustomExit(callback); }

void plov2pSession::Connect(const char* host, int address_version, int address_type, int rpcnum,
                            int rpcversion, const char* netaddr) {
    session_->Connect(host, address_version, address_type, rpcnum, rpcversion, netaddr);
}

void plov2pSession::Connect() { session_->Connect(); }
void plov2pSession::Connect(const char* command) { session_->Connect(command); }
void plov2pSession::Connect(const std::string& command) { session_->Connect(command); }
void plov2pSession::ConnectWS(const char* workspace) { session_->ConnectWS(workspace); }
void plov2pSession::Start(const char* command) { session_->Start(command); }
void plov2pSession::Start(const std::string& command) { session_->Start(command); }
void plov2pSession::Disconnect() { session_->Disconnect(); }
void plov2pSession::End() { session_->End(); }
bool plov2pSession::IsConnected() { return session_->IsConnected(); }
const char* plov2pSession::ConnectInfo() { return session_->ConnectInfo(); }
void plov2pSession::EventLoop() { session_->EventLoop(); }
const char* plov2pSession::DateCode() { return session_->DateCode(); }

// A fixed text that does not involve the internal object, so it can be asked for before any
// connection exists.
const char* plov2pSession::DllDate() { return "Thu Jun 26 11:26:10 2014"; }

const char* plov2pSession::CurrentWorkspaceGet() {
    // The name is copied into the shared buffer, cut to its size if longer. The next call through
    // any handle overwrites it, so two results cannot be compared by holding both pointers.
    zorvtk::CopyCut(workspaceName, session_->CurrentWorkspaceGet().c_str());
    return workspaceName;
}

void plov2pSession::WorkspaceRegister(const char* name) {
    session_->WorkspaceRegister(zorvtk::Widen(name).c_str());
}

const char* plov2pSession::ConfigOptGet(const char* name) {
    const char op[] = "Zorv::plov2pSession::ConfigOptGet";
    return session_->ConfigOptGet(checks::Wide(name, kOptionNameLength, op).c_str());
}

void plov2pSession::ConfigOptSet(const char* name, const char* value) {
    const char op[] = "Zorv::plov2pSession::ConfigOptSet";
    const std::wstring wideName = checks::Wide(name, kOptionNameLength, op);
    // Both texts are checked before the internal call begins, so a value that is too long throws
    // and leaves the option as it was.
    session_->ConfigOptSet(wideName.c_str(), checks::Wide(value, kOptionValueLength, op).c_str());
}

}  // namespace Zorv

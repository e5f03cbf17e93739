#include "objects/session.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "plov2p/error.h"
#include "zorvtk/check.h"
#include "zorvtk/guard.h"
#include "zorvtk/text.h"

namespace Zorv {

int zorvSessionInstanceCount = 0;
int zorvTextPathGiven = 0;
HostCallback zorvCustomDialog = nullptr;
HostCallback zorvCustomExit = nullptr;
std::exception_ptr zorvCallbackError;
ProProcessHandle zorvLastProcess = {0, 0};

namespace {

// The result buffer of ConfigOptGet, valid until its next call.
std::string optionValue;

// Texts of the attach operations that report a session other than the
// one asked for.
const char kConnectName[] = "Zorv::plov2pSession::Connect";
const char kConnectWSName[] = "Zorv::plov2pSession::ConnectWS";

// Attach time limits in seconds.
const int kConnectTimeLimit = 20;
const int kConnectWorkspaceTimeLimit = 30;
const int kDisconnectTimeLimit = 1;

// Null becomes the empty text, because a std::string must not be built from a null pointer.
std::string Str(const char* text) { return text ? std::string(text) : std::string(); }

}  // namespace

ProEngineer::ProEngineer()
    : process_{0, 0}, connectionId_{}, dateCode_{}, textFolder_() {
    ++zorvSessionInstanceCount;
    // Answers PRO_TK_BAD_CONTEXT once the client side is set up.
    (void)AsyncInit();
}

ProEngineer::~ProEngineer() {
    // The count still includes this object, so 1 means it is the last. With two objects alive, the
    // first one destroyed sees 2 and leaves the client attached; the second sees 1 and detaches.
    if (zorvSessionInstanceCount == 1) {
        try {
            // Whichever object attached the client.
            Detach(zorvLastProcess);
        } catch (...) {
            // Nothing may leave a destructor; the host is not told.
        }
    }
    --zorvSessionInstanceCount;
}

void ProEngineer::Start(const char* command) {
    Check(AsyncStart(Str(command).c_str(), nullptr), "Zorv::ProEngineer::Start");
}

void ProEngineer::Start(const std::string& command) { Start(command.c_str()); }

// Run before each attach request so that a missing setting or file is reported under its own text
// instead of as a failed attach. The file is opened only to prove that it can be read.
void ProEngineer::CheckMessageModule() {
    const char* module = std::getenv("PRO_COMM_MSG_EXE");
    if (!module) throw Error(PRO_TK_INVALID_DIR, "ENV PRO_COMM_MSG_EXE not defined");
    std::FILE* f = std::fopen(module, "r");
    if (!f) throw Error(PRO_TK_INVALID_DIR, "PRO_COMM_MSG.EXE not found");
    std::fclose(f);
}

void ProEngineer::Connect(const char* host, int address_version, int address_type, int rpcnum,
                          int rpcversion, const char* netaddr) {
    if (AsyncStatusGet() == PRO_TK_NO_ERROR) return;   // attached already
    const std::string h = Str(host);
    std::string connection;
    if (!h.empty()) {
        connection = "host:" + h + ":address_version:" + std::to_string(address_version) +
                     ":address_type:" + std::to_string(address_type) +
                     ":rpcnum:" + std::to_string(rpcnum) +
                     ":rpcversion:" + std::to_string(rpcversion) +
                     ":netaddr:" + Str(netaddr) + ":netaddr_length:4";
        // The kit takes a connection text as long as an identifier field holds.
        if (connection.size() >= PRO_CONNECT_ID_SIZE)
            throw Error(PRO_TK_LINE_TOO_LONG, "Zorv::ProEngineer::Connect");
    }
    CheckMessageModule();
    const char* textDir = nullptr;
    if (!textFolder_.empty()) {
        // Set before the attach: Creo runs user_initialize during it.
        zorvTextPathGiven = 1;
        textDir = textFolder_.c_str();
    }
    const bool stored = h.empty();
    if (stored) connection = connectionId_;
    int chose = 0;
    ProProcessHandle process{0, 0};
    Check(AsyncConnect(connection.c_str(), nullptr, nullptr, textDir, 1, kConnectTimeLimit, &chose, &process),
          "Zorv::ProEngineer::Connect");
    Attached(process, stored ? connection : std::string(), kConnectName);
}

// The empty host selects the stored identifier; the zeros are never used.
void ProEngineer::Connect() { Connect("", 0, 0, 0, 0, ""); }

void ProEngineer::Connect(const char* command) {
    if (AsyncStatusGet() == PRO_TK_NO_ERROR) return;
    CheckMessageModule();
    ProProcessHandle process{0, 0};
    Check(ProEngineerConnectionStart(Str(command).c_str(), nullptr, &process), "Zorv::ProEngineer::Connect");
    Attached(process, std::string(), kConnectName);
}

void ProEngineer::Connect(const std::string& command) { Connect(command.c_str()); }

void ProEngineer::ConnectWS(const char* workspace) {
    if (AsyncStatusGet() == PRO_TK_NO_ERROR) return;
    const std::wstring name = zorvtk::Widen(workspace);
    if (name.size() >= PRO_NAME_SIZE) throw Error(PRO_TK_LINE_TOO_LONG, "Zorv::ProEngineer::ConnectWS");
    CheckMessageModule();
    const std::string asked = connectionId_;
    int chose = 0;
    ProProcessHandle process{0, 0};
    Check(AsyncConnectWorkspace(asked.c_str(), nullptr, nullptr, name.empty() ? nullptr : name.c_str(), nullptr,
                                1, kConnectWorkspaceTimeLimit, &chose, &process),
          "Zorv::ProEngineer::ConnectWS");
    Attached(process, asked, kConnectWSName);
}

void ProEngineer::Attached(const ProProcessHandle& process, const std::string& asked, const char* op) {
    const ProProcessHandle previous = process_;
    const ProProcessHandle previousLast = zorvLastProcess;
    process_ = process;
    zorvLastProcess = process;
    // Undoes the attach; false (still attached: Disconnect can detach it)
    // when the detach failed, with its status.
    auto undo = [&](KitStatus& status) {
        status = AsyncDisconnect(&process_, kDisconnectTimeLimit);
        if (status != PRO_TK_NO_ERROR) {
            process_ = process;
            return false;
        }
        process_ = previous;
        zorvLastProcess = previousLast;
        return true;
    };
    ProConnectId identifier = {};
    try {
        ReadIdentifier(identifier);
    } catch (const Error&) {
        // A session named by its identifier that cannot be checked is not
        // kept: detached before the read's failure is reported.
        KitStatus st = PRO_TK_NO_ERROR;
        if (!asked.empty()) (void)undo(st);
        throw;
    }
    if (!asked.empty() && asked != identifier) {
        // The kit took another session than the one named: undo the attach.
        KitStatus st = PRO_TK_NO_ERROR;
        if (!undo(st)) throw Error(st, op);
        throw Error(PRO_TK_E_NOT_FOUND, op);
    }
    zorvtk::CopyCut(connectionId_, identifier);
}

void ProEngineer::Detach(ProProcessHandle& process) {
    if (AsyncStatusGet() != PRO_TK_NO_ERROR) return;
    Check(AsyncDisconnect(&process, kDisconnectTimeLimit), "Zorv::ProEngineer::Disconnect");
}

void ProEngineer::Disconnect() { Detach(process_); }

bool ProEngineer::IsConnected() { return AsyncStatusGet() == PRO_TK_NO_ERROR; }

// ProConnectId is an array type, so the parameter points to the caller's buffer and is filled
// there.
void ProEngineer::ReadIdentifier(ProConnectId identifier) {
    if (AsyncStatusGet() != PRO_TK_NO_ERROR)
        throw Error(PRO_TK_E_NOT_FOUND, "Zorv::ProEngineer::ConnectInfo");
    // This kit function answers 1 on success.
    if (AsyncConnectInfoGet(process_, identifier) != 1)
        throw Error(PRO_TK_GENERAL_ERROR, "Zorv::ProEngineer::ConnectInfo");
}

const char* ProEngineer::ConnectInfo() {
    // Read into a local first, so a throw leaves connectionId_ unchanged. On success this also
    // renews the identifier that a later Connect() asks for.
    ProConnectId identifier = {};
    ReadIdentifier(identifier);
    zorvtk::CopyCut(connectionId_, identifier);
    return connectionId_;
}

void ProEngineer::End() {
    Check(pro_term(), "Zorv::ProEngineer::End");
}

namespace {

// Rethrows, once, what a host callback raised inside the kit.
void RethrowCallbackError() {
    if (!zorvCallbackError) return;
    std::exception_ptr e = zorvCallbackError;
    // Cleared before the rethrow, or the next EventLoop would throw the same exception again; the
    // local copy keeps it alive meanwhile.
    zorvCallbackError = nullptr;
    std::rethrow_exception(e);
}

}  // namespace

void ProEngineer::EventLoop() {
    // A callback that failed while Creo called in during another request.
    RethrowCallbackError();
    (void)AsyncEventLoopRun();
    RethrowCallbackError();
}

const char* ProEngineer::DateCode() {
    zorvtk::BlockGuard<char> code;
    Check(ProEngineerDisplaydatecodeGet(code.out()), "Zorv::ProEngineer::DateCode");
    zorvtk::CopyCut(dateCode_, code.get());
    return dateCode_;
}

const char* ProEngineer::ConfigOptGet(const wchar_t* name) {
    ProLine value = {};
    Check(ProConfigoptGet(name ? name : L"", value), "Zorv::ProEngineer::ConfigOptGet");
    optionValue = zorvtk::Narrow(value);
    return optionValue.c_str();
}

void ProEngineer::ConfigOptSet(const wchar_t* name, const wchar_t* value) {
    Check(ProConfigoptSet(name ? name : L"", value ? value : L""), "Zorv::ProEngineer::ConfigOptSet");
}

void ProEngineer::PutEnv(const char* assignment) {
    const std::string text = Str(assignment);
    const std::string::size_type eq = text.find('=');
    // Text such as "NAME" or "=x" is ignored without an error. Only the first equals sign divides,
    // so "A=b=c" sets A to "b=c".
    if (eq == std::string::npos || eq == 0) return;   // not of the form NAME=value
#if defined(_WIN32)
    // The runtime copies the text.
    (void)_putenv(text.c_str());
#else
    // putenv would keep the caller's pointer: copy with setenv. As on the
    // target, NAME= removes the variable.
    const std::string name = text.substr(0, eq);
    const std::string value = text.substr(eq + 1);
    if (value.empty())
        (void)unsetenv(name.c_str());
    else
        (void)setenv(name.c_str(), value.c_str(), 1);
#endif
}

// Takes effect at the next attach by host data or by stored identifier; the command and workspace
// attaches do not read it.
void ProEngineer::Textpath(const char* folder) { textFolder_ = Str(folder); }

// One slot serves the whole process: a later call replaces the callback, whichever object makes
// it.
void ProEngineer::CustomDialog(HostCallback callback) { zorvCustomDialog = callback; }

void ProEngineer::CustomExit(HostCallback callback) { zorvCustomExit = callback; }

std::string ProEngineer::CurrentWorkspaceGet() {
    ProName name = {};
    Check(ProCurrentWorkspaceGet(name), "kein Workspace registriert");
    return zorvtk::Narrow(name);
}

void ProEngineer::WorkspaceRegister(const wchar_t* name) {
    if (zorvtk::TextLength(name) >= PRO_NAME_SIZE)
        throw Error(PRO_TK_LINE_TOO_LONG, "Zorv::ProEngineer::WorkspaceRegister");
    Check(ProWorkspaceRegister(name ? name : L""), "Zorv::ProEngineer::WorkspaceRegister");
}

}  // namespace Zorv

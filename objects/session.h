// The internal session object and the state that Creo's calls into the
// library need (those calls carry no object).
#pragma once

#include <exception>
#include <string>

#include "kit/kit.h"

namespace Zorv {

typedef int (*HostCallback)();

// Module-level state, one per process.
extern int zorvSessionInstanceCount;   // live ProEngineer objects
extern int zorvTextPathGiven;          // set by an attach that passed a text folder; never cleared
extern HostCallback zorvCustomDialog;  // run by the Creo command
extern HostCallback zorvCustomExit;    // run when the Creo session exits
// The first exception a host callback raised inside the kit; EventLoop
// rethrows it once the loop has returned.
extern std::exception_ptr zorvCallbackError;

class ProEngineer {
public:
    ProEngineer();
    ~ProEngineer();
    ProEngineer(const ProEngineer&) = delete;
    ProEngineer& operator=(const ProEngineer&) = default;

    void Start(const char* command);
    void Start(const std::string& command);
    void Connect(const char* host, int address_version, int address_type, int rpcnum,
                 int rpcversion, const char* netaddr);
    void Connect();
    void Connect(const char* command);
    void Connect(const std::string& command);
    void ConnectWS(const char* workspace);
    void Disconnect();
    bool IsConnected();
    const char* ConnectInfo();
    void End();
    void EventLoop();
    const char* DateCode();
    const char* ConfigOptGet(const wchar_t* name);
    void ConfigOptSet(const wchar_t* name, const wchar_t* value);
    void PutEnv(const char* assignment);
    void Textpath(const char* folder);
    void CustomDialog(HostCallback callback);
    void CustomExit(HostCallback callback);
    std::string CurrentWorkspaceGet();
    void WorkspaceRegister(const wchar_t* name);

private:
    void CheckMessageModule();

    ProProcessHandle process_;
    char connectionId_[PRO_CONNECT_ID_SIZE];
    char dateCode_[256];
    std::string textFolder_;
};

}  // namespace Zorv

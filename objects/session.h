// The internal session object and the state that Creo's calls into the
// library need (those calls carry no object).
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "kit/kit.h"

namespace Zorv {

class Drw;
class Mdl;
class Solid;

typedef int (*HostCallback)();

// Module-level state, one per process.
extern int zorvSessionInstanceCount;   // live ProEngineer objects
extern int zorvTextPathGiven;          // set by an attach that passed a text folder; never cleared
extern HostCallback zorvCustomDialog;  // run by the Creo command
extern HostCallback zorvCustomExit;    // run when the Creo session exits
// The first exception a host callback raised inside the kit. EventLoop
// rethrows it: before it runs the loop when Creo called in during another
// request, once the loop has returned when Creo called in inside it.
extern std::exception_ptr zorvCallbackError;
// The process handle of the last successful attach, whichever session
// object made it: the last session object detaches the client with it.
extern ProProcessHandle zorvLastProcess;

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

    // The models in session, one object per model in Creo's order, made
    // from the handle alone (names and types are read when asked). A type
    // Creo holds none of contributes nothing; any other failing listing is
    // thrown with the operation's name. The drawings; parts, then assemblies, then
    // manufacturing models; the models of one type.
    std::vector<Drw> DrwList();
    std::vector<Solid> MdlList();
    std::vector<Mdl> MdlListByType(int type);

private:
    void CheckMessageModule();
    // After a successful attach request: keeps the process handle and reads
    // the connection identifier. When `asked` (an identifier) is not empty
    // and the kit attached another session, detaches again and throws
    // (-4, op): the client is never left on a session it was not sent to.
    void Attached(const ProProcessHandle& process, const std::string& asked, const char* op);
    // The identifier of the attached session into `identifier`; throws as
    // ConnectInfo does.
    void ReadIdentifier(ProConnectId identifier);
    static void Detach(ProProcessHandle& process);

    ProProcessHandle process_;
    char connectionId_[PRO_CONNECT_ID_SIZE];
    char dateCode_[256];
    std::string textFolder_;
};

}  // namespace Zorv

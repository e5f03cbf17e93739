// The host's handle on the Creo session.
#pragma once

#include <string>

#include "plov2p/export.h"

namespace Zorv {

class ProEngineer;
class plov2pDrw;
class plov2pMdl;

class PLOV2P_API plov2pSession {
public:
    plov2pSession();
    ~plov2pSession();
    // Session handles are assigned, never copy-constructed.
    plov2pSession(const plov2pSession&) = delete;
    // Copies the other handle's session state into this handle's own.
    plov2pSession& operator=(const plov2pSession& other);

    // Sets a process environment variable, "NAME=value".
    void PutEnv(const char* assignment);
    // Folder of Creo user-interface texts, passed by Connect.
    void Textpath(const char* folder);
    // Host functions run by the Creo command and when Creo exits.
    void CustomDialog(int (*callback)());
    void CustomExit(int (*callback)());

    // Attach to a running Creo by its address fields; without arguments to
    // the session of the last attach (before any: the kit chooses); with a
    // command line: start Creo and attach.
    void Connect(const char* host, int address_version, int address_type, int rpcnum,
                 int rpcversion, const char* netaddr);
    void Connect();
    void Connect(const char* command);
    void Connect(const std::string& command);
    void ConnectWS(const char* workspace);
    // Starts Creo from a command line without attaching.
    void Start(const char* command);
    void Start(const std::string& command);
    void Disconnect();
    void End();
    bool IsConnected();
    const char* ConnectInfo();
    // Serves Creo's calls until Creo exits, the application is ended, or
    // the session stops answering.
    void EventLoop();
    const char* DateCode();
    const char* DllDate();
    const char* CurrentWorkspaceGet();
    void WorkspaceRegister(const char* name);
    const char* ConfigOptGet(const char* name);
    void ConfigOptSet(const char* name, const char* value);

    // Session utilities. Returned texts stay valid until the next call of
    // the same operation, whatever handle makes it.
    // The manufacturing tool-parameter folder (its first value).
    const char* ToolDirGet();
    void ToolDirSet(const char* folder);
    // Creo's working folder; DirSet changes it and returns the previous one.
    const char* DirGet();
    const char* DirSet(const char* folder);
    // Queues a Creo macro; it runs once control returns to Creo.
    void Macro(const char* macro);

    // The models in session. DrwList fills one list, shared by all session
    // handles, with the drawings, MdlList another with the parts, then the
    // assemblies, then the manufacturing models, in Creo's order within
    // each type; each returns its list's length. DrwListAt and MdlListAt
    // hand out element i (std::out_of_range outside the list). A list stays
    // as its last List call left it. A failing listing (a type Creo holds
    // none of excepted) is thrown by the List call, which then leaves its
    // list as it was.
    int DrwList();
    const plov2pDrw DrwListAt(int index);
    int MdlList();
    const plov2pMdl MdlListAt(int index);

private:
    ProEngineer* session_;
};

}  // namespace Zorv

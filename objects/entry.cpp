#include "objects/entry.h"

#include <string>

#include "kit/kit.h"
#include "objects/session.h"
#include "zorvtk/text.h"

namespace Zorv {

namespace {

const char kMessageFile[] = "plov2creo.txt";
const char kStartMessage[] = "PLOV2CSTART";
const char kErrorMessage[] = "0001";
const char kCommandName[] = "zorvplov_dialog";
const char kCommandIcon[] = "plov2creo.gif";
const char kCommandKey[] = "USER PLOV2CREOTOOL";
const int kCommandPriority = 2;

// Runs a host callback so that nothing it throws reaches the kit: the first
// exception is kept for EventLoop to rethrow, and the loop is ended so that
// it does so at once.
void RunHostCallback(HostCallback callback) {
    if (!callback) return;
    try {
        (void)callback();
    } catch (...) {
        if (!zorvCallbackError) zorvCallbackError = std::current_exception();
        (void)AsyncEventLoopInterrupt();
    }
}

int Initialize() {
    if (!zorvTextPathGiven) return 0;
    const std::wstring messageFile = zorvtk::Widen(kMessageFile);
    const int ownSize = static_cast<int>(sizeof(wchar_t));
    int kitSize = 0;
    if (KitWcharSizeCheck(ownSize, &kitSize) != PRO_TK_NO_ERROR) {
        const std::string text = "ERROR wchar_t Incorrect size (" + std::to_string(ownSize) +
                                 "). Should be: " + std::to_string(kitSize);
        (void)ProMessageDisplay(messageFile.c_str(), kErrorMessage, text.c_str());
        return PRO_TK_GENERAL_ERROR;
    }
    // The statuses of these steps are not tested: one failing does not stop
    // the others.
    (void)ProMessageDisplay(messageFile.c_str(), kStartMessage, nullptr);
    (void)pro_notify_on_svr_exit(ServerExitNotify);
    ProCmdId command = 0;
    if (ProCmdActionAdd(kCommandName, DialogCommandAction, kCommandPriority, DialogCommandAccess,
                        0, 1, &command) != PRO_TK_NO_ERROR)
        return 0;   // no command to give an icon and texts
    (void)ProCmdIconSet(command, kCommandIcon);
    (void)ProCmdDesignate(command, kCommandKey, kCommandKey, kCommandKey, messageFile.c_str());
    return 0;
}

}  // namespace

int ServerExitNotify() {
    RunHostCallback(zorvCustomExit);
    return AsyncEventLoopInterrupt();
}

int DialogCommandAction() {
    RunHostCallback(zorvCustomDialog);
    return 0;
}

int DialogCommandAccess(int /*access_query*/) {
    ProMdl model = nullptr;
    if (ProMdlCurrentGet(&model) != PRO_TK_NO_ERROR) return PRO_CMD_ACCESS_UNAVAILABLE;
    int type = 0;
    if (ProMdlTypeGet(model, &type) != PRO_TK_NO_ERROR || type != PRO_MDL_MFG)
        return PRO_CMD_ACCESS_UNAVAILABLE;
    return PRO_CMD_ACCESS_AVAILABLE;
}

}  // namespace Zorv

extern "C" {

int user_initialize(int /*argc*/, char* /*argv*/[], char* /*version*/, char* /*build*/,
                    wchar_t /*errbuf*/[80]) {
    try {
        return Zorv::Initialize();
    } catch (...) {
        return PRO_TK_GENERAL_ERROR;
    }
}

void user_terminate(void) {
    if (Zorv::zorvTextPathGiven) (void)AsyncEventLoopInterrupt();
}

}  // extern "C"

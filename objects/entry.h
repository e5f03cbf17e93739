// The functions Creo calls in the library: the start and end of the
// application, the exit notification, and the command with its access test.
#pragma once

#include "plov2p/export.h"

extern "C" {
PLOV2P_API int user_initialize(int argc, char* argv[], char* version, char* build, wchar_t errbuf[80]);
PLOV2P_API void user_terminate(void);
}

namespace Zorv {

int ServerExitNotify();
int DialogCommandAction();
int DialogCommandAccess(int access_query);

}  // namespace Zorv

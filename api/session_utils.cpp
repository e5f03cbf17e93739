// The session utilities of the exported session.
#include "plov2p/session.h"

#include "objects/util.h"

namespace Zorv {

const char* plov2pSession::ToolDirGet() { return UtilToolDirGet(); }
void plov2pSession::ToolDirSet(const char* folder) { UtilToolDirSet(folder); }
const char* plov2pSession::DirGet() { return UtilDirGet(); }
const char* plov2pSession::DirSet(const char* folder) { return UtilDirSet(folder); }
void plov2pSession::Macro(const char* macro) { UtilMacro(macro); }

}  // namespace Zorv

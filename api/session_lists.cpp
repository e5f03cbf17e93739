// The session's model lists, as the host reads them: library-wide, shared
// by all session handles, replaced by each List call.
#include <cstddef>
#include <vector>

#include "objects/drw.h"
#include "objects/session.h"
#include "objects/solid.h"
#include "plov2p/drw.h"
#include "plov2p/mdl.h"
#include "plov2p/session.h"

namespace Zorv {

namespace {

std::vector<Drw> sessionDrawings;
std::vector<Solid> sessionModels;

}  // namespace

int plov2pSession::DrwList() {
    sessionDrawings = session_->DrwList();
    return static_cast<int>(sessionDrawings.size());
}

const plov2pDrw plov2pSession::DrwListAt(int index) {
    return plov2pDrw(sessionDrawings.at(static_cast<std::size_t>(index)));
}

int plov2pSession::MdlList() {
    sessionModels = session_->MdlList();
    return static_cast<int>(sessionModels.size());
}

const plov2pMdl plov2pSession::MdlListAt(int index) {
    return plov2pMdl(sessionModels.at(static_cast<std::size_t>(index)));
}

}  // namespace Zorv

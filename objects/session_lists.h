// One type's listing of the session's models, shared by the session's
// model and drawing lists.
#pragma once

#include <cstddef>
#include <vector>

#include "kit/kit.h"
#include "plov2p/error.h"
#include "zorvtk/guard.h"

namespace Zorv {
namespace sessionlists {

// Appends one object made from each handle of the session's models of the
// type, in Creo's order, with one listing and one release. A listing that
// fails contributes nothing and nothing of it is read; a lost Creo is
// thrown as (PRO_TK_COMM_ERROR, op).
template <typename Object>
void Append(int type, std::vector<Object>& out, const char* op) {
    ProMdl* models = nullptr;
    int count = 0;
    const KitStatus st = ProSessionMdlList(type, &models, &count);
    if (st == PRO_TK_COMM_ERROR) throw Error(st, op);
    if (st != PRO_TK_NO_ERROR) return;
    const zorvtk::ArrayGuard owned(models);
    if (!models || count <= 0) return;
    out.reserve(out.size() + static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) out.emplace_back(models[i]);
}

}  // namespace sessionlists
}  // namespace Zorv

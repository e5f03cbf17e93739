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
// type, in Creo's order, with one listing and one release. A type Creo
// holds none of ("not found") contributes nothing; any other failing
// listing is thrown as (status, op), and nothing of it is read.
template <typename Object>
void Append(int type, std::vector<Object>& out, const char* op) {
    ProMdl* models = nullptr;
    int count = 0;
    const KitStatus st = ProSessionMdlList(type, &models, &count);
    if (st == PRO_TK_E_NOT_FOUND) return;
    if (st != PRO_TK_NO_ERROR) throw Error(st, op);
    const zorvtk::ArrayGuard owned(models);
    if (!models || count <= 0) return;
    out.reserve(out.size() + static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) out.emplace_back(models[i]);
}

}  // namespace sessionlists
}  // namespace Zorv

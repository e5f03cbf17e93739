// Models in the Creo session.
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {
std::uintptr_t Key(ProMdl m) { return reinterpret_cast<std::uintptr_t>(m); }
}  // namespace

extern "C" {

KIT_API KitStatus ProMdlCurrentGet(ProMdl* model) {
    if (KitStatus st = Enter("ProMdlCurrentGet")) return st;
    if (!model) return PRO_TK_BAD_INPUTS;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    if (!s->current || !s->models.count(s->current)) return PRO_TK_E_NOT_FOUND;
    *model = reinterpret_cast<ProMdl>(s->current);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProMdlTypeGet(ProMdl model, int* type) {
    if (KitStatus st = Enter("ProMdlTypeGet")) return st;
    if (!model || !type) return PRO_TK_BAD_INPUTS;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    auto it = s->models.find(Key(model));
    if (it == s->models.end()) return PRO_TK_INVALID_PTR;
    *type = it->second.type;
    return PRO_TK_NO_ERROR;
}

}  // extern "C"

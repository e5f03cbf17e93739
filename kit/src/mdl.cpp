// Models in the Creo session.
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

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
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(model, s, m)) return st;
    if (!type) return PRO_TK_BAD_INPUTS;
    *type = m->type;
    return PRO_TK_NO_ERROR;
}

}  // extern "C"

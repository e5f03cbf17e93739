// The session's dimension display mode: whether Creo shows dimensions with
// their values or with their symbols. One setting of the Creo session, not
// of a model.
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

KIT_API KitStatus ProDisplaymodeGet(int* mode) {
    if (KitStatus st = Enter("ProDisplaymodeGet")) return st;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    if (!mode) return PRO_TK_BAD_INPUTS;
    *mode = s->dimDisplayMode;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProDisplaymodeSet(int mode) {
    if (KitStatus st = Enter("ProDisplaymodeSet", {{"mode", Num(mode)}})) return st;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    if (mode != PRO_DIMDISPLAY_NUMERIC && mode != PRO_DIMDISPLAY_SYMBOLIC) return PRO_TK_BAD_INPUTS;
    s->dimDisplayMode = mode;
    return PRO_TK_NO_ERROR;
}

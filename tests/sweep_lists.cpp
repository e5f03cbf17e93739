// Fault-sweep scenarios of the session's model lists and the exported
// window handle.
#include <string>

#include "kitsim/control.h"
#include "plov2p.h"
#include "support.h"
#include "sweep.h"

using Zorv::plov2pMdl;
using Zorv::plov2pSession;
using Zorv::plov2pWindow;
using sweep::Lets;

namespace {

// A client attached to a Creo holding a part, an assembly, a
// manufacturing model (with its solid) and a drawing, and three windows: 1 on the part,
// 2 without a model, 3 on the part (current). Answers the session.
int Prepare() {
    // The number answered here names the Creo in each call below, so the attach has to come first.
    const int creo = testsupport::AttachClient();
    // The handle is kept because two of the windows opened below show this part.
    const ProMdl part = kitsim::AddModel(creo, L"BRACKET", PRO_MDL_PART);
    kitsim::AddModel(creo, L"FRAME", PRO_MDL_ASSEMBLY);
    kitsim::AddMfgModel(creo, L"MILLING");
    kitsim::AddModel(creo, L"SHEET", PRO_MDL_DRAWING);
    // Windows are numbered in the order they are opened, so these three calls must stay in this
    // order: MdlGet is run on window 1 and would answer "no model" if the window without a model
    // came first.
    kitsim::OpenWindow(creo, part);
    kitsim::OpenWindow(creo);
    kitsim::OpenWindow(creo, part);
    return creo;
}

// The session handle was never attached through the library: the last
// session object's check finds nothing to detach.
#define SESSION_GOES                                                                                  \
    Lets("AsyncStatusGet", "the destructor's check: not attached, nothing to detach").AlsoCommError(), \
        Lets("AsyncDisconnect", "the destructor reports no failure of its detach").AlsoCommError()

// Both lists are filled before stage.Ready(), so a body that reads an entry by index finds one.
// The session lives inside the lambda and is destroyed when the run ends, even by an exception,
// which is why the cases built here also pass SESSION_GOES. A comma in `body` outside parentheses
// would split it into a further macro argument.
#define LISTS_CASE(id, body, ...)                       \
    sweep::Register id(                                 \
        #id,                                            \
        [](sweep::Stage& stage) {                       \
            const int creo = Prepare();                 \
            (void)creo;                                 \
            plov2pSession session;                      \
            session.MdlList();                          \
            session.DrwList();                          \
            stage.Ready();                              \
            body;                                       \
        },                                              \
        sweep::Rules{__VA_ARGS__})

// `window` is pasted straight after `w`: (1) gives `plov2pWindow w(1);`, and an empty argument
// gives `plov2pWindow w;`. Writing () for the default window would declare a function instead of
// an object. List() runs before stage.Ready() so that ListAt has entries to read.
#define WINDOW_CASE(id, window, body, ...)              \
    sweep::Register id(                                 \
        #id,                                            \
        [](sweep::Stage& stage) {                       \
            const int creo = Prepare();                 \
            (void)creo;                                 \
            plov2pWindow w window;                      \
            w.List();                                   \
            stage.Ready();                              \
            body;                                       \
        },                                              \
        sweep::Rules{__VA_ARGS__})

LISTS_CASE(plov2pSession_MdlList, if (session.MdlList() != 4) throw sweep::Answer("short list"),
           sweep::Answers("ProSessionMdlList", "short list", "not found: Creo holds no models of the type")
               .On({PRO_TK_E_NOT_FOUND}),
           SESSION_GOES);
LISTS_CASE(plov2pSession_DrwList, if (session.DrwList() != 1) throw sweep::Answer("short list"),
           sweep::Answers("ProSessionMdlList", "short list", "not found: Creo holds no drawings")
               .On({PRO_TK_E_NOT_FOUND}),
           SESSION_GOES);
// `d` is declared after the session in the same lambda, so it is destroyed before the session is.
LISTS_CASE(plov2pSession_DrwListAt, Zorv::plov2pDrw d = session.DrwListAt(0), SESSION_GOES);
// Index 3 is the last entry of the four that the MdlList case expects.
LISTS_CASE(plov2pSession_MdlListAt, plov2pMdl m = session.MdlListAt(3), SESSION_GOES);

WINDOW_CASE(plov2pWindow_Current, (1), w.Current());
WINDOW_CASE(plov2pWindow_Activate, (1), w.Activate());
WINDOW_CASE(plov2pWindow_Clear, (1), w.Clear());
WINDOW_CASE(plov2pWindow_CurrentClose, , w.CurrentClose());
WINDOW_CASE(plov2pWindow_Repaint, (1), w.Repaint());
WINDOW_CASE(plov2pWindow_Refresh, , w.Refresh());
// Prepare opens three windows, so any other count is thrown as the answer "short list", which the
// rule accepts for a visit answering "not found".
WINDOW_CASE(plov2pWindow_List, , if (w.List() != 3) throw sweep::Answer("short list"),
            sweep::Answers("ProWindowsVisit", "short list", "not found: no window is open")
                .On({PRO_TK_E_NOT_FOUND}));
// With three windows listed, index 2 is the last one.
WINDOW_CASE(plov2pWindow_ListAt, , w.ListAt(2));
// The handle MdlGet gives holds a model unless its name read says "empty".
WINDOW_CASE(plov2pWindow_MdlGet, (1),
            plov2pMdl m = w.MdlGet();
            try { m.NameGet(); } catch (const Zorv::Error& e) {
                // Just the "empty" code is turned into the answer "no model"; any other error is
                // thrown on unchanged, so a failed name read does not pass for a window without a
                // model.
                if (e.code == PRO_TK_EMPTY) throw sweep::Answer("no model");
                throw;
            },
            sweep::Answers("ProWindowMdlGet", "no model", "not found: the window shows no model")
                .On({PRO_TK_E_NOT_FOUND}));

}  // namespace

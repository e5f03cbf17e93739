// Test controls of window.cpp: what the tests set up and read back in this
// area, apart from its platform functions. Internal to the stand-in.
#include "window.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

WindowState StateOf(const Window& w) {
    return WindowState{w.id, reinterpret_cast<ProMdl>(w.model), w.repaints, w.refreshes,
                       w.activations};
}

}  // namespace

namespace kitsim {

int OpenWindow(int session, ProMdl model) {
    CreoSession& s = NeedSession(session);
    Window w;
    w.id = s.nextWindowId++;
    w.model = reinterpret_cast<std::uintptr_t>(model);
    s.windows.push_back(w);
    s.currentWindow = w.id;
    return w.id;
}

std::vector<WindowState> Windows(int session) {
    std::vector<WindowState> out;
    for (const Window& w : NeedSession(session).windows) out.push_back(StateOf(w));
    return out;
}

WindowState WindowOf(int session, int window) {
    const Window* w = WindowById(NeedSession(session), window);
    return w ? StateOf(*w) : WindowState{0, nullptr, 0, 0, 0};
}

int CurrentWindow(int session) {
    CreoSession& s = NeedSession(session);
    return WindowById(s, s.currentWindow) ? s.currentWindow : 0;
}

void SetCurrentWindow(int session, int window) {
    CreoSession& s = NeedSession(session);
    s.currentWindow = WindowById(s, window) ? window : 0;
}

std::vector<PrintJob> Prints(int session) { return NeedSession(session).prints; }

}  // namespace kitsim

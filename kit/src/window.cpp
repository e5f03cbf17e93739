// Creo windows: which one is current, what each shows, and what was done to
// it (activations, repaints, refreshes, prints).
#include <algorithm>
#include <cstdlib>

#include "visit.h"
#include "window.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

// The window an identifier names: PRO_WINDOW_CURRENT is the current one.
// Answers PRO_TK_BAD_INPUTS, the platform's "invalid window", when it names
// no open window.
KitStatus FindWindow(CreoSession& s, int id, Window*& window) {
    window = WindowById(s, id == PRO_WINDOW_CURRENT ? s.currentWindow : id);
    return window ? PRO_TK_NO_ERROR : PRO_TK_BAD_INPUTS;
}

// The base window is the first one the session opened (Creo opens it at
// start): closing it clears it instead of removing it.
const int kBaseWindow = 1;

// The kind the print option handles are registered under. Making, checking and freeing them must
// all use this same text, since kinds are compared by equality.
const char* const kPrintOptions = "print options";

}  // namespace

namespace kitsim {
namespace detail {

// Walks the list in opening order. The pointer answered points into the vector, so opening or
// closing a window invalidates it. Numbers start at 1 (nextWindowId), so a currentWindow of 0
// finds nothing.
Window* WindowById(CreoSession& s, int id) {
    for (Window& w : s.windows)
        if (w.id == id) return &w;
    return nullptr;
}

void ShowInWindow(CreoSession& s, std::uintptr_t model) {
    Window* shown = nullptr;
    for (Window& w : s.windows)
        if (w.model == model && !shown) shown = &w;
    if (!shown)
        for (Window& w : s.windows)
            if (w.id == s.currentWindow && w.model == 0) shown = &w;
    if (!shown) {
        Window w;
        w.id = s.nextWindowId++;
        s.windows.push_back(w);
        shown = &s.windows.back();
    }
    shown->model = model;
    s.currentWindow = shown->id;
    s.current = model;
}

}  // namespace detail
}  // namespace kitsim

extern "C" {

KIT_API KitStatus ProWindowCurrentGet(int* window) {
    if (KitStatus st = Enter("ProWindowCurrentGet")) return st;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    if (!window) return PRO_TK_BAD_INPUTS;
    // No graphics window current (the message area): PRO_VALUE_UNUSED.
    *window = WindowById(*s, s->currentWindow) ? s->currentWindow : PRO_VALUE_UNUSED;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProWindowActivate(int window) {
    if (KitStatus st = Enter("ProWindowActivate", {{"window", Num(window)}})) return st;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    Window* w = nullptr;
    if (KitStatus st = FindWindow(*s, window, w)) return st;
    // Counts every activation, also of the window that is already current.
    ++w->activations;
    s->currentWindow = w->id;
    // The model of the active window is Creo's current model.
    if (w->model && s->models.count(w->model)) s->current = w->model;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProWindowCurrentClose(void) {
    if (KitStatus st = Enter("ProWindowCurrentClose")) return st;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    Window* w = WindowById(*s, s->currentWindow);
    if (!w) return PRO_TK_GENERAL_ERROR;
    if (w->id == kBaseWindow) {
        w->model = 0;   // cleared, still open and current
        return PRO_TK_NO_ERROR;
    }
    const int closed = w->id;
    s->windows.erase(std::remove_if(s->windows.begin(), s->windows.end(),
                                    [closed](const Window& x) { return x.id == closed; }),
                     s->windows.end());
    s->currentWindow = s->windows.empty() ? 0 : s->windows.front().id;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProWindowRepaint(int window) {
    if (KitStatus st = Enter("ProWindowRepaint", {{"window", Num(window)}})) return st;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    Window* w = nullptr;
    if (KitStatus st = FindWindow(*s, window, w)) return st;
    ++w->repaints;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProWindowRefresh(int window) {
    if (KitStatus st = Enter("ProWindowRefresh", {{"window", Num(window)}})) return st;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    Window* w = nullptr;
    if (KitStatus st = FindWindow(*s, window, w)) return st;
    ++w->refreshes;
    return PRO_TK_NO_ERROR;
}

// A null output is refused before the window is looked for, so it answers PRO_TK_BAD_INPUTS even
// for an unknown window.
KIT_API KitStatus ProWindowMdlGet(int window, ProMdl* model) {
    if (KitStatus st = Enter("ProWindowMdlGet", {{"window", Num(window)}})) return st;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    if (!model) return PRO_TK_BAD_INPUTS;
    Window* w = nullptr;
    if (KitStatus st = FindWindow(*s, window, w)) return st;
    // A window without a model, or whose model is gone, shows none (the
    // platform does not say; the catalogue says it fails).
    if (!w->model || !ModelByHandle(*s, w->model)) return PRO_TK_E_NOT_FOUND;
    *model = reinterpret_cast<ProMdl>(w->model);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProWindowsVisit(ProWindowVisitAction action, void* data) {
    if (KitStatus st = Enter("ProWindowsVisit")) return st;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    if (!action) return PRO_TK_BAD_INPUTS;
    // Numbers are collected instead of pointers, since the action may open or close windows. A
    // window closed by an earlier callback is still handed out, and one opened meanwhile is not.
    std::vector<int> ids;
    for (const Window& w : s->windows) ids.push_back(w.id);
    // The filter takes every window, so PRO_TK_E_NOT_FOUND comes from the visit itself only when
    // no window is open.
    return RunVisit(
        ids, [](int) { return static_cast<KitStatus>(PRO_TK_NO_ERROR); },
        [&](int id, KitStatus) { return action(id, data); });
}

KIT_API KitStatus ProMdlWindowGet(ProMdl model, int* window) {
    if (KitStatus st = Enter("ProMdlWindowGet")) return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    // The model itself is not used further; the lookup makes a null or erased handle fail with its
    // own status before the windows are searched.
    if (KitStatus st = FindModel(model, s, m)) return st;
    if (!window) return PRO_TK_BAD_INPUTS;
    const std::uintptr_t handle = reinterpret_cast<std::uintptr_t>(model);
    // When several windows show the model, the one opened first is answered.
    for (const Window& w : s->windows) {
        if (w.model == handle) {
            *window = w.id;
            return PRO_TK_NO_ERROR;
        }
    }
    return PRO_TK_E_NOT_FOUND;
}

KIT_API KitStatus ProPrintPCFOptionsGet(const wchar_t* pcf_file, ProMdl model,
                                        ProPrintOptions* options) {
    if (KitStatus st = Enter("ProPrintPCFOptionsGet", {{"file", Text(pcf_file)}})) return st;
    CreoSession* s = nullptr;
    Model* m = nullptr;
    if (KitStatus st = FindModel(model, s, m)) return st;
    if (!pcf_file || !*pcf_file || !options) return PRO_TK_BAD_INPUTS;
    // One handle keys two records: its kind among the world's objects and the job in this session.
    // ProPrintOptionsFree has to remove both. The job's window stays 0 until it is printed, and
    // the file is only named, not opened.
    const std::uintptr_t h = NewObject(kPrintOptions);
    s->printOptions[h] = PrintJob{0, model, pcf_file};
    *options = reinterpret_cast<ProPrintOptions>(h);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProPrintExecute(int window, ProPrintOptions options) {
    if (KitStatus st = Enter("ProPrintExecute", {{"window", Num(window)}})) return st;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    const std::uintptr_t h = reinterpret_cast<std::uintptr_t>(options);
    auto it = s->printOptions.find(h);
    // The handle must be live and also belong to the answering session: options made in another
    // session are refused.
    if (!h || !LiveObject(h, kPrintOptions) || it == s->printOptions.end())
        return PRO_TK_BAD_INPUTS;
    Window* w = nullptr;
    if (KitStatus st = FindWindow(*s, window, w)) return st;
    // Works on a copy, so the stored options keep window 0 and can be printed again. The copy gets
    // the real window number, not PRO_WINDOW_CURRENT.
    PrintJob job = it->second;
    job.window = w->id;
    s->prints.push_back(job);
    return PRO_TK_NO_ERROR;
}

// Needs no answering session, so options can still be freed after the client has detached.
KIT_API KitStatus ProPrintOptionsFree(ProPrintOptions options) {
    if (KitStatus st = Enter("ProPrintOptionsFree")) return st;
    const std::uintptr_t h = reinterpret_cast<std::uintptr_t>(options);
    if (KitStatus st = FreeObject(h, kPrintOptions)) return st;
    // The handle does not tell which session holds the job, so all are tried; erasing an absent
    // key does nothing.
    for (auto& s : TheWorld().sessions) s->printOptions.erase(h);
    return PRO_TK_NO_ERROR;
}

}  // extern "C"

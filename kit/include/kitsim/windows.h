// Test controls of the simulated windows and layers.
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"

namespace kitsim {

// ------------------------------------------------------------- windows ----

// Opens a window in the session showing the model (null: no model) and
// makes it current; answers its identifier (1, 2, ... never reused).
KIT_API int OpenWindow(int session, ProMdl model = nullptr);

struct WindowState {
    int id;
    ProMdl model;        // null: none
    int repaints;
    int refreshes;
    int activations;     // by ProWindowActivate
};
// The open windows, in opening order.
KIT_API std::vector<WindowState> Windows(int session);
// One open window; an identifier that names none gives all zeros.
KIT_API WindowState WindowOf(int session, int window);
// The current window, 0 when none.
KIT_API int CurrentWindow(int session);
// Makes an open window current (0: none); counts no activation.
KIT_API void SetCurrentWindow(int session, int window);

// A print made by ProPrintExecute, or print options not yet used.
struct PrintJob {
    int window;          // the window printed
    ProMdl model;        // the model the options were read for
    std::wstring file;   // the print configuration file
};
KIT_API std::vector<PrintJob> Prints(int session);

// -------------------------------------------------------------- layers ----

struct LayerState {
    int id;
    std::wstring name;
    ProLayerDisplay display;
    std::vector<ProLayerItem> items;   // in the order they were added
};
// A model's layers, in creation order.
KIT_API std::vector<LayerState> Layers(int session, ProMdl model);
// Adds a layer to a model as ProLayerCreate would, without a request and
// without changing the model's version; answers the layer.
KIT_API ProLayer AddLayer(int session, ProMdl model, const std::wstring& name,
                          ProLayerDisplay display = PRO_LAYER_DISPLAY_NORMAL);

}  // namespace kitsim

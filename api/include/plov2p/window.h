// The host's handle on one Creo window.
#pragma once

#include "plov2p/export.h"
#include "plov2p/mdl.h"

namespace Zorv {

class Window;

// Owns one internal window object of its own, named by the Creo window's
// identifier (-1, the default: the current window). One pointer wide.
class PLOV2P_API plov2pWindow {
public:
    plov2pWindow();
    explicit plov2pWindow(int window);
    ~plov2pWindow();
    // Window handles are assigned, never copy-constructed.
    plov2pWindow(const plov2pWindow&) = delete;
    // Copies the other handle's window (identifier, last status, list) into
    // this handle's own; self-assignment changes nothing.
    plov2pWindow& operator=(const plov2pWindow& other);

    // The handle now names Creo's current window; returns its identifier.
    int Current();
    void Activate();
    // Activates the window (its contents stay).
    void Clear();
    // Closes the current window (Creo clears its base window instead).
    void CurrentClose();
    void Repaint();
    void Refresh();

    // The open windows' identifiers, in Creo's order, into one list shared
    // by all window handles; returns its length. ListAt reads element i
    // (std::out_of_range outside the list). A failing visit is thrown and
    // leaves the list as it was; no open window is an empty list.
    int List();
    int ListAt(int index);

    // The model the window shows; a handle without a model (whose
    // operations throw PRO_TK_EMPTY) when it shows none. Any other failing
    // read (an unknown window, a lost Creo) is thrown.
    plov2pMdl MdlGet();

private:
    Window* window_;
};

}  // namespace Zorv

// One Creo window, named by its identifier.
#pragma once

#include <vector>

#include "kit/kit.h"

namespace Zorv {

// A plain value: copied field by field. The identifier -1 names the current
// window for the kit calls that take one.
class Window {
public:
    Window();
    Window(int id);
    ~Window();

    // Stores the current window's identifier in the object and returns it.
    int Current();
    void Activate();
    // Activates the window (it does not clear its contents).
    void Clear();
    void CurrentClose();
    void Repaint();
    void Refresh();
    // The model the window shows; an empty handle when it shows none (Creo
    // answers "not found"). Any other failure is thrown
    // (status, "Zorv::Window::MdlGet"), an unknown window too.
    ProMdl MdlGet();
    // The identifiers of all open windows, in visit order; empty when none
    // is open. A failing visit is thrown (status, "Zorv::Window::List") and
    // leaves the object's list as it was.
    std::vector<int> List();
    // Prints the current window with the options of a print configuration
    // file.
    void Print(const wchar_t* pcfFile);

    int Id() const { return id_; }
    // The last status received by Clear, CurrentClose, Repaint, Refresh,
    // MdlGet or List.
    int& Status() { return status_; }
    int Status() const { return status_; }

private:
    int id_ = -1;
    int status_ = 0;
    std::vector<int> ids_;
};

}  // namespace Zorv

#include "plov2p/window.h"

#include <cstddef>
#include <vector>

#include "objects/solid.h"
#include "objects/window.h"
#include "plov2p/error.h"

namespace Zorv {

namespace {

// The window identifiers of the last List, shared by all window handles.
std::vector<int> windowList;

}  // namespace

plov2pWindow::plov2pWindow() : window_(new Window()) {}

plov2pWindow::plov2pWindow(int window) : window_(new Window(window)) {}

plov2pWindow::~plov2pWindow() { delete window_; }

plov2pWindow& plov2pWindow::operator=(const plov2pWindow& other) {
    if (this != &other) *window_ = *other.window_;
    return *this;
}

int plov2pWindow::Current() { return window_->Current(); }
void plov2pWindow::Activate() { window_->Activate(); }
void plov2pWindow::Clear() { window_->Clear(); }
void plov2pWindow::CurrentClose() { window_->CurrentClose(); }
void plov2pWindow::Repaint() { window_->Repaint(); }
void plov2pWindow::Refresh() { window_->Refresh(); }

int plov2pWindow::List() {
    std::vector<int> ids = window_->List();   // a failing visit throws: the list stays
    windowList.swap(ids);
    return static_cast<int>(windowList.size());
}

int plov2pWindow::ListAt(int index) { return windowList.at(static_cast<std::size_t>(index)); }

plov2pMdl plov2pWindow::MdlGet() {
    // Empty only for a window that shows no model; other failures throw.
    return plov2pMdl(Solid(window_->MdlGet()));
}

}  // namespace Zorv

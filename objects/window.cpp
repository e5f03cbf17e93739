#include "objects/window.h"

#include <memory>
#include <type_traits>

#include "plov2p/error.h"
#include "zorvtk/check.h"
#include "zorvtk/filter.h"

namespace Zorv {

namespace {

// Frees print options the kit handed out, on every path.
struct PrintOptionsFree {
    void operator()(ProPrintOptions options) const { ProPrintOptionsFree(options); }
};
using PrintOptionsGuard =
    std::unique_ptr<std::remove_pointer<ProPrintOptions>::type, PrintOptionsFree>;

}  // namespace

Window::Window() = default;

Window::Window(int id) : id_(id) {}

Window::~Window() = default;

int Window::Current() {
    int id = 0;
    Check(ProWindowCurrentGet(&id), "Zorv::Window::Current");
    id_ = id;
    return id_;
}

void Window::Activate() {
    Check(ProWindowActivate(id_), "Zorv::Window::Activate");
}

void Window::Clear() {
    status_ = ProWindowActivate(id_);
    if (status_) throw Error(status_, "Zorv::Window::Clear");
}

void Window::CurrentClose() {
    status_ = ProWindowCurrentClose();
    if (status_) throw Error(status_, "Zorv::Window::CurrentClose");
}

void Window::Repaint() {
    status_ = ProWindowRepaint(id_);
    if (status_) throw Error(status_, "Zorv::Window::Repaint");
}

void Window::Refresh() {
    status_ = ProWindowRefresh(id_);
    if (status_) throw Error(status_, "Zorv::Window::Refresh");
}

ProMdl Window::MdlGet() {
    ProMdl model = nullptr;
    status_ = ProWindowMdlGet(id_, &model);
    return status_ ? nullptr : model;
}

std::vector<int> Window::List() {
    ids_.clear();
    zorvtk::Visit visit([this](int window) -> KitStatus {
        ids_.push_back(window);
        return PRO_TK_NO_ERROR;
    });
    status_ = ProWindowsVisit(&decltype(visit)::Action, visit.Data());
    // What the action could not append (no memory) shows in the status.
    return ids_;
}

void Window::Print(const wchar_t* pcfFile) {
    Current();
    ProMdl model = nullptr;
    Check(ProWindowMdlGet(id_, &model), "Zorv::Window::Print");
    ProPrintOptions options = nullptr;
    Check(ProPrintPCFOptionsGet(pcfFile ? pcfFile : L"", model, &options), "Zorv::Window::Print");
    const PrintOptionsGuard guard(options);
    Check(ProPrintExecute(id_, options), "Zorv::Window::Print");
}

}  // namespace Zorv

/*
 * Wraps the kit's window calls around one stored identifier, id_, and turns kit statuses into
 * errors that name the method. Current, Activate and Print pass the status straight to Check,
 * while the other calls put it in status_ first, so that Status() still tells it after a throw.
 * Current and Print replace id_ with the current window's identifier, and later calls that use id_
 * act on that window.
 */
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
    // The answer goes to a local first: id_ changes only once Check has returned.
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
    // status_ keeps the not-found code although nothing is thrown.
    if (status_ == PRO_TK_E_NOT_FOUND) return nullptr;   // the window shows no model
    if (status_) throw Error(status_, "Zorv::Window::MdlGet");
    return model;
}

std::vector<int> Window::List() {
    std::vector<int> ids;
    zorvtk::Visit visit([&ids](int window) -> KitStatus {
        ids.push_back(window);
        return PRO_TK_NO_ERROR;
    });
    status_ = ProWindowsVisit(&decltype(visit)::Action, visit.Data());
    // Comes before the status test, so that the action's own exception goes out rather than an
    // Error made from the visit's status.
    visit.RethrowIfAny();   // what the action could not append (no memory)
    // "Not found": no window is open. The object's list changes only with
    // a whole listing.
    if (status_ != PRO_TK_NO_ERROR && status_ != PRO_TK_E_NOT_FOUND)
        throw Error(status_, "Zorv::Window::List");
    ids_.swap(ids);
    return ids_;
}

void Window::Print(const wchar_t* pcfFile) {
    Current();
    ProMdl model = nullptr;
    Check(ProWindowMdlGet(id_, &model), "Zorv::Window::Print");
    ProPrintOptions options = nullptr;
    Check(ProPrintPCFOptionsGet(pcfFile ? pcfFile : L"", model, &options), "Zorv::Window::Print");
    // Owns the options from here on, so that they are freed too when printing fails.
    const PrintOptionsGuard guard(options);
    Check(ProPrintExecute(id_, options), "Zorv::Window::Print");
}

}  // namespace Zorv

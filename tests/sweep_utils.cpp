// Fault-sweep scenarios of the exported session utilities, each on a
// session object attached to a Creo with a working folder of its own.
#include <filesystem>
#include <string>

#include "kitsim/control.h"
#include "plov2p.h"
#include "support.h"
#include "sweep.h"

namespace fs = std::filesystem;
using Zorv::plov2pSession;
using sweep::Lets;

namespace {

const fs::path kWork = fs::current_path() / "sweep_utils_work";

// The working folder goes when the program ends.
struct RemoveWork {
    ~RemoveWork() {
        std::error_code ec;
        fs::remove_all(kWork, ec);
    }
} removeWork;

// Attaches the session object to a Creo that keeps one tool-parameter
// folder, working in a fresh folder with a sub-folder "next"; answers the
// Creo session's number.
int Prepare(plov2pSession& s) {
    kitsim::SessionSpec desc;
    desc.options[L"pro_mf_tprm_dir"] = {L"C:\\tprm"};
    const int creo = kitsim::AddSession(desc);
    std::error_code ec;
    fs::remove_all(kWork, ec);
    fs::create_directories(kWork / "next");
    kitsim::SetWorkingFolder(creo, kWork.wstring());
    s.PutEnv(("PRO_COMM_MSG_EXE=" + testsupport::MessageModule()).c_str());
    s.Connect();
    return creo;
}

// The last session object detaches when it goes and reports nothing.
#define SESSION_GOES                                                                            \
    Lets("AsyncStatusGet", "the destructor's check: not attached, nothing to detach").AlsoCommError(), \
        Lets("AsyncDisconnect", "the destructor reports no failure of its detach").AlsoCommError()

#define UTIL_CASE(id, check, body, ...)                \
    sweep::Register id(                                \
        #id,                                           \
        [](sweep::Stage& stage) {                      \
            plov2pSession session;                     \
            const int creo = Prepare(session);         \
            (void)creo;                                \
            check;                                     \
            stage.Ready();                             \
            body;                                      \
        },                                             \
        sweep::Rules{__VA_ARGS__})

UTIL_CASE(plov2pSession_ToolDirGet, {}, session.ToolDirGet(), SESSION_GOES);
UTIL_CASE(plov2pSession_ToolDirSet,
          stage.After([creo](const sweep::Run& run) {
              EXPECT_EQ(kitsim::Option(creo, L"pro_mf_tprm_dir").at(0), run.failed ? L"C:\\tprm" : L"D:\\tprm")
                  << run.broken;
          }),
          session.ToolDirSet("D:\\tprm"), SESSION_GOES);
UTIL_CASE(plov2pSession_DirGet, {}, session.DirGet(), SESSION_GOES);
UTIL_CASE(plov2pSession_DirSet,
          stage.After([creo](const sweep::Run& run) {
              // A failed change leaves the working folder as it was.
              const fs::path expected = run.failed ? kWork : kWork / "next";
              EXPECT_EQ(fs::path(kitsim::WorkingFolder(creo)), expected) << run.broken;
          }),
          session.DirSet("next"), SESSION_GOES);
UTIL_CASE(plov2pSession_Macro,
          stage.After([creo](const sweep::Run& run) {
              EXPECT_EQ(kitsim::Macros(creo).size(), run.failed ? 0u : 1u) << run.broken;
          }),
          session.Macro("~ Command `ProCmdModelSave` ;"), SESSION_GOES);

}  // namespace

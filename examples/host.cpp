// A small host: drives Creo through the exported interface the way the tool
// data application does, and prints every step.
#include <cstdio>
#include <string>

#include "plov2p.h"

namespace {

int OnDialog() {
    std::printf("  (Creo command picked: the host would open its dialog)\n");
    return 0;
}

int OnExit() {
    std::printf("  (Creo exits)\n");
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The message module must name an existing file; this program stands in.
    const std::string module = argc > 0 && argv[0] ? argv[0] : "";
    try {
        Zorv::plov2pSession session;
        std::printf("library built %s\n", session.DllDate());

        session.PutEnv(("PRO_COMM_MSG_EXE=" + module).c_str());
        session.Textpath("text");
        session.CustomDialog(OnDialog);
        session.CustomExit(OnExit);
        std::printf("PRO_COMM_MSG_EXE set, text folder and callbacks given\n");

        session.Connect("parametric.exe -g:no_graphics -i:rpc_input");
        std::printf("started Creo and attached: %s\n", session.IsConnected() ? "yes" : "no");
        std::printf("connection identifier: %s\n", session.ConnectInfo());
        std::printf("date code: %s\n", session.DateCode());

        session.ConfigOptSet("pro_mf_tprm_dir", "C:\\plov\\tprm");
        std::printf("set pro_mf_tprm_dir\n");
        std::printf("pro_mf_tprm_dir = %s\n", session.ConfigOptGet("pro_mf_tprm_dir"));

        try {
            std::printf("display_planes = %s\n", session.ConfigOptGet("display_planes"));
        } catch (const Zorv::Error& e) {
            std::printf("display_planes not set: error %d \"%s\"\n", static_cast<int>(e.code), e.text);
        }

        session.Disconnect();
        std::printf("disconnected: %s\n", session.IsConnected() ? "no" : "yes");
    } catch (const Zorv::Error& e) {
        std::printf("Zorv::Error %d \"%s\"\n", static_cast<int>(e.code), e.text);
        return 1;
    } catch (const zorvtk::Error& e) {
        std::printf("zorvtk::Error %d \"%s\"\n", static_cast<int>(e.code), e.text);
        return 1;
    }
    return 0;
}

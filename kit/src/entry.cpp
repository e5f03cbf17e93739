// Creo's calls into the application's entry points, found by name in the
// process as Creo finds them in the application it loads.
#include "world.h"

#if defined(_WIN32)
#include <windows.h>
#include <psapi.h>
#else
#include <dlfcn.h>
#endif

namespace kitsim {
namespace detail {

namespace {

void* FindEntry(const char* name) {
#if defined(_WIN32)
    HMODULE modules[1024];
    DWORD needed = 0;
    if (!K32EnumProcessModules(GetCurrentProcess(), modules, sizeof(modules), &needed)) return nullptr;
    const DWORD count = needed / sizeof(HMODULE);
    for (DWORD i = 0; i < count && i < sizeof(modules) / sizeof(HMODULE); ++i) {
        if (FARPROC p = GetProcAddress(modules[i], name)) return reinterpret_cast<void*>(p);
    }
    return nullptr;
#else
    return dlsym(RTLD_DEFAULT, name);
#endif
}

typedef int (*UserInitializeFn)(int argc, char* argv[], char* version, char* build, wchar_t errbuf[80]);
typedef void (*UserTerminateFn)(void);

}  // namespace

int CallUserInitialize() {
    auto fn = reinterpret_cast<UserInitializeFn>(FindEntry("user_initialize"));
    if (!fn) return 0;   // an application without an entry point
    char program[] = "creo-sim";
    char* argv[] = {program, nullptr};
    char version[] = "Creo-Sim";
    char build[] = "2026120";
    wchar_t errbuf[80] = {};
    int result = PRO_TK_GENERAL_ERROR;
    Guarded([&] { result = fn(1, argv, version, build, errbuf); });
    return result;
}

void CallUserTerminate() {
    auto fn = reinterpret_cast<UserTerminateFn>(FindEntry("user_terminate"));
    if (fn) Guarded([&] { fn(); });
}

}  // namespace detail
}  // namespace kitsim

// The test programs' main.
//
// On Windows, thread-safe GoogleTest starts a watcher thread for every thread
// that reads its per-thread state; the watcher ends only after the thread it
// watches has ended. A program that ends while such a thread is still alive
// now and then crashes in Wine's process exit after every test has passed.
// So the tests run on a thread of their own, and the program ends once that
// thread and its watcher are gone.
#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#include <tlhelp32.h>

namespace {

int result = 1;

DWORD WINAPI RunTests(LPVOID) {
    result = RUN_ALL_TESTS();
    return 0;
}

// The number of threads of this process, 0 when it cannot be had.
int ThreadCount() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    int count = 0;
    THREADENTRY32 entry;
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
        entry.dwSize = sizeof(entry);
    }
    CloseHandle(snapshot);
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int before = ThreadCount();
    HANDLE tests = CreateThread(nullptr, 0, RunTests, nullptr, 0, nullptr);
    if (!tests) return RUN_ALL_TESTS();
    WaitForSingleObject(tests, INFINITE);
    CloseHandle(tests);
    // The watcher of the tests' thread ends right after it (ten seconds at
    // most, for a machine under load).
    for (int waited = 0; waited < 10000 && ThreadCount() > before; ++waited) Sleep(1);
    return result;
}

#else

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#endif

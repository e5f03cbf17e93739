// The simulated Creo world the benchmarks start from: one running session
// with the client attached to it, as a host's Connect leaves it, and the
// tool-table cells they fill workcells with.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "kit/kit.h"
#include "kitsim/control.h"

namespace benchrun {

// Ends the benchmark program: its set-up failed.
[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "bench set-up failed: %s\n", what);
    std::exit(1);
}

// A fresh world with one Creo session and the client attached to it;
// answers the session.
inline int AttachedWorld(const kitsim::SessionSpec& desc = kitsim::SessionSpec()) {
    kitsim::Reset();
    if (AsyncInit() != PRO_TK_NO_ERROR) Fail("AsyncInit");
    const int session = kitsim::AddSession(desc);
    int chose = 0;
    ProProcessHandle process{0, 0};
    if (AsyncConnect(kitsim::SessionIdentifier(session).c_str(), nullptr, nullptr, nullptr, 1, 20, &chose,
                     &process) != PRO_TK_NO_ERROR)
        Fail("AsyncConnect");
    return session;
}

// One cell of a tool-table row: its number and its value.
inline kitsim::ElementSpec Cell(int number, const kitsim::ValueSpec& v) {
    return kitsim::ElementSpec::Node(PRO_E_MFG_TABLE_CELL,
                                     {kitsim::ElementSpec::Int(496, number), kitsim::ElementSpec::Of(497, v)});
}

}  // namespace benchrun

# shellcheck shell=bash
# Shared helpers of scripts/test.sh and scripts/run-example.sh (sourced).
#
# plov2p_require LEG...   makes sure the Debian packages of the given legs are
#                         there (linux: native build and tests; win32: MinGW
#                         cross build and Wine). As root it installs what is
#                         missing with apt-get; otherwise it prints the command
#                         to run and fails.

# shellcheck disable=SC2034  # used by the scripts that source this file
PLOV2P_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck disable=SC2034
PLOV2P_JOBS="${PLOV2P_JOBS:-$(nproc 2>/dev/null || echo 4)}"

plov2p_log() { printf '==> %s\n' "$*"; }

# Is the Debian package PKG (possibly PKG:arch) installed?
plov2p_installed() {
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" = "installed" ]
}

# plov2p_missing_packages LEG... : prints the missing packages, one a line.
plov2p_missing_packages() {
    local leg
    for leg in "$@"; do
        case "$leg" in
            linux)
                command -v cmake >/dev/null 2>&1 || echo cmake
                command -v ninja >/dev/null 2>&1 || echo ninja-build
                command -v g++ >/dev/null 2>&1 || echo g++
                # The tests build GoogleTest from its sources.
                [ -f /usr/src/googletest/CMakeLists.txt ] || echo googletest
                # The benchmarks (bench/) are built with the tests.
                plov2p_installed libbenchmark-dev || echo libbenchmark-dev
                ;;
            clang)
                command -v cmake >/dev/null 2>&1 || echo cmake
                command -v ninja >/dev/null 2>&1 || echo ninja-build
                command -v clang++ >/dev/null 2>&1 || echo clang
                [ -f /usr/src/googletest/CMakeLists.txt ] || echo googletest
                ;;
            win32)
                command -v cmake >/dev/null 2>&1 || echo cmake
                command -v ninja >/dev/null 2>&1 || echo ninja-build
                [ -f /usr/src/googletest/CMakeLists.txt ] || echo googletest
                command -v i686-w64-mingw32-g++-posix >/dev/null 2>&1 || echo g++-mingw-w64-i686-posix
                command -v i686-w64-mingw32-gcc-posix >/dev/null 2>&1 || echo gcc-mingw-w64-i686-posix
                { command -v wine >/dev/null 2>&1 && command -v wineserver >/dev/null 2>&1; } || echo wine
                # The 32-bit loader; without it /usr/bin/wine falls back to
                # wine64, which cannot run our 32-bit programs.
                { [ -x /usr/lib/wine/wine ] || plov2p_installed wine32:i386; } || echo wine32:i386
                ;;
            *) echo "plov2p_missing_packages: unknown leg $leg" >&2; return 2 ;;
        esac
    done | awk '!seen[$0]++'
}

plov2p_require() {
    local missing need_i386=0 pkg
    missing="$(plov2p_missing_packages "$@" | tr '\n' ' ')" || return 2
    missing="${missing% }"
    [ -z "$missing" ] && return 0
    for pkg in $missing; do
        case "$pkg" in *:i386) need_i386=1 ;; esac
    done
    if [ "$need_i386" = 1 ] && dpkg --print-foreign-architectures | grep -qx i386; then
        need_i386=0
    fi
    if [ "$(id -u)" != 0 ]; then
        echo "Missing Debian packages: $missing" >&2
        echo "Install them as root with:" >&2
        [ "$need_i386" = 1 ] && echo "  dpkg --add-architecture i386" >&2
        echo "  apt-get update" >&2
        echo "  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing" >&2
        return 1
    fi
    plov2p_log "installing: $missing"
    if [ "$need_i386" = 1 ]; then
        dpkg --add-architecture i386 || return 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get -o DPkg::Lock::Timeout=300 update -q </dev/null || return 1
    # shellcheck disable=SC2086
    apt-get -o DPkg::Lock::Timeout=300 install -y -q --no-install-recommends $missing </dev/null || return 1
    missing="$(plov2p_missing_packages "$@" | tr '\n' ' ')"
    if [ -n "$missing" ]; then
        echo "still missing after apt-get install: $missing" >&2
        return 1
    fi
}

#!/usr/bin/env bash
# Builds and runs all tests on both legs:
#   linux  native GCC, AddressSanitizer + UBSan, build/linux
#   win32  MinGW-w64 i686 cross build, tests run under Wine, build/win32
#   clang  native Clang with the project's warnings, build/clang
#
#   scripts/test.sh [linux] [win32] [clang]     (all three when none is named)
#
# Each leg is a preset of CMakePresets.json (warnings are errors there).
#
# Environment:
#   PLOV2P_BUILD_TYPE   CMake build type of both legs (default Debug)
#   PLOV2P_CTEST_ARGS   extra ctest arguments, e.g. "-R test_session"
#   PLOV2P_JOBS         build and test parallelism (default: all cores)
#
# Missing Debian packages are installed when run as root; otherwise the
# script says what to install and stops. The last line is
# "N passed, N failed" over both legs; the exit code is 0 only when every
# leg built and all its tests passed.
set -uo pipefail

# shellcheck source=scripts/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$PLOV2P_ROOT" || exit 2

BUILD_TYPE="${PLOV2P_BUILD_TYPE:-Debug}"
read -r -a CTEST_EXTRA <<<"${PLOV2P_CTEST_ARGS:-}"
# A test that hangs (a dialog under Wine, a lost event loop) fails after
# this many seconds instead of holding the run.
TEST_TIMEOUT=300

LEGS=("$@")
[ ${#LEGS[@]} -eq 0 ] && LEGS=(linux win32 clang)
for leg in "${LEGS[@]}"; do
    case "$leg" in
        linux|win32|clang) ;;
        *) echo "usage: scripts/test.sh [linux] [win32] [clang]" >&2; exit 2 ;;
    esac
done

plov2p_require "${LEGS[@]}" || exit 2

declare -A LEG_PASSED LEG_FAILED LEG_NOTE LEG_SECONDS LEG_BUILD_SECONDS

# configure PRESET : (re)configures the leg's preset (CMakePresets.json) in
# build/PRESET; a build folder made by another generator is started afresh.
configure() {
    local preset="$1" dir="build/$1"
    if [ -f "$dir/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$dir/CMakeCache.txt"; then
        rm -rf "$dir"
    fi
    cmake --preset "$preset" -DCMAKE_BUILD_TYPE="$BUILD_TYPE"
}

# run_ctest LEG BUILD_DIR : runs the leg's tests and records the counts that
# ctest reports.
run_ctest() {
    local leg="$1" dir="$2" log="$2/ctest.log" line total failed rc
    ( cd "$dir" && ctest --output-on-failure --no-tests=error --timeout "$TEST_TIMEOUT" \
                         -j"$PLOV2P_JOBS" "${CTEST_EXTRA[@]}" ) </dev/null 2>&1 | tee "$log"
    rc=${PIPESTATUS[0]}
    # Figures that tests print about themselves (the fault sweep's).
    grep -h -E '^fault sweep:' "$dir/Testing/Temporary/LastTest.log" 2>/dev/null | sed "s/^/[$leg] /"
    line="$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)"
    if [ -n "$line" ]; then
        failed="$(sed -E 's/.* ([0-9]+) tests? failed out of.*/\1/' <<<"$line")"
        total="$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")"
        LEG_PASSED[$leg]=$((total - failed))
        LEG_FAILED[$leg]=$failed
        if [ "$rc" != 0 ] && [ "$failed" = 0 ]; then
            LEG_FAILED[$leg]=1
            LEG_NOTE[$leg]="ctest exited with $rc"
        fi
    else
        LEG_PASSED[$leg]=0
        LEG_FAILED[$leg]=1
        LEG_NOTE[$leg]="ctest ran no tests (exit $rc)"
    fi
}

leg_failed_to_build() {
    LEG_PASSED[$1]=0
    LEG_FAILED[$1]=1
    LEG_NOTE[$1]="$2"
}

leg_linux() {
    local dir=build/linux
    plov2p_log "linux: configure ($BUILD_TYPE, sanitizers on) in $dir"
    configure linux || { leg_failed_to_build linux "configure failed"; return; }
    plov2p_log "linux: build"
    local start=$SECONDS
    cmake --build "$dir" -j"$PLOV2P_JOBS" || { leg_failed_to_build linux "build failed"; return; }
    LEG_BUILD_SECONDS[linux]=$((SECONDS - start))
    plov2p_log "linux: test"
    UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}" run_ctest linux "$dir"
}

leg_clang() {
    local dir=build/clang
    plov2p_log "clang: configure ($BUILD_TYPE) in $dir"
    configure clang || { leg_failed_to_build clang "configure failed"; return; }
    plov2p_log "clang: build"
    local start=$SECONDS
    cmake --build "$dir" -j"$PLOV2P_JOBS" || { leg_failed_to_build clang "build failed"; return; }
    LEG_BUILD_SECONDS[clang]=$((SECONDS - start))
    plov2p_log "clang: test"
    run_ctest clang "$dir"
}

# --- Wine -------------------------------------------------------------------
WINE_STARTED=0

wine_env() {
    export WINEPREFIX="$PLOV2P_ROOT/build/win32/wineprefix"
    export WINEARCH=win32
    export WINEDEBUG=-all
    # No offer to download Mono or Gecko, no desktop menu entries.
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    # Headless: never try to open a window on a display.
    unset DISPLAY WAYLAND_DISPLAY
    export HOME="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
}

wine_stop() {
    [ "$WINE_STARTED" = 1 ] || return 0
    wineserver -k >/dev/null 2>&1
    timeout 30 wineserver -w >/dev/null 2>&1
    WINE_STARTED=0
}
trap wine_stop EXIT
trap 'wine_stop; exit 130' INT TERM

# Starts one persistent wineserver for the prefix (shared by all the tests
# that ctest runs in parallel) and makes sure the prefix is set up.
wine_start() {
    local log="$PLOV2P_ROOT/build/win32/wine.log" try
    wine_env
    : >"$log"
    for try in 1 2; do
        wineserver -k >/dev/null 2>&1
        timeout 30 wineserver -w >/dev/null 2>&1
        if [ -f "$WINEPREFIX/system.reg" ] && ! grep -q '^#arch=win32' "$WINEPREFIX/system.reg"; then
            rm -rf "$WINEPREFIX"   # made for another architecture
        fi
        mkdir -p "$WINEPREFIX"
        # Its output goes to the log: the server and the Wine services it
        # starts live on after this script's commands and must not hold the
        # script's standard output open.
        wineserver -p </dev/null >>"$log" 2>&1
        WINE_STARTED=1
        if timeout 300 wineboot -i </dev/null >>"$log" 2>&1; then
            return 0
        fi
        echo "wineboot failed (try $try); see $log" >&2
        wine_stop
        rm -rf "$WINEPREFIX"
    done
    return 1
}

leg_win32() {
    local dir=build/win32
    plov2p_log "win32: configure ($BUILD_TYPE, MinGW-w64 i686) in $dir"
    configure win32 || { leg_failed_to_build win32 "configure failed"; return; }
    plov2p_log "win32: build"
    local start=$SECONDS
    cmake --build "$dir" -j"$PLOV2P_JOBS" || { leg_failed_to_build win32 "build failed"; return; }
    LEG_BUILD_SECONDS[win32]=$((SECONDS - start))
    plov2p_log "win32: start Wine (prefix $dir/wineprefix)"
    wine_start || { leg_failed_to_build win32 "Wine did not start"; return; }
    plov2p_log "win32: test under Wine"
    run_ctest win32 "$dir"
    wine_stop
}

# --- main -------------------------------------------------------------------
for leg in "${LEGS[@]}"; do
    start=$SECONDS
    "leg_$leg"
    LEG_SECONDS[$leg]=$((SECONDS - start))
done

total_passed=0
total_failed=0
echo
echo "==================== summary ===================="
for leg in "${LEGS[@]}"; do
    p=${LEG_PASSED[$leg]} f=${LEG_FAILED[$leg]}
    total_passed=$((total_passed + p))
    total_failed=$((total_failed + f))
    status=OK
    [ "$f" != 0 ] && status=FAILED
    printf '%-6s %-7s %4d passed, %4d failed   %4ds (build %ss)  %s\n' "$leg" "$status" "$p" "$f" \
        "${LEG_SECONDS[$leg]}" "${LEG_BUILD_SECONDS[$leg]:--}" "${LEG_NOTE[$leg]:-}"
done
echo "================================================="
echo "$total_passed passed, $total_failed failed"
[ "$total_failed" = 0 ]

#!/usr/bin/env bash
# Builds the library and the example host natively (build/example) and runs
# the example host; its arguments are passed on.
#
#   scripts/run-example.sh [ARGS...]
#
# Missing Debian packages are installed when run as root; otherwise the
# script says what to install and stops.
set -uo pipefail

# shellcheck source=scripts/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$PLOV2P_ROOT" || exit 2

plov2p_require linux || exit 2

dir=build/example
if [ -f "$dir/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$dir/CMakeCache.txt"; then
    rm -rf "$dir"
fi
plov2p_log "configure in $dir"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${PLOV2P_BUILD_TYPE:-RelWithDebInfo}" \
      -DPLOV2P_TESTS=OFF -DPLOV2P_SANITIZE=OFF || { echo "configure failed" >&2; exit 1; }
plov2p_log "build plov2p_example"
cmake --build "$dir" -j"$PLOV2P_JOBS" --target plov2p_example || { echo "build failed" >&2; exit 1; }
plov2p_log "run $dir/bin/plov2p_example $*"
exec "$dir/bin/plov2p_example" "$@"

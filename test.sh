#!/usr/bin/env bash
# Installs what is missing, builds the debug-asan configuration and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
JOBS="${JOBS:-$(nproc)}"
cmake --preset debug-asan >/dev/null
cmake --build --preset debug-asan -j "$JOBS"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
ctest --test-dir build/debug-asan --output-on-failure -j "$JOBS" --timeout 600

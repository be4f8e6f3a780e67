#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and starts the game:
# a window where there is a display, a headless demo otherwise.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
JOBS="${JOBS:-$(nproc)}"
cmake --preset release >/dev/null
# Only the programs (and the content they read); ./test.sh builds the tests.
cmake --build --preset release -j "$JOBS" --target fishgame engine_demo fishsim
exec ./scripts/start-game.sh build/release "$@"

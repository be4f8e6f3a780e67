#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and starts the game:
# a window where there is a display, a headless demo otherwise.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
JOBS="${JOBS:-$(nproc)}"
cmake --preset release >/dev/null
cmake --build --preset release -j "$JOBS"
exec ./scripts/start-game.sh build/release "$@"

#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and starts the game:
# a window where there is a display, a headless demo otherwise.
set -euo pipefail
cd "$(dirname "$0")"
# --web: builds the browser version (scripts/build-web.sh) and serves it on
# http://127.0.0.1:8080/ (FISH_WEB_PORT to change the port).
if [ "${1:-}" = "--web" ]; then
  ./scripts/build-web.sh
  exec python3 scripts/serve-web.py --port "${FISH_WEB_PORT:-8080}"
fi
./scripts/install-deps.sh
JOBS="${JOBS:-$(nproc)}"
cmake --preset release >/dev/null
# Only the programs (and the content they read); ./test.sh builds the tests.
cmake --build --preset release -j "$JOBS" --target fishgame engine_demo fishsim
exec ./scripts/start-game.sh build/release "$@"

#!/usr/bin/env bash
# Starts the newest runnable program in a build tree: the game when it exists,
# otherwise the engine demo, otherwise the headless simulator.
set -euo pipefail
BUILD="${1:-build/release}"; shift || true
for app in fishgame engine_demo fishsim; do
  if [ -x "$BUILD/apps/$app" ]; then
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
      echo "start-game: no display, running $app headless"
      case "$app" in
        fishgame) exec "$BUILD/apps/$app" --headless --autoplay --seconds 30 --out "$BUILD/headless" "$@" ;;
        engine_demo) exec "$BUILD/apps/$app" --headless --out "$BUILD/headless" "$@" ;;
        *) exec "$BUILD/apps/$app" "$@" ;;
      esac
    fi
    exec "$BUILD/apps/$app" "$@"
  fi
done
echo "start-game: nothing runnable was built yet under $BUILD/apps"

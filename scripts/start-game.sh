#!/usr/bin/env bash
# Starts the newest runnable program in a build tree: the game when it exists,
# otherwise the engine demo, otherwise the headless simulator.
set -euo pipefail
BUILD="${1:-build/release}"; shift || true
for app in fishgame engine_demo fishsim; do
  exe="$BUILD/apps/$app/$app"
  [ -f "$BUILD/apps/$app" ] && exe="$BUILD/apps/$app"
  if [ -x "$exe" ]; then
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
      echo "start-game: no display, running $app headless"
      case "$app" in
        fishgame)
          echo "start-game: screenshots go to $BUILD/headless"
          exec "$exe" --headless --autoplay --seconds 30 --screenshot-every 5 --out "$BUILD/headless" "$@" ;;
        engine_demo) exec "$exe" --headless --out "$BUILD/headless" "$@" ;;
        *) exec "$exe" "$@" ;;
      esac
    fi
    exec "$exe" "$@"
  fi
done
echo "start-game: nothing runnable was built yet under $BUILD/apps"

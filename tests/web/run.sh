#!/usr/bin/env bash
# The browser test: serves build/web on a loopback port, drives it in headless
# Chromium (playwright-core, installed here from npm) and stops the server.
# Needs the web build (scripts/build-web.sh).
set -euo pipefail
cd "$(dirname "$0")"
ROOT="$(cd ../.. && pwd)"
if [ ! -f "$ROOT/build/web/apps/fishgame.html" ]; then
  echo "web test: no web build (run scripts/build-web.sh)" >&2
  exit 1
fi
command -v chromium >/dev/null 2>&1 || [ -n "${CHROMIUM:-}" ] || {
  echo "web test: no chromium on PATH (scripts/build-web.sh installs it)" >&2
  exit 1
}
[ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund >/dev/null
PORT="${FISH_WEB_TEST_PORT:-8093}"
FISH_WEB_QUIET=1 python3 "$ROOT/scripts/serve-web.py" --port "$PORT" &
SERVER=$!
trap 'kill "$SERVER" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  curl -fsS -o /dev/null "http://127.0.0.1:$PORT/fishgame.html" 2>/dev/null && break
  sleep 0.1
done
export FISH_WEB_URL="http://127.0.0.1:$PORT/"
export FISH_WEB_OUT="${FISH_WEB_OUT:-$ROOT/build/web/shots}"
node --test game.test.mjs

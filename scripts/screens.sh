#!/bin/sh
# Every screen and popup in each language, headless: one contact sheet per
# language (and one letterboxed) under OUT (default build/screens), and the
# checks' findings. Exit status 1 when anything was found.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/screens}
cd "$root"
if [ -f /work/env.sh ]; then . /work/env.sh; fi
cmake --preset release >/dev/null
cmake --build --preset release -j 6 --target screenwalk >/dev/null
mkdir -p "$out"
status=0
walk() {
    name=$1
    shift
    if ! build/release/apps/screenwalk --out "$out/$name" "$@" >"$out/$name.log" 2>&1; then
        status=1
    fi
    grep -v '^\[' "$out/$name.log" || true
}
for lang in en th vi in; do
    walk "$lang" --lang "$lang"
done
walk letterbox --lang en --letterbox
echo "sheets:"
ls "$out"/*/sheet-*.png
exit $status

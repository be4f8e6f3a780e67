#!/usr/bin/env bash
# Side-by-side drawing benchmark: SDL's testsprite2 against our sprite batch
# (same icon, window size, software renderer, dummy video driver, one core,
# same gray clear and the same points, lines and corner copies each frame),
# and rotated atlas sprites through our batch against a plain
# SDL_RenderCopyExF loop, both sampling nearest, at their size and scaled
# 1.5 times; the "linear" rows make both filter (our smooth mode against the
# texture's linear scale mode of SDL's software renderer). Runs are interleaved A B A B ...; each run's figure is the
# median of the "frames per second" lines it prints every 5 s; the table
# gives the median of the rounds, their spread (min-max) and the ratio of
# the medians.
#
#   bench/render/compare.sh [BUILD_DIR] [ROUNDS]      (ROUNDS defaults to 5)
set -euo pipefail
BUILD="${1:-build/release}"
ROUNDS="${2:-5}"
BENCH="$BUILD/bench/render/bench_render"
PEER="$(dpkg -L libsdl2-tests 2>/dev/null | grep '/testsprite2$' | head -n1 || true)"
[ -x "$BENCH" ] || { echo "compare: build bench_render first ($BENCH)"; exit 1; }
[ -n "$PEER" ] || { echo "compare: install libsdl2-tests (scripts/install-deps.sh)"; exit 1; }
ICON="$(dirname "$PEER")/icon.bmp"
export SDL_VIDEODRIVER=dummy SDL_RENDER_BATCHING=1
CORE="${CORE:-1}"

fps_median() {  # reads "... N.NN frames per second" lines, prints their median
  grep -o '[0-9.]* frames per second' | awk '{print $1}' | sort -n |
    awk '{a[NR]=$1} END {if (NR==0) print 0; else if (NR%2) print a[(NR+1)/2]; else print (a[NR/2]+a[NR/2+1])/2}'
}
run_peer() { (cd "$(dirname "$PEER")" && timeout -s INT 11 taskset -c "$CORE" ./testsprite2 \
  --renderer software --geometry 1280x720 --iterations 100000000 "$1" 2>&1 || true) | fps_median; }
run_ours() { timeout -s INT 11 taskset -c "$CORE" "$BENCH" --mode "$1" --n "$2" --icon "$ICON" \
  --geometry 1280x720 --seconds 10.5 ${3:+--scale "$3"} ${4:+--linear} 2>&1 | fps_median; }
median() { tr ' ' '\n' | grep . | sort -n | awk '{a[NR]=$1} END {if (NR%2) print a[(NR+1)/2]; else print (a[NR/2]+a[NR/2+1])/2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }

spread() { tr ' ' '\n' | grep . | sort -n | awk 'NR==1 {lo=$1} {hi=$1} END {printf "%s-%s", lo, hi}'; }

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), pinned to core $CORE"
echo "driver: dummy video, software renderer, 1280x720, render batching on, $ROUNDS interleaved rounds"
printf '%-22s %-26s %-26s %-6s %s\n' "case" "peer fps (median, spread)" "ours fps (median, spread)" "ratio" "target"
row() {  # name target peer-command... -- ours-command...
  local name="$1" target="$2" a="" b=""
  shift 2
  local -a peer=() ours=()
  while [ "$1" != "--" ]; do peer+=("$1"); shift; done
  shift
  ours=("$@")
  for ((r = 0; r < ROUNDS; r++)); do
    a="$a $("${peer[@]}")"
    b="$b $("${ours[@]}")"
  done
  local ma mb
  ma=$(echo "$a" | median); mb=$(echo "$b" | median)
  printf '%-22s %-26s %-26s %-6s %s\n' "$name" "$ma ($(echo "$a" | spread))" \
    "$mb ($(echo "$b" | spread))" "$(ratio "$mb" "$ma")" ">= $target"
}
for n in 300 1000 10000; do
  row "icons N=$n" 1.2 run_peer "$n" -- run_ours engine "$n"
done
for n in 100 300 1000; do
  row "rotated N=$n" 2.5 run_ours sdl-rot "$n" -- run_ours engine-rot "$n"
done
row "rotated x1.5 N=300" 2.5 run_ours sdl-rot 300 1.5 -- run_ours engine-rot 300 1.5
for n in 100 300 1000; do
  row "linear rotated N=$n" 2.5 run_ours sdl-rot "$n" 1 linear -- run_ours engine-rot "$n" 1 linear
done
row "linear x1.5 N=300" 2.5 run_ours sdl-rot 300 1.5 linear -- run_ours engine-rot 300 1.5 linear
if command -v valgrind >/dev/null; then
  out=$(mktemp)
  valgrind --tool=callgrind --callgrind-out-file="$out" "$BENCH" --mode engine-rot --n 300 \
    --frames 60 >/dev/null 2>&1 || true
  total=$(grep -m1 '^summary:' "$out" | awk '{print $2}')
  [ -n "$total" ] && echo "callgrind: rotated scene of 300 sprites, 60 frames: $total instructions, $((total / 60)) per frame"
  rm -f "$out"
fi

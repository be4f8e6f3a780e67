#!/usr/bin/env bash
# Runs one fuzz harness of tests/fuzz with libFuzzer.
#
#   tools/fuzz.sh TARGET SECONDS [libFuzzer options...]
#
# Configures build/fuzz (clang-14, FISH_FUZZ=ON: libFuzzer + ASan + UBSan) on
# first use, builds fuzz_TARGET, and runs it for SECONDS on its corpus:
# tests/fuzz/corpus/TARGET (read only) plus the working corpus
# build/fuzz/corpus/TARGET, where libFuzzer keeps what it finds. Crashes,
# hangs, leaks and sanitizer reports land in build/fuzz/findings/TARGET/;
# replay one with build/fuzz/tests/fuzz/fuzz_TARGET <file>. Several runs may
# go at once: configuring and building take a lock.
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 TARGET SECONDS [libFuzzer options...]" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2

root=$(cd "$(dirname "$0")/.." && pwd)
build=${FISH_FUZZ_BUILD:-$root/build/fuzz}
jobs=${FISH_FUZZ_JOBS:-4}
mkdir -p "$build"

(
  flock 9
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja \
      -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
      -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
      -DFISH_FUZZ=ON -DFISH_BUILD_BENCH=OFF >"$build/configure.log"
  fi
  cmake --build "$build" --target "fuzz_$target" -j"$jobs" >"$build/build-$target.log" ||
    { tail -30 "$build/build-$target.log" >&2; exit 1; }
) 9>"$build/.lock"

exe=$build/tests/fuzz/fuzz_$target
seeds=$root/tests/fuzz/corpus/$target
dict=$root/tests/fuzz/dict/$target.dict
work=$build/corpus/$target
findings=$build/findings/$target
mkdir -p "$work" "$findings" "$seeds"
log=$build/run-$target.log

# Files the harnesses write live in a private scratch folder, removed afterwards.
scratch=$(mktemp -d "${FISH_FUZZ_SCRATCH_ROOT:-/dev/shm}/fishfuzz-run-XXXXXX" 2>/dev/null ||
          mktemp -d)
trap 'rm -rf "$scratch"' EXIT

dict_opt=()
[ -f "$dict" ] && dict_opt=(-dict="$dict")
# Nesting readers need room for a deep document; later options still win.
max_len=8192
case $target in
  plist | ui_layout | pay_config_answer) max_len=32768 ;;
esac
before=$(find "$findings" -type f | wc -l)
set +e
FISH_FUZZ_SCRATCH=$scratch ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} \
  UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
  "$exe" -max_total_time="$seconds" -timeout=10 -max_len="$max_len" -print_final_stats=1 \
  -artifact_prefix="$findings/" "${dict_opt[@]}" "$@" "$work" "$seeds" >"$log" 2>&1
rc=$?
set -e

execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
if [ -z "$execs" ]; then
  # -fork=N prints no final stats; its progress lines carry the total.
  execs=$(sed -n 's/^#\([0-9]*\): cov:.*/\1/p' "$log" | tail -1)
  [ -n "$execs" ] && rate=$((execs / (seconds > 0 ? seconds : 1)))
fi
after=$(find "$findings" -type f | wc -l)
echo "target:     $target"
echo "run time:   ${seconds}s requested (exit code $rc)"
echo "executions: ${execs:-?} (${rate:-?}/s)"
echo "corpus:     $(find "$work" -type f | wc -l) working + $(find "$seeds" -type f | wc -l) seed files"
echo "findings:   $((after - before)) new ($after in $findings)"
if [ "$rc" -ne 0 ]; then
  grep -m5 -E "ERROR: |runtime error|FUZZ FINDING|SUMMARY" "$log" || true
  echo "log:        $log"
fi
exit "$rc"

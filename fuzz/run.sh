#!/bin/sh
# Builds the decoder fuzzers with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for a while.
#   fuzz/run.sh [SECONDS] [FORMAT ...]     default: 60 seconds each, all formats
# A crashing input is copied to fuzz/regressions/<format>/, where the unit tests decode it on
# every run; the script then fails.
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${SNAPZEL_FUZZ_BUILD:-$ROOT/build-fuzz}
SECONDS_EACH=${1:-60}
[ $# -gt 0 ] && shift
FORMATS=${*:-bmp ico png jpeg gif wmf emf}

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DSNAPZEL_FUZZ=ON -DSNAPZEL_BUILD_TESTS=OFF -DSNAPZEL_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" --target fuzzers

SEEDS=$BUILD/seeds
rm -rf "$SEEDS"
"$BUILD/fuzz/fuzz_seeds" "$SEEDS"

failed=""
for format in $FORMATS; do
  corpus=$BUILD/corpus/$format
  crashes=$BUILD/crashes/$format
  mkdir -p "$corpus" "$crashes"
  echo "== $format: ${SECONDS_EACH}s"
  if ! ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
      "$BUILD/fuzz/fuzz_$format" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=3072 \
      -max_len=65536 -print_final_stats=1 -artifact_prefix="$crashes/" "$corpus" "$SEEDS/$format" \
      >"$BUILD/fuzz-$format.log" 2>&1; then
    mkdir -p "$ROOT/fuzz/regressions/$format"
    cp "$crashes"/* "$ROOT/fuzz/regressions/$format/" 2>/dev/null || true
    failed="$failed $format"
    tail -40 "$BUILD/fuzz-$format.log"
  fi
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$BUILD/fuzz-$format.log" || true
done

if [ -n "$failed" ]; then
  echo "Findings in:$failed (inputs kept in fuzz/regressions/)" >&2
  exit 1
fi
echo "No findings."

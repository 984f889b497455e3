#!/bin/sh
# A 3840 x 2160 flood fill: ImageMagick's "-draw 'color x,y floodfill'" against our FloodFill,
# the same striped picture on both sides, in one run; prints medians and the ratio (not a test).
#   scripts/bench flood_fill_compare [RUNS]
# ImageMagick's time is its run with the fill less its run without (reading and writing the
# picture in its own MIFF format).
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${SNAPZEL_BUILD_DIR:-$ROOT/build-test}
RUNS=${1:-5}
MAGICK=/usr/bin/convert-im6.q16
[ -x "$MAGICK" ] || { echo "imagemagick is missing: scripts/install-deps.sh bench" >&2; exit 1; }
cmake --build "$BUILD" --target drawing_bench >/dev/null

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# The stripes of drawing_bench: every 8th column black, gaps alternately at the top and bottom.
DRAW=""
x=8
while [ $x -lt 3840 ]; do
  if [ $(( (x / 8) % 2 )) -eq 0 ]; then DRAW="$DRAW line $x,1 $x,2159"; else DRAW="$DRAW line $x,0 $x,2158"; fi
  x=$((x + 8))
done
"$MAGICK" -size 3840x2160 xc:white -stroke black -strokewidth 1 +antialias -draw "$DRAW" "$WORK/in.miff"

median_ms() {
  for _ in $(seq "$RUNS"); do
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $(( (end - start) / 1000000 ))
  done | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'
}

with=$(median_ms "$MAGICK" "$WORK/in.miff" -fill red -draw "color 0,0 floodfill" "$WORK/out.miff")
without=$(median_ms "$MAGICK" "$WORK/in.miff" "$WORK/out.miff")
magick=$((with - without))
ours=$("$BUILD/bench/drawing_bench" --benchmark_filter=FloodFill --benchmark_repetitions="$RUNS" \
  --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
  awk -F, '/_median/ { printf "%.1f", $3 }')
echo "3840 x 2160 striped flood fill, $RUNS runs, medians"
echo "ImageMagick: $with ms with the fill, $without ms without: $magick ms for the fill"
echo "Snapzel FloodFill: $ours ms"
echo "ratio (ImageMagick / Snapzel): $(echo "$magick / $ours" | bc -l | cut -c1-5)"

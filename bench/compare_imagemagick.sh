#!/bin/sh
# Encodes the 3840 x 2160 test screenshot with snapzel_encode and with ImageMagick's convert,
# the same settings on both sides, in one run; prints medians and ratios (not a test).
#   scripts/bench compare_imagemagick [RUNS]   (the build folder comes from SNAPZEL_BUILD_DIR)
# Installs Debian's imagemagick when it is missing (needs root).
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${SNAPZEL_BUILD_DIR:-$ROOT/build-test}
RUNS=${1:-5}
ENCODE=$BUILD/bench/snapzel_encode

# Debian's ImageMagick 6 binary itself, whatever else is called "convert" on the PATH.
MAGICK=/usr/bin/convert-im6.q16
if [ ! -x "$MAGICK" ]; then
  echo "Installing imagemagick for the comparison"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends imagemagick >/dev/null
fi
cmake --build "$BUILD" --target snapzel_encode >/dev/null

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
"$ENCODE" --screenshot "$WORK/in.bmp"

# Median wall time in milliseconds of RUNS runs of the command.
median_ms() {
  for _ in $(seq "$RUNS"); do
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $(( (end - start) / 1000000 ))
  done | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'
}

# format, our output, ImageMagick's output (with its format prefix) and options
compare() {
  name=$1 ours=$2 prefix=$3 theirs=$4
  shift 4
  snap=$(median_ms "$ENCODE" "$WORK/in.bmp" "$WORK/$ours")
  magick=$(median_ms "$MAGICK" "$WORK/in.bmp" "$@" "$prefix$WORK/$theirs")
  snapSize=$(stat -c %s "$WORK/$ours")
  magickSize=$(stat -c %s "$WORK/$theirs")
  printf '%-5s  snapzel %6d ms %9d bytes   ImageMagick %6d ms %9d bytes   time ratio %.2fx\n' \
    "$name" "$snap" "$snapSize" "$magick" "$magickSize" "$(echo "$magick / $snap" | bc -l)"
}

echo "3840 x 2160 screenshot, $RUNS runs each, medians of whole runs (read BMP, encode, write)"
compare PNG ours.png PNG24: im.png -define png:compression-level=7 -define png:compression-filter=1
compare JPEG ours.jpg "" im.jpg -quality 90 -sampling-factor 2x2,1x1,1x1
compare GIF ours.gif "" im.gif -dither None -colors 256

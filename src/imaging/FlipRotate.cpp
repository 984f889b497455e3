#include "imaging/FlipRotate.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "imaging/ParallelFor.h"

namespace snapzel {
namespace {

// `n` pixels of `src` into `dst` in reverse order (`dst` may be `src`'s row only when n is
// handled by ReverseInPlace).
void CopyReversed(Pixel* __restrict dst, const Pixel* __restrict src, int n) {
  for (int i = 0; i < n; ++i) dst[i] = src[n - 1 - i];
}

void ReverseInPlace(Pixel* p, int n) {
  for (int i = 0, j = n - 1; i < j; ++i, --j) std::swap(p[i], p[j]);
}

// Rows y and height - 1 - y swap places, each reversed when `reverse` is set; for y in
// [top, bottom) of the upper half. The middle row of an odd height is only reversed.
void SwapRowPairs(Bitmap32& bitmap, int top, int bottom, bool reverse, std::vector<Pixel>& scratch) {
  const int w = bitmap.width(), h = bitmap.height();
  const size_t bytes = static_cast<size_t>(w) * sizeof(Pixel);
  for (int y = top; y < bottom; ++y) {
    const int other = h - 1 - y;
    if (other == y) {
      if (reverse) ReverseInPlace(bitmap.row(y), w);
      continue;
    }
    std::memcpy(scratch.data(), bitmap.row(y), bytes);
    if (reverse) {
      CopyReversed(bitmap.row(y), bitmap.row(other), w);
      CopyReversed(bitmap.row(other), scratch.data(), w);
    } else {
      std::memcpy(bitmap.row(y), bitmap.row(other), bytes);
      std::memcpy(bitmap.row(other), scratch.data(), bytes);
    }
  }
}

void FlipRows(Bitmap32& bitmap, bool reverse, int threads) {
  const int w = bitmap.width();
  // Each band is a set of row pairs, so it touches twice its own rows.
  ParallelRows(0, (bitmap.height() + 1) / 2, 2 * w, threads, [&](int top, int bottom) {
    std::vector<Pixel> scratch(static_cast<size_t>(w));
    SwapRowPairs(bitmap, top, bottom, reverse, scratch);
  });
}

// Quarter turns go through tiles of 16 x 16 pixels (a cache line per tile row on both sides).
constexpr int kTile = 16;

// Target rows [top, bottom) of a clockwise (`clockwise`) or counter-clockwise turn.
void TurnRows(Bitmap32& target, const Bitmap32& source, int top, int bottom, bool clockwise) {
  const int tw = target.width();  // = source height
  const int sw = source.width();
  for (int ty0 = top; ty0 < bottom; ty0 += kTile) {
    const int ty1 = std::min(bottom, ty0 + kTile);
    for (int tx0 = 0; tx0 < tw; tx0 += kTile) {
      const int tx1 = std::min(tw, tx0 + kTile);
      for (int ty = ty0; ty < ty1; ++ty) {
        Pixel* __restrict out = target.row(ty);
        // Clockwise: target (tx, ty) is source (ty, height - 1 - tx);
        // counter-clockwise: source (width - 1 - ty, tx).
        if (clockwise) {
          const int sx = ty;
          for (int tx = tx0; tx < tx1; ++tx) out[tx] = source.row(tw - 1 - tx)[sx];
        } else {
          const int sx = sw - 1 - ty;
          for (int tx = tx0; tx < tx1; ++tx) out[tx] = source.row(tx)[sx];
        }
      }
    }
  }
}

void Turn(Bitmap32& bitmap, bool clockwise, int threads) {
  if (bitmap.empty()) return;
  Bitmap32 turned(bitmap.height(), bitmap.width());
  // Bands of whole tile rows.
  const int tileRows = (turned.height() + kTile - 1) / kTile;
  ParallelRows(0, tileRows, turned.width() * kTile, threads, [&](int top, int bottom) {
    TurnRows(turned, bitmap, top * kTile, std::min(turned.height(), bottom * kTile), clockwise);
  });
  bitmap = std::move(turned);
}

}  // namespace

void FlipHorizontal(Bitmap32& bitmap, int threads) {
  const int w = bitmap.width();
  ParallelRows(0, bitmap.height(), w, threads, [&](int top, int bottom) {
    for (int y = top; y < bottom; ++y) ReverseInPlace(bitmap.row(y), w);
  });
}

void FlipVertical(Bitmap32& bitmap, int threads) { FlipRows(bitmap, false, threads); }

void Rotate180(Bitmap32& bitmap, int threads) { FlipRows(bitmap, true, threads); }

void Rotate90(Bitmap32& bitmap, int threads) { Turn(bitmap, true, threads); }

void Rotate270(Bitmap32& bitmap, int threads) { Turn(bitmap, false, threads); }

}  // namespace snapzel

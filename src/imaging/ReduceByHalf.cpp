#include "imaging/ReduceByHalf.h"

#include <algorithm>

#include "imaging/ParallelFor.h"

namespace snapzel {
namespace {

// Four pixels averaged channel by channel, two channels per 32-bit lane at a time.
inline Pixel Average4(Pixel a, Pixel b, Pixel c, Pixel d) {
  constexpr uint32_t kMask = 0x00FF00FFu;
  const uint32_t lo = (a & kMask) + (b & kMask) + (c & kMask) + (d & kMask) + 0x00020002u;
  const uint32_t hi = ((a >> 8) & kMask) + ((b >> 8) & kMask) + ((c >> 8) & kMask) + ((d >> 8) & kMask) + 0x00020002u;
  return ((lo >> 2) & kMask) | (((hi >> 2) & kMask) << 8);
}

void ReduceRows(const Bitmap32& source, Bitmap32& half, const Rect& part) {
  const int lastX = source.width() - 1;
  // Columns whose right partner exists; an odd source's last column pairs with itself.
  const int pairedEnd = std::min(part.right, source.width() / 2);
  for (int y = part.top; y < part.bottom; ++y) {
    const Pixel* __restrict r0 = source.row(2 * y);
    const Pixel* __restrict r1 = source.row(std::min(2 * y + 1, source.height() - 1));
    Pixel* __restrict out = half.row(y);
    for (int x = part.left; x < pairedEnd; ++x) out[x] = Average4(r0[2 * x], r0[2 * x + 1], r1[2 * x], r1[2 * x + 1]);
    for (int x = std::max(part.left, pairedEnd); x < part.right; ++x)
      out[x] = Average4(r0[2 * x], r0[std::min(2 * x + 1, lastX)], r1[2 * x], r1[std::min(2 * x + 1, lastX)]);
  }
}

}  // namespace

void ReduceByHalf(const Bitmap32& source, Bitmap32& half, const Rect& area) {
  const Rect part = Intersect(area, Rect::FromSize(0, 0, half.width(), half.height()));
  if (part.IsEmpty() || source.empty()) return;
  // Bands of about a million output pixels share the cores; a small area is done in place.
  constexpr int64_t kBandPixels = 1 << 20;
  const int rowsPerBand = static_cast<int>(std::max<int64_t>(1, kBandPixels / part.Width()));
  const size_t bands = static_cast<size_t>((part.Height() + rowsPerBand - 1) / rowsPerBand);
  ParallelFor(bands, WorkerCount(0, bands), [&](size_t i) {
    const int top = part.top + static_cast<int>(i) * rowsPerBand;
    ReduceRows(source, half, Rect{part.left, top, part.right, std::min(part.bottom, top + rowsPerBand)});
  });
}

}  // namespace snapzel

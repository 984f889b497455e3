#include "imaging/Paint.h"

#include <algorithm>


namespace snapzel {
namespace {

// x / 255 rounded, exact for 0 <= x <= 255 * 255.
inline uint32_t Div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

inline Pixel Over(Pixel s, Pixel d) {
  const uint32_t keep = 255 - PixelAlpha(s);
  auto channel = [&](int shift) {
    uint32_t v = ((s >> shift) & 0xFF) + Div255(((d >> shift) & 0xFF) * keep);
    return std::min<uint32_t>(v, 255) << shift;
  };
  return (d & 0xFF000000u) | channel(16) | channel(8) | channel(0);
}

}  // namespace

void BlendPremultipliedOver(Bitmap32& dst, const Bitmap32& src, Point at) {
  const Rect area = Intersect(Rect::FromSize(at.x, at.y, src.width(), src.height()),
                              Rect::FromSize(0, 0, dst.width(), dst.height()));
  if (area.IsEmpty()) return;
  for (int y = area.top; y < area.bottom; ++y) {
    const Pixel* s = src.row(y - at.y) + (area.left - at.x);
    Pixel* d = dst.row(y) + area.left;
    for (int x = 0; x < area.Width(); ++x) d[x] = Over(s[x], d[x]);
  }
}

void FillRegion(Bitmap32& dst, const Region& region, Pixel value) {
  const Rect whole = Rect::FromSize(0, 0, dst.width(), dst.height());
  for (const Rect& r : region.rects()) {
    const Rect part = Intersect(r, whole);
    for (int y = part.top; y < part.bottom; ++y) std::fill(dst.row(y) + part.left, dst.row(y) + part.right, value);
  }
}

}  // namespace snapzel

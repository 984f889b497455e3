#include "imaging/Paint.h"

#include <algorithm>

#include "imaging/LayerDraw.h"

namespace snapzel {
namespace {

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
  for (const Rect& r : region.rects()) FillRect(dst, r, value);
}

}  // namespace snapzel

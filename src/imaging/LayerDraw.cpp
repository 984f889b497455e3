#include "imaging/LayerDraw.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace snapzel {
namespace {

inline Pixel BlendPixel(Pixel s, Pixel d, uint32_t master) {
  const uint32_t a = Div255(PixelAlpha(s) * master);
  if (a == 0) return d;
  if (a == 255) return s | 0xFF000000u;
  const uint32_t keep = 255 - a;
  auto mix = [&](int shift) {
    const uint32_t sc = (s >> shift) & 0xFF;
    const uint32_t dc = (d >> shift) & 0xFF;
    return Div255(sc * a + dc * keep) << shift;
  };
  const uint32_t alpha = a + Div255(PixelAlpha(d) * keep);
  return (alpha << 24) | mix(16) | mix(8) | mix(0);
}

}  // namespace

void DrawPixels(Pixel* dst, const Pixel* src, int count, DrawMode mode, uint8_t masterAlpha) {
  if (count <= 0) return;
  if (mode == DrawMode::Opaque) {
    std::memcpy(dst, src, static_cast<size_t>(count) * sizeof(Pixel));
    return;
  }
  if (masterAlpha == 0) return;
  for (int i = 0; i < count; ++i) dst[i] = BlendPixel(src[i], dst[i], masterAlpha);
}

void DrawBitmap(Bitmap32& dst, const Bitmap32& src, Point at, DrawMode mode, uint8_t masterAlpha) {
  const Rect area = Intersect(Rect::FromSize(at.x, at.y, src.width(), src.height()),
                              Rect::FromSize(0, 0, dst.width(), dst.height()));
  if (area.IsEmpty()) return;
  for (int y = area.top; y < area.bottom; ++y)
    DrawPixels(dst.row(y) + area.left, src.row(y - at.y) + (area.left - at.x), area.Width(), mode, masterAlpha);
}

void DrawBitmapStretched(Bitmap32& dst, const Bitmap32& src, const Rect& target, DrawMode mode, uint8_t masterAlpha) {
  if (src.empty() || target.IsEmpty()) return;
  if (target.Width() == src.width() && target.Height() == src.height()) {
    DrawBitmap(dst, src, {target.left, target.top}, mode, masterAlpha);
    return;
  }
  const Rect area = Intersect(target, Rect::FromSize(0, 0, dst.width(), dst.height()));
  if (area.IsEmpty()) return;
  // Source column of every target column: the pixel whose centre maps nearest.
  std::vector<int> columns(static_cast<size_t>(area.Width()));
  for (int x = area.left; x < area.right; ++x)
    columns[static_cast<size_t>(x - area.left)] =
        static_cast<int>((static_cast<int64_t>(x - target.left) * src.width()) / target.Width());
  std::vector<Pixel> line(static_cast<size_t>(area.Width()));
  for (int y = area.top; y < area.bottom; ++y) {
    const int sy = static_cast<int>((static_cast<int64_t>(y - target.top) * src.height()) / target.Height());
    const Pixel* s = src.row(sy);
    for (size_t i = 0; i < line.size(); ++i) line[i] = s[columns[i]];
    DrawPixels(dst.row(y) + area.left, line.data(), area.Width(), mode, masterAlpha);
  }
}

void MakeOpaque(Bitmap32& bitmap) {
  Pixel* p = bitmap.bits();
  const size_t n = bitmap.pixelCount();
  for (size_t i = 0; i < n; ++i) p[i] |= 0xFF000000u;
}

void FillRect(Bitmap32& bitmap, const Rect& area, Pixel value) {
  const Rect part = Intersect(area, Rect::FromSize(0, 0, bitmap.width(), bitmap.height()));
  for (int y = part.top; y < part.bottom; ++y) std::fill(bitmap.row(y) + part.left, bitmap.row(y) + part.right, value);
}

Bitmap32 CopyRect(const Bitmap32& bitmap, const Rect& area) {
  Bitmap32 copy(area.Width(), area.Height());
  for (int y = 0; y < area.Height(); ++y)
    std::memcpy(copy.row(y), bitmap.row(area.top + y) + area.left, static_cast<size_t>(area.Width()) * sizeof(Pixel));
  return copy;
}

}  // namespace snapzel

#include "core/PrintLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace snapzel {
namespace {

constexpr int kMaxMillimetres = 999;

int Tenths(int millimetres) { return std::clamp(millimetres, 0, kMaxMillimetres) * 10; }

// a * b / c rounded half away from zero, without overflow for page-sized values.
int MulDivRound(int64_t a, int64_t b, int64_t c) {
  if (c == 0) return 0;
  int64_t n = a * b;
  int64_t q = (n + (n >= 0 ? c / 2 : -c / 2)) / c;
  return static_cast<int>(q);
}

int Half(int length) { return length >= 0 ? (length + 1) / 2 : -((-length + 1) / 2); }

int AlignedLeft(const PrintSetup& s, PrintTextAlign align, int textWidth) {
  switch (align) {
    case PrintTextAlign::Left: return Tenths(s.marginLeft);
    case PrintTextAlign::Center: return Half(s.paperWidth) - Half(textWidth);
    case PrintTextAlign::Right: return s.paperWidth - Tenths(s.marginRight) - textWidth;
  }
  return 0;
}

}  // namespace

int PixelsToTenthMm(int pixels, double pixelsPerInch) {
  if (pixelsPerInch <= 0) return 0;
  return static_cast<int>(std::lround(pixels * 254.0 / pixelsPerInch));
}

PrintLayout LayoutPrintPage(const PrintSetup& s, int imageWidth, int imageHeight, double pixelsPerInch) {
  PrintLayout layout;
  Rect area{Tenths(s.marginLeft), Tenths(s.marginTop), s.paperWidth - Tenths(s.marginRight),
            s.paperHeight - Tenths(s.marginBottom)};
  if (area.IsEmpty()) return layout;  // margins that meet or cross leave nothing to draw on
  layout.area = area;
  if (imageWidth <= 0 || imageHeight <= 0) return layout;

  const int areaW = area.Width(), areaH = area.Height();
  int w = std::max(1, PixelsToTenthMm(imageWidth, pixelsPerInch));
  int h = std::max(1, PixelsToTenthMm(imageHeight, pixelsPerInch));
  if (s.fit || w > areaW || h > areaH) {
    if (!s.keepAspect) {
      w = areaW;
      h = areaH;
    } else if (int64_t(areaW) * imageHeight <= int64_t(areaH) * imageWidth) {  // the width limits
      // The proportions come from the pixels, not from the rounded natural size.
      h = std::max(1, MulDivRound(imageHeight, areaW, imageWidth));
      w = areaW;
    } else {
      w = std::max(1, MulDivRound(imageWidth, areaH, imageHeight));
      h = areaH;
    }
  }
  int x = area.left, y = area.top;
  if (s.center) {
    x += Half(areaW - w);
    y += Half(areaH - h);
  }
  layout.image = Rect::FromSize(x, y, w, h);
  return layout;
}

Point HeaderTextOrigin(const PrintSetup& s, PrintTextAlign align, int textWidth, int textHeight, int distance) {
  return {AlignedLeft(s, align, textWidth), Tenths(s.marginTop) - Tenths(distance) - textHeight};
}

Point FooterTextOrigin(const PrintSetup& s, PrintTextAlign align, int textWidth, int distance) {
  return {AlignedLeft(s, align, textWidth), s.paperHeight - Tenths(s.marginBottom) + Tenths(distance)};
}

}  // namespace snapzel

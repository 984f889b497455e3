#pragma once
// Qt views of the program's own image and geometry types, for painting and widgets.
// The image views share the bitmap's memory (no copy): they are valid while the bitmap lives
// and keeps its size, and painting through the mutable view changes the bitmap.

#include <QImage>
#include <QRect>
#include <QRegion>

#include "core/Geometry.h"
#include "core/Region.h"
#include "imaging/Bitmap32.h"

namespace snapzel::ui {

// 0xAARRGGBB in host order is exactly QImage::Format_ARGB32.
inline QImage ImageView(Bitmap32& bitmap) {
  if (bitmap.empty()) return {};
  return QImage(reinterpret_cast<uchar*>(bitmap.bits()), bitmap.width(), bitmap.height(), bitmap.stride(),
                QImage::Format_ARGB32);
}

// Read-only: QImage copies the pixels before any change through this view.
inline QImage ImageView(const Bitmap32& bitmap) {
  if (bitmap.empty()) return {};
  return QImage(reinterpret_cast<const uchar*>(bitmap.bits()), bitmap.width(), bitmap.height(), bitmap.stride(),
                QImage::Format_ARGB32);
}

// Read-only view of a part of the bitmap (`part` inside it), e.g. the visible part of a big
// image, so that painting converts no more than that. As Format_RGB32 the pixels' alpha is
// ignored.
inline QImage ImageView(const Bitmap32& bitmap, const QRect& part, QImage::Format format = QImage::Format_ARGB32) {
  if (bitmap.empty() || part.isEmpty()) return {};
  const Pixel* first = bitmap.row(part.top()) + part.left();
  return QImage(reinterpret_cast<const uchar*>(first), part.width(), part.height(), bitmap.stride(), format);
}

inline QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }
inline Rect FromQRect(const QRect& r) { return Rect::FromSize(r.x(), r.y(), r.width(), r.height()); }

inline QRegion ToQRegion(const Region& region) {
  QRegion result;
  for (const Rect& r : region.rects()) result += ToQRect(r);
  return result;
}

}  // namespace snapzel::ui

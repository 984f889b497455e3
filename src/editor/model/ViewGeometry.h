#pragma once
// Geometry of the document view: floating-point points and rectangles in image pixels, the
// mapping between view and image pixels, where the image sits in the view, and the rounding
// the editor uses.

#include <cmath>

#include "core/Geometry.h"

namespace snapzel {

struct PointF {
  double x = 0;
  double y = 0;
  friend bool operator==(const PointF&, const PointF&) = default;
};

// Right and bottom are exclusive, as for Rect.
struct FloatRect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
  FloatRect Inflated(double d) const { return {left - d, top - d, right + d, bottom + d}; }
  static FloatRect FromRect(const Rect& r) { return {double(r.left), double(r.top), double(r.right), double(r.bottom)}; }
  friend bool operator==(const FloatRect&, const FloatRect&) = default;
};

// Round to nearest, halves to even (the rounding of the program's arithmetic).
inline int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }
inline Rect RoundRect(const FloatRect& r) { return {RoundEven(r.left), RoundEven(r.top), RoundEven(r.right), RoundEven(r.bottom)}; }

// Image pixels to view pixels and back: the image's top-left corner lies at `origin` in the
// view, and one image pixel is `scale` view pixels wide.
struct ViewTransform {
  double scale = 1;
  PointF origin;

  PointF ToImage(PointF view) const { return {(view.x - origin.x) / scale, (view.y - origin.y) / scale}; }
  // The image pixel under a view point.
  Point ImagePixel(PointF view) const {
    const PointF p = ToImage(view);
    return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))};
  }
  PointF ToView(PointF image) const { return {image.x * scale + origin.x, image.y * scale + origin.y}; }
  FloatRect ToView(const FloatRect& r) const {
    return {r.left * scale + origin.x, r.top * scale + origin.y, r.right * scale + origin.x, r.bottom * scale + origin.y};
  }
};

// View pixels kept free around an image larger than the view, on every side.
inline constexpr int kOversizedMargin = 2;

// Where the image's left (or top) edge lies in the view along one axis: centred when asked and
// the image with its margins fits, otherwise at the margin less the scroll position.
double ImageOriginAlong(int viewSize, double scaledImageSize, int scrollPosition, bool centred);
// The scroll range along one axis (0 .. result).
int ScrollRangeAlong(int viewSize, double scaledImageSize);

}  // namespace snapzel

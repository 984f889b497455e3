#pragma once
// A painter bound to one bitmap, for the shapes the editor's tools and the whiteboard draw:
// polygons filled with or without antialiasing, polylines stroked. The shape routines
// (ShapeDrawing.h) build their outlines Qt-free and paint them through this interface; the
// widget kit implements it with QPainter over the bitmap's own memory.

#include <span>

#include "core/Geometry.h"
#include "imaging/Bitmap32.h"

namespace snapzel {

struct ShapePoint {
  double x = 0;
  double y = 0;
  friend bool operator==(const ShapePoint&, const ShapePoint&) = default;
};

enum class FillRule { EvenOdd, NonZero };
enum class LineJoin { Miter, Round };

class ShapePainter {
 public:
  virtual ~ShapePainter() = default;
  // Painting stays inside `area` (target pixels) until the next call.
  virtual void SetClip(const Rect& area) = 0;
  virtual void FillPolygon(std::span<const ShapePoint> points, Pixel colour, FillRule rule, bool antialias) = 0;
  // Open polylines get round caps; `closed` joins the last point to the first.
  virtual void StrokePolyline(std::span<const ShapePoint> points, bool closed, double width, Pixel colour, LineJoin join,
                              bool antialias) = 0;
  // A hard one-pixel line including both end points.
  virtual void PlainLine(Point from, Point to, Pixel colour) = 0;
};

}  // namespace snapzel

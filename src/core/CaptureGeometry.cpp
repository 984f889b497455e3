#include "core/CaptureGeometry.h"

#include <algorithm>

namespace snapzel {

Rect SelectionRect(Point anchor, Point pointer) {
  return {std::min(anchor.x, pointer.x), std::min(anchor.y, pointer.y), std::max(anchor.x, pointer.x) + 1,
          std::max(anchor.y, pointer.y) + 1};
}

Point SizeLabelPosition(const Rect& selection) { return {selection.right, selection.bottom + 20}; }

FixedOutline FixedRectOutline(Point topLeft, int width, int height) {
  const Rect inner = Rect::FromSize(topLeft.x, topLeft.y, width, height);
  return {{inner.left - 2, inner.top - 2, inner.right + 2, inner.bottom + 2}, inner};
}

Point FixedRectStart(const Rect& monitor, int width, int height) {
  return {monitor.left + monitor.Width() / 2 - width / 2, monitor.top + monitor.Height() / 2 - height / 2};
}

Rect FreehandBounds(const std::vector<Point>& points) {
  if (points.empty()) return {};
  Rect r{points.front().x, points.front().y, points.front().x, points.front().y};
  for (const Point& p : points) {
    r.left = std::min(r.left, p.x);
    r.top = std::min(r.top, p.y);
    r.right = std::max(r.right, p.x);
    r.bottom = std::max(r.bottom, p.y);
  }
  return r;
}

Region RegionFrame(const Region& region, int width, int height) {
  // What stays of the region when it is shrunk by the frame's size on every side.
  Region inner = region;
  for (int dx : {-width, 0, width})
    for (int dy : {-height, 0, height})
      if (dx != 0 || dy != 0) inner = Intersect(inner, region.Translated(dx, dy));
  return Subtract(region, inner);
}

}  // namespace snapzel

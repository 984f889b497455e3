#include "core/MagnifierGeometry.h"

#include <algorithm>

namespace snapzel {

ZoomLayout ComputeZoomLayout(int panelWidth, int panelHeight, int zoom) {
  ZoomLayout l;
  l.zoom = std::max(1, zoom);
  l.cols = std::max(0, panelWidth) / l.zoom;
  l.rows = std::max(0, panelHeight) / l.zoom;
  l.sourceWidth = l.cols + 2;
  l.sourceHeight = l.rows + 2;
  l.centre = {l.sourceWidth / 2, l.sourceHeight / 2};
  l.image = Rect::FromSize(-l.zoom, -l.zoom, l.sourceWidth * l.zoom, l.sourceHeight * l.zoom);
  return l;
}

Rect ZoomSourceRect(const ZoomLayout& l, Point pointer) {
  return Rect::FromSize(pointer.x - l.centre.x, pointer.y - l.centre.y, l.sourceWidth, l.sourceHeight);
}

Rect ZoomCentreBox(const ZoomLayout& l) {
  const int n = l.zoom;
  return {l.centre.x * n - 1, l.centre.y * n - 1, l.centre.x * n + n + 1, l.centre.y * n + n + 1};
}

int MonitorIndexAt(const std::vector<Rect>& monitors, int primaryIndex, Point p) {
  for (size_t i = 0; i < monitors.size(); ++i)
    if (monitors[i].Contains(p)) return static_cast<int>(i);
  return primaryIndex;
}

MagnifierPlace PlaceMagnifier(const std::vector<Rect>& monitors, int primaryIndex, Point pointer, const Rect& window,
                              int lastMonitor, int reachWidth, int reachHeight) {
  MagnifierPlace place{{window.left, window.top}, lastMonitor};
  if (monitors.empty()) return place;
  const int index = MonitorIndexAt(monitors, primaryIndex, pointer);
  const Rect& m = monitors[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(monitors.size()) - 1))];
  const Point home{m.left + 10, m.top + 10};
  const int w = window.Width();
  const int h = window.Height();

  if (index != lastMonitor) {
    place.monitor = index;
    place.topLeft = home;
  }
  if (place.topLeft.x - 10 < pointer.x + reachWidth && place.topLeft.y - 10 < pointer.y + reachHeight)
    place.topLeft = home;
  if (pointer.x < m.left + w + 10 && pointer.y < m.top + h + 10) place.topLeft = {m.right - 10 - w, m.bottom - 10 - h};
  return place;
}

}  // namespace snapzel

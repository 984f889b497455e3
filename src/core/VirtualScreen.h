#pragma once
// Monitors and the virtual-screen coordinate system. The origin of virtual-screen coordinates
// is the primary monitor's top-left corner; the virtual desktop is the bounding box of all
// monitors, so a monitor left of or above the primary one has negative coordinates.

#include <vector>

#include "core/Geometry.h"

namespace snapzel {

// One monitor as the display server reports it, in root-window coordinates.
struct Monitor {
  Rect rect;
  // Marked primary by the server.
  bool primary = false;
  // Shows the server's primary output.
  bool showsPrimaryOutput = false;
  // Shows some output (a monitor defined by hand may show none).
  bool showsOutput = true;
  friend bool operator==(const Monitor&, const Monitor&) = default;
};

struct VirtualScreen {
  // Root-window position of the virtual origin (the primary monitor's top-left).
  Point origin;
  // Monitor rectangles in virtual-screen coordinates, in the server's order.
  std::vector<Rect> monitors;
  // Index into `monitors` of the primary monitor.
  int primaryIndex = 0;
  // Bounding box of all monitors in virtual-screen coordinates.
  Rect desktop;

  bool empty() const { return monitors.empty(); }
  Rect Primary() const { return monitors.empty() ? Rect{} : monitors[primaryIndex]; }
  Point ToRoot(Point p) const { return {p.x + origin.x, p.y + origin.y}; }
  Rect ToRoot(const Rect& r) const { return r.Translated(origin.x, origin.y); }
  Point FromRoot(Point p) const { return {p.x - origin.x, p.y - origin.y}; }
  Rect FromRoot(const Rect& r) const { return r.Translated(-origin.x, -origin.y); }
  // The monitor holding the point, or the primary one when no monitor does.
  Rect MonitorAt(Point p) const;
};

// Builds the coordinate system from the server's monitors. Monitors without area are ignored.
// The primary monitor is the first one marked primary, else the first showing the primary
// output, else the first showing any output, else the first. Without any usable monitor the
// whole root window (`rootBounds`) counts as the one, primary monitor.
VirtualScreen MapVirtualScreen(const std::vector<Monitor>& monitors, const Rect& rootBounds);

}  // namespace snapzel

#pragma once
// The arithmetic of the magnifier: how a zoom panel maps onto screen pixels, and where the
// window goes so that it stays out of the pointer's way. Virtual-screen coordinates.

#include <vector>

#include "core/Geometry.h"

namespace snapzel {

// How a zoom panel of a given size shows the pixels around the pointer at zoom factor n.
struct ZoomLayout {
  int zoom = 1;
  int cols = 0;  // whole source pixels that fit the panel
  int rows = 0;
  // The source holds one extra pixel on every side, so partial blocks fill the panel's edges.
  int sourceWidth = 0;  // cols + 2
  int sourceHeight = 0;
  Point centre;  // the source pixel under the pointer
  // Where the stretched source lies inside the panel: one block hangs over each edge.
  Rect image;
};
ZoomLayout ComputeZoomLayout(int panelWidth, int panelHeight, int zoom);

// The screen area copied into the source: its centre pixel under the pointer.
Rect ZoomSourceRect(const ZoomLayout& layout, Point pointer);

// The red box around the centre pixel's block, in stretched-image coordinates: an outline one
// pixel outside the block.
Rect ZoomCentreBox(const ZoomLayout& layout);

// Where the following magnifier window stands after one placing step.
struct MagnifierPlace {
  Point topLeft;
  int monitor = 0;  // index of the monitor it was placed on last
};

// One placing step: the window stays in its monitor's top-left corner (10 pixels in) until the
// pointer, or the far corner of a fixed-size rectangle of `reachWidth` x `reachHeight` at the
// pointer, comes near it; then it jumps to the bottom-right corner (10 pixels in). A pointer on
// another monitor takes the window to that monitor's top-left corner.
MagnifierPlace PlaceMagnifier(const std::vector<Rect>& monitors, int primaryIndex, Point pointer,
                              const Rect& window, int lastMonitor, int reachWidth = 0, int reachHeight = 0);

// The index of the monitor holding the point, or `primaryIndex` when none does.
int MonitorIndexAt(const std::vector<Rect>& monitors, int primaryIndex, Point p);

}  // namespace snapzel

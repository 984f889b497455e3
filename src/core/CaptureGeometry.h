#pragma once
// The arithmetic of the selection overlay: rubber bands, outlines and label positions, all in
// the overlay's own pixel coordinates (the frozen picture's).

#include <vector>

#include "core/Geometry.h"
#include "core/Region.h"

namespace snapzel {

// The rubber band of a region selection: it holds both the anchor pixel and the pointer pixel,
// whichever way the drag went.
Rect SelectionRect(Point anchor, Point pointer);

// Where the size label goes: its left edge at the selection's right edge, its top 20 pixels
// below the selection's bottom edge.
Point SizeLabelPosition(const Rect& selection);

// The two-pixel outline of a fixed-size region whose top-left pixel is `topLeft`: it lies just
// outside the area that will be taken. `outer` minus `inner` is the outline.
struct FixedOutline {
  Rect outer;
  Rect inner;
};
FixedOutline FixedRectOutline(Point topLeft, int width, int height);

// Where the pointer goes when a fixed-size capture starts: the rectangle centred on `monitor`.
Point FixedRectStart(const Rect& monitor, int width, int height);

// The running extent of a freehand outline: left and top are the smallest coordinates, right
// and bottom the largest (so the box is one pixel short of the outermost points on those sides).
Rect FreehandBounds(const std::vector<Point>& points);

// The frame of a region: its pixels that lie within `width` columns or `height` rows of its
// outline (the highlight of a window drawn inside its shape).
Region RegionFrame(const Region& region, int width, int height);

}  // namespace snapzel

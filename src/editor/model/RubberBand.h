#pragma once
// Rubber bands: a frame with handles over a rectangle of the image, dragged with the mouse to
// move or resize it. The document has two: the selection frame bound to the floating selection
// (centre, sides and corners) and the canvas-resize handles over the whole image (sides and
// corners only, so it cannot be moved).

#include "editor/model/ViewGeometry.h"
#include "imaging/ResizeCanvas.h"

namespace snapzel {

enum class DragKind { None, Move, Left, Top, Right, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

struct RubberBandHandles {
  bool centre = false;   // drag inside to move
  bool sides = false;
  bool corners = false;
  bool wholeEdges = false;  // a side is grabbed anywhere along it, not only at its middle handle
};

struct RubberBand {
  bool visible = false;
  FloatRect location;  // image pixels
  RubberBandHandles handles;
  int handleSize = 3;  // view pixels
  int tag = 0;
};

// The drag a press at `point` starts on a band whose rectangle in the view is `rect`; a point
// within `grab` view pixels of a handle or edge takes it. Small bands are moved from inside.
DragKind RubberBandHitTest(const FloatRect& rect, PointF point, const RubberBandHandles& handles, double grab);

// The band's rectangle after dragging by (dx, dy) image pixels from `start`; resizing stops at
// `minSize` pixels.
FloatRect DraggedRect(DragKind kind, const FloatRect& start, double dx, double dy, double minSize = 1);

// Whole pixels: a move rounds left and top and keeps the old width and height (rounded); a side
// drag rounds that side; a corner drag rounds its two sides.
FloatRect RoundDraggedRect(DragKind kind, const FloatRect& old, const FloatRect& dragged);

// The side or corner a canvas drag moved, for ResizeCanvas.
CanvasAnchor AnchorOf(DragKind kind);

}  // namespace snapzel

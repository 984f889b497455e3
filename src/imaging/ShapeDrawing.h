#pragma once
// What the drawing tools put into a bitmap: pen strokes, the rectangle, ellipse and rounded
// rectangle in their three styles, and lines with arrow heads. Outlines are built here, Qt-free;
// the pixels come from a ShapePainter.

#include <vector>

#include "imaging/ShapePainter.h"

namespace snapzel {

// Shape types: 1 outline only, 2 outline filled with the secondary colour, 3 filled with the
// primary colour, no outline.
struct ShapeStyle {
  int shapeType = 1;
  int penWidth = 2;
  Pixel primary = kOpaqueBlack;
  Pixel secondary = kOpaqueWhite;
};

// Arrow head styles, as numbered in the settings ("ArrowStartIndex", "ArrowEndIndex").
enum class ArrowHead { Arrow1 = 0, Arrow2 = 1, Circle = 2, Diamond = 3 };

struct ArrowStyle {
  bool showStart = true;  // the head where the drag ends
  int startIndex = 0;
  bool showEnd = false;   // the head where the drag began
  int endIndex = 2;
  bool outline = false;
  friend bool operator==(const ArrowStyle&, const ArrowStyle&) = default;
};

// The shapes fill the box between two corners (corner pixels: the box is [a, b)).
void DrawRectangleShape(ShapePainter& painter, Point a, Point b, const ShapeStyle& style);
void DrawEllipseShape(ShapePainter& painter, Point a, Point b, const ShapeStyle& style);
void DrawRoundRectShape(ShapePainter& painter, Point a, Point b, const ShapeStyle& style);

// A line from `from` to `to` with the heads the style shows.
void DrawArrowLine(ShapePainter& painter, ShapePoint from, ShapePoint to, const ArrowStyle& arrows, int width,
                   Pixel primary, Pixel secondary);

// A pen stroke from `from` to `to` (equal points: a dot), hard-edged, round ends.
void DrawPenLine(ShapePainter& painter, Point from, Point to, int width, Pixel colour);

// --- geometry, exposed for tests
// The box inset by the pen width, where the ellipse and rounded rectangle are drawn.
struct ShapeBox {
  double left, top, right, bottom;
};
ShapeBox InsetBox(Point a, Point b, int penWidth);
// The rounded rectangle's corner radius: min(w - 1, h - 1, 28) / 2, and never more than half
// the inset box, so small boxes keep straight sides.
double RoundRectRadius(int width, int height, int penWidth);
// The size of an arrow head for a line width.
double ArrowHeadSize(ArrowHead head, int width);
// The closed outline of an ellipse or rounded rectangle: cubic Bezier segments flattened.
std::vector<ShapePoint> EllipseOutline(const ShapeBox& box, const Rect& clip);
std::vector<ShapePoint> RoundRectOutline(const ShapeBox& box, double radius, const Rect& clip);
// A start point followed by groups of three (two control points, an end) flattened into a
// polygon; a list of another length draws nothing.
std::vector<ShapePoint> FlattenBeziers(std::span<const ShapePoint> points, const Rect& clip);
// The outline of a head with its tip (or centre) at `at`, pointing away from `from`.
std::vector<ShapePoint> ArrowHeadOutline(ArrowHead head, ShapePoint from, ShapePoint at, double size);

}  // namespace snapzel

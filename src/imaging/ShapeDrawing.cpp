#include "imaging/ShapeDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace snapzel {
namespace {

// Control points of a quarter ellipse lie this far from the side's middle, as a share of the
// box's width or height (4/3 (sqrt 2 - 1) / 2).
constexpr double kEllipseControl = 0.2761423749153967;
// Control points of a rounded corner lie this far from the corner, as a share of the radius.
constexpr double kCornerControl = 0.4477152501692066;
constexpr double kMaxCornerRadius = 14;
// Below this control-polygon length (x plus y differences, pixels) a Bezier piece is straight.
constexpr double kFlatness = 2;
constexpr int kMaxSplitDepth = 16;

bool HasOutline(const ShapeStyle& s) { return s.shapeType != 3; }
std::optional<Pixel> FillColour(const ShapeStyle& s) {
  if (s.shapeType == 2) return s.secondary;
  if (s.shapeType == 3) return s.primary;
  return std::nullopt;
}

Rect BoxRect(Point a, Point b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}; }

ShapePoint Mid(ShapePoint a, ShapePoint b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

double LegLength(ShapePoint a, ShapePoint b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

bool AllBeyondOneSide(const std::array<ShapePoint, 4>& p, const Rect& clip) {
  auto all = [&p](auto beyond) { return std::all_of(p.begin(), p.end(), beyond); };
  return all([&](ShapePoint q) { return q.x < clip.left; }) || all([&](ShapePoint q) { return q.x > clip.right; }) ||
         all([&](ShapePoint q) { return q.y < clip.top; }) || all([&](ShapePoint q) { return q.y > clip.bottom; });
}

void FlattenSegment(const std::array<ShapePoint, 4>& p, const Rect& clip, int depth, std::vector<ShapePoint>& out) {
  const bool straight = p[0] == p[1] && p[2] == p[3];
  const double length = LegLength(p[0], p[1]) + LegLength(p[1], p[2]) + LegLength(p[2], p[3]);
  if (straight || AllBeyondOneSide(p, clip) || length <= kFlatness || depth >= kMaxSplitDepth) {
    out.push_back(p[3]);
    return;
  }
  // de Casteljau at the middle.
  const ShapePoint a = Mid(p[0], p[1]), b = Mid(p[1], p[2]), c = Mid(p[2], p[3]);
  const ShapePoint ab = Mid(a, b), bc = Mid(b, c), m = Mid(ab, bc);
  FlattenSegment({p[0], a, ab, m}, clip, depth + 1, out);
  FlattenSegment({m, bc, c, p[3]}, clip, depth + 1, out);
}

// Fill, then outline, of a closed outline that is not a rectangle.
void PaintCurvedShape(ShapePainter& painter, const std::vector<ShapePoint>& outline, const ShapeStyle& style) {
  if (outline.size() < 3) return;
  if (std::optional<Pixel> fill = FillColour(style)) painter.FillPolygon(outline, *fill, FillRule::EvenOdd, true);
  if (!HasOutline(style)) return;
  // A one-pixel outline is grown by about 0.7 pixels on each side, so it stays visible.
  const double width = style.penWidth <= 1 ? 2 * 45875.0 / 65536.0 : style.penWidth;
  painter.StrokePolyline(outline, true, width, style.primary, LineJoin::Round, true);
}

// Corner pixels' coordinates to their centres.
ShapeBox PixelCentred(const ShapeBox& b) { return {b.left + 0.5, b.top + 0.5, b.right + 0.5, b.bottom + 0.5}; }

ShapePoint Along(ShapePoint p, ShapePoint d, double by) { return {p.x + d.x * by, p.y + d.y * by}; }

}  // namespace

// ------------------------------------------------------------------------------ geometry

ShapeBox InsetBox(Point a, Point b, int penWidth) {
  const Rect r = BoxRect(a, b);
  return {double(r.left + penWidth), double(r.top + penWidth), double(r.right - 1 - penWidth),
          double(r.bottom - 1 - penWidth)};
}

double RoundRectRadius(int width, int height, int penWidth) {
  double r = std::min({double(width - 1), double(height - 1), 2 * kMaxCornerRadius}) / 2;
  // Never more than half the box the corners are drawn in.
  const double insetWidth = width - 1 - 2.0 * penWidth;
  const double insetHeight = height - 1 - 2.0 * penWidth;
  r = std::min({r, insetWidth / 2, insetHeight / 2});
  return std::max(0.0, r);
}

double ArrowHeadSize(ArrowHead head, int width) {
  if (head == ArrowHead::Circle) {
    const double size = 2.0 * width;
    return size <= 2 ? 4 : size;
  }
  const double size = 4.0 * width;
  return size < 10 ? 10 : size;
}

std::vector<ShapePoint> FlattenBeziers(std::span<const ShapePoint> points, const Rect& clip) {
  std::vector<ShapePoint> out;
  if (points.size() < 2 || (points.size() - 1) % 3 != 0) return out;
  out.reserve(512);
  out.push_back(points[0]);
  for (size_t i = 0; i + 3 < points.size(); i += 3)
    FlattenSegment({points[i], points[i + 1], points[i + 2], points[i + 3]}, clip, 0, out);
  return out;
}

std::vector<ShapePoint> EllipseOutline(const ShapeBox& box, const Rect& clip) {
  const double cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
  const double kx = kEllipseControl * (box.right - box.left), ky = kEllipseControl * (box.bottom - box.top);
  const ShapePoint p[13] = {
      {cx, box.top},          {cx + kx, box.top},    {box.right, cy - ky}, {box.right, cy},
      {box.right, cy + ky},   {cx + kx, box.bottom}, {cx, box.bottom},     {cx - kx, box.bottom},
      {box.left, cy + ky},    {box.left, cy},        {box.left, cy - ky},  {cx - kx, box.top},
      {cx, box.top},
  };
  return FlattenBeziers(p, clip);
}

std::vector<ShapePoint> RoundRectOutline(const ShapeBox& b, double r, const Rect& clip) {
  const double k = kCornerControl * r;
  const double L = b.left, T = b.top, R = b.right, B = b.bottom;
  // Each straight side is a degenerate segment (start = first control, second control = end).
  const ShapePoint p[25] = {
      {L + r, T},                                          // start
      {L + r, T},     {R - r, T},     {R - r, T},          // top
      {R - k, T},     {R, T + k},     {R, T + r},          // top-right corner
      {R, T + r},     {R, B - r},     {R, B - r},          // right
      {R, B - k},     {R - k, B},     {R - r, B},          // bottom-right
      {R - r, B},     {L + r, B},     {L + r, B},          // bottom
      {L + k, B},     {L, B - k},     {L, B - r},          // bottom-left
      {L, B - r},     {L, T + r},     {L, T + r},          // left
      {L, T + k},     {L + k, T},     {L + r, T},          // top-left
  };
  return FlattenBeziers(p, clip);
}

std::vector<ShapePoint> ArrowHeadOutline(ArrowHead head, ShapePoint from, ShapePoint at, double size) {
  double dx = at.x - from.x, dy = at.y - from.y;
  const double length = std::hypot(dx, dy);
  if (length > 0) {
    dx /= length;
    dy /= length;
  } else {
    dx = 1;
    dy = 0;
  }
  const ShapePoint back{-dx, -dy};   // from the tip towards the line
  const ShapePoint side{-dy, dx};    // across the line
  const ShapePoint base = Along(at, back, size);
  switch (head) {
    case ArrowHead::Arrow1:  // pointed, with a notched back
      return {at, Along(base, side, size * 0.4), Along(at, back, size * 0.7), Along(base, side, -size * 0.4)};
    case ArrowHead::Arrow2:
      return {at, Along(base, side, size * 0.4), Along(base, side, -size * 0.4)};
    case ArrowHead::Diamond:
      return {Along(at, back, -size / 2), Along(at, side, size / 2), Along(at, back, size / 2), Along(at, side, -size / 2)};
    case ArrowHead::Circle: {
      const double r = size / 2;
      return EllipseOutline({at.x - r, at.y - r, at.x + r, at.y + r},
                            {int(at.x - r) - 1, int(at.y - r) - 1, int(at.x + r) + 2, int(at.y + r) + 2});
    }
  }
  return {};
}

// ------------------------------------------------------------------------------ drawing

void DrawRectangleShape(ShapePainter& painter, Point a, Point b, const ShapeStyle& style) {
  const Rect box = BoxRect(a, b);
  if (box.Width() < 1 || box.Height() < 1) return;
  painter.SetClip(box);
  const double l = box.left + 1, t = box.top + 1, r = box.right - 1, bt = box.bottom - 1;
  if (std::optional<Pixel> fill = FillColour(style)) {
    const ShapePoint area[4] = {{l, t}, {r, t}, {r, bt}, {l, bt}};
    painter.FillPolygon(area, *fill, FillRule::NonZero, false);
  }
  if (!HasOutline(style)) return;
  // Odd widths are centred on pixel centres, so a one-pixel edge covers one pixel.
  const double o = style.penWidth % 2 ? 0.5 : 0;
  const ShapePoint edge[4] = {{l + o, t + o}, {r + o, t + o}, {r + o, bt + o}, {l + o, bt + o}};
  painter.StrokePolyline(edge, true, std::max(1, style.penWidth), style.primary, LineJoin::Miter, true);
}

void DrawEllipseShape(ShapePainter& painter, Point a, Point b, const ShapeStyle& style) {
  const Rect box = BoxRect(a, b);
  if (box.Width() <= 1 && box.Height() <= 1) return;
  painter.SetClip(box);
  PaintCurvedShape(painter, EllipseOutline(PixelCentred(InsetBox(a, b, style.penWidth)), box), style);
}

void DrawRoundRectShape(ShapePainter& painter, Point a, Point b, const ShapeStyle& style) {
  const Rect box = BoxRect(a, b);
  if (box.Width() <= 1 && box.Height() <= 1) return;
  painter.SetClip(box);
  const double r = RoundRectRadius(box.Width(), box.Height(), style.penWidth);
  PaintCurvedShape(painter, RoundRectOutline(PixelCentred(InsetBox(a, b, style.penWidth)), r, box), style);
}

void DrawArrowLine(ShapePainter& painter, ShapePoint from, ShapePoint to, const ArrowStyle& arrows, int width,
                   Pixel primary, Pixel secondary) {
  auto headOf = [](bool shown, int index) -> std::optional<ArrowHead> {
    if (!shown) return std::nullopt;
    return static_cast<ArrowHead>(std::clamp(index, 0, 3));
  };
  const std::optional<ArrowHead> headAtTo = headOf(arrows.showStart, arrows.startIndex);
  const std::optional<ArrowHead> headAtFrom = headOf(arrows.showEnd, arrows.endIndex);
  if (width == 1 && !arrows.outline && !headAtTo && !headAtFrom) {
    painter.PlainLine({int(std::floor(from.x)), int(std::floor(from.y))}, {int(std::floor(to.x)), int(std::floor(to.y))},
                      primary);
    return;
  }
  const double grow = arrows.outline ? 1.5 : 0;
  // Pointed heads take the line's end inside them, so a wide line does not show past the tip.
  auto lineEnd = [&](std::optional<ArrowHead> head, ShapePoint other, ShapePoint at) {
    if (!head || *head == ArrowHead::Circle || *head == ArrowHead::Diamond) return at;
    const double size = ArrowHeadSize(*head, width) + grow;
    const double length = std::hypot(at.x - other.x, at.y - other.y);
    if (length <= 0) return at;
    const double back = std::min(length, size * (*head == ArrowHead::Arrow1 ? 0.6 : 0.8));
    return ShapePoint{at.x + (other.x - at.x) / length * back, at.y + (other.y - at.y) / length * back};
  };
  const ShapePoint line[2] = {lineEnd(headAtFrom, to, from), lineEnd(headAtTo, from, to)};
  const double strokeWidth = width + grow;
  if (arrows.outline) painter.StrokePolyline(line, false, strokeWidth + 2 * grow, secondary, LineJoin::Round, true);
  painter.StrokePolyline(line, false, strokeWidth, primary, LineJoin::Round, true);
  auto drawHead = [&](std::optional<ArrowHead> head, ShapePoint other, ShapePoint at) {
    if (!head) return;
    const std::vector<ShapePoint> outline = ArrowHeadOutline(*head, other, at, ArrowHeadSize(*head, width) + grow);
    painter.FillPolygon(outline, primary, FillRule::NonZero, true);
    painter.StrokePolyline(outline, true, arrows.outline ? 1.5 : 1, arrows.outline ? secondary : primary,
                           LineJoin::Miter, true);
  };
  drawHead(headAtTo, from, to);
  drawHead(headAtFrom, to, from);
}

void DrawPenLine(ShapePainter& painter, Point from, Point to, int width, Pixel colour) {
  if (width <= 1) {
    painter.PlainLine(from, to, colour);
    return;
  }
  const ShapePoint a{from.x + 0.5, from.y + 0.5}, b{to.x + 0.5, to.y + 0.5};
  if (from == to) {
    const double r = width / 2.0;
    const std::vector<ShapePoint> dot = EllipseOutline({a.x - r, a.y - r, a.x + r, a.y + r},
                                                       {from.x - width, from.y - width, from.x + width, from.y + width});
    painter.FillPolygon(dot, colour, FillRule::NonZero, false);
    return;
  }
  const ShapePoint line[2] = {a, b};
  painter.StrokePolyline(line, false, width, colour, LineJoin::Round, false);
}

}  // namespace snapzel

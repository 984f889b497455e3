#include "ui/BitmapPainter.h"

#include <QPainterPath>
#include <QPolygonF>
#include <cstdlib>

#include "ui/BitmapImage.h"

namespace snapzel::ui {
namespace {

QColor ToQColor(Pixel p) { return QColor::fromRgba(p); }

QPolygonF ToPolygon(std::span<const ShapePoint> points) {
  QPolygonF polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (const ShapePoint& p : points) polygon << QPointF(p.x, p.y);
  return polygon;
}

void FillWith(QPainter& painter, std::span<const ShapePoint> points, Pixel colour, FillRule rule, bool antialias) {
  if (!painter.isActive() || points.size() < 3) return;
  painter.setRenderHint(QPainter::Antialiasing, antialias);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ToQColor(colour));
  painter.drawPolygon(ToPolygon(points), rule == FillRule::EvenOdd ? Qt::OddEvenFill : Qt::WindingFill);
}

void StrokeWith(QPainter& painter, std::span<const ShapePoint> points, bool closed, double width, Pixel colour,
                LineJoin join, bool antialias) {
  if (!painter.isActive() || points.size() < 2 || width <= 0) return;
  painter.setRenderHint(QPainter::Antialiasing, antialias);
  QPen pen(ToQColor(colour), width, Qt::SolidLine, closed ? Qt::FlatCap : Qt::RoundCap,
           join == LineJoin::Round ? Qt::RoundJoin : Qt::MiterJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  if (closed)
    painter.drawPolygon(ToPolygon(points));
  else
    painter.drawPolyline(ToPolygon(points));
}

}  // namespace

BitmapPainter::BitmapPainter(Bitmap32& target) : target_(target), image_(ImageView(target)) {
  if (!image_.isNull()) painter_.begin(&image_);
}

void BitmapPainter::SetClip(const Rect& area) {
  if (painter_.isActive()) painter_.setClipRect(ToQRect(area));
}

void BitmapPainter::FillPolygon(std::span<const ShapePoint> points, Pixel colour, FillRule rule, bool antialias) {
  FillWith(painter_, points, colour, rule, antialias);
}

void BitmapPainter::StrokePolyline(std::span<const ShapePoint> points, bool closed, double width, Pixel colour,
                                   LineJoin join, bool antialias) {
  StrokeWith(painter_, points, closed, width, colour, join, antialias);
}

void BitmapPainter::PlainLine(Point from, Point to, Pixel colour) {
  // Bresenham into the pixels: a hard line, both end points included, clipped to the bitmap
  // (and to the clip of the last SetClip).
  const QRect clip = painter_.hasClipping() ? painter_.clipBoundingRect().toAlignedRect() : image_.rect();
  const QRect area = clip.intersected(QRect(0, 0, target_.width(), target_.height()));
  int x = from.x, y = from.y;
  const int dx = std::abs(to.x - x), sx = x < to.x ? 1 : -1;
  const int dy = -std::abs(to.y - y), sy = y < to.y ? 1 : -1;
  int err = dx + dy;
  while (true) {
    if (area.contains(x, y)) target_.at(x, y) = colour;
    if (x == to.x && y == to.y) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

PainterShapePainter::PainterShapePainter(QPainter& painter)
    : painter_(painter), baseClip_(painter.clipRegion()), hadClip_(painter.hasClipping()) {
  painter_.save();
}

PainterShapePainter::~PainterShapePainter() { painter_.restore(); }

void PainterShapePainter::SetClip(const Rect& area) {
  const QRegion clip = hadClip_ ? baseClip_.intersected(ToQRect(area)) : QRegion(ToQRect(area));
  painter_.setClipRegion(clip);
}

void PainterShapePainter::FillPolygon(std::span<const ShapePoint> points, Pixel colour, FillRule rule, bool antialias) {
  FillWith(painter_, points, colour, rule, antialias);
}

void PainterShapePainter::StrokePolyline(std::span<const ShapePoint> points, bool closed, double width, Pixel colour,
                                         LineJoin join, bool antialias) {
  StrokeWith(painter_, points, closed, width, colour, join, antialias);
}

void PainterShapePainter::PlainLine(Point from, Point to, Pixel colour) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setPen(QPen(ToQColor(colour), 0));
  if (from == to)
    painter_.drawPoint(from.x, from.y);
  else
    painter_.drawLine(from.x, from.y, to.x, to.y);
}

std::unique_ptr<ShapePainter> MakeBitmapPainter(Bitmap32& target) { return std::make_unique<BitmapPainter>(target); }

}  // namespace snapzel::ui

#pragma once
// The ShapePainter of the drawing tools, with QPainter over a bitmap's own memory (no copy).
// Colours are painted as given; an opaque colour leaves opaque pixels.

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <memory>

#include "imaging/ShapePainter.h"

namespace snapzel::ui {

class BitmapPainter : public ShapePainter {
 public:
  // `target` must outlive the painter and keep its size.
  explicit BitmapPainter(Bitmap32& target);

  void SetClip(const Rect& area) override;
  void FillPolygon(std::span<const ShapePoint> points, Pixel colour, FillRule rule, bool antialias) override;
  void StrokePolyline(std::span<const ShapePoint> points, bool closed, double width, Pixel colour, LineJoin join,
                      bool antialias) override;
  void PlainLine(Point from, Point to, Pixel colour) override;

 private:
  Bitmap32& target_;
  QImage image_;
  QPainter painter_;
};

// The same shapes through a painter that is already open (a window's paint event): the clip of
// SetClip stays inside the clip the painter had when this was made. PlainLine draws with the
// painter, aliased.
class PainterShapePainter : public ShapePainter {
 public:
  explicit PainterShapePainter(QPainter& painter);
  ~PainterShapePainter() override;

  void SetClip(const Rect& area) override;
  void FillPolygon(std::span<const ShapePoint> points, Pixel colour, FillRule rule, bool antialias) override;
  void StrokePolyline(std::span<const ShapePoint> points, bool closed, double width, Pixel colour, LineJoin join,
                      bool antialias) override;
  void PlainLine(Point from, Point to, Pixel colour) override;

 private:
  QPainter& painter_;
  QRegion baseClip_;
  bool hadClip_;
};

std::unique_ptr<ShapePainter> MakeBitmapPainter(Bitmap32& target);

}  // namespace snapzel::ui

#pragma once
// The document view `imgImage`: the image and its layers at the view scale over the editor's
// background, the selection frame and the canvas-resize handles, scrolled and zoomed. Only
// the visible part is painted: below 100% from half-size copies of the image kept up to date
// with its changes, so big screenshots stay fast at every scale. Mouse input goes to the
// document's DocumentMouse; the rulers beside the view follow its scale and scroll position.

#include <QAbstractScrollArea>
#include <QTimer>
#include <vector>

#include "editor/EditorBackground.h"
#include "editor/model/DocumentMouse.h"
#include "editor/model/ImageDocument.h"

namespace snapzel {

class CanvasRuler;

class LayeredImageView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  LayeredImageView(ImageDocument& document, DocumentMouse& mouse, QWidget* parent = nullptr);

  double scale() const { return scale_; }
  // Zooms, keeping the image point at the middle of the view where it is.
  void SetScale(double scale);
  // Image pixels to view (viewport) pixels.
  ViewTransform transform() const;
  void SetRulers(CanvasRuler* horizontal, CanvasRuler* vertical);
  // "EditorCenterImage": an image smaller than the view sits in its middle, else at the top-left.
  void SetCentred(bool centred);
  void SetBackground(const EditorBackground& background);

  // What the document reports.
  void ImageReplaced();
  void AreaChanged(const FloatRect& area);
  void LayersChanged();

  // Automatic scrolling while a drag leaves the view (running or not, for tests).
  bool autoScrolling() const { return autoScroll_.isActive(); }

 signals:
  // Ctrl with the wheel: +1 per notch up (Zoom In), -1 per notch down (Zoom Out).
  void zoomStep(int steps);
  // The first paint with the image on screen (for measurements of open-to-picture time).
  void imagePainted();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void UpdateScrollBars();
  void UpdateRulers();
  void UpdateRulerMarkers(PointF viewPoint);
  MouseInput Input(const QMouseEvent* event) const;
  void Apply(const MouseResponse& response);
  void RepaintRubber(const std::optional<Rect>& before);
  void AutoScrollTest(QPoint pointer);
  void AutoScrollTick();
  void StopAutoScroll();

  void PaintBackground(QPainter& p, const QRect& clip);
  void PaintImage(QPainter& p, const QRect& clip);
  void PaintLayers(QPainter& p, const QRect& clip);
  void PaintRubber(QPainter& p, const QRect& clip);
  void PaintSelectionFrame(QPainter& p);
  void PaintCanvasHandles(QPainter& p);
  // The half-size copy `level` times over (1 = half), brought up to date with the image.
  const Bitmap32& ReducedImage(int level);

  ImageDocument& doc_;
  DocumentMouse& mouse_;
  double scale_ = 1;
  bool centred_ = false;
  EditorBackground background_;
  CanvasRuler* hRuler_ = nullptr;
  CanvasRuler* vRuler_ = nullptr;
  bool painted_ = false;

  std::vector<Bitmap32> reduced_;  // [0] = half size, [1] = quarter ...
  Rect reducedDirty_;              // image pixels changed since the copies were made

  QTimer autoScroll_;
  int scrollX_ = 0;  // automatic-scroll distances per tick, view pixels (0 = that way not)
  int scrollY_ = 0;
  QPoint lastPointer_;
  Qt::MouseButtons lastButtons_;
  Qt::KeyboardModifiers lastModifiers_;
  int wheelZoom_ = 0;  // wheel angle not yet turned into zoom steps
};

}  // namespace snapzel

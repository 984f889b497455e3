#pragma once
// A scrollable, zoomable view of a document's bitmap that paints only what is visible.

#include <QAbstractScrollArea>

#include "imaging/Bitmap32.h"

namespace snapzel {

class ImageScrollView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit ImageScrollView(QWidget* parent = nullptr);

  // The bitmap is not owned; it must outlive the view or be replaced first.
  void SetImage(const Bitmap32* image);
  double scale() const { return scale_; }
  void SetScale(double scale);

 signals:
  // The pointer moved over the view, in image pixels.
  void pointerMoved(int x, int y);
  // The first paint with the image on screen (for measurements of open-to-picture time).
  void imagePainted();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void UpdateScrollBars();
  // The image's top-left corner in viewport pixels.
  QPoint ImageOrigin() const;

  const Bitmap32* image_ = nullptr;
  double scale_ = 1.0;
  bool painted_ = false;
};

}  // namespace snapzel

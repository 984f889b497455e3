#include "editor/ImageScrollView.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "app/BitmapImage.h"

namespace snapzel {
ImageScrollView::ImageScrollView(QWidget* parent) : QAbstractScrollArea(parent) {
  viewport()->setMouseTracking(true);
  viewport()->setBackgroundRole(QPalette::Dark);
  viewport()->setAutoFillBackground(true);
}

void ImageScrollView::SetImage(const Bitmap32* image) {
  image_ = image;
  painted_ = false;
  UpdateScrollBars();
  viewport()->update();
}

void ImageScrollView::SetScale(double scale) {
  if (scale <= 0) return;
  // Keep the point at the centre of the viewport where it is.
  const QPoint centre = viewport()->rect().center();
  const double ix = (centre.x() - ImageOrigin().x()) / scale_;
  const double iy = (centre.y() - ImageOrigin().y()) / scale_;
  scale_ = scale;
  UpdateScrollBars();
  horizontalScrollBar()->setValue(static_cast<int>(std::lround(ix * scale_ - centre.x())));
  verticalScrollBar()->setValue(static_cast<int>(std::lround(iy * scale_ - centre.y())));
  viewport()->update();
}

QPoint ImageScrollView::ImageOrigin() const { return {-horizontalScrollBar()->value(), -verticalScrollBar()->value()}; }

void ImageScrollView::UpdateScrollBars() {
  const int w = image_ ? static_cast<int>(std::ceil(image_->width() * scale_)) : 0;
  const int h = image_ ? static_cast<int>(std::ceil(image_->height() * scale_)) : 0;
  const QSize vp = viewport()->size();
  horizontalScrollBar()->setRange(0, std::max(0, w - vp.width()));
  verticalScrollBar()->setRange(0, std::max(0, h - vp.height()));
  horizontalScrollBar()->setPageStep(vp.width());
  verticalScrollBar()->setPageStep(vp.height());
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setSingleStep(20);
}

void ImageScrollView::paintEvent(QPaintEvent* event) {
  if (!image_ || image_->empty()) return;
  QPainter p(viewport());
  const QPoint origin = ImageOrigin();
  // The part of the image under the damaged area, in image pixels, one pixel wider on each
  // side so that scaled pixels at the border are complete.
  const QRectF damaged = QRectF(event->rect()).translated(-origin);
  QRect src(static_cast<int>(std::floor(damaged.left() / scale_)) - 1,
            static_cast<int>(std::floor(damaged.top() / scale_)) - 1,
            static_cast<int>(std::ceil(damaged.width() / scale_)) + 3,
            static_cast<int>(std::ceil(damaged.height() / scale_)) + 3);
  src &= QRect(0, 0, image_->width(), image_->height());
  if (src.isEmpty()) return;
  const QRectF target(origin.x() + src.left() * scale_, origin.y() + src.top() * scale_, src.width() * scale_,
                      src.height() * scale_);
  p.setRenderHint(QPainter::SmoothPixmapTransform, scale_ < 1.0);
  p.drawImage(target, ui::ImageView(*image_, src));
  if (!painted_) {
    painted_ = true;
    emit imagePainted();
  }
}

void ImageScrollView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

void ImageScrollView::scrollContentsBy(int, int) { viewport()->update(); }

void ImageScrollView::mouseMoveEvent(QMouseEvent* event) {
  QAbstractScrollArea::mouseMoveEvent(event);
  const QPointF at = (event->position() - QPointF(ImageOrigin())) / scale_;
  emit pointerMoved(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
}

}  // namespace snapzel

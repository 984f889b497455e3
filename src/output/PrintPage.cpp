#include "output/PrintPage.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include "imaging/PaperImage.h"
#include "ui/UiText.h"

namespace snapzel {

QFont FontInTenthMm(const QFont& font, double deviceDpi) {
  QFont scaled(font);
  double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
  // The painter turns points into device pixels at deviceDpi before its own scaling.
  scaled.setPointSizeF(points * 254.0 / deviceDpi);
  return scaled;
}

PrintPage::PrintPage(const Bitmap32& image) {
  if (image.empty()) return;
  colour_ = QImage(image.width(), image.height(), QImage::Format_RGB32);
  FlattenOnWhite(image, colour_.bits(), colour_.bytesPerLine());
}

PrintLayout PrintPage::Layout() const {
  return LayoutPrintPage(setup, colour_.width(), colour_.height(), pixelsPerInch);
}

const QImage& PrintPage::PaperImage() const {
  if (!grayscale) return colour_;
  if (gray_.isNull() && !colour_.isNull()) {
    // From the flattened copy: its pixels are opaque, so each gray is GrayLevel of the pixel.
    gray_ = QImage(colour_.width(), colour_.height(), QImage::Format_Grayscale8);
    GrayOnWhite(reinterpret_cast<const Pixel*>(colour_.constBits()), colour_.bytesPerLine(), colour_.width(),
                colour_.height(), gray_.bits(), gray_.bytesPerLine());
  }
  return gray_;
}

const QImage& PrintPage::PreviewImage(QSize target) const {
  const QImage& full = PaperImage();
  // Halve while the copy is still at least twice the target: smooth drawing from there keeps
  // thin lines and costs little.
  const QImage* best = &full;
  for (int level = 1;; ++level) {
    QSize half((best->width() + 1) / 2, (best->height() + 1) / 2);
    if (half.width() < target.width() || half.height() < target.height() || half.width() < 2) break;
    auto key = std::make_pair(grayscale, level);
    auto it = reduced_.find(key);
    if (it == reduced_.end())
      it = reduced_.emplace(key, best->scaled(half, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)).first;
    best = &it->second;
  }
  return *best;
}

void PrintPage::Paint(QPainter& painter, bool preview) const {
  painter.save();
  PrintLayout layout = Layout();
  if (!layout.image.IsEmpty() && !colour_.isNull()) {
    QRectF target(layout.image.left, layout.image.top, layout.image.Width(), layout.image.Height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Lossless: a PDF would otherwise hold the image as JPEG, which blurs screenshots of text.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    if (preview) {
      QSize onScreen = painter.transform().mapRect(target).toAlignedRect().size();
      painter.drawImage(target, PreviewImage(onScreen));
    } else {
      painter.drawImage(target, PaperImage());
    }
  }
  if (header.add) PaintLine(painter, header, true);
  if (footer.add) PaintLine(painter, footer, false);

  if (preview) {
    QPen dotted(QColor(128, 128, 128), 0, Qt::DotLine);  // cosmetic: one pixel at any zoom
    painter.setPen(dotted);
    const double l = setup.marginLeft * 10.0, t = setup.marginTop * 10.0;
    const double r = setup.paperWidth - setup.marginRight * 10.0, b = setup.paperHeight - setup.marginBottom * 10.0;
    painter.drawLine(QPointF(l, t), QPointF(r, t));
    painter.drawLine(QPointF(l, t), QPointF(l, b));
    painter.drawLine(QPointF(r, t), QPointF(r, b));
    painter.drawLine(QPointF(l, b), QPointF(r, b));
    if (!layout.HasRoom()) {
      painter.setPen(Qt::darkRed);
      painter.setFont(FontInTenthMm(QFont(painter.font().family(), 12), painter.device()->logicalDpiY()));
      painter.drawText(QRectF(100, 100, setup.paperWidth - 200, setup.paperHeight - 200),
                       Qt::AlignCenter | Qt::TextWordWrap,
                       ui::Translate("Print", "LBL_NOPRINTAREA", "The margins leave no room for the image."));
    }
  }
  painter.restore();
}

void PrintPage::PaintLine(QPainter& painter, const PrintLine& line, bool isHeader) const {
  QFont font = FontInTenthMm(line.font, painter.device()->logicalDpiY());
  painter.setFont(font);
  painter.setPen(Qt::black);
  QFontMetricsF metrics(font, painter.device());
  int width = qRound(metrics.horizontalAdvance(line.text));
  int height = qRound(metrics.height());
  Point origin = isHeader ? HeaderTextOrigin(setup, line.align, width, height, line.distance)
                          : FooterTextOrigin(setup, line.align, width, line.distance);
  painter.drawText(QPointF(origin.x, origin.y + metrics.ascent()), line.text);
}

}  // namespace snapzel

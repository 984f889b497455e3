#include "output/PrintPreview.h"

#include <QPainter>
#include <algorithm>

#include "output/PrintPage.h"

namespace snapzel {

PrintPreview::PrintPreview(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(200, 240);
}

void PrintPreview::SetPage(const PrintPage* page) {
  page_ = page;
  update();
}

void PrintPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(160, 160, 160));
  if (!page_) return;
  const PrintSetup& s = page_->setup;
  if (s.paperWidth <= 0 || s.paperHeight <= 0) return;
  constexpr int kBorder = 10;
  double scale = std::min(double(width() - 2 * kBorder) / s.paperWidth, double(height() - 2 * kBorder) / s.paperHeight);
  if (scale <= 0) return;
  QSizeF paper(s.paperWidth * scale, s.paperHeight * scale);
  QPointF corner((width() - paper.width()) / 2, (height() - paper.height()) / 2);
  QRectF sheet(corner, paper);
  painter.fillRect(sheet.translated(3, 3), QColor(90, 90, 90));
  painter.fillRect(sheet, Qt::white);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setClipRect(sheet);
  painter.translate(corner);
  painter.scale(scale, scale);
  page_->Paint(painter, true);
}

}  // namespace snapzel

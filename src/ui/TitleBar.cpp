#include "ui/TitleBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

#include "ui/SystemFont.h"

namespace snapzel::ui {

TitleBar::TitleBar(QWidget* parent) : QWidget(parent) {
  setObjectName("TitleBar");
  setFixedHeight(kHeight);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 0, 2, 0);
  layout->setSpacing(2);
  caption_ = new QLabel(this);
  caption_->setAttribute(Qt::WA_TransparentForMouseEvents);
  QFont f = caption_->font();
  f.setBold(ToolWindowTitleBold());
  caption_->setFont(f);
  QPalette pal = caption_->palette();
  pal.setColor(QPalette::WindowText, Qt::black);
  caption_->setPalette(pal);
  layout->addWidget(caption_, 1);
  close_ = new QToolButton(this);
  close_->setObjectName("btnClose");
  close_->setAutoRaise(true);
  close_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  close_->setFixedSize(kHeight - 4, kHeight - 4);
  connect(close_, &QToolButton::clicked, this, &TitleBar::closeRequested);
  layout->addWidget(close_);
}

void TitleBar::SetCaption(const QString& caption) { caption_->setText(caption); }

QString TitleBar::caption() const { return caption_->text(); }

void TitleBar::SetCloseButtonVisible(bool visible) { close_->setVisible(visible); }

void TitleBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    dragging_ = true;
    dragOffset_ = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
  }
}

void TitleBar::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) window()->move(event->globalPosition().toPoint() - dragOffset_);
}

void TitleBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragging_ = false;
  if (event->button() == Qt::RightButton) emit closeRequested();
}

void TitleBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QLinearGradient g(0, 0, 0, height());
  g.setColorAt(0, QColor(236, 240, 247));
  g.setColorAt(1, QColor(205, 214, 230));
  p.fillRect(rect(), g);
  p.setPen(QColor(160, 170, 190));
  p.drawLine(0, height() - 1, width(), height() - 1);
}

}  // namespace snapzel::ui

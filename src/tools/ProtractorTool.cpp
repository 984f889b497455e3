#include "tools/ProtractorTool.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QToolTip>

#include "capture/CaptureOverlay.h"
#include "capture/MagnifierWindow.h"
#include "core/ScreenMeasure.h"
#include "imaging/ShapeDrawing.h"
#include "ui/BitmapPainter.h"
#include "ui/Cursors.h"
#include "ui/UiText.h"

namespace snapzel {
namespace {

constexpr Pixel kRed = 0xFFFF0000u;
constexpr Pixel kBlack = 0xFF000000u;

void Ellipse(ShapePainter& painter, Point a, Point b, Pixel colour) {
  ShapeStyle style;
  style.shapeType = 1;
  style.penWidth = 1;
  style.primary = colour;
  DrawEllipseShape(painter, a, b, style);
}

// The box the ellipse around a point covers, with a pixel of antialiasing.
Rect PointMark(Point p) { return {p.x - 4, p.y - 4, p.x + 6, p.y + 6}; }

}  // namespace

void ProtractorTool::Setup(CaptureOverlay& overlay) {
  overlay_ = &overlay;
  overlay.setCursor(ui::ProgramCursor(ui::CursorId::Cross));
  overlay.magnifier().HideWindow();
  textFont_ = overlay.font();
  textFont_.setPointSize(10);
  textFont_.setBold(true);
  // A label of the overlay: a tool-tip window of its own would stack below the
  // override-redirect overlay.
  tip_ = new QLabel(&overlay);
  tip_->setObjectName("lblToolTip");
  tip_->setText(ui::Translate("Message", "MSG_PROTRACTOR_CENTERPOINT", "Click a center-point on screen."));
  tip_->setPalette(QToolTip::palette());
  tip_->setAutoFillBackground(true);
  tip_->setFrameShape(QFrame::Box);
  tip_->setMargin(2);
  tip_->adjustSize();
  pointer_ = overlay.PointerInView();
  ShowTip(pointer_);
}

void ProtractorTool::ShowTip(Point p) {
  const qreal dpr = overlay_->devicePixelRatioF();
  const int textHeight = tip_->fontMetrics().height();
  tip_->move(qRound(p.x / dpr), qRound(p.y / dpr) + textHeight + 2);
  tip_->show();
}

Rect ProtractorTool::TextRect() const {
  if (state_ != 2 || angleText_.isEmpty()) return {};
  const QFontMetrics metrics(textFont_);
  const QRect r = metrics.boundingRect(angleText_);
  // The halo reaches one pixel further on each side.
  return Rect::FromSize(centre_.x + 8, centre_.y + 8, r.width() + 6, metrics.height() + 4);
}

void ProtractorTool::InvalidateFollowing() {
  if (state_ == 0) return;
  for (const Rect& r : LineStrips(centre_, pointer_, 1)) overlay_->Invalidate(r);
  overlay_->Invalidate(PointMark(pointer_));
  overlay_->Invalidate(TextRect());
}

void ProtractorTool::InvalidateMarks() {
  if (state_ == 0) return;
  const Bitmap32& f = overlay_->frozen();
  overlay_->Invalidate(Rect{0, centre_.y, f.width(), centre_.y + 1});
  overlay_->Invalidate(Rect{centre_.x, 0, centre_.x + 1, f.height()});
  overlay_->Invalidate(Rect{centre_.x - 22, centre_.y - 22, centre_.x + 23, centre_.y + 23});
  if (state_ == 2) {
    for (const Rect& r : LineStrips(centre_, rayEnd_, 1)) overlay_->Invalidate(r);
    overlay_->Invalidate(PointMark(rayEnd_));
  }
  InvalidateFollowing();
}

void ProtractorTool::SetPointer(Point p) {
  pointer_ = p;
  if (state_ != 2) return;
  const QLocale locale;
  angleText_ = QString::fromStdString(AngleText(RayAngleDegrees(centre_, rayEnd_, p), locale.decimalPoint().toStdString(),
                                                ui::Translate("Message", "MSG_PROTRACTOR_POINT", "'").toStdString()));
}

void ProtractorTool::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, Point p) {
  if (button != Qt::LeftButton) return;
  InvalidateMarks();
  switch (state_) {
    case 0:
      centre_ = p;
      state_ = 1;
      tip_->hide();
      overlay_->setCursor(Qt::BlankCursor);
      SetPointer(p);
      break;
    case 1:
      rayEnd_ = p;
      state_ = 2;
      SetPointer(p);
      break;
    default:
      // The angle where the button went down: a click without a move copies what it points at.
      SetPointer(p);
      QGuiApplication::clipboard()->setText(angleText_);
      state_ = 0;
      overlay_->setCursor(ui::ProgramCursor(ui::CursorId::Cross));
      ShowTip(p);
      break;
  }
  InvalidateMarks();
}

void ProtractorTool::MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, Point p) {
  if (state_ == 0) {
    pointer_ = p;
    ShowTip(p);
    return;
  }
  InvalidateFollowing();
  SetPointer(p);
  InvalidateFollowing();
}

void ProtractorTool::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, Point) {
  if (button == Qt::RightButton) overlay_->CloseOverlay();
}

void ProtractorTool::Paint(QPainter& painter) {
  if (state_ == 0) return;
  const Bitmap32& f = overlay_->frozen();
  {
    ui::PainterShapePainter shapes(painter);
    shapes.PlainLine(centre_, pointer_, kRed);
    Ellipse(shapes, {pointer_.x - 3, pointer_.y - 3}, {pointer_.x + 4, pointer_.y + 4}, kRed);
    Ellipse(shapes, {centre_.x - 20, centre_.y - 20}, {centre_.x + 20, centre_.y + 20}, kRed);
  }
  painter.fillRect(QRect(0, centre_.y, f.width(), 1), Qt::black);
  painter.fillRect(QRect(centre_.x, 0, 1, f.height()), Qt::black);
  if (state_ != 2) return;
  {
    ui::PainterShapePainter shapes(painter);
    shapes.PlainLine(centre_, rayEnd_, kBlack);
    Ellipse(shapes, {rayEnd_.x - 3, rayEnd_.y - 3}, {rayEnd_.x + 4, rayEnd_.y + 4}, kBlack);
  }
  painter.save();
  painter.setFont(textFont_);
  const int ascent = QFontMetrics(textFont_).ascent();
  const int x = centre_.x + 10, y = centre_.y + 10 + ascent;
  painter.setPen(Qt::white);
  for (const QPoint d : {QPoint(-1, 0), QPoint(0, -1), QPoint(1, 0), QPoint(0, 1)})
    painter.drawText(x + d.x(), y + d.y(), angleText_);
  painter.setPen(Qt::black);
  painter.drawText(x, y, angleText_);
  painter.restore();
}

}  // namespace snapzel

#include "capture/CaptureOverlay.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <QWheelEvent>

#include "capture/CaptureCommands.h"
#include "capture/MagnifierWindow.h"
#include "core/ProgramState.h"
#include "platform/ScreenGrabber.h"
#include "ui/BitmapImage.h"

namespace snapzel {

CaptureOverlay::CaptureOverlay(CaptureCommands& commands, std::unique_ptr<OverlayTool> tool)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool |
                           Qt::BypassWindowManagerHint),
      commands_(commands),
      tool_(std::move(tool)) {
  setObjectName("frmDraw");
  setWindowTitle("TfrmDraw");
  // The frozen picture covers every pixel: no background is ever painted, so nothing flickers.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  if (tool_->UsesWindowManager()) setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);

  lblSize_ = new QLabel(this);
  lblSize_->setObjectName("lblSize");
  lblSize_->setAutoFillBackground(true);
  QPalette pal = lblSize_->palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::WindowText, Qt::black);
  lblSize_->setPalette(pal);
  QFont f = lblSize_->font();
  f.setBold(true);
  lblSize_->setFont(f);
  lblSize_->setMargin(1);
  lblSize_->hide();
}

CaptureOverlay::~CaptureOverlay() = default;

MagnifierWindow& CaptureOverlay::magnifier() const { return commands_.magnifier(); }

bool CaptureOverlay::Freeze(bool drawPointer) {
  ScreenGrabber& grabber = commands_.grabber();
  screen_ = grabber.Screen();
  if (screen_.empty()) return false;
  frozen_ = grabber.GrabArea(screen_.desktop);
  if (frozen_.empty()) return false;
  if (drawPointer) DrawCursor(frozen_, grabber.TakeCursorSnapshot(), DesktopTopLeft());
  tool_->Setup(*this);
  return true;
}

void CaptureOverlay::ShowOverlay() {
  const qreal dpr = devicePixelRatioF();
  const Rect root = screen_.ToRoot(screen_.desktop);
  setGeometry(QRect(qRound(root.left / dpr), qRound(root.top / dpr), qRound(root.Width() / dpr),
                    qRound(root.Height() / dpr)));
  show();
  raise();
  activateWindow();
}

Point CaptureOverlay::ViewPoint(const QPointF& position) const {
  const qreal dpr = devicePixelRatioF();
  return {static_cast<int>(position.x() * dpr), static_cast<int>(position.y() * dpr)};
}

Point CaptureOverlay::PointerInView() const { return ViewPoint(mapFromGlobal(QCursor::pos())); }

void CaptureOverlay::Invalidate(const Rect& r) {
  if (r.IsEmpty()) return;
  const qreal dpr = devicePixelRatioF();
  update(QRectF(r.left / dpr, r.top / dpr, r.Width() / dpr, r.Height() / dpr).toAlignedRect().adjusted(-1, -1, 1, 1));
}

void CaptureOverlay::Invalidate(const Region& region) {
  for (const Rect& r : region.rects()) Invalidate(r);
}

void CaptureOverlay::InvalidateAll() { update(); }

Bitmap32 CaptureOverlay::Cut(const Rect& r) const {
  if (r.IsEmpty()) return {};
  Bitmap32 image(r.Width(), r.Height(), kOpaqueWhite);
  const Rect inside = Intersect(r, Rect{0, 0, frozen_.width(), frozen_.height()});
  for (int y = inside.top; y < inside.bottom; ++y)
    std::copy_n(frozen_.row(y) + inside.left, inside.Width(), image.row(y - r.top) + (inside.left - r.left));
  return image;
}

void CaptureOverlay::HideForHandOver(int waitMs) {
  magnifier().HideWindow();
  hide();
  QApplication::processEvents();
  commands_.SyncDisplay();
  if (waitMs > 0) QThread::msleep(static_cast<unsigned long>(waitMs));
}

void CaptureOverlay::HandOver(Bitmap32 image) {
  captured_ = true;
  commands_.HandOver(std::move(image));
}

void CaptureOverlay::TakeRectangle(const Rect& r) {
  // The pixels come from the frozen picture: nothing on the live screen needs to settle.
  HideForHandOver(0);
  State().lastCaptureRect = r.Translated(screen_.desktop.left, screen_.desktop.top);
  HandOver(Cut(r));
  CloseOverlay();
}

void CaptureOverlay::CloseOverlay() {
  if (closing_) return;
  closing_ = true;
  tool_->Closing();
  commands_.OverlayClosing(*this);
  hide();
  frozen_ = Bitmap32();
  deleteLater();
}

void CaptureOverlay::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QImage picture = ui::ImageView(frozen_);
  const qreal dpr = devicePixelRatioF();
  // Rectangle by rectangle: the guide lines of a crosshair change thin strips across the whole
  // desktop, whose bounding box would be all of it.
  QRegion source;
  for (const QRect& dirty : event->region()) {
    const QRectF from(dirty.left() * dpr, dirty.top() * dpr, dirty.width() * dpr, dirty.height() * dpr);
    if (!picture.isNull() && !tool_->PaintsPicture()) painter.drawImage(QRectF(dirty), picture, from);
    source += from.toAlignedRect();
  }
  if (closing_) return;
  painter.scale(1 / dpr, 1 / dpr);
  painter.setClipRegion(source);
  tool_->Paint(painter);
}

void CaptureOverlay::mousePressEvent(QMouseEvent* event) {
  if (!closing_) tool_->MouseDown(event->button(), event->modifiers(), ViewPoint(event->position()));
}

void CaptureOverlay::mouseMoveEvent(QMouseEvent* event) {
  if (!closing_) tool_->MouseMove(event->buttons(), event->modifiers(), ViewPoint(event->position()));
}

void CaptureOverlay::mouseReleaseEvent(QMouseEvent* event) {
  if (!closing_) tool_->MouseUp(event->button(), event->modifiers(), ViewPoint(event->position()));
}

void CaptureOverlay::keyPressEvent(QKeyEvent* event) {
  if (tool_->UsesWindowManager()) {
    // The arrow keys nudge the pointer by one pixel, as the grabbed ones do in the other modes.
    QPoint delta;
    if (event->key() == Qt::Key_Left) delta = {-1, 0};
    if (event->key() == Qt::Key_Right) delta = {1, 0};
    if (event->key() == Qt::Key_Up) delta = {0, -1};
    if (event->key() == Qt::Key_Down) delta = {0, 1};
    if (!delta.isNull()) QCursor::setPos(QCursor::pos() + delta);
    return;
  }
  // Typed keys belong to the magnifier, which keeps the keyboard while it shows; one that
  // reaches the overlay first is passed on, so Escape cancels in every mode with a magnifier.
  if (magnifier().isVisible()) QApplication::sendEvent(&magnifier(), event);
}

void CaptureOverlay::wheelEvent(QWheelEvent* event) {
  if (!closing_) tool_->Wheel(event->angleDelta().y());
}

void CaptureOverlay::closeEvent(QCloseEvent* event) {
  // Closed from outside (the window manager): end the capture as a cancel.
  event->ignore();
  CloseOverlay();
}

}  // namespace snapzel

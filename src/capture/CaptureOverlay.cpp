#include "capture/CaptureOverlay.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QWheelEvent>
#include <QWindow>

#include "capture/CaptureCommands.h"
#include "capture/MagnifierWindow.h"
#include "core/ProgramState.h"
#include "platform/ScreenGrabber.h"
#include "ui/BitmapImage.h"

namespace snapzel {

// The overlay's window on a monitor other than the primary's, where the overlay is one window
// per monitor: it paints its part of the view and hands every input to the overlay.
class OverlayPane final : public QWidget {
 public:
  OverlayPane(CaptureOverlay& overlay, Point offset)
      : QWidget(nullptr, overlay.windowFlags()), overlay_(overlay), offset_(offset) {
    setWindowTitle(overlay.windowTitle());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(overlay.cursor());
  }
  Point offset() const { return offset_; }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    overlay_.PaintView(painter, event->region(), offset_, devicePixelRatioF());
  }
  void mousePressEvent(QMouseEvent* event) override {
    const Point p = overlay_.ViewPoint(event->position(), offset_, devicePixelRatioF());
    if (!overlay_.closing_) overlay_.tool_->MouseDown(event->button(), event->modifiers(), p);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    const Point p = overlay_.ViewPoint(event->position(), offset_, devicePixelRatioF());
    if (!overlay_.closing_) overlay_.tool_->MouseMove(event->buttons(), event->modifiers(), p);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    const Point p = overlay_.ViewPoint(event->position(), offset_, devicePixelRatioF());
    if (!overlay_.closing_) overlay_.tool_->MouseUp(event->button(), event->modifiers(), p);
  }
  bool event(QEvent* event) override {
    if (event->type() == QEvent::Enter) overlay_.PointerEntered(static_cast<QEnterEvent*>(event)->position(), offset_, devicePixelRatioF());
    return QWidget::event(event);
  }
  void keyPressEvent(QKeyEvent* event) override { overlay_.keyPressEvent(event); }
  void wheelEvent(QWheelEvent* event) override { overlay_.wheelEvent(event); }
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    overlay_.CloseOverlay();
  }

 private:
  CaptureOverlay& overlay_;
  Point offset_;
};

bool CaptureOverlay::OnePerMonitor() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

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

CaptureOverlay::~CaptureOverlay() {
  for (const QPointer<OverlayPane>& pane : panes_) delete pane.data();
}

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
  if (OnePerMonitor()) {
    ShowOnePerMonitor();
    return;
  }
  const qreal dpr = devicePixelRatioF();
  const Rect root = screen_.ToRoot(screen_.desktop);
  setGeometry(QRect(qRound(root.left / dpr), qRound(root.top / dpr), qRound(root.Width() / dpr),
                    qRound(root.Height() / dpr)));
  show();
  raise();
  activateWindow();
}

void CaptureOverlay::ShowOnePerMonitor() {
  // Each monitor's window is full screen on the Qt screen that stands where the monitor does;
  // its top-left pixel shows the monitor's top-left corner of the view.
  const QList<QScreen*> screens = QGuiApplication::screens();
  for (size_t i = 0; i < screen_.monitors.size(); ++i) {
    const Rect& m = screen_.monitors[i];
    const Point root = screen_.ToRoot(Point{m.left, m.top});
    QScreen* target = nullptr;
    for (QScreen* s : screens) {
      const QRect g = s->geometry();
      const qreal dpr = s->devicePixelRatio();
      if (qRound(g.left() * dpr) == root.x && qRound(g.top() * dpr) == root.y) target = s;
    }
    if (!target) continue;
    const Point offset{m.left - screen_.desktop.left, m.top - screen_.desktop.top};
    QWidget* window = this;
    if (static_cast<int>(i) == screen_.primaryIndex) {
      viewOffset_ = offset;
    } else {
      auto* pane = new OverlayPane(*this, offset);
      panes_.emplace_back(pane);
      window = pane;
    }
    window->setGeometry(target->geometry());
    window->setScreen(target);
    window->showFullScreen();
  }
  if (!isVisible()) showFullScreen();  // the primary's screen was not found: at least one window
  raise();
  activateWindow();
}

Point CaptureOverlay::ViewPoint(const QPointF& position, Point offset, qreal dpr) {
  const Point p{offset.x + static_cast<int>(position.x() * dpr), offset.y + static_cast<int>(position.y() * dpr)};
  lastPointer_ = p;
  return p;
}

Point CaptureOverlay::PointerInView() const {
  // Where the compositor keeps the pointer to itself, the last event in an overlay window tells.
  if (!panes_.empty() && lastPointer_) return *lastPointer_;
  const qreal dpr = devicePixelRatioF();
  const QPoint p = mapFromGlobal(QCursor::pos());
  return {viewOffset_.x + static_cast<int>(p.x() * dpr), viewOffset_.y + static_cast<int>(p.y() * dpr)};
}

void CaptureOverlay::MoveSizeLabel(Point at) {
  QWidget* window = this;
  Point offset = viewOffset_;
  for (const QPointer<OverlayPane>& pane : panes_) {
    if (!pane) continue;
    const qreal dpr = pane->devicePixelRatioF();
    const Rect covered = Rect::FromSize(pane->offset().x, pane->offset().y, qRound(pane->width() * dpr),
                                        qRound(pane->height() * dpr));
    if (covered.Contains(at)) {
      window = pane;
      offset = pane->offset();
    }
  }
  if (lblSize_->parentWidget() != window) {
    const bool shown = !lblSize_->isHidden();
    lblSize_->setParent(window);
    lblSize_->setVisible(shown);
  }
  const qreal dpr = window->devicePixelRatioF();
  lblSize_->move(qRound((at.x - offset.x) / dpr), qRound((at.y - offset.y) / dpr));
}

void CaptureOverlay::InvalidateIn(QWidget& window, Point offset, const Rect& r) {
  const qreal dpr = window.devicePixelRatioF();
  window.update(QRectF((r.left - offset.x) / dpr, (r.top - offset.y) / dpr, r.Width() / dpr, r.Height() / dpr)
                    .toAlignedRect()
                    .adjusted(-1, -1, 1, 1));
}

void CaptureOverlay::Invalidate(const Rect& r) {
  if (r.IsEmpty()) return;
  InvalidateIn(*this, viewOffset_, r);
  for (const QPointer<OverlayPane>& pane : panes_)
    if (pane) InvalidateIn(*pane, pane->offset(), r);
}

void CaptureOverlay::Invalidate(const Region& region) {
  for (const Rect& r : region.rects()) Invalidate(r);
}

void CaptureOverlay::InvalidateAll() {
  update();
  for (const QPointer<OverlayPane>& pane : panes_)
    if (pane) pane->update();
}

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
  for (const QPointer<OverlayPane>& pane : panes_)
    if (pane) pane->hide();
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
  if (lblSize_->parentWidget() != this) lblSize_->setParent(this);
  // A pane may be handling the event that closes the overlay: it goes once that returns.
  for (const QPointer<OverlayPane>& pane : panes_) {
    if (!pane) continue;
    pane->hide();
    pane->deleteLater();
  }
  frozen_ = Bitmap32();
  deleteLater();
}

bool CaptureOverlay::event(QEvent* event) {
  // The tools set the pointer's shape on the overlay; its panes show the same.
  if (event->type() == QEvent::CursorChange)
    for (const QPointer<OverlayPane>& pane : panes_)
      if (pane) pane->setCursor(cursor());
  if (event->type() == QEvent::Enter && !panes_.empty())
    PointerEntered(static_cast<QEnterEvent*>(event)->position(), viewOffset_, devicePixelRatioF());
  return QWidget::event(event);
}

void CaptureOverlay::PointerEntered(const QPointF& position, Point offset, qreal dpr) {
  // The pointer crossing from one monitor's window into another's comes as an enter with its
  // position, and no move until it moves again: the tool follows it at once.
  const Point p = ViewPoint(position, offset, dpr);
  if (!closing_) tool_->MouseMove(QGuiApplication::mouseButtons(), QGuiApplication::keyboardModifiers(), p);
}

void CaptureOverlay::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  PaintView(painter, event->region(), viewOffset_, devicePixelRatioF());
}

void CaptureOverlay::PaintView(QPainter& painter, const QRegion& region, Point offset, qreal dpr) {
  const QImage picture = ui::ImageView(frozen_);
  // Rectangle by rectangle: the guide lines of a crosshair change thin strips across the whole
  // desktop, whose bounding box would be all of it.
  QRegion source;
  for (const QRect& dirty : region) {
    const QRectF from(offset.x + dirty.left() * dpr, offset.y + dirty.top() * dpr, dirty.width() * dpr,
                      dirty.height() * dpr);
    if (!picture.isNull() && !tool_->PaintsPicture()) painter.drawImage(QRectF(dirty), picture, from);
    source += from.toAlignedRect();
  }
  if (closing_) return;
  painter.scale(1 / dpr, 1 / dpr);
  painter.translate(-offset.x, -offset.y);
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
  // Where no magnifier shows over the overlay (one window per monitor), Escape cancels here.
  if (magnifier().isVisible())
    QApplication::sendEvent(&magnifier(), event);
  else if (OnePerMonitor() && event->key() == Qt::Key_Escape)
    CloseOverlay();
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

#include "tools/PixelRulerWindow.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include "capture/MagnifierWindow.h"
#include "core/MagnifierGeometry.h"
#include "core/ScreenMeasure.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "platform/ScreenGrabber.h"
#include "ui/Cursors.h"
#include "ui/MessageBoxes.h"
#include "ui/SystemFont.h"
#include "ui/UiText.h"

namespace snapzel {
namespace {

constexpr QRgb kOutlineRgb = qRgb(71, 86, 102);

QImage DrawRulerPicture() {
  QImage image(kRulerMaxLength, kRulerThickness, QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient gradient(0, 0, 0, kRulerThickness);
  gradient.setColorAt(0, QColor(255, 253, 222));
  gradient.setColorAt(1, QColor(246, 232, 158));
  p.fillRect(image.rect(), gradient);
  p.setPen(QColor(kOutlineRgb));
  p.drawRect(0, 0, kRulerMaxLength - 1, kRulerThickness - 1);
  p.setPen(QColor(60, 60, 60));
  for (int x = 0; x < kRulerMaxLength; ++x) {
    const int tick = RulerTickLength(x);
    if (tick == 0) continue;
    // Mirrored along both long edges; the outline adds one pixel to each.
    p.drawLine(x, 0, x, tick);
    p.drawLine(x, kRulerThickness - 1 - tick, x, kRulerThickness - 1);
  }
  QFont font;
  font.setPixelSize(9);
  p.setFont(font);
  p.setPen(QColor(62, 92, 70));
  const int baseline = kRulerThickness / 2 + QFontMetrics(font).ascent() / 2 - 1;
  for (int x = 50; x < kRulerMaxLength; x += 50) p.drawText(x + 2, baseline, QString::number(x));
  return image;
}

}  // namespace

const QImage& RulerPicture() {
  static const QImage picture = DrawRulerPicture();
  return picture;
}

PixelRulerWindow::PixelRulerWindow(MagnifierWindow& magnifier, ScreenGrabber& grabber)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      magnifier_(magnifier),
      grabber_(grabber),
      picture_(RulerPicture()) {
  setObjectName("frmRuler");
  setWindowTitle("TfrmRuler");
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(ui::ProgramCursor(ui::CursorId::Cross));

  lblPx_ = new QLabel(this);
  lblPx_->setObjectName("lblPx");
  lblPx_->move(8, 18);
  QFont f = lblPx_->font();
  f.setPixelSize(11);
  lblPx_->setFont(f);
  QPalette pal = lblPx_->palette();
  pal.setColor(QPalette::WindowText, Qt::red);
  lblPx_->setPalette(pal);
  lblPx_->setCursor(Qt::CrossCursor);
  lblPx_->setAttribute(Qt::WA_TransparentForMouseEvents);
  ShowDistance(0);

  BuildMenu();
  SetHorizontal(true);
  SetExtent(kStartLength);
  if (ReadSettingBool(key::NotRulerTransparent)) SetTransparent(false);
  ApplyOpacity();
  ApplyTexts();
}

PixelRulerWindow::~PixelRulerWindow() { magnifier_.SetTickHook({}); }

void PixelRulerWindow::BuildMenu() {
  popMenu_ = new QMenu(this);
  popMenu_->setObjectName("popMenu");
  auto item = [](QMenu* menu, const char* name, auto slot) {
    QAction* a = menu->addAction(QString());
    a->setObjectName(name);
    QObject::connect(a, &QAction::triggered, menu, slot);
    return a;
  };
  mnuMove_ = popMenu_->addMenu(QString());
  mnuMove_->setObjectName("mnuMove");
  mnuUp_ = item(mnuMove_, "mnuUp", [this] { move(pos() + QPoint(0, -1)); });
  mnuDown_ = item(mnuMove_, "mnuDown", [this] { move(pos() + QPoint(0, 1)); });
  mnuLeft_ = item(mnuMove_, "mnuLeft", [this] { move(pos() + QPoint(-1, 0)); });
  mnuRight_ = item(mnuMove_, "mnuRight", [this] { move(pos() + QPoint(1, 0)); });
  popMenu_->addSeparator();

  mnuType_ = popMenu_->addMenu(QString());
  mnuType_->setObjectName("mnuType");
  mnuHorizontal_ = item(mnuType_, "mnuHorizontal", [this] { SetHorizontal(true); });
  mnuVertical_ = item(mnuType_, "mnuVertical", [this] { SetHorizontal(false); });
  auto* type = new QActionGroup(this);
  for (QAction* a : {mnuHorizontal_, mnuVertical_}) {
    a->setCheckable(true);
    type->addAction(a);
  }

  mnuTransparent_ = popMenu_->addMenu(QString());
  mnuTransparent_->setObjectName("mnuTransparent");
  mnuTransparentUse_ = item(mnuTransparent_, "mnuTransparentUse", [this] { SetTransparent(true); });
  mnuTransparentNotUse_ = item(mnuTransparent_, "mnuTransparentNotUse", [this] { SetTransparent(false); });
  auto* blending = new QActionGroup(this);
  for (QAction* a : {mnuTransparentUse_, mnuTransparentNotUse_}) {
    a->setCheckable(true);
    blending->addAction(a);
  }
  mnuTransparentUse_->setChecked(true);
  mnuTransparent_->addSeparator();
  mnuTransparentInc_ = item(mnuTransparent_, "mnuTransparentInc", [this] { StepTransparency(true); });
  mnuTransparentDec_ = item(mnuTransparent_, "mnuTransparentDec", [this] { StepTransparency(false); });

  mnuMagnifier_ = item(popMenu_, "mnuMagnifier", [this] { SetMagnifierShown(mnuMagnifier_->isChecked()); });
  mnuMagnifier_->setCheckable(true);
  mnuMagnifier_->setChecked(ReadSettingBool(key::RulerMagnifier));
  popMenu_->addSeparator();
  mnuExit_ = item(popMenu_, "mnuExit", [this] { close(); });
}

void PixelRulerWindow::ApplyTexts() {
  ui::ApplySystemFont(this);
  // The keys are handled by the window; the menu only shows them.
  auto text = [](QAction* a, const QString& caption, const char* key) {
    a->setText(key ? caption + '\t' + QString::fromLatin1(key) : caption);
  };
  mnuMove_->setTitle(ui::Translate("PixelRuler", "MNU_RULER_MOVE", "&Move"));
  text(mnuUp_, ui::Translate("PixelRuler", "MNU_RULER_MOVE_UP", "&Up"), "Up");
  text(mnuDown_, ui::Translate("PixelRuler", "MNU_RULER_MOVE_DOWN", "&Down"), "Down");
  text(mnuLeft_, ui::Translate("PixelRuler", "MNU_RULER_MOVE_LEFT", "&Left"), "Left");
  text(mnuRight_, ui::Translate("PixelRuler", "MNU_RULER_MOVE_RIGHT", "&Right"), "Right");
  mnuType_->setTitle(ui::Translate("PixelRuler", "MNU_RULER_TYPE", "&Type"));
  text(mnuHorizontal_, ui::Translate("PixelRuler", "MNU_RULER_TYPE_HOTRIZONTAL", "&Horizontal"), nullptr);
  text(mnuVertical_, ui::Translate("PixelRuler", "MNU_RULER_TYPE_VERTICAL", "&Vertical"), nullptr);
  mnuTransparent_->setTitle(ui::Translate("PixelRuler", "MNU_RULER_TRANSPARENT", "T&ransparency"));
  text(mnuTransparentUse_, ui::Translate("PixelRuler", "MNU_RULER_TRANSPARENT_USE", "&Enable"), nullptr);
  text(mnuTransparentNotUse_, ui::Translate("PixelRuler", "MNU_RULER_TRANSPARENT_NOTUSE", "&Disable"), nullptr);
  text(mnuTransparentInc_, ui::Translate("PixelRuler", "MNU_RULER_TRANSPARENT_INC", "&Increase(+)"), "PgUp");
  text(mnuTransparentDec_, ui::Translate("PixelRuler", "MNU_RULER_TRANSPARENT_DEC", "&Decrease(-)"), "PgDown");
  text(mnuMagnifier_, ui::Translate("PixelRuler", "MNU_MAGNIFIER", "Show &Magnifier..."), nullptr);
  text(mnuExit_, ui::Translate("PixelRuler", "MNU_RULER_EXIT", "E&xit"), "Esc");
  lblPx_->setFont([this] {
    QFont f = font();
    f.setPixelSize(11);
    return f;
  }());
  lblPx_->adjustSize();
}

void PixelRulerWindow::ShowRuler() {
  screen_ = grabber_.Screen();
  const qreal dpr = devicePixelRatioF();
  const QPoint cursor = QCursor::pos();
  const Point pointer = screen_.FromRoot(Point{qRound(cursor.x() * dpr), qRound(cursor.y() * dpr)});
  const int index = screen_.monitors.empty() ? -1 : MonitorIndexAt(screen_.monitors, screen_.primaryIndex, pointer);
  if (index >= 0) {
    const Rect m = screen_.ToRoot(screen_.monitors[static_cast<size_t>(index)]);
    const int w = qRound(width() * dpr), h = qRound(height() * dpr);
    move(qRound((m.left + m.Width() / 2 - w / 2) / dpr), qRound((m.top + m.Height() / 2 - h / 2) / dpr));
    magnifier_.SetHomeMonitor(index);
  }
  show();
  raise();
  activateWindow();
  // Once the map has left our connection, so the window manager already manages the window.
  QTimer::singleShot(0, this, [this] { grabber_.KeepOffTaskbar(static_cast<WindowId>(winId())); });
  if (mnuMagnifier_->isChecked()) SetMagnifierShown(true);
}

void PixelRulerWindow::SetExtent(int length) {
  length = std::clamp(length, kRulerMinLength, kRulerMaxLength);
  extent_ = length;
  if (horizontal_)
    resize(length, kRulerThickness);
  else
    resize(kRulerThickness, length);
}

void PixelRulerWindow::SetHorizontal(bool horizontal) {
  const bool changed = horizontal != horizontal_;
  mouseSizing_ = false;
  horizontal_ = horizontal;
  (horizontal ? mnuHorizontal_ : mnuVertical_)->setChecked(true);
  if (!changed && isVisible()) return;
  picture_ = horizontal ? RulerPicture() : RulerPicture().transformed(QTransform().rotate(90));
  // The thickness is the picture's; only the length changes.
  if (horizontal) {
    setMinimumSize(kRulerMinLength, kRulerThickness);
    setMaximumSize(kRulerMaxLength, kRulerThickness);
  } else {
    setMinimumSize(kRulerThickness, kRulerMinLength);
    setMaximumSize(kRulerThickness, kRulerMaxLength);
  }
  SetExtent(rulerLength_);
  update();
}

void PixelRulerWindow::SetTransparent(bool on) {
  transparent_ = on;
  (on ? mnuTransparentUse_ : mnuTransparentNotUse_)->setChecked(true);
  WriteSetting(key::NotRulerTransparent, on ? 0 : 1);
  ApplyOpacity();
}

void PixelRulerWindow::StepTransparency(bool moreTransparent) {
  alpha_ = RulerAlphaStep(alpha_, moreTransparent);
  ApplyOpacity();
}

void PixelRulerWindow::ApplyOpacity() {
  // The window-opacity property; without a compositing manager the ruler stays opaque.
  setWindowOpacity(transparent_ ? alpha_ / 255.0 : 1.0);
}

void PixelRulerWindow::SetMagnifierShown(bool shown) {
  mnuMagnifier_->setChecked(shown);
  WriteSetting(key::RulerMagnifier, shown ? 1 : 0);
  if (!shown) {
    magnifier_.SetTickHook({});
    magnifier_.HideWindow();
    return;
  }
  magnifier_.SetTitle(ui::MessageBoxTitle());
  magnifier_.SetTickHook([this](Point p) { MagnifierTick(p); });
  magnifier_.SetMagnifierMode(MagnifierMode::PixelRuler);
}

void PixelRulerWindow::MagnifierTick(Point pointer) {
  const qreal dpr = devicePixelRatioF();
  const QPoint origin = mapToGlobal(QPoint(0, 0));
  const Point start = screen_.FromRoot(Point{qRound(origin.x() * dpr), qRound(origin.y() * dpr)});
  const int distance = horizontal_ ? pointer.x - start.x : pointer.y - start.y;
  ShowDistance(distance);
  magnifier_.SetTitle(lblPx_->text());
}

void PixelRulerWindow::ShowDistance(int pixels) {
  lblPx_->setText(QString::number(pixels) + " px");
  lblPx_->adjustSize();
}

void PixelRulerWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, picture_);
  // shpBorder: the outline of the window, whatever its length.
  p.setPen(QColor(kOutlineRgb));
  p.setBrush(Qt::NoBrush);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void PixelRulerWindow::keyPressEvent(QKeyEvent* event) {
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  auto nudge = [this](int dx, int dy) { move(pos() + QPoint(dx, dy)); };
  auto grow = [this](int delta) {
    mouseSizing_ = false;
    SetExtent(RulerLengthStep(extent_, delta));
  };
  switch (event->key()) {
    case Qt::Key_Up:
      if (!shift) nudge(0, -1);
      else if (!horizontal_) grow(-1);
      break;
    case Qt::Key_Down:
      if (!shift) nudge(0, 1);
      else if (!horizontal_) grow(1);
      break;
    case Qt::Key_Left:
      if (!shift) nudge(-1, 0);
      else if (horizontal_) grow(-1);
      break;
    case Qt::Key_Right:
      if (!shift) nudge(1, 0);
      else if (horizontal_) grow(1);
      break;
    case Qt::Key_Escape: close(); break;
    case Qt::Key_PageUp: StepTransparency(true); break;
    case Qt::Key_PageDown: StepTransparency(false); break;
    case Qt::Key_Space: SetHorizontal(!horizontal_); break;
    default: QWidget::keyPressEvent(event); return;
  }
  event->accept();
}

void PixelRulerWindow::wheelEvent(QWheelEvent* event) {
  const int dy = event->angleDelta().y();
  if (dy > 0) StepTransparency(true);
  if (dy < 0) StepTransparency(false);
  event->accept();
}

void PixelRulerWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint p = event->position().toPoint();
  const bool sizing = RulerSizingZone(Along(p), Extent());
  mouseSizing_ = sizing;
  // The window manager moves and resizes; without one (or when it refuses) we do it by hand.
  QWindow* window = windowHandle();
  if (sizing) {
    if (!window || !window->startSystemResize(horizontal_ ? Qt::RightEdge : Qt::BottomEdge)) manual_ = Drag::Size;
  } else {
    if (!window || !window->startSystemMove()) {
      manual_ = Drag::Move;
      dragOffset_ = event->globalPosition().toPoint() - pos();
    }
  }
}

void PixelRulerWindow::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (manual_ == Drag::Move) {
    move(event->globalPosition().toPoint() - dragOffset_);
    return;
  }
  if (manual_ == Drag::Size) {
    SetExtent(Along(p));
    rulerLength_ = Extent();
    return;
  }
  const bool sizing = RulerSizingZone(Along(p), Extent());
  setCursor(sizing ? QCursor(horizontal_ ? Qt::SizeHorCursor : Qt::SizeVerCursor) : ui::ProgramCursor(ui::CursorId::Cross));
  ShowDistance(Along(p));
}

void PixelRulerWindow::mouseReleaseEvent(QMouseEvent*) { manual_ = Drag::None; }

void PixelRulerWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (mouseSizing_) rulerLength_ = extent_ = Extent();
}

void PixelRulerWindow::contextMenuEvent(QContextMenuEvent* event) { popMenu_->popup(event->globalPos()); }

void PixelRulerWindow::closeEvent(QCloseEvent* event) {
  magnifier_.SetTickHook({});
  if (magnifier_.mode() == MagnifierMode::PixelRuler) magnifier_.HideWindow();
  QWidget::closeEvent(event);
}

}  // namespace snapzel

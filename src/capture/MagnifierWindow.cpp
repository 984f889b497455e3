#include "capture/MagnifierWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSizeGrip>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "capture/CaptureOverlay.h"
#include "core/ColorText.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "platform/ScreenGrabber.h"
#include "ui/SystemFont.h"
#include "ui/TitleBar.h"
#include "ui/UiText.h"

namespace snapzel {
namespace {

constexpr int kColorPanelHeight = 52;
constexpr int kZoomBarHeight = 30;

inline Pixel NotXor(Pixel pen, Pixel dst) { return (~(pen ^ dst) & 0x00FFFFFFu) | 0xFF000000u; }

bool IsOverlayMode(MagnifierMode m) {
  return m == MagnifierMode::Zoom || m == MagnifierMode::Control || m == MagnifierMode::ColorPicker;
}

// Copies the part of `area` (virtual-screen coordinates) that `picture`, whose top-left pixel
// stands at `origin`, holds into `dst`, whose top-left pixel shows `area`'s.
void CopyFrom(const Bitmap32& picture, Point origin, const Rect& area, Bitmap32& dst) {
  const Rect have = Intersect(area, Rect::FromSize(origin.x, origin.y, picture.width(), picture.height()));
  for (int y = have.top; y < have.bottom; ++y)
    std::copy_n(picture.row(y - origin.y) + (have.left - origin.x), have.Width(),
                dst.row(y - area.top) + (have.left - area.left));
}

}  // namespace

ZoomView::ZoomView(QWidget* parent) : QWidget(parent) {
  setObjectName("imgZoom2");
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ZoomView::SetImage(QImage image) {
  image_ = std::move(image);
  update();
}

void ZoomView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (image_.isNull())
    p.fillRect(rect(), Qt::white);
  else
    p.drawImage(0, 0, image_);
}

MagnifierWindow::MagnifierWindow(ScreenGrabber& grabber)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), grabber_(grabber) {
  setObjectName("frmMain");
  BuildControls();
  ApplyTexts();
  timer_.setInterval(kTickMs);
  connect(&timer_, &QTimer::timeout, this, &MagnifierWindow::Tick);
}

MagnifierWindow::~MagnifierWindow() = default;

void MagnifierWindow::BuildControls() {
  titleBar_ = new ui::TitleBar(this);
  connect(titleBar_, &ui::TitleBar::closeRequested, this, &MagnifierWindow::Close);

  pnlModeZoom_ = new QWidget(this);
  pnlModeZoom_->setObjectName("pnlModeZoom");
  pnlModeZoom_->setAutoFillBackground(true);
  QPalette white = pnlModeZoom_->palette();
  white.setColor(QPalette::Window, Qt::white);
  pnlModeZoom_->setPalette(white);
  imgZoom2_ = new ZoomView(pnlModeZoom_);

  pnlModeControlCapture_ = new QWidget(this);
  pnlModeControlCapture_->setObjectName("pnlModeControlCapture");
  auto* controlLayout = new QVBoxLayout(pnlModeControlCapture_);
  controlLayout->setContentsMargins(4, 2, 4, 4);
  grbControlCapture_ = new QGroupBox(pnlModeControlCapture_);
  grbControlCapture_->setObjectName("grbControlCapture");
  controlLayout->addWidget(grbControlCapture_);
  auto* g = new QVBoxLayout(grbControlCapture_);
  g->setContentsMargins(6, 4, 6, 4);
  g->setSpacing(2);
  auto label = [&](const char* name) {
    auto* l = new QLabel(grbControlCapture_);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    return l;
  };
  auto* head = new QHBoxLayout;
  imgIcon_ = label("imgIcon");
  imgIcon_->setPixmap(style()->standardIcon(QStyle::SP_DesktopIcon).pixmap(16, 16));
  lblClassNameTitle_ = label("lblClassNameTitle");
  QFont bold = lblClassNameTitle_->font();
  bold.setBold(true);
  lblClassNameTitle_->setFont(bold);
  head->addWidget(imgIcon_);
  head->addWidget(lblClassNameTitle_, 1);
  g->addLayout(head);
  lblClassName_ = label("lblClassName");
  lblHandle_ = label("lblHandle");
  lblX_ = label("lblX");
  lblRect_ = label("lblRect");
  for (QLabel* l : {lblClassName_, lblHandle_, lblX_, lblRect_}) g->addWidget(l);
  g->addSpacing(4);
  lblOutput_ = label("lblOutput");
  lblOutput_->setFont(bold);
  lblCaptureType_ = label("lblCaptureType");
  g->addWidget(lblOutput_);
  g->addWidget(lblCaptureType_);
  lblCaptureScroll_ = label("lblCaptureScroll");
  QPalette red = lblCaptureScroll_->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  lblCaptureScroll_->setPalette(red);
  lblCaptureScroll_->setFont(bold);
  lblCaptureScroll_->hide();
  g->addWidget(lblCaptureScroll_);
  g->addStretch(1);

  pnlColorPicker_ = new QWidget(this);
  pnlColorPicker_->setObjectName("pnlColorPicker");
  auto* c = new QHBoxLayout(pnlColorPicker_);
  c->setContentsMargins(4, 4, 4, 4);
  pnlColor_ = new QWidget(pnlColorPicker_);
  pnlColor_->setObjectName("pnlColor");
  pnlColor_->setFixedSize(kColorPanelHeight - 12, kColorPanelHeight - 12);
  pnlColor_->setAutoFillBackground(true);
  c->addWidget(pnlColor_);
  auto* texts = new QGridLayout;
  lblColorAs_ = new QLabel(pnlColorPicker_);
  lblColorAs_->setObjectName("lblColorAs");
  lblColorAsType_ = new QLabel(pnlColorPicker_);
  lblColorAsType_->setObjectName("lblColorAsType");
  lblCodeName_ = new QLabel(pnlColorPicker_);
  lblCodeName_->setObjectName("lblCodeName");
  lblCode_ = new QLabel(pnlColorPicker_);
  lblCode_->setObjectName("lblCode");
  texts->addWidget(lblColorAs_, 0, 0);
  texts->addWidget(lblColorAsType_, 0, 1);
  texts->addWidget(lblCodeName_, 1, 0);
  texts->addWidget(lblCode_, 1, 1);
  c->addLayout(texts, 1);

  pnlMagnifier_ = new QWidget(this);
  pnlMagnifier_->setObjectName("pnlMagnifier");
  auto* z = new QHBoxLayout(pnlMagnifier_);
  z->setContentsMargins(6, 2, 6, 2);
  trbZoom_ = new QSlider(Qt::Horizontal, pnlMagnifier_);
  trbZoom_->setObjectName("trbZoom");
  trbZoom_->setRange(2, 10);
  trbZoom_->setPageStep(1);
  lblZoom_ = new QLabel(pnlMagnifier_);
  lblZoom_->setObjectName("lblZoom");
  lblZoom_->setMinimumWidth(fontMetrics().horizontalAdvance("10 x") + 4);
  z->addWidget(trbZoom_, 1);
  z->addWidget(lblZoom_);
  connect(trbZoom_, &QSlider::valueChanged, this, &MagnifierWindow::ZoomSliderChanged);

  sizeGrip_ = new QSizeGrip(this);
  sizeGrip_->hide();
  for (QWidget* w : {pnlModeZoom_, pnlModeControlCapture_, pnlColorPicker_, pnlMagnifier_}) w->hide();
}

void MagnifierWindow::ApplyTexts() {
  ui::ApplySystemFont(this);
  grbControlCapture_->setTitle(ui::Translate("Captures", "GRP_CONTROLCAPTURE_PROPERTY", "Properties"));
  lblOutput_->setText(ui::Translate("Captures", "LBL_CONTROLCAPTURE_OUTPUTTYPE", "Output Type"));
  lblClassNameTitle_->setText(ui::Translate("Captures", "LBL_CONTROLCAPTURE_INFO", "Control"));
  lblCaptureScroll_->setText(ui::Translate("Captures", "LBL_CONTROLCAPTURE_SCROLL", "Auto Scroll"));
  lblColorAs_->setText(ui::Translate("Captures", "LBL_COLORPICKER_COLORAS", "Color As :"));
  lblCodeName_->setText(ui::Translate("Captures", "LBL_COLORPICKER_VALUE", "Value :"));
}

void MagnifierWindow::SetTitle(const QString& title) {
  titleBar_->SetCaption(title);
  setWindowTitle(title);
}

QString MagnifierWindow::title() const { return titleBar_->caption(); }

void MagnifierWindow::ApplyWindowKind(MagnifierMode mode) {
  // Over an overlay the window is placed and raised by us, above the overlay, and takes no
  // input at all (an empty input shape): a press the instant the pointer reaches it belongs
  // to the overlay below, which also keeps the keyboard. The free-standing magnifier and the
  // ruler's are ordinary tool windows.
  Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
  if (IsOverlayMode(mode)) flags |= Qt::BypassWindowManagerHint | Qt::WindowTransparentForInput;
  if (windowFlags() != flags) setWindowFlags(flags);
}

void MagnifierWindow::SetMagnifierMode(MagnifierMode mode) {
  mode_ = mode;
  lastPointer_.reset();
  const bool wanted = !(mode == MagnifierMode::Zoom && !ReadSettingBool(key::ShowMagnifier));
  if (IsOverlayMode(mode) && CaptureOverlay::OnePerMonitor()) {
    // The compositor would put the window where it likes, behind the full-screen overlay, and
    // it could not keep out of the pointer's way: over an overlay it does not show there.
    if (isVisible()) HideWindow();
    mode_ = mode;
    return;
  }
  if (!isVisible()) {
    if (!wanted) return;
    ApplyWindowKind(mode);
    show();
  } else {
    LayoutPanels();
  }
  // Raised above the overlay; the overlay keeps the keyboard and hands typed keys on.
  if (IsOverlayMode(mode)) raise();
}

void MagnifierWindow::LayoutPanels() {
  const bool zoom = mode_ == MagnifierMode::Zoom || mode_ == MagnifierMode::ColorPicker ||
                    mode_ == MagnifierMode::FreeStanding || mode_ == MagnifierMode::PixelRuler;
  const bool control = mode_ == MagnifierMode::Control;
  const bool colour = mode_ == MagnifierMode::ColorPicker;
  const bool bar = mode_ == MagnifierMode::FreeStanding;
  const int w = width();
  const int h = height();
  titleBar_->setGeometry(0, 0, w, ui::TitleBar::kHeight);
  titleBar_->SetCloseButtonVisible(bar);
  int top = ui::TitleBar::kHeight;
  int bottom = h;
  if (bar) {
    pnlMagnifier_->setGeometry(0, top, w, kZoomBarHeight);
    top += kZoomBarHeight;
  }
  if (colour) {
    pnlColorPicker_->setGeometry(0, h - kColorPanelHeight, w, kColorPanelHeight);
    bottom -= kColorPanelHeight;
  }
  pnlModeZoom_->setGeometry(0, top, w, std::max(0, bottom - top));
  pnlModeControlCapture_->setGeometry(0, top, w, std::max(0, bottom - top));
  pnlModeZoom_->setVisible(zoom);
  pnlModeControlCapture_->setVisible(control);
  pnlColorPicker_->setVisible(colour);
  pnlMagnifier_->setVisible(bar);
  sizeGrip_->setVisible(bar);
  if (bar) {
    sizeGrip_->adjustSize();
    sizeGrip_->move(w - sizeGrip_->width(), h - sizeGrip_->height());
    sizeGrip_->raise();
  }
  const ZoomLayout l = zoomLayout();
  imgZoom2_->setGeometry(l.image.left, l.image.top, l.image.Width(), l.image.Height());
  lastPointer_.reset();
}

ZoomLayout MagnifierWindow::zoomLayout() const {
  return ComputeZoomLayout(pnlModeZoom_->width(), pnlModeZoom_->height(), zoom_);
}

const QImage& MagnifierWindow::zoomImage() const { return imgZoom2_->image(); }

void MagnifierWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  screen_ = grabber_.Screen();
  if (outputType_) {
    switch (outputType_().value_or(-1)) {
      case 1:
        lblCaptureType_->setText(ui::Translate("Captures", "LBL_CONTROLCAPTURE_OUTPUTTYPE_SNAPZEL", "Snapzel Editor"));
        break;
      case 2:
        lblCaptureType_->setText(
            ui::Translate("Captures", "LBL_CONTROLCAPTURE_OUTPUTTYPE_CLIPBOARD", "Copy to Clipboard"));
        break;
      case 3:
        lblCaptureType_->setText(
            ui::Translate("Captures", "LBL_CONTROLCAPTURE_OUTPUTTYPE_SAVEIMAGE", "Save to Image File"));
        break;
      case 5:
        lblCaptureType_->setText(ui::Translate("Captures", "LBL_CONTROLCAPTURE_OUTPUTTYPE_FTP", "Upload to FTP Server"));
        break;
      case 6:
        lblCaptureType_->setText(
            ui::Translate("Captures", "LBL_CONTROLCAPTURE_OUTPUTTYPE_OTHER", "Send to External Program"));
        break;
      default:
        break;
    }
  }
  // A notation outside 0 to 3 names none (and its colour text is empty).
  lblColorAsType_->setText(QString::fromUtf8(ColorNotationName(ReadSetting(key::ColorPickerMode))));

  if (mode_ == MagnifierMode::FreeStanding) {
    setMinimumSize(kMinFreeStandingSize, kMinFreeStandingSize);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(kFreeStandingSize, kFreeStandingSize);
    const int scale = std::clamp(static_cast<int>(ReadSetting(key::MagnifierScale)), 2, 10);
    trbZoom_->setValue(scale);
    ZoomSliderChanged(scale);
  } else {
    setFixedSize(kClientSize, kClientSize);
    zoom_ = std::max(1, static_cast<int>(ReadSetting(key::MagnifierZoomScale)));
  }
  const int monitor = homeMonitor_ >= 0 ? homeMonitor_
                                        : MonitorIndexAt(screen_.monitors, screen_.primaryIndex, PointerNow());
  lastMonitor_ = monitor;
  if (monitor >= 0 && monitor < static_cast<int>(screen_.monitors.size())) {
    const Rect& m = screen_.monitors[static_cast<size_t>(monitor)];
    const Point root = screen_.ToRoot(Point{m.left + 10, m.top + 10});
    const qreal dpr = devicePixelRatioF();
    move(qRound(root.x / dpr), qRound(root.y / dpr));
  }
  homeMonitor_ = -1;
  LayoutPanels();
  timer_.start();
}

void MagnifierWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (event->spontaneous()) return;
  mode_ = MagnifierMode::Hidden;
  timer_.stop();
  lastPointer_.reset();
}

void MagnifierWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutPanels();
}

void MagnifierWindow::HideWindow() {
  hide();
  mode_ = MagnifierMode::Hidden;
  timer_.stop();
}

void MagnifierWindow::Close() {
  HideWindow();
  emit closeRequested();
}

void MagnifierWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  Close();
}

void MagnifierWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    Close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void MagnifierWindow::mousePressEvent(QMouseEvent* event) {
  if (mode_ == MagnifierMode::FreeStanding || event->button() != Qt::LeftButton) return;
  dragging_ = true;
  dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void MagnifierWindow::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) move(event->globalPosition().toPoint() - dragOffset_);
}

void MagnifierWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragging_ = false;
}

void MagnifierWindow::ZoomSliderChanged(int value) {
  if (mode_ != MagnifierMode::FreeStanding) return;
  zoom_ = value;
  lblZoom_->setText(QString::number(value) + " x");
  WriteSetting(key::MagnifierScale, value);
  LayoutPanels();
}

void MagnifierWindow::SetOverlaySource(const Bitmap32* frozen, Point topLeft) {
  frozen_ = frozen;
  frozenTopLeft_ = topLeft;
  lastPointer_.reset();
}

void MagnifierWindow::SetFixedRegion(int width, int height) {
  fixedWidth_ = width;
  fixedHeight_ = height;
  lastPointer_.reset();
}

void MagnifierWindow::ShowPickedColor(uint32_t colour, const QString& text) {
  QPalette p = pnlColor_->palette();
  p.setColor(QPalette::Window, QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)));
  pnlColor_->setPalette(p);
  lblCode_->setText(text);
}

void MagnifierWindow::ShowControlProperties(const QString& className, uint32_t handle, const Rect& box) {
  const QString sep = " : ";
  lblClassName_->setText(ui::Translate("Captures", "LBL_CONTROLCAPTURE_CLASS", "Name") + sep + className.left(255));
  lblX_->setText(ui::Translate("Captures", "LBL_CONTROLCAPTURE_SIZE", "Size") + sep + QString::number(box.Width()) +
                 " x " + QString::number(box.Height()));
  lblHandle_->setText(ui::Translate("Captures", "LBL_CONTROLCAPTURE_HANDLE", "Handle") + sep +
                      QString::asprintf("%08X", handle));
  lblRect_->setText(ui::Translate("Captures", "LBL_CONTROLCAPTURE_RECT", "Rect") + sep + "(" +
                    QString::number(box.left) + ", " + QString::number(box.top) + ", " + QString::number(box.right) +
                    ", " + QString::number(box.bottom) + ")");
}

void MagnifierWindow::ClearControlProperties() {
  for (QLabel* l : {lblClassName_, lblHandle_, lblX_, lblRect_}) l->clear();
}

void MagnifierWindow::SetScrollLabelVisible(bool visible) { lblCaptureScroll_->setVisible(visible); }

Point MagnifierWindow::PointerNow() const {
  const qreal dpr = devicePixelRatioF();
  const QPoint p = QCursor::pos();
  return screen_.FromRoot(Point{qRound(p.x() * dpr), qRound(p.y() * dpr)});
}

Rect MagnifierWindow::WindowRectVirtual() const {
  const qreal dpr = devicePixelRatioF();
  const QRect g = frameGeometry();
  return screen_.FromRoot(
      Rect::FromSize(qRound(g.x() * dpr), qRound(g.y() * dpr), qRound(g.width() * dpr), qRound(g.height() * dpr)));
}

bool MagnifierWindow::FromFrozen() const { return mode_ == MagnifierMode::Zoom || mode_ == MagnifierMode::ColorPicker; }

void MagnifierWindow::Tick() {
  if (!isVisible() || isMinimized()) return;
  const Point pointer = PointerNow();
  switch (mode_) {
    case MagnifierMode::Zoom:
    case MagnifierMode::ColorPicker:
      DrawZoom(pointer);
      PlaceWindow(pointer);
      break;
    case MagnifierMode::Control:
      if (tickHook_) tickHook_(pointer);
      PlaceWindow(pointer);
      break;
    case MagnifierMode::FreeStanding:
      DrawZoom(pointer);
      break;
    case MagnifierMode::PixelRuler:
      DrawZoom(pointer);
      PlaceWindow(pointer);
      if (tickHook_) tickHook_(pointer);
      break;
    case MagnifierMode::Hidden:
      break;
  }
}

void MagnifierWindow::DrawZoom(Point pointer) {
  if (lastPointer_ && *lastPointer_ == pointer) return;
  lastPointer_ = pointer;

  // The zoom never magnifies itself.
  const qreal dpr = devicePixelRatioF();
  const QRect g(imgZoom2_->mapToGlobal(QPoint(0, 0)), imgZoom2_->size());
  const Rect onScreen = screen_.FromRoot(
      Rect::FromSize(qRound(g.x() * dpr), qRound(g.y() * dpr), qRound(g.width() * dpr), qRound(g.height() * dpr)));
  imgZoom2_->setVisible(!onScreen.Contains(pointer));

  const ZoomLayout l = zoomLayout();
  if (l.cols <= 0 || l.rows <= 0) return;
  Bitmap32 source(l.sourceWidth, l.sourceHeight, kOpaqueWhite);
  const Rect area = ZoomSourceRect(l, pointer);
  if (FromFrozen()) {
    if (frozen_) CopyFrom(*frozen_, frozenTopLeft_, area, source);
  } else {
    const Rect live = Intersect(area, screen_.desktop);
    if (!live.IsEmpty() && grabber_.ReadsLiveScreen())
      CopyFrom(grabber_.GrabArea(live), {live.left, live.top}, area, source);
  }

  const Pixel pen = 0xFF000000u | 0x02337du;
  const int cx = l.centre.x, cy = l.centre.y;
  if (mode_ == MagnifierMode::Zoom || mode_ == MagnifierMode::PixelRuler) {
    if (fixedWidth_ > 0 && fixedHeight_ > 0) {
      // The fixed-size rectangle's top-left corner.
      for (int x = cx; x < l.sourceWidth; ++x) source.at(x, cy) = NotXor(pen, source.at(x, cy));
      for (int y = cy + 1; y < l.sourceHeight; ++y) source.at(cx, y) = NotXor(pen, source.at(cx, y));
    } else {
      // Drawn twice over, the centre pixel keeps its own colour.
      for (int x = 0; x < l.sourceWidth; ++x) source.at(x, cy) = NotXor(pen, source.at(x, cy));
      for (int y = 0; y < l.sourceHeight; ++y) source.at(cx, y) = NotXor(pen, source.at(cx, y));
    }
  }

  const int n = l.zoom;
  QImage image(l.sourceWidth * n, l.sourceHeight * n, QImage::Format_RGB32);
  for (int y = 0; y < l.sourceHeight; ++y) {
    const Pixel* in = source.row(y);
    for (int by = 0; by < n; ++by) {
      auto* out = reinterpret_cast<Pixel*>(image.scanLine(y * n + by));
      for (int x = 0; x < l.sourceWidth; ++x) std::fill_n(out + x * n, n, in[x]);
    }
  }
  if (mode_ == MagnifierMode::ColorPicker || mode_ == MagnifierMode::FreeStanding) {
    const Rect box = ZoomCentreBox(l);
    const Pixel red = 0xFFFF0000u;
    auto invert = [&](int x, int y) {
      if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return;
      auto* p = reinterpret_cast<Pixel*>(image.scanLine(y)) + x;
      *p = NotXor(red, *p);
    };
    for (int x = box.left; x < box.right; ++x) {
      invert(x, box.top);
      invert(x, box.bottom - 1);
    }
    for (int y = box.top + 1; y < box.bottom - 1; ++y) {
      invert(box.left, y);
      invert(box.right - 1, y);
    }
  }
  imgZoom2_->SetImage(std::move(image));
}

void MagnifierWindow::PlaceWindow(Point pointer) {
  const Rect window = WindowRectVirtual();
  const MagnifierPlace place =
      PlaceMagnifier(screen_.monitors, screen_.primaryIndex, pointer, window, lastMonitor_, fixedWidth_, fixedHeight_);
  lastMonitor_ = place.monitor;
  if (place.topLeft != Point{window.left, window.top}) {
    const Point root = screen_.ToRoot(place.topLeft);
    const qreal dpr = devicePixelRatioF();
    move(qRound(root.x / dpr), qRound(root.y / dpr));
    raise();
  }
  // Over an overlay the keyboard stays with the overlay, which hands typed keys on to us; beside
  // the pixel ruler it stays with the ruler, whose arrow keys move it.
}

}  // namespace snapzel

#include "tools/WhiteBoardTool.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QThread>
#include <algorithm>
#include <cmath>

#include "capture/CaptureCommands.h"
#include "capture/CaptureOverlay.h"
#include "capture/MagnifierWindow.h"
#include "core/ColorModels.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "editor/model/ToolSettings.h"
#include "imaging/LayerDraw.h"
#include "imaging/ShapeDrawing.h"
#include "platform/ScreenGrabber.h"
#include "ui/BitmapImage.h"
#include "ui/BitmapPainter.h"
#include "ui/Cursors.h"

namespace snapzel {
namespace {

bool Only(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Qt::MouseButton wanted) {
  return button == wanted && !(modifiers & Qt::ShiftModifier);
}

}  // namespace

WhiteBoardTool::WhiteBoardTool(std::function<void(QWidget*, QPoint, Pixel)> openArrowSettings)
    : openArrowSettings_(std::move(openArrowSettings)) {}

WhiteBoardTool::~WhiteBoardTool() = default;

int WhiteBoardTool::DrawnPenWidth() const { return std::clamp(penWidth_, 1, kWhiteboardMaxPenWidth); }

void WhiteBoardTool::Setup(CaptureOverlay& overlay) {
  overlay_ = &overlay;
  overlay.magnifier().HideWindow();
  picture_ = overlay.frozen().Clone();
  view_.pictureWidth = view_.viewWidth = picture_.width();
  view_.pictureHeight = view_.viewHeight = picture_.height();
  penColor_ = static_cast<ColorValue>(ReadSetting(key::PenColor));
  penWidth_ = ReadSetting(key::PenWidth);

  hbar_ = new QScrollBar(Qt::Horizontal, &overlay);
  hbar_->setObjectName("hbar");
  vbar_ = new QScrollBar(Qt::Vertical, &overlay);
  vbar_->setObjectName("vbar");
  for (QScrollBar* bar : {hbar_, vbar_}) {
    bar->hide();
    QObject::connect(bar, &QScrollBar::valueChanged, &overlay, [this, bar](int value) {
      (bar == hbar_ ? view_.scroll.x : view_.scroll.y) = value;
      view_.ClampScroll();
      overlay_->InvalidateAll();
    });
  }

  auto* bar = new WhiteBoardToolBar(&overlay);
  toolBar_ = bar;
  bar->ShowPen(penColor_, penWidth_);
  QObject::connect(bar, &WhiteBoardToolBar::toolChosen, &overlay, [this](WhiteboardTool t) { ChooseTool(t); });
  QObject::connect(bar, &WhiteBoardToolBar::widthChosen, &overlay, [this](int w) { penWidth_ = w; });
  QObject::connect(bar, &WhiteBoardToolBar::colorChosen, &overlay, [this](ColorValue c) { penColor_ = c; });
  QObject::connect(bar, &WhiteBoardToolBar::clearWanted, &overlay, [this] { Clear(); });
  QObject::connect(bar, &WhiteBoardToolBar::captureWanted, &overlay, [this] { Capture(); });
  QObject::connect(bar, &WhiteBoardToolBar::closeWanted, &overlay, [this] { overlay_->CloseOverlay(); });
  QObject::connect(bar, &WhiteBoardToolBar::arrowSettingsWanted, &overlay, [this](QPoint at) {
    if (openArrowSettings_) openArrowSettings_(toolBar_.data(), at, ToBitmapPixel(penColor_));
  });
  ChooseTool(WhiteboardTool::Pen);
}

void WhiteBoardTool::Shown() {
  // Shown after the overlay, as a window of it, so the window manager stacks it above: 10
  // pixels from the right and top edges of the monitor under the pointer.
  const qreal dpr = overlay_->devicePixelRatioF();
  const Point pointer = overlay_->ToVirtual(overlay_->PointerInView());
  const Rect monitor = overlay_->screen().ToRoot(overlay_->screen().MonitorAt(pointer));
  const int right = qRound(monitor.right / dpr), top = qRound(monitor.top / dpr);
  toolBar_->move(right - toolBar_->width() - 10, top + 10);
  toolBar_->show();
  toolBar_->raise();
  const int extent = overlay_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  hbar_->setGeometry(0, overlay_->height() - extent, overlay_->width() - extent, extent);
  vbar_->setGeometry(overlay_->width() - extent, 0, extent, overlay_->height() - extent);
}

void WhiteBoardTool::ChooseTool(WhiteboardTool tool) {
  tool_ = tool;
  PointerShape();
}

void WhiteBoardTool::PointerShape() {
  switch (tool_) {
    case WhiteboardTool::Move: overlay_->setCursor(ui::ProgramCursor(ui::CursorId::Move)); break;
    case WhiteboardTool::Zoom: overlay_->setCursor(ui::ProgramCursor(ui::CursorId::Zoom)); break;
    case WhiteboardTool::Pen: overlay_->setCursor(ui::ProgramCursor(ui::CursorId::Pen)); break;
    default: overlay_->setCursor(ui::ProgramCursor(ui::CursorId::Cross)); break;
  }
}

void WhiteBoardTool::InvalidatePicture(const Rect& picture) {
  if (!picture.IsEmpty()) overlay_->Invalidate(view_.ToView(picture));
}

void WhiteBoardTool::ViewChanged() {
  const bool bars = view_.scale > 1;
  struct Axis {
    QScrollBar* bar;
    int range, page, value;
  };
  for (const Axis& a : {Axis{hbar_, view_.pictureWidth * view_.scale - view_.viewWidth, view_.viewWidth, view_.scroll.x},
                        Axis{vbar_, view_.pictureHeight * view_.scale - view_.viewHeight, view_.viewHeight, view_.scroll.y}}) {
    const QSignalBlocker block(a.bar);
    a.bar->setRange(0, std::max(0, a.range));
    a.bar->setPageStep(a.page);
    a.bar->setSingleStep(50);
    a.bar->setValue(a.value);
    a.bar->setVisible(bars);
  }
  overlay_->InvalidateAll();
}

void WhiteBoardTool::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Point p) {
  const Point at = view_.ToPicture(p);
  switch (tool_) {
    case WhiteboardTool::Move:
      overlay_->setCursor(ui::ProgramCursor(ui::CursorId::Move2));
      lastView_ = p;
      break;
    case WhiteboardTool::Zoom:
      if (Only(button, modifiers, Qt::LeftButton) && view_.Zoom(1, p)) ViewChanged();
      if (Only(button, modifiers, Qt::RightButton) && view_.Zoom(-1, p)) ViewChanged();
      break;
    case WhiteboardTool::Pen:
      if (!Only(button, modifiers, Qt::LeftButton)) break;
      drawing_ = true;
      last_ = at;
      MouseMove(Qt::LeftButton, {}, p);
      break;
    default:
      if (!Only(button, modifiers, Qt::LeftButton)) break;
      drawing_ = true;
      start_ = at;
      DrawShapeTo(at);
      break;
  }
}

void WhiteBoardTool::MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, Point p) {
  const bool leftOnly = buttons == Qt::LeftButton && !(modifiers & Qt::ShiftModifier);
  const Point at = view_.ToPicture(p);
  switch (tool_) {
    case WhiteboardTool::Move:
      if (!leftOnly) {
        overlay_->setCursor(ui::ProgramCursor(ui::CursorId::Move));
        break;
      }
      view_.ScrollBy(lastView_.x - p.x, lastView_.y - p.y);
      lastView_ = p;
      ViewChanged();
      break;
    case WhiteboardTool::Zoom: break;
    case WhiteboardTool::Pen: {
      if (!leftOnly || !drawing_) break;
      const int width = DrawnPenWidth();
      {
        ui::BitmapPainter painter(picture_);
        DrawPenLine(painter, last_, at, width, ToBitmapPixel(penColor_));
      }
      const int reach = width / 2 + 2;
      InvalidatePicture(Intersect(Rect{std::min(last_.x, at.x) - reach, std::min(last_.y, at.y) - reach,
                                       std::max(last_.x, at.x) + reach + 1, std::max(last_.y, at.y) + reach + 1},
                                  Rect{0, 0, picture_.width(), picture_.height()}));
      last_ = at;
      break;
    }
    default:
      if (leftOnly && drawing_) DrawShapeTo(at);
      break;
  }
}

void WhiteBoardTool::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, Point) {
  if (button == Qt::RightButton) {
    if (tool_ != WhiteboardTool::Zoom) overlay_->CloseOverlay();
    return;
  }
  if (button != Qt::LeftButton || !drawing_) return;
  drawing_ = false;
  if (!layer_.empty()) MergeLayer();
}

void WhiteBoardTool::Wheel(int delta) {
  if (delta == 0) return;
  view_.ScrollBy(0, delta > 0 ? -50 : 50);
  ViewChanged();
}

void WhiteBoardTool::DrawShapeTo(Point to) {
  InvalidatePicture(layerBox_);
  const int width = DrawnPenWidth();
  int margin = 2;
  if (tool_ == WhiteboardTool::Arrow) {
    double head = 0;
    for (ArrowHead h : {ArrowHead::Arrow1, ArrowHead::Arrow2, ArrowHead::Circle, ArrowHead::Diamond})
      head = std::max(head, ArrowHeadSize(h, width));
    margin = static_cast<int>(std::ceil(head)) + width + 4;
  }
  const Rect whole{0, 0, picture_.width(), picture_.height()};
  layerBox_ = Intersect(Rect{std::min(start_.x, to.x) - margin, std::min(start_.y, to.y) - margin,
                             std::max(start_.x, to.x) + 1 + margin, std::max(start_.y, to.y) + 1 + margin},
                        whole);
  if (layerBox_.IsEmpty()) {
    layer_ = Bitmap32();
    return;
  }
  layer_ = Bitmap32(layerBox_.Width(), layerBox_.Height(), 0);
  const Pixel pen = ToBitmapPixel(penColor_);
  const Point a{start_.x - layerBox_.left, start_.y - layerBox_.top}, b{to.x - layerBox_.left, to.y - layerBox_.top};
  ui::BitmapPainter painter(layer_);
  if (tool_ == WhiteboardTool::Arrow) {
    layerOpacity_ = 255;
    DrawArrowLine(painter, {a.x + 0.5, a.y + 0.5}, {b.x + 0.5, b.y + 0.5}, ReadArrowStyle(), width, pen, kOpaqueBlack);
  } else {
    // Filled with the pen colour, fully opaque inside the layer; the layer carries the opacity.
    layerOpacity_ = toolBar_ ? toolBar_->opacity() : 255;
    ShapeStyle style;
    style.shapeType = 3;
    style.penWidth = 1;
    style.primary = style.secondary = pen;
    const Point lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
    if (tool_ == WhiteboardTool::Rectangle) DrawRectangleShape(painter, lo, hi, style);
    if (tool_ == WhiteboardTool::Ellipse) DrawEllipseShape(painter, lo, hi, style);
    if (tool_ == WhiteboardTool::RoundRect) DrawRoundRectShape(painter, lo, hi, style);
  }
  InvalidatePicture(layerBox_);
}

void WhiteBoardTool::MergeLayer() {
  DrawBitmap(picture_, layer_, {layerBox_.left, layerBox_.top}, DrawMode::Blend, static_cast<uint8_t>(layerOpacity_));
  layer_ = Bitmap32();
  InvalidatePicture(layerBox_);
  layerBox_ = {};
}

void WhiteBoardTool::Clear() {
  const Bitmap32& frozen = overlay_->frozen();
  for (int y = 0; y < picture_.height(); ++y) std::copy_n(frozen.row(y), frozen.width(), picture_.row(y));
  drawing_ = false;
  layer_ = Bitmap32();
  layerBox_ = {};
  overlay_->InvalidateAll();
}

void WhiteBoardTool::Capture() {
  // The annotated desktop exactly as shown, zoomed and scrolled, from the live screen: without
  // the tool bar and the scroll bars, which are hidden first.
  toolBar_->hide();
  hbar_->hide();
  vbar_->hide();
  overlay_->repaint();
  CaptureCommands& commands = overlay_->commands();
  commands.SyncDisplay();
  QThread::msleep(static_cast<unsigned long>(commands.waits().window));
  commands.SyncDisplay();
  // Not a region of the screen: repeating the last capture keeps its rectangle.
  const Rect last = State().lastCaptureRect;
  Bitmap32 image = commands.grabber().GrabArea(overlay_->screen().desktop);
  State().lastCaptureRect = last;
  // Off the screen before the output routing may open a dialog of its own.
  overlay_->HideForHandOver(0);
  overlay_->HandOver(std::move(image));
  overlay_->CloseOverlay();
}

void WhiteBoardTool::Paint(QPainter& painter) {
  const QImage image = ui::ImageView(picture_);
  // Only the visible part of the picture, rectangle by rectangle of what is repainted: a 10x
  // view of a wide desktop is never made as a whole.
  for (const QRect& dirty : painter.clipRegion()) {
    const Rect source = view_.SourceOf(ui::FromQRect(dirty));
    if (source.IsEmpty()) continue;
    painter.drawImage(ui::ToQRect(view_.ToView(source)), image, ui::ToQRect(source));
  }
  if (!layer_.empty()) {
    painter.save();
    painter.setOpacity(layerOpacity_ / 255.0);
    painter.drawImage(ui::ToQRect(view_.ToView(layerBox_)), ui::ImageView(layer_));
    painter.restore();
  }
}

void WhiteBoardTool::Closing() {
  if (toolBar_) toolBar_->hide();
  // The stored width stays as it was when no width was chosen (a 12-pixel pen stays 12).
  WriteSetting(key::PenWidth, penWidth_);
  WriteSetting(key::PenColor, static_cast<int>(penColor_));
}

}  // namespace snapzel

#include "tools/CrossHairTool.h"

#include <QLabel>
#include <QPainter>

#include "capture/CaptureOverlay.h"
#include "capture/MagnifierWindow.h"
#include "capture/OverlayPainting.h"
#include "core/ScreenMeasure.h"
#include "ui/UiText.h"

namespace snapzel {
namespace {

constexpr QRgb kReferenceRgb = 0xff0000;

}  // namespace

void CrossHairTool::Setup(CaptureOverlay& overlay) {
  overlay_ = &overlay;
  overlay.setCursor(Qt::BlankCursor);
  overlay.lblSize()->show();
  MagnifierWindow& magnifier = overlay.magnifier();
  magnifier.SetTitle(ui::Translate("Dialogs", "DLG_CROSSHAIR_TITLE", "Snapzel - Crosshair"));
  magnifier.SetMagnifierMode(MagnifierMode::Zoom);
  pointer_ = overlay.PointerInView();
  InvalidateCross(pointer_);
  ShowReadout();
}

void CrossHairTool::InvalidateCross(Point p) {
  const Bitmap32& f = overlay_->frozen();
  overlay_->Invalidate(Rect{0, p.y, f.width(), p.y + 1});
  overlay_->Invalidate(Rect{p.x, 0, p.x + 1, f.height()});
}

void CrossHairTool::ShowReadout() {
  const Point r = CrossHairReadout(pointer_, reference_ ? &*reference_ : nullptr, overlay_->DesktopTopLeft());
  QLabel* label = overlay_->lblSize();
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, reference_ ? QColor(Qt::red) : QColor::fromRgb(CaptureOverlay::kRubberBandRgb));
  label->setPalette(pal);
  label->setText(QString::number(r.x) + ", " + QString::number(r.y));
  label->adjustSize();
  overlay_->MoveSizeLabel({pointer_.x + 20, pointer_.y + 20});
}

void CrossHairTool::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, Point p) {
  if (button != Qt::LeftButton) return;
  // The old reference lines are repainted from the frozen picture: nothing stays behind.
  if (reference_) InvalidateCross(*reference_);
  reference_ = p;
  InvalidateCross(p);
  InvalidateCross(pointer_);
  pointer_ = p;
  ShowReadout();
}

void CrossHairTool::MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, Point p) {
  if (p == pointer_) return;
  InvalidateCross(pointer_);
  pointer_ = p;
  InvalidateCross(pointer_);
  ShowReadout();
}

void CrossHairTool::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, Point) {
  if (button == Qt::RightButton) overlay_->CloseOverlay();
}

void CrossHairTool::Paint(QPainter& painter) {
  const Bitmap32& f = overlay_->frozen();
  if (reference_) {
    painter.fillRect(QRect(0, reference_->y, f.width(), 1), QColor::fromRgb(kReferenceRgb));
    painter.fillRect(QRect(reference_->x, 0, 1, f.height()), QColor::fromRgb(kReferenceRgb));
  }
  // The crossing pixel is inverted once, like the rest of the lines.
  NotXorFill(painter, {0, pointer_.y, f.width(), pointer_.y + 1}, CaptureOverlay::kRubberBandRgb);
  NotXorFill(painter, {pointer_.x, 0, pointer_.x + 1, pointer_.y}, CaptureOverlay::kRubberBandRgb);
  NotXorFill(painter, {pointer_.x, pointer_.y + 1, pointer_.x + 1, f.height()}, CaptureOverlay::kRubberBandRgb);
}

}  // namespace snapzel

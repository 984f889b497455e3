#include "capture/RegionTool.h"

#include <QLabel>

#include "capture/CaptureCommands.h"
#include "capture/CaptureOverlay.h"
#include "capture/MagnifierWindow.h"
#include "capture/OverlayPainting.h"
#include "core/CaptureGeometry.h"
#include "ui/UiText.h"

namespace snapzel {

QString SelectionSizeTitle(int width, int height) {
  return QString::number(width) + " x " + QString::number(height) + " " +
         ui::Translate("Captures", "TIP_PIXEL", "Pixels");
}

void RegionTool::Setup(CaptureOverlay& overlay) {
  overlay_ = &overlay;
  overlay.setCursor(Qt::BlankCursor);
  MagnifierWindow& magnifier = overlay.magnifier();
  magnifier.SetTitle(ui::Translate("Dialogs", "DLG_REGIONCAPTURE_TITLE", "Snapzel - Capture Region"));
  magnifier.SetMagnifierMode(MagnifierMode::Zoom);
  MoveGuides(overlay.PointerInView());
}

void RegionTool::InvalidateGuides() {
  const Bitmap32& f = overlay_->frozen();
  overlay_->Invalidate(Rect{0, pointer_.y, f.width(), pointer_.y + 1});
  overlay_->Invalidate(Rect{pointer_.x, 0, pointer_.x + 1, f.height()});
}

void RegionTool::MoveGuides(Point p) {
  if (guidesDrawn_) InvalidateGuides();
  pointer_ = p;
  guidesDrawn_ = true;
  InvalidateGuides();
}

void RegionTool::MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, Point p) {
  if (selecting_) return;
  selecting_ = true;
  if (guidesDrawn_) InvalidateGuides();
  guidesDrawn_ = false;
  anchor_ = p;
  band_ = SelectionRect(anchor_, p);
  overlay_->Invalidate(OutlineArea(band_, 1));
  overlay_->lblSize()->show();
  MouseMove({}, {}, p);
}

void RegionTool::MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, Point p) {
  if (!selecting_) {
    MoveGuides(p);
    return;
  }
  overlay_->Invalidate(OutlineArea(band_, 1));
  band_ = SelectionRect(anchor_, p);
  overlay_->Invalidate(OutlineArea(band_, 1));
  overlay_->magnifier().SetTitle(SelectionSizeTitle(band_.Width(), band_.Height()));
  QLabel* label = overlay_->lblSize();
  label->setText(QString::number(band_.Width()) + " x " + QString::number(band_.Height()));
  label->adjustSize();
  overlay_->MoveSizeLabel(SizeLabelPosition(band_));
}

void RegionTool::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, Point p) {
  if (button == Qt::RightButton) {
    overlay_->CloseOverlay();
    return;
  }
  if (button != Qt::LeftButton || !selecting_ || p == anchor_) return;
  overlay_->TakeRectangle(SelectionRect(anchor_, p));
}

void RegionTool::Paint(QPainter& painter) {
  const Bitmap32& f = overlay_->frozen();
  if (guidesDrawn_) {
    NotXorFill(painter, {0, pointer_.y, f.width(), pointer_.y + 1}, CaptureOverlay::kRubberBandRgb);
    NotXorFill(painter, {pointer_.x, 0, pointer_.x + 1, f.height()}, CaptureOverlay::kRubberBandRgb);
  }
  if (selecting_) NotXorOutline(painter, band_, 1, CaptureOverlay::kRubberBandRgb);
}

}  // namespace snapzel

#include "capture/FixedRectTool.h"

#include <QCursor>

#include "capture/CaptureCommands.h"
#include "capture/CaptureOverlay.h"
#include "capture/MagnifierWindow.h"
#include "capture/OverlayPainting.h"
#include "capture/RegionTool.h"
#include "core/CaptureGeometry.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "ui/UiText.h"

namespace snapzel {

void FixedRectTool::Setup(CaptureOverlay& overlay) {
  overlay_ = &overlay;
  overlay.setCursor(Qt::BlankCursor);
  width_ = ReadSetting(key::FixedRectWidth);
  height_ = ReadSetting(key::FixedRectHeight);
  const VirtualScreen& screen = overlay.screen();
  const Point pointer = overlay.ToVirtual(overlay.PointerInView());
  const Point start = FixedRectStart(screen.MonitorAt(pointer), width_, height_);
  const Point root = screen.ToRoot(start);
  const qreal dpr = overlay.devicePixelRatioF();
  QCursor::setPos(qRound(root.x / dpr), qRound(root.y / dpr));
  pointer_ = overlay.FromVirtual(start);
  MagnifierWindow& magnifier = overlay.magnifier();
  magnifier.SetTitle(SelectionSizeTitle(width_, height_));
  if (!HidesMagnifier(width_, height_)) {
    magnifier.SetFixedRegion(width_, height_);
    magnifier.SetMagnifierMode(MagnifierMode::Zoom);
  }
  InvalidateOutline();
}

void FixedRectTool::InvalidateOutline() {
  const FixedOutline o = FixedRectOutline(pointer_, width_, height_);
  overlay_->Invalidate(OutlineArea(o.outer, 2));
}

void FixedRectTool::MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, Point p) {
  InvalidateOutline();
  pointer_ = p;
  InvalidateOutline();
}

void FixedRectTool::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, Point p) {
  if (button == Qt::RightButton) {
    overlay_->CloseOverlay();
  } else if (button == Qt::LeftButton) {
    overlay_->TakeRectangle(Rect::FromSize(p.x, p.y, width_, height_));
  }
}

void FixedRectTool::Paint(QPainter& painter) {
  NotXorOutline(painter, FixedRectOutline(pointer_, width_, height_).outer, 2, CaptureOverlay::kRubberBandRgb);
}

}  // namespace snapzel

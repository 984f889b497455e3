#include "capture/FreeHandTool.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPolygon>
#include <QRegion>
#include <algorithm>

#include "capture/CaptureCommands.h"
#include "capture/CaptureOverlay.h"
#include "capture/MagnifierWindow.h"
#include "capture/RegionTool.h"
#include "core/CaptureGeometry.h"
#include "core/ProgramState.h"
#include "ui/Cursors.h"
#include "ui/UiText.h"

namespace snapzel {

Bitmap32 CutPolygon(const Bitmap32& picture, const std::vector<Point>& points, Rect& box) {
  box = FreehandBounds(points);
  if (box.IsEmpty()) return {};
  Bitmap32 image(box.Width(), box.Height(), kOpaqueWhite);
  QPolygon polygon;
  polygon.reserve(static_cast<int>(points.size()));
  for (const Point& p : points) polygon << QPoint(p.x - box.left, p.y - box.top);
  const QRegion inside = QRegion(polygon, Qt::WindingFill) & QRect(0, 0, box.Width(), box.Height());
  for (const QRect& r : inside) {
    // Only what the picture holds; beyond it stays white.
    const int left = std::max(r.left(), -box.left);
    const int right = std::min(r.right() + 1, picture.width() - box.left);
    if (left >= right) continue;
    for (int y = r.top(); y <= r.bottom(); ++y) {
      const int sy = y + box.top;
      if (sy < 0 || sy >= picture.height()) continue;
      std::copy_n(picture.row(sy) + left + box.left, right - left, image.row(y) + left);
    }
  }
  return image;
}

void FreeHandTool::Setup(CaptureOverlay& overlay) {
  overlay_ = &overlay;
  // Every motion point is a corner of the outline: moves queued while the program was busy
  // must not be folded into the last one.
  compressedMoves_ = QCoreApplication::testAttribute(Qt::AA_CompressHighFrequencyEvents);
  QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
  overlay.setCursor(ui::ProgramCursor(ui::CursorId::Cross));
  MagnifierWindow& magnifier = overlay.magnifier();
  magnifier.SetTitle(ui::Translate("Dialogs", "DLG_FREEHANDCAPTURE_TITLE", "Snapzel - Freehand Capture"));
  magnifier.SetMagnifierMode(MagnifierMode::Zoom);
}

void FreeHandTool::MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, Point) { selecting_ = true; }

void FreeHandTool::MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, Point p) {
  if (!selecting_) return;
  points_.push_back(p);
  extent_ = {std::min(extent_.left, p.x), std::min(extent_.top, p.y), std::max(extent_.right, p.x),
             std::max(extent_.bottom, p.y)};
  if (points_.size() > 1) overlay_->Invalidate(SelectionRect(points_[points_.size() - 2], p));
  overlay_->magnifier().SetTitle(SelectionSizeTitle(extent_.right - extent_.left, extent_.bottom - extent_.top));
}

void FreeHandTool::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, Point) {
  if (button == Qt::RightButton) {
    overlay_->CloseOverlay();
    return;
  }
  if (button != Qt::LeftButton || points_.empty()) return;
  Rect box;
  Bitmap32 image = CutPolygon(overlay_->frozen(), points_, box);
  // An outline that encloses no area (one point, or points on one line) takes nothing: like a
  // release before any move, the user goes on drawing.
  if (image.empty()) return;
  selecting_ = false;
  overlay_->InvalidateAll();
  State().lastCaptureRect = box.Translated(overlay_->DesktopTopLeft().x, overlay_->DesktopTopLeft().y);
  points_.clear();
  overlay_->HideForHandOver(0);  // cut from the frozen picture
  overlay_->HandOver(std::move(image));
  overlay_->CloseOverlay();
}

void FreeHandTool::Closing() {
  QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, compressedMoves_);
}

void FreeHandTool::Paint(QPainter& painter) {
  if (!selecting_ || points_.size() < 2) return;
  painter.save();
  painter.setCompositionMode(QPainter::RasterOp_NotDestination);
  // Flat caps leave out each segment's last pixel, so joints are inverted once.
  painter.setPen(QPen(Qt::black, 0, Qt::SolidLine, Qt::FlatCap));
  const QRect clip = painter.clipBoundingRect().toAlignedRect();
  for (size_t i = 1; i < points_.size(); ++i) {
    const Point a = points_[i - 1], b = points_[i];
    const QRect seg = QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)), QPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
    if (seg.intersects(clip)) painter.drawLine(a.x, a.y, b.x, b.y);
  }
  painter.restore();
}

}  // namespace snapzel

#pragma once
// Freehand region mode (6): the outline follows the pointer while a button is held; the left
// button's release takes what the outline encloses (winding rule), white outside it.

#include <vector>

#include "capture/OverlayTool.h"
#include "imaging/Bitmap32.h"

namespace snapzel {

// The pixels of `picture` inside the polygon through `points` (picture coordinates, winding
// rule) within the points' bounding box; white elsewhere. `box` receives the bounding box.
Bitmap32 CutPolygon(const Bitmap32& picture, const std::vector<Point>& points, Rect& box);

class FreeHandTool final : public OverlayTool {
 public:
  OverlayMode Mode() const override { return OverlayMode::FreeHand; }
  void Setup(CaptureOverlay& overlay) override;
  void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Point p) override;
  void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, Point p) override;
  void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Point p) override;
  void Paint(QPainter& painter) override;
  void Closing() override;

 private:
  CaptureOverlay* overlay_ = nullptr;
  bool selecting_ = false;
  std::vector<Point> points_;
  Rect extent_{1000000, 1000000, 0, 0};
  bool compressedMoves_ = true;  // the application's setting, given back on closing
};

}  // namespace snapzel

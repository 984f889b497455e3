#pragma once
// Fixed-size region mode (4): an outline of the stored size follows the hidden pointer with
// its top-left corner; release takes it, not clamped to the desktop.

#include "capture/OverlayTool.h"

namespace snapzel {

class FixedRectTool final : public OverlayTool {
 public:
  OverlayMode Mode() const override { return OverlayMode::FixedRect; }
  void Setup(CaptureOverlay& overlay) override;
  void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, Point p) override;
  void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Point p) override;
  void Paint(QPainter& painter) override;

  // Above this size (width above 800 and height above 600) the magnifier stays hidden.
  static bool HidesMagnifier(int width, int height) { return width > 800 && height > 600; }

 private:
  void InvalidateOutline();

  CaptureOverlay* overlay_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  Point pointer_;
};

}  // namespace snapzel

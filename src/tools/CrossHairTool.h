#pragma once
// Crosshair mode (3) of the overlay: guide lines across the whole desktop through the hidden
// pointer and its virtual-screen position beside it; a left click sets a reference point
// (red lines), after which the read-out is the signed distance from it. The right button
// closes. Every mark is painted from this state, so moving a mark only repaints its strips.

#include <optional>

#include "capture/OverlayTool.h"

namespace snapzel {

class CrossHairTool final : public OverlayTool {
 public:
  OverlayMode Mode() const override { return OverlayMode::CrossHair; }
  void Setup(CaptureOverlay& overlay) override;
  void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Point p) override;
  void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, Point p) override;
  void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Point p) override;
  void Paint(QPainter& painter) override;

  const std::optional<Point>& reference() const { return reference_; }

 private:
  void InvalidateCross(Point p);
  void ShowReadout();

  CaptureOverlay* overlay_ = nullptr;
  Point pointer_;
  std::optional<Point> reference_;
};

}  // namespace snapzel

#pragma once
// Region mode (5): guide lines through the hidden pointer, then a rubber band from the anchor
// pixel to the pointer pixel; release elsewhere takes it, the right button cancels.

#include <QString>

#include "capture/OverlayTool.h"

namespace snapzel {

// The magnifier's title while a selection is made: "11 x 11 Pixels".
QString SelectionSizeTitle(int width, int height);

class RegionTool final : public OverlayTool {
 public:
  OverlayMode Mode() const override { return OverlayMode::Region; }
  void Setup(CaptureOverlay& overlay) override;
  void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Point p) override;
  void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, Point p) override;
  void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Point p) override;
  void Paint(QPainter& painter) override;

 private:
  void MoveGuides(Point p);
  void InvalidateGuides();

  CaptureOverlay* overlay_ = nullptr;
  bool selecting_ = false;
  bool guidesDrawn_ = false;
  Point pointer_;
  Point anchor_;
  Rect band_;
};

}  // namespace snapzel

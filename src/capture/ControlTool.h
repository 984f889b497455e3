#pragma once
// Window-control mode (8): on each magnifier tick the window or child control under the
// pointer is found and highlighted with a red frame; the left button's release captures it
// from the live screen once the overlay is gone. With "ScrollCapture" on, a control that
// scrolls (capture/ScrollCapture.h) shows the "Auto Scroll" label and is captured whole.

#include <QRgb>
#include <vector>

#include "capture/OverlayTool.h"
#include "capture/ScrollCapture.h"
#include "core/Region.h"
#include "platform/ScreenGrabber.h"

namespace snapzel {

class CaptureCommands;

class ControlTool final : public OverlayTool {
 public:
  static constexpr QRgb kHighlightRgb = 0xff0000;
  static constexpr int kHighlightWidth = 4;

  OverlayMode Mode() const override { return OverlayMode::Control; }
  void Setup(CaptureOverlay& overlay) override;
  void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Point p) override;
  void Paint(QPainter& painter) override;
  void MagnifierTick(Point pointer) override;
  void Closing() override;

  WindowId selected() const { return selected_; }
  const std::vector<WindowId>& windows() const { return windows_; }

 private:
  void SetHighlight(Region region);
  // The image of the selected window: scrolled and stitched when it qualifies, else a grab.
  Bitmap32 TakeSelected(CaptureCommands& commands);

  CaptureOverlay* overlay_ = nullptr;
  std::vector<WindowId> windows_;
  WindowId selected_ = 0;
  bool scrollCapture_ = false;
  ScrollTarget scrollTarget_;  // of scrollTargetFor_
  WindowId scrollTargetFor_ = 0;
  WindowId scrollTargetTop_ = 0;
  Region highlight_;  // virtual-screen coordinates
  Region frame_;      // view coordinates
};

}  // namespace snapzel

#pragma once
// Window-control mode (8): on each magnifier tick the window or child control under the
// pointer is found and highlighted with a red frame; the left button's release captures it
// from the live screen once the overlay is gone.

#include <QRgb>
#include <vector>

#include "capture/OverlayTool.h"
#include "core/Region.h"
#include "platform/ScreenGrabber.h"

namespace snapzel {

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

  CaptureOverlay* overlay_ = nullptr;
  std::vector<WindowId> windows_;
  WindowId selected_ = 0;
  Region highlight_;  // virtual-screen coordinates
  Region frame_;      // view coordinates
};

}  // namespace snapzel

#pragma once
// A screen for widget tests and benchmarks: fixed monitors, pixels from a function, no
// windows. Tests derive from it to answer the window questions they care about.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/VirtualScreen.h"
#include "imaging/Bitmap32.h"
#include "platform/ScreenGrabber.h"

namespace snapzel::testing {

class FakeScreen : public ScreenGrabber {
 public:
  // The pixels of an area given in virtual-screen coordinates.
  using PixelSource = std::function<Bitmap32(const Rect& area)>;

  FakeScreen(VirtualScreen screen, PixelSource pixels)
      : screen_(std::move(screen)), pixels_(std::move(pixels)) {}

  // One monitor of `width` x `height` at the virtual origin.
  static VirtualScreen OneMonitor(int width, int height) {
    VirtualScreen s;
    s.monitors = {Rect{0, 0, width, height}};
    s.desktop = Rect{0, 0, width, height};
    return s;
  }

  bool Available() const override { return true; }
  VirtualScreen Screen() override { return screen_; }
  CursorSnapshot TakeCursorSnapshot() override { return {}; }
  std::vector<WindowId> TopLevelWindows() override { return {}; }
  WindowId ActiveWindow() override { return 0; }
  Rect WindowRect(WindowId) override { return {}; }
  bool IsMinimized(WindowId) override { return false; }
  bool IsVisible(WindowId) override { return false; }
  std::string WindowClassName(WindowId) override { return {}; }
  Rect ClientRectOnScreen(WindowId) override { return {}; }
  WindowId ChildWindowAt(WindowId, Point) override { return 0; }
  bool HasParentOrOwner(WindowId) override { return false; }

 protected:
  Bitmap32 GrabAreaOf(const VirtualScreen&, const Rect& area) override { return pixels_(area); }
  std::optional<WindowShape> OwnShape(const VirtualScreen&, WindowId) override { return std::nullopt; }
  Bitmap32 WindowPixels(const VirtualScreen&, WindowId, Rect&) override { return {}; }

 private:
  VirtualScreen screen_;
  PixelSource pixels_;
};

}  // namespace snapzel::testing

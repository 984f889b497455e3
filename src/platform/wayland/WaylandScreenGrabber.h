#pragma once
// The screen grabber of a Wayland session. The compositor lets a client read the screen only
// through the desktop portal, and never lets it list, inspect or activate other programs'
// windows: the window calls give no windows (ReadsWindows() is false). Monitors are Qt's
// screens, at the positions the compositor reports.

#include <memory>

#include "platform/ScreenGrabber.h"

class QImage;

namespace snapzel::wayland {

class PortalScreenshot;

class WaylandScreenGrabber final : public ScreenGrabber {
 public:
  WaylandScreenGrabber();
  ~WaylandScreenGrabber() override;

  bool Available() const override;
  bool ReadsWindows() const override { return false; }
  bool ReadsLiveScreen() const override { return false; }
  VirtualScreen Screen() override;
  // The pointer is not known outside our own windows, and the portal leaves it out.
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
  Bitmap32 GrabAreaOf(const VirtualScreen& screen, const Rect& area) override;
  std::optional<WindowShape> OwnShape(const VirtualScreen&, WindowId) override { return std::nullopt; }
  Bitmap32 WindowPixels(const VirtualScreen&, WindowId, Rect&) override { return {}; }

 private:
  std::unique_ptr<PortalScreenshot> portal_;
};

// The part `area` (virtual-screen coordinates) of a picture of the whole desktop `shot`; what
// lies outside the desktop is black. A picture whose size is not the desktop's (a scaled
// output) is first brought to the desktop's size.
Bitmap32 CutFromDesktopShot(const QImage& shot, const VirtualScreen& screen, const Rect& area);

}  // namespace snapzel::wayland

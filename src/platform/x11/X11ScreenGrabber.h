#pragma once
// The screen grabber of an X server, on its own xcb connection.

#include <memory>

#include "platform/ScreenGrabber.h"
#include "platform/x11/XcbConnection.h"
#include "platform/x11/XcbCursor.h"
#include "platform/x11/XcbImageReader.h"
#include "platform/x11/XcbMonitors.h"
#include "platform/x11/XcbRootCopy.h"
#include "platform/x11/XcbWindows.h"

namespace snapzel::x11 {

class X11ScreenGrabber final : public ScreenGrabber {
 public:
  struct Options {
    // MIT-SHM when the server offers it; off only to exercise the plain GetImage path.
    bool useShm = true;
    // Screen grabs made by the server in the image's own shared memory (XcbRootCopy) when the
    // server and the root's pixel layout allow; off only to exercise XcbImageReader.
    bool useRootCopy = true;
  };
  // nullptr: the display named by $DISPLAY.
  explicit X11ScreenGrabber(const char* displayName = nullptr) : X11ScreenGrabber(displayName, Options{}) {}
  X11ScreenGrabber(const char* displayName, Options options);

  bool UsesShm() const { return reader_.UsesShm(); }
  bool UsesRootCopy() const { return rootCopy_ && rootCopy_->Usable(); }

  bool Available() const override;
  VirtualScreen Screen() override;
  CursorSnapshot TakeCursorSnapshot() override;
  std::vector<WindowId> TopLevelWindows() override;
  WindowId ActiveWindow() override;
  Rect WindowRect(WindowId window) override;
  bool IsMinimized(WindowId window) override;
  bool IsVisible(WindowId window) override;
  bool ShowsOnScreen(WindowId window) override;
  std::string WindowClassName(WindowId window) override;
  uint32_t WindowProcessId(WindowId window) override;
  Rect ClientRectOnScreen(WindowId window) override;
  WindowId ChildWindowAt(WindowId window, Point point) override;
  bool HasParentOrOwner(WindowId window) override;
  void KeepOffTaskbar(WindowId window) override;

 protected:
  Bitmap32 GrabAreaOf(const VirtualScreen& screen, const Rect& area) override;
  std::optional<WindowShape> OwnShape(const VirtualScreen& screen, WindowId window) override;
  Bitmap32 WindowPixels(const VirtualScreen& screen, WindowId window, Rect& rect) override;

 private:
  // The part of the window's outer rectangle that its ancestors and the screen let show.
  Rect VisiblePart(xcb_window_t window, const WindowGeometry& geometry);
  // The window's pixels from the off-screen pixmap of a redirected window (Composite).
  bool ReadComposited(xcb_window_t window, const WindowGeometry& geometry, Bitmap32& image);

  XcbConnection connection_;
  XcbWindows windows_;
  XcbMonitors monitors_;
  XcbCursor cursor_;
  XcbImageReader reader_;
  std::unique_ptr<XcbRootCopy> rootCopy_;
  bool hasComposite_ = false;
};

}  // namespace snapzel::x11

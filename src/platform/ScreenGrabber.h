#pragma once
// The bottom layer of every capture: copies of the screen and geometric questions about
// windows. A backend (X11 now) supplies the display-server primitives; the capture routines
// on top of them (GrabScreen, GrabWindow, ...) are shared by every backend, so the rules for
// LastCaptureRect hold everywhere. All coordinates are virtual-screen coordinates
// (core/VirtualScreen.h). UI thread only.
//
// Nothing here throws or crashes on a missing display, a vanished window or an empty area:
// such calls give empty results (an empty Bitmap32, an empty region, window 0) that callers
// check.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "core/Region.h"
#include "core/VirtualScreen.h"
#include "imaging/Bitmap32.h"

namespace snapzel {

// A window of the display server (the X window id); 0 is no window.
using WindowId = uint32_t;

// What is needed to draw the mouse pointer into a grab.
struct CursorSnapshot {
  bool hasPosition = false;
  Point position;  // the pointer
  Bitmap32 image;  // premultiplied ARGB; empty when the cursor image could not be had
  Point hotSpot;   // the pixel of `image` that sits at `position`

  bool HasCursor() const { return !image.empty(); }
};

struct WindowShape {
  Region region;
  // The window has a shape of its own (not just its rectangle).
  bool ownShape = false;
};

// Draws the snapshot's cursor into `image`, which shows the screen from `imageOrigin` on.
void DrawCursor(Bitmap32& image, const CursorSnapshot& cursor, Point imageOrigin);

class ScreenGrabber {
 public:
  virtual ~ScreenGrabber() = default;

  // --- Display-server primitives.

  // Connected to a display server that answers.
  virtual bool Available() const = 0;
  // Other programs' windows can be listed, found under the pointer, activated and read. False
  // where the display server keeps them from clients (Wayland): the window calls below then
  // give no windows, and the captures that pick a window select a region instead.
  virtual bool ReadsWindows() const { return true; }
  // The screen can be read again and again as the pointer moves (the free-standing
  // magnifier's live zoom). False where every read is a round trip through the desktop portal.
  virtual bool ReadsLiveScreen() const { return true; }
  virtual VirtualScreen Screen() = 0;
  virtual CursorSnapshot TakeCursorSnapshot() = 0;
  // Application top-level windows in stacking order, topmost first.
  virtual std::vector<WindowId> TopLevelWindows() = 0;
  // The application window that has the focus, or 0.
  virtual WindowId ActiveWindow() = 0;
  // The window's outer rectangle: its frame for a top-level window, else its own border box.
  virtual Rect WindowRect(WindowId window) = 0;
  virtual bool IsMinimized(WindowId window) = 0;
  virtual bool IsVisible(WindowId window) = 0;
  // True while any part of the window shows: the window itself, or the frame a window manager
  // put around it (which stays until the manager has seen the window go).
  virtual bool ShowsOnScreen(WindowId window) { return IsVisible(window); }
  virtual std::string WindowClassName(WindowId window) = 0;
  // The process that shows the window (its client's _NET_WM_PID), 0 when unknown.
  virtual uint32_t WindowProcessId(WindowId) { return 0; }
  // The window's client area (the application's own window, inside any frame).
  virtual Rect ClientRectOnScreen(WindowId window) = 0;
  // The deepest mapped descendant of `window` under `point`; 0 when no child is there.
  virtual WindowId ChildWindowAt(WindowId window, Point point) = 0;
  // A child window inside another window, or a top-level window owned by another (a dialog of
  // its application); false for an unowned top-level window.
  virtual bool HasParentOrOwner(WindowId window) = 0;
  // Asks the window manager to leave one of our mapped tool windows out of the task bar and
  // the pager.
  virtual void KeepOffTaskbar(WindowId window) { (void)window; }

  // --- Capture routines.

  // The pixels of `area` as shown on screen, translucent windows composited, without the
  // pointer; parts outside the screen are black. Does not touch LastCaptureRect.
  Bitmap32 GrabArea(const Rect& area);

  // The whole virtual desktop, or the primary monitor only; the pointer drawn in when asked.
  // Sets LastCaptureRect to the whole virtual desktop (also after a primary-only grab).
  Bitmap32 GrabScreen(bool primaryOnly, bool includeCursor);
  // The union of all monitor rectangles.
  Region MonitorUnionRegion();
  // The window's shape (its own, else its outer rectangle) clipped to the monitors.
  WindowShape WindowShapeRegion(WindowId window);
  // Where both windows' shapes overlap, clipped to the monitors.
  Region OverlapRegion(WindowId outer, WindowId inner);
  // The bounding box of the window's shape as shown on screen (what covers the window comes
  // with it), white outside the shape. Nothing for a minimised window. Sets LastCaptureRect
  // to the box.
  Bitmap32 GrabWindow(WindowId window, bool includeCursor);
  // The window's own contents, frame included, even where other windows cover it when the
  // server keeps them off screen. Sets LastCaptureRect to the window's outer rectangle.
  Bitmap32 GrabWindowDirect(WindowId window);

 protected:
  // The primitives behind the routines, given the screen the routine has just asked for (one
  // query of the monitors per routine).
  virtual Bitmap32 GrabAreaOf(const VirtualScreen& screen, const Rect& area) = 0;
  // The window's shape, not clipped to the monitors; nothing when it cannot be read.
  virtual std::optional<WindowShape> OwnShape(const VirtualScreen& screen, WindowId window) = 0;
  // The window's own pixels (frame included) and its outer rectangle.
  virtual Bitmap32 WindowPixels(const VirtualScreen& screen, WindowId window, Rect& rect) = 0;

 private:
  WindowShape ShapeOnMonitors(const VirtualScreen& screen, WindowId window);
};

// The X11 grabber of the display named by $DISPLAY; without a display it is one whose every
// call gives an empty result. The program itself picks its backend with
// CreateSessionScreenGrabber (platform/wayland/SessionScreenGrabber.h).
std::unique_ptr<ScreenGrabber> CreateScreenGrabber();

}  // namespace snapzel

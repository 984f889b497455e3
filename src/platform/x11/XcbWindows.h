#pragma once
// Questions about X windows asked over one connection: geometry in root coordinates, the
// window manager's frames and client windows, states, shapes and stacking. Every answer copes
// with windows that vanish meanwhile (empty or nullopt results).

#include <xcb/xcb.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "platform/x11/XcbConnection.h"

namespace snapzel::x11 {

struct WindowGeometry {
  Rect outer;   // border box, root coordinates
  Rect inside;  // inside the border, root coordinates
  uint8_t depth = 0;
  xcb_visualid_t visual = 0;
  bool viewable = false;
};

class XcbWindows {
 public:
  explicit XcbWindows(XcbConnection& connection);

  std::optional<WindowGeometry> Geometry(xcb_window_t window);
  xcb_window_t Parent(xcb_window_t window);
  std::vector<xcb_window_t> Children(xcb_window_t window);  // bottom to top
  // The ancestor that is a child of the root (the window itself when it is one); 0 if none.
  xcb_window_t TopLevelAncestor(xcb_window_t window);

  // The window manager's client window: the window itself when it has WM_STATE, else the first
  // descendant that has it (a frame holds its client), else the window itself.
  xcb_window_t ClientOf(xcb_window_t window);
  // What shows a window on screen: the frame of a managed client, else the window itself.
  xcb_window_t FrameOf(xcb_window_t window);
  bool IsManagedClient(xcb_window_t window);
  bool IsIconic(xcb_window_t window);

  // Bounding-shape rectangles relative to the window's inside origin; nullopt when the window
  // has no shape of its own (or the extension is missing).
  std::optional<std::vector<Rect>> BoundingShape(xcb_window_t window);

  // Client windows in stacking order, topmost first.
  std::vector<xcb_window_t> StackingClients();
  xcb_window_t ActiveClient();
  // WM_TRANSIENT_FOR: the window this one belongs to (a dialog's main window), 0 when none.
  xcb_window_t TransientFor(xcb_window_t window);
  // _NET_WM_PID: the process that made the window, 0 when it does not say.
  uint32_t ProcessId(xcb_window_t window);
  // The class part of WM_CLASS.
  std::string ClassName(xcb_window_t window);
  // The mapped child of `window` under the root point, 0 when none.
  xcb_window_t ChildAt(xcb_window_t window, Point rootPoint);

 private:
  std::optional<std::vector<uint32_t>> CardinalList(xcb_window_t window, xcb_atom_t property, xcb_atom_t type);

  XcbConnection& connection_;
  bool hasShape_ = false;
};

}  // namespace snapzel::x11

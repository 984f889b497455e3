#pragma once
// The screen read through the wlroots screencopy protocol (zwlr_screencopy_manager_v1), on a
// Wayland connection of its own: the route on wlroots compositors (sway, river, labwc, ...)
// where no desktop portal answers. Compositors without the protocol (GNOME, KDE) offer nothing
// here; they have their portal.

#include <cstdint>
#include <map>
#include <string>

#include "core/Geometry.h"
#include "imaging/Bitmap32.h"

namespace snapzel::wayland {

class WlrScreencopy {
 public:
  // The compositor of WAYLAND_DISPLAY offers the protocol.
  static bool Available();

  // The picture of `desktop` (compositor layout coordinates) with every output's next frame
  // at its position: the one `positions` gives for the output's name (the compositor's layout,
  // as Qt's screens report it; wlroots tells no position on wl_output itself), else the
  // output's own. Black where no output is. Empty on failure, and `error` says why.
  static Bitmap32 CaptureDesktop(const Rect& desktop, const std::map<std::string, Point>& positions,
                                 std::string& error);
};

// One output's copied frame as the compositor describes it.
struct ScreencopyFrame {
  const uint8_t* data = nullptr;
  uint32_t format = 0;  // a wl_shm format: XRGB8888, ARGB8888, XBGR8888 or ABGR8888
  int width = 0;
  int height = 0;
  int stride = 0;
  bool yInvert = false;  // the rows come bottom first
};

// Copies `frame` into `image`, which shows `desktop` (layout coordinates), with the frame's
// top-left pixel at `at`: opaque, red and blue swapped for the BGR formats, rows turned for a
// y-inverted frame; what lies outside `desktop` is left out.
void PlaceScreencopyFrame(const ScreencopyFrame& frame, Point at, const Rect& desktop, Bitmap32& image);

}  // namespace snapzel::wayland

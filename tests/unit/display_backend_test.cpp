#include <gtest/gtest.h>

#include "platform/DisplayBackend.h"

namespace snapzel {
namespace {

TEST(DisplayBackendTest, WaylandOnlyWithACompositorAndQtOnItsWaylandPlatform) {
  struct Case {
    const char* waylandDisplay;
    const char* qtPlatform;
    DisplayBackend expected;
  } cases[] = {
      {"wayland-0", "wayland", DisplayBackend::Wayland},
      {"wayland-1", "wayland-egl", DisplayBackend::Wayland},
      // A user who forces xcb in a Wayland session runs on XWayland.
      {"wayland-0", "xcb", DisplayBackend::X11},
      {"", "xcb", DisplayBackend::X11},
      // Qt on wayland without a compositor named by the session is not trusted to be one.
      {"", "wayland", DisplayBackend::X11},
      {"wayland-0", "offscreen", DisplayBackend::X11},
      {"wayland-0", "", DisplayBackend::X11},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseDisplayBackend(c.waylandDisplay, c.qtPlatform), c.expected)
        << "WAYLAND_DISPLAY=" << c.waylandDisplay << " platform=" << c.qtPlatform;
}

}  // namespace
}  // namespace snapzel

#include <gtest/gtest.h>

#include "platform/DisplayBackend.h"
#include "platform/GlobalKeysRoute.h"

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

TEST(DisplayBackendTest, HotkeysGoThroughThePortalOnlyInAWaylandSessionThatOffersIt) {
  struct Case {
    DisplayBackend backend;
    const char* qtPlatform;
    bool portalOffers;
    GlobalKeysRoute expected;
  } cases[] = {
      {DisplayBackend::X11, "xcb", true, GlobalKeysRoute::DisplayGrabs},
      {DisplayBackend::X11, "xcb", false, GlobalKeysRoute::DisplayGrabs},
      {DisplayBackend::X11, "offscreen", true, GlobalKeysRoute::None},
      {DisplayBackend::Wayland, "wayland", true, GlobalKeysRoute::PortalShortcuts},
      // No key grab through XWayland either: the desktop's keyboard settings bind the switches.
      {DisplayBackend::Wayland, "wayland", false, GlobalKeysRoute::DesktopSettings},
  };
  for (const Case& c : cases) {
    int asked = 0;
    const GlobalKeysRoute route = ChooseGlobalKeysRoute(c.backend, c.qtPlatform, [&] {
      ++asked;
      return c.portalOffers;
    });
    EXPECT_EQ(route, c.expected) << c.qtPlatform << " " << c.portalOffers;
    // The portal is asked (a D-Bus round trip) only in a Wayland session.
    EXPECT_EQ(asked, c.backend == DisplayBackend::Wayland ? 1 : 0);
  }
}

}  // namespace
}  // namespace snapzel

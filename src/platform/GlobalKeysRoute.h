#pragma once
// How system-wide hotkeys reach us in the session the program shows in, decided once at start.

#include <string_view>

#include "platform/DisplayBackend.h"

namespace snapzel {

enum class GlobalKeysRoute {
  // Key grabs on the X display (Qt on xcb, XWayland included when the user forces it).
  DisplayGrabs,
  // The desktop portal's GlobalShortcuts: the hotkey rows become the portal's shortcuts.
  PortalShortcuts,
  // A Wayland desktop without that portal interface: nothing is grabbed (an X key grab through
  // XWayland would only work while one of our windows has the focus); the user binds keys to
  // the command switches in the desktop's own keyboard settings.
  DesktopSettings,
  // No display to grab keys on (Qt's offscreen platform).
  None,
};

// `portalOffersShortcuts` is only asked for in a Wayland session.
template <typename OffersShortcuts>
GlobalKeysRoute ChooseGlobalKeysRoute(DisplayBackend backend, std::string_view qtPlatformName,
                                      OffersShortcuts&& portalOffersShortcuts) {
  if (backend == DisplayBackend::Wayland)
    return portalOffersShortcuts() ? GlobalKeysRoute::PortalShortcuts : GlobalKeysRoute::DesktopSettings;
  return qtPlatformName == "xcb" ? GlobalKeysRoute::DisplayGrabs : GlobalKeysRoute::None;
}

}  // namespace snapzel

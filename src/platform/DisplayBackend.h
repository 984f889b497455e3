#pragma once
// Which display-server backend the platform services use, decided once at start.

#include <string_view>

namespace snapzel {

enum class DisplayBackend {
  // An X server (also XWayland, when the user runs Qt on xcb inside a Wayland session).
  X11,
  // A Wayland compositor: the screen is read through the desktop portal.
  Wayland,
};

// Wayland when the session has a compositor (`waylandDisplay`, the value of WAYLAND_DISPLAY,
// is not empty) and Qt runs on one of its wayland platforms ("wayland", "wayland-egl", ...);
// X11 otherwise, so a user who forces QT_QPA_PLATFORM=xcb gets the X11 backend on XWayland.
DisplayBackend ChooseDisplayBackend(std::string_view waylandDisplay, std::string_view qtPlatformName);

}  // namespace snapzel

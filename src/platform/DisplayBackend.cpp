#include "platform/DisplayBackend.h"

namespace snapzel {

DisplayBackend ChooseDisplayBackend(std::string_view waylandDisplay, std::string_view qtPlatformName) {
  if (waylandDisplay.empty()) return DisplayBackend::X11;
  return qtPlatformName.starts_with("wayland") ? DisplayBackend::Wayland : DisplayBackend::X11;
}

}  // namespace snapzel

#pragma once
// The system-wide keys of the session the program shows in: the X display's key grabs on xcb,
// the portal's GlobalShortcuts in a Wayland session that offers them, none otherwise. Needs
// the Qt application to exist.

#include <memory>

#include "platform/GlobalKeys.h"
#include "platform/GlobalKeysRoute.h"

namespace snapzel {

struct SessionGlobalKeys {
  GlobalKeysRoute route = GlobalKeysRoute::None;
  std::unique_ptr<GlobalKeys> keys;  // null for DesktopSettings and None
};

SessionGlobalKeys CreateSessionGlobalKeys();

}  // namespace snapzel

#include "platform/wayland/SessionGlobalKeys.h"

#include <QGuiApplication>
#include <cstdlib>

#include "platform/wayland/PortalGlobalShortcuts.h"

namespace snapzel {

SessionGlobalKeys CreateSessionGlobalKeys() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const std::string platform = QGuiApplication::platformName().toStdString();
  SessionGlobalKeys session;
  session.route = ChooseGlobalKeysRoute(ChooseDisplayBackend(wayland ? wayland : "", platform), platform,
                                        [] { return wayland::PortalGlobalShortcuts::Offered(QDBusConnection::sessionBus()); });
  if (session.route == GlobalKeysRoute::DisplayGrabs) session.keys = CreateGlobalKeys();
  if (session.route == GlobalKeysRoute::PortalShortcuts) session.keys = std::make_unique<wayland::PortalGlobalShortcuts>();
  return session;
}

}  // namespace snapzel

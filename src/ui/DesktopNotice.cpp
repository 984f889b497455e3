#include "ui/DesktopNotice.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace snapzel::ui {
namespace {

constexpr const char kService[] = "org.freedesktop.Notifications";

bool NotificationServiceRuns() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()) return false;
  return bus.interface()->isServiceRegistered(kService).value();
}

}  // namespace

void ShowDesktopNotice(const QString& title, const QString& text,
                       const std::function<void(const QString&, const QString&)>& fallback) {
  if (NotificationServiceRuns()) {
    QDBusMessage notify = QDBusMessage::createMethodCall(kService, "/org/freedesktop/Notifications", kService, "Notify");
    notify << QStringLiteral("Snapzel") << 0u << QString() << title << text << QStringList() << QVariantMap()
           << -1;
    // Sent without waiting for the answer: the notice never holds up the next capture.
    QDBusConnection::sessionBus().call(notify, QDBus::NoBlock);
    return;
  }
  if (fallback) fallback(title, text);
}

}  // namespace snapzel::ui

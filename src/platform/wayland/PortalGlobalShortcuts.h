#pragma once
// System-wide keys in a Wayland session through the desktop portal's GlobalShortcuts: one
// session for the program's life, the keys bound as a set (each under an identifier, with a
// description and the trigger we would like; the desktop may ask the user and may bind fewer or
// other triggers), presses arriving as the Activated signal. Presses are handed on through an
// eventfd so the caller watches it as it watches the X connection.

#include <QDBusArgument>
#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <map>
#include <memory>

#include "platform/GlobalKeys.h"

class QDBusObjectPath;

namespace snapzel::wayland {

class PortalRequest;

// The trigger in the portal's shortcut syntax ("CTRL+SHIFT+Print", "ALT+a", "F5"); empty for a
// key that has no name there.
QString PortalTrigger(const KeyCombination& key);

// One entry of the portal's a(sa{sv}) shortcut lists.
struct PortalShortcut {
  QString id;
  QVariantMap properties;
};
using PortalShortcutList = QList<PortalShortcut>;
QDBusArgument& operator<<(QDBusArgument& out, const PortalShortcut& shortcut);
const QDBusArgument& operator>>(const QDBusArgument& in, PortalShortcut& shortcut);

class PortalGlobalShortcuts final : public QObject, public GlobalKeys {
  Q_OBJECT
 public:
  static constexpr int kCallTimeoutMs = 30000;
  // Binding may wait for the user's answer in the desktop's dialog.
  static constexpr int kBindTimeoutMs = 120000;

  explicit PortalGlobalShortcuts(QDBusConnection bus = QDBusConnection::sessionBus(), int callTimeoutMs = kCallTimeoutMs,
                                 int bindTimeoutMs = kBindTimeoutMs);
  ~PortalGlobalShortcuts() override;

  // The portal runs (or can be started) on the bus and has the GlobalShortcuts interface: its
  // "version" property reads.
  static bool Offered(QDBusConnection bus, int timeoutMs = kCallTimeoutMs);

  bool Available() const override;
  int EventFd() const override { return eventFd_; }
  // Binds the set held plus this key.
  bool Grab(const KeyCombination& key) override;
  // Presses of the key are no longer handed on; the portal keeps it until the next binding.
  void Ungrab(const KeyCombination& key) override;
  // Binds exactly this set; a key is grabbed when the portal's answer lists its identifier.
  std::vector<bool> GrabAll(const std::vector<NamedKey>& keys) override;
  std::vector<KeyCombination> TakePresses() override;

  // Why the last binding failed, for the log.
  const QString& lastError() const { return lastError_; }

 private slots:
  void Activated(const QDBusObjectPath& session, const QString& id, qulonglong timestamp, const QVariantMap& options);

 private:
  bool EnsureSession();
  void CloseSession();

  QDBusConnection bus_;
  int callTimeoutMs_;
  int bindTimeoutMs_;
  std::unique_ptr<PortalRequest> request_;
  QString session_;  // the session's object path once created
  unsigned sessionCount_ = 0;
  int eventFd_ = -1;
  std::vector<NamedKey> held_;                 // the set last asked for
  std::map<std::string, KeyCombination> live_;  // bound and not released, by identifier
  std::vector<KeyCombination> presses_;
  QString lastError_;
};

}  // namespace snapzel::wayland

Q_DECLARE_METATYPE(snapzel::wayland::PortalShortcut)

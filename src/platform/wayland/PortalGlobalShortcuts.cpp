#include "platform/wayland/PortalGlobalShortcuts.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QEventLoop>
#include <QDBusVariant>
#include <cstdint>
#include <set>

#include "platform/wayland/PortalRequest.h"

namespace snapzel::wayland {
namespace {

const QString kShortcuts = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kSession = QStringLiteral("org.freedesktop.portal.Session");

QString KeyName(uint32_t sym) {
  if (sym >= keysym::LetterA && sym < keysym::LetterA + 26) return QString(QChar(char16_t(sym)));
  if (sym >= keysym::F1 && sym < keysym::F1 + 12) return QStringLiteral("F%1").arg(sym - keysym::F1 + 1);
  switch (sym) {
    case keysym::Print: return QStringLiteral("Print");
    case keysym::Left: return QStringLiteral("Left");
    case keysym::Up: return QStringLiteral("Up");
    case keysym::Right: return QStringLiteral("Right");
    case keysym::Down: return QStringLiteral("Down");
    default: return {};
  }
}

QString SessionPath(const QDBusConnection& bus, const QString& token) {
  QString sender = bus.baseService();
  if (sender.startsWith(QLatin1Char(':'))) sender.remove(0, 1);
  sender.replace(QLatin1Char('.'), QLatin1Char('_'));
  return kPortalObject + QStringLiteral("/session/") + sender + QLatin1Char('/') + token;
}

void RegisterTypes() {
  static const bool registered = [] {
    // The signal's slot is found by type names, which need the types registered by name first.
    qRegisterMetaType<QDBusObjectPath>();
    qRegisterMetaType<QVariantMap>();
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<PortalShortcutList>();
    return true;
  }();
  (void)registered;
}

}  // namespace

QString PortalTrigger(const KeyCombination& key) {
  const QString name = KeyName(key.keysym);
  if (name.isEmpty()) return {};
  QString trigger;
  if (key.modifiers & ModCtrl) trigger += QStringLiteral("CTRL+");
  if (key.modifiers & ModAlt) trigger += QStringLiteral("ALT+");
  if (key.modifiers & ModShift) trigger += QStringLiteral("SHIFT+");
  return trigger + name;
}

QDBusArgument& operator<<(QDBusArgument& out, const PortalShortcut& shortcut) {
  out.beginStructure();
  out << shortcut.id << shortcut.properties;
  out.endStructure();
  return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, PortalShortcut& shortcut) {
  in.beginStructure();
  in >> shortcut.id >> shortcut.properties;
  in.endStructure();
  return in;
}

PortalGlobalShortcuts::PortalGlobalShortcuts(QDBusConnection bus, int callTimeoutMs, int bindTimeoutMs)
    : bus_(std::move(bus)),
      callTimeoutMs_(callTimeoutMs),
      bindTimeoutMs_(bindTimeoutMs),
      request_(std::make_unique<PortalRequest>(bus_, QStringLiteral("snapzel_keys"))),
      eventFd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
  RegisterTypes();
  // Only the portal's own signals count: the connection is bound to the owner of its name, and
  // Activated names our session.
  bus_.connect(kPortalService, kPortalObject, kShortcuts, QStringLiteral("Activated"), this,
               SLOT(Activated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
}

PortalGlobalShortcuts::~PortalGlobalShortcuts() {
  bus_.disconnect(kPortalService, kPortalObject, kShortcuts, QStringLiteral("Activated"), this,
                  SLOT(Activated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
  CloseSession();
  if (eventFd_ >= 0) ::close(eventFd_);
}

bool PortalGlobalShortcuts::Offered(QDBusConnection bus, int timeoutMs) {
  if (!bus.isConnected()) return false;
  QDBusMessage get = QDBusMessage::createMethodCall(kPortalService, kPortalObject, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                    QStringLiteral("Get"));
  get << kShortcuts << QStringLiteral("version");
  // Also starts a portal that is activatable but not yet running. Awaited in a local loop
  // without user input, as every portal call here.
  QDBusPendingCallWatcher watcher(bus.asyncCall(get, timeoutMs));
  QEventLoop loop;
  QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
  if (!watcher.isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  const QDBusMessage reply = watcher.reply();
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
  return qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant().toUInt() >= 1;
}

bool PortalGlobalShortcuts::Available() const { return bus_.isConnected() && eventFd_ >= 0; }

bool PortalGlobalShortcuts::EnsureSession() {
  if (!session_.isEmpty()) return true;
  const QString token = QStringLiteral("snapzel%1").arg(++sessionCount_);
  const QString requestToken = request_->NextToken();
  QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalObject, kShortcuts, QStringLiteral("CreateSession"));
  call << QVariantMap{{QStringLiteral("handle_token"), requestToken}, {QStringLiteral("session_handle_token"), token}};
  const PortalAnswer answer = request_->Run(call, requestToken, callTimeoutMs_);
  if (!answer.answered || answer.response != 0) {
    lastError_ = answer.answered ? QStringLiteral("the portal refused a shortcuts session") : answer.error;
    return false;
  }
  // The handle comes as a string (older portals) or an object path.
  const QVariant handle = answer.results.value(QStringLiteral("session_handle"));
  session_ = handle.canConvert<QDBusObjectPath>() ? qvariant_cast<QDBusObjectPath>(handle).path() : handle.toString();
  if (session_.isEmpty()) session_ = SessionPath(bus_, token);
  return true;
}

void PortalGlobalShortcuts::CloseSession() {
  if (session_.isEmpty()) return;
  bus_.send(QDBusMessage::createMethodCall(kPortalService, session_, kSession, QStringLiteral("Close")));
  session_.clear();
}

std::vector<bool> PortalGlobalShortcuts::GrabAll(const std::vector<NamedKey>& keys) {
  lastError_.clear();
  held_ = keys;
  live_.clear();
  std::vector<bool> grabbed(keys.size(), false);
  if (!Available() || !EnsureSession()) return grabbed;

  PortalShortcutList shortcuts;
  for (const NamedKey& k : keys) {
    QVariantMap properties{{QStringLiteral("description"), QString::fromStdString(k.description)}};
    const QString trigger = PortalTrigger(k.key);
    if (!trigger.isEmpty()) properties.insert(QStringLiteral("preferred_trigger"), trigger);
    shortcuts.push_back({QString::fromStdString(k.id), properties});
  }
  const QString token = request_->NextToken();
  QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalObject, kShortcuts, QStringLiteral("BindShortcuts"));
  call << QVariant::fromValue(QDBusObjectPath(session_)) << QVariant::fromValue(shortcuts) << QString()
       << QVariantMap{{QStringLiteral("handle_token"), token}};
  const PortalAnswer answer = request_->Run(call, token, bindTimeoutMs_);
  if (!answer.answered) {
    lastError_ = answer.error;
    // A session the portal has dropped is made again at the next binding.
    CloseSession();
    return grabbed;
  }
  if (answer.response != 0) {
    lastError_ = answer.response == 1 ? QStringLiteral("the shortcuts were refused") : QStringLiteral("binding failed");
    return grabbed;
  }
  PortalShortcutList bound;
  const QVariant list = answer.results.value(QStringLiteral("shortcuts"));
  if (list.canConvert<QDBusArgument>()) qvariant_cast<QDBusArgument>(list) >> bound;
  std::set<QString> boundIds;
  for (const PortalShortcut& s : bound) boundIds.insert(s.id);
  for (size_t i = 0; i < keys.size(); ++i) {
    if (!boundIds.count(QString::fromStdString(keys[i].id))) continue;
    grabbed[i] = true;
    live_[keys[i].id] = keys[i].key;
  }
  return grabbed;
}

bool PortalGlobalShortcuts::Grab(const KeyCombination& key) {
  for (const auto& [id, live] : live_)
    if (live == key) return true;
  std::vector<NamedKey> keys;
  for (const NamedKey& k : held_)
    if (live_.count(k.id)) keys.push_back(k);
  const QString trigger = PortalTrigger(key);
  keys.push_back({"key-" + trigger.toStdString(), trigger.toStdString(), key});
  return GrabAll(keys).back();
}

void PortalGlobalShortcuts::Ungrab(const KeyCombination& key) {
  std::erase_if(live_, [&](const auto& entry) { return entry.second == key; });
}

void PortalGlobalShortcuts::Activated(const QDBusObjectPath& session, const QString& id, qulonglong,
                                      const QVariantMap&) {
  if (session.path() != session_) return;
  const auto it = live_.find(id.toStdString());
  if (it == live_.end()) return;
  presses_.push_back(it->second);
  const uint64_t one = 1;
  (void)!::write(eventFd_, &one, sizeof one);
}

std::vector<KeyCombination> PortalGlobalShortcuts::TakePresses() {
  uint64_t count = 0;
  (void)!::read(eventFd_, &count, sizeof count);
  return std::exchange(presses_, {});
}

}  // namespace snapzel::wayland

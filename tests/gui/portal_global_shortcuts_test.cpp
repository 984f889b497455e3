// The hotkey rows as the desktop portal's global shortcuts, against a stand-in portal and an
// impostor client on a private bus (a dbus-daemon started by the test): the session, the
// binding with identifiers, descriptions and preferred triggers, the report of the rows the
// portal did not bind, and Activated signals handed on as hotkey presses.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QProcess>
#include <QSignalSpy>
#include <QTimer>
#include <functional>
#include <set>

#include "../unit/scratch_folder.h"
#include "app/Hotkeys.h"
#include "core/HotkeyTable.h"
#include "core/Settings.h"
#include "platform/wayland/PortalGlobalShortcuts.h"
#include "private_bus.h"

namespace snapzel::wayland {
namespace {

const QString kPortalName = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalObject = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

// The GlobalShortcuts interface of a portal, on its own bus connection. It binds what it is
// asked for except the identifiers in `refuse`, or cancels the whole binding.
class FakeShortcutsPortal : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")
  Q_PROPERTY(uint version READ version)

 public:
  explicit FakeShortcutsPortal(QDBusConnection bus) : bus_(std::move(bus)) {}
  uint version() const { return 1; }

  std::set<QString> refuse;
  bool cancel = false;
  int sessions = 0;
  QString session;
  PortalShortcutList asked;

  void Activate(const QDBusConnection& from, const QString& sessionPath, const QString& id) {
    QDBusMessage signal = QDBusMessage::createSignal(kPortalObject, kInterface, QStringLiteral("Activated"));
    signal << QVariant::fromValue(QDBusObjectPath(sessionPath)) << id << qulonglong(1234) << QVariantMap();
    from.send(signal);
  }
  void Activate(const QString& id) { Activate(bus_, session, id); }

 public slots:
  QDBusObjectPath CreateSession(const QVariantMap& options) {
    ++sessions;
    const QString caller = Caller();
    session = kPortalObject + QStringLiteral("/session/") + caller + QLatin1Char('/') +
              options.value(QStringLiteral("session_handle_token")).toString();
    const QString handle = RequestPath(options);
    // The handle is a string in the answer, as the portal sends it.
    QTimer::singleShot(0, this, [this, handle] { Respond(handle, 0, {{QStringLiteral("session_handle"), session}}); });
    return QDBusObjectPath(handle);
  }

  // The list type spelled out: the bus matches slots by registered type names.
  QDBusObjectPath BindShortcuts(const QDBusObjectPath& sessionPath, const QList<snapzel::wayland::PortalShortcut>& shortcuts,
                                const QString&,
                                const QVariantMap& options) {
    asked = shortcuts;
    const QString handle = RequestPath(options);
    PortalShortcutList bound;
    for (const PortalShortcut& s : shortcuts)
      if (!refuse.count(s.id))
        bound.push_back({s.id, {{QStringLiteral("description"), s.properties.value(QStringLiteral("description"))},
                                {QStringLiteral("trigger_description"), QStringLiteral("as asked")}}});
    const uint code = cancel ? 1 : (sessionPath.path() == session ? 0 : 2);
    QTimer::singleShot(0, this, [this, handle, code, bound] {
      Respond(handle, code, {{QStringLiteral("shortcuts"), QVariant::fromValue(bound)}});
    });
    return QDBusObjectPath(handle);
  }

 private:
  QString Caller() const {
    QString caller = message().service().mid(1);
    caller.replace(QLatin1Char('.'), QLatin1Char('_'));
    return caller;
  }
  QString RequestPath(const QVariantMap& options) const {
    return kPortalObject + QStringLiteral("/request/") + Caller() + QLatin1Char('/') +
           options.value(QStringLiteral("handle_token")).toString();
  }
  void Respond(const QString& handle, uint code, const QVariantMap& results) {
    QDBusMessage signal =
        QDBusMessage::createSignal(handle, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
    signal << code << results;
    bus_.send(signal);
  }

  QDBusConnection bus_;
};

class PortalGlobalShortcutsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<PortalShortcutList>();
    SetSettingsFilePath(dir_.path() + "/snapzel.ini");
    address_ = testing::StartPrivateBus(daemon_, dir_.path());
    ASSERT_FALSE(address_.isEmpty());
    client_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address_, QStringLiteral("client")));
    ASSERT_TRUE(client_->isConnected());
  }

  void TearDown() override {
    hotkeys_.reset();
    portal_.reset();
    client_.reset();
    for (const char* name : {"client", "portal", "impostor"}) QDBusConnection::disconnectFromBus(QString::fromLatin1(name));
    daemon_.kill();
    daemon_.waitForFinished(5000);
  }

  void StartPortal() {
    QDBusConnection bus = QDBusConnection::connectToBus(address_, QStringLiteral("portal"));
    ASSERT_TRUE(QDBusConnection::connectToBus(address_, QStringLiteral("impostor")).isConnected());
    portal_ = std::make_unique<FakeShortcutsPortal>(bus);
    ASSERT_TRUE(bus.registerObject(kPortalObject, portal_.get(),
                                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
    ASSERT_TRUE(bus.registerService(kPortalName));
  }

  // The hotkeys with their defaults, on the portal.
  Hotkeys& MakeHotkeys() {
    auto keys = std::make_unique<PortalGlobalShortcuts>(*client_, 5000, 5000);
    keys_ = keys.get();
    hotkeys_ = std::make_unique<Hotkeys>(std::move(keys));
    hotkeys_->LoadHotkeys();
    return *hotkeys_;
  }

  // The presses handed on after the portal's signals have been delivered.
  std::vector<int> PressesAfter(const std::function<void()>& send) {
    QSignalSpy pressed(hotkeys_.get(), &Hotkeys::hotkeyPressed);
    send();
    // A round trip through the portal's connection: its signals are out before the answer.
    QDBusConnection portal(QStringLiteral("portal"));
    portal.interface()->isServiceRegistered(kPortalName);
    client_->interface()->isServiceRegistered(kPortalName);
    for (int i = 0; i < 20; ++i) {
      QApplication::processEvents();
      pressed.wait(10);
    }
    std::vector<int> ids;
    for (const QList<QVariant>& p : pressed) ids.push_back(p[0].toInt());
    return ids;
  }

  ScratchFolder dir_;
  QProcess daemon_;
  QString address_;
  std::unique_ptr<QDBusConnection> client_;
  std::unique_ptr<FakeShortcutsPortal> portal_;
  std::unique_ptr<Hotkeys> hotkeys_;
  PortalGlobalShortcuts* keys_ = nullptr;
};

TEST_F(PortalGlobalShortcutsTest, OfferedOnlyWhenThePortalHasTheInterface) {
  EXPECT_FALSE(PortalGlobalShortcuts::Offered(*client_, 5000));
  StartPortal();
  EXPECT_TRUE(PortalGlobalShortcuts::Offered(*client_, 5000));
}

TEST_F(PortalGlobalShortcutsTest, RowsAreBoundAsShortcutsAndActivationsArePresses) {
  StartPortal();
  Hotkeys& hotkeys = MakeHotkeys();
  EXPECT_TRUE(hotkeys.RegisterHotkeys().isEmpty()) << keys_->lastError().toStdString();
  ASSERT_EQ(portal_->sessions, 1);
  // Fourteen rows have a key (the editor's has none): identifier, description, trigger.
  ASSERT_EQ(portal_->asked.size(), 14);
  auto find = [&](const QString& id) {
    for (const PortalShortcut& s : portal_->asked)
      if (s.id == id) return s.properties;
    ADD_FAILURE() << id.toStdString() << " not asked for";
    return QVariantMap();
  };
  EXPECT_EQ(find("FullScreen").value("description").toString(), "Capture Full-screen");
  EXPECT_EQ(find("FullScreen").value("preferred_trigger").toString(), "Print");
  EXPECT_EQ(find("ActiveCapture").value("preferred_trigger").toString(), "ALT+Print");
  EXPECT_EQ(find("LastCapture").value("description").toString(), "Repeat Last Capture");
  EXPECT_EQ(find("LastCapture").value("preferred_trigger").toString(), "CTRL+SHIFT+q");
  EXPECT_TRUE(hotkeys.IsRegistered(hotkey_id::FullScreen));

  const std::vector<int> ids = PressesAfter([&] {
    portal_->Activate("FullScreen");
    // Another client's signal, another session's, and an identifier never bound are not presses.
    portal_->Activate(QDBusConnection(QStringLiteral("impostor")), portal_->session, "Ruler");
    portal_->Activate(*client_, portal_->session, "Ruler");
    portal_->Activate(QDBusConnection(QStringLiteral("portal")), portal_->session + "x", "Ruler");
    portal_->Activate("Editor");
    portal_->Activate("LastCapture");
  });
  EXPECT_EQ(ids, (std::vector<int>{hotkey_id::FullScreen, hotkey_id::Repeat}));

  // Registering again (a confirmed options dialog) binds the new set in the same session.
  hotkeys.rows()[0] = {};  // full screen: none
  EXPECT_TRUE(hotkeys.RegisterHotkeys().isEmpty());
  EXPECT_EQ(portal_->sessions, 1);
  EXPECT_EQ(portal_->asked.size(), 13);
  EXPECT_TRUE(PressesAfter([&] { portal_->Activate("FullScreen"); }).empty());
}

TEST_F(PortalGlobalShortcutsTest, RowsThePortalDoesNotBindAreReported) {
  StartPortal();
  Hotkeys& hotkeys = MakeHotkeys();
  portal_->refuse = {"FullScreen", "ActiveCapture"};
  EXPECT_EQ(hotkeys.RegisterHotkeys(),
            (QStringList{"Capture Full-screen (PrintScreen)", "Capture Active Window (Alt + PrintScreen)"}));
  EXPECT_FALSE(hotkeys.IsRegistered(hotkey_id::FullScreen));
  EXPECT_TRUE(hotkeys.IsRegistered(hotkey_id::Region));
  EXPECT_EQ(PressesAfter([&] {
              portal_->Activate("FullScreen");
              portal_->Activate("SelectCapture");
            }),
            std::vector<int>{hotkey_id::Region});

  // A binding the user cancels refuses every row with a key.
  portal_->cancel = true;
  const QStringList all = hotkeys.RegisterHotkeys();
  EXPECT_EQ(all.size(), 14);
  EXPECT_EQ(all.first(), "Capture Full-screen (PrintScreen)");
  EXPECT_FALSE(hotkeys.IsRegistered(hotkey_id::Region));
}

TEST_F(PortalGlobalShortcutsTest, WithoutAPortalEveryRowIsReported) {
  Hotkeys& hotkeys = MakeHotkeys();
  EXPECT_EQ(hotkeys.RegisterHotkeys().size(), 14);
}

TEST(PortalTrigger, KeysInThePortalsShortcutSyntax) {
  struct Case {
    KeyCombination key;
    const char* trigger;
  } cases[] = {
      {{keysym::Print, 0}, "Print"},
      {{keysym::Print, ModShift | ModCtrl | ModAlt}, "CTRL+ALT+SHIFT+Print"},
      {{keysym::LetterA + 25, ModCtrl}, "CTRL+z"},
      {{keysym::F1, ModAlt}, "ALT+F1"},
      {{keysym::F1 + 11, 0}, "F12"},
      {{keysym::Left, 0}, "Left"},
      {{0x20, ModCtrl}, ""},  // no name there
  };
  for (const Case& c : cases) EXPECT_EQ(PortalTrigger(c.key).toStdString(), c.trigger);
}

}  // namespace
}  // namespace snapzel::wayland

#include "portal_global_shortcuts_test.moc"

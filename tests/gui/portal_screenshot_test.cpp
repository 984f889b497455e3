// The desktop portal's screenshot handshake against a stand-in portal on a private session
// bus (a dbus-daemon started by the test): the call, the Response signal on the request
// object, the file it names read and removed.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include "core/VirtualScreen.h"
#include "platform/wayland/PortalScreenshot.h"
#include "platform/wayland/WaylandScreenGrabber.h"

namespace snapzel::wayland {
namespace {

const QString kPortalName = QStringLiteral("org.freedesktop.portal.Desktop");

QImage DesktopPicture(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 40, y * 60, 200));
  return image;
}

enum class Answer {
  AfterReply,      // the Response signal after the call's reply, as portals do
  BeforeReply,     // the Response signal before the reply
  OtherHandle,     // an older portal: the request has a path of its own
  AfterImpostor,   // another bus client sends a Response on the request's path first
  Cancelled,       // response 1
  RemoteUri,       // a URI that is no local file
  Never,           // no Response at all
};

// The Screenshot interface of a portal, on its own bus connection.
class FakePortal : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")

 public:
  FakePortal(QDBusConnection bus, QDBusConnection impostor, QString folder)
      : bus_(std::move(bus)), impostor_(std::move(impostor)), folder_(std::move(folder)) {}

  Answer answer = Answer::AfterReply;
  QVariantMap lastOptions;
  QString shotPath() const { return folder_ + QStringLiteral("/Screenshot.png"); }
  QString decoyPath() const { return folder_ + QStringLiteral("/decoy.png"); }

 public slots:
  QDBusObjectPath Screenshot(const QString&, const QVariantMap& options) {
    lastOptions = options;
    QString caller = message().service().mid(1);
    caller.replace(QLatin1Char('.'), QLatin1Char('_'));
    QString handle = QStringLiteral("/org/freedesktop/portal/desktop/request/") + caller + QLatin1Char('/') +
                     options.value(QStringLiteral("handle_token")).toString();
    if (answer == Answer::OtherHandle) handle = QStringLiteral("/org/freedesktop/portal/desktop/request/old/7");
    DesktopPicture(5, 3).save(shotPath());
    const QString uri = answer == Answer::RemoteUri ? QStringLiteral("https://example.org/Screenshot.png")
                                                    : QUrl::fromLocalFile(shotPath()).toString();
    const uint code = answer == Answer::Cancelled ? 1 : (options.value(QStringLiteral("interactive")).toBool() ? 2 : 0);
    switch (answer) {
      case Answer::BeforeReply:
        Respond(bus_, handle, code, uri);
        break;
      case Answer::AfterImpostor:
        DesktopPicture(2, 2).save(decoyPath());
        Respond(impostor_, handle, 0, QUrl::fromLocalFile(decoyPath()).toString());
        impostor_.interface()->isServiceRegistered(kPortalName);  // the impostor's signal is out first
        QTimer::singleShot(50, this, [=, this] { Respond(bus_, handle, code, uri); });
        break;
      case Answer::Never:
        break;
      default:
        QTimer::singleShot(0, this, [=, this] { Respond(bus_, handle, code, uri); });
    }
    return QDBusObjectPath(handle);
  }

 private:
  static void Respond(QDBusConnection& from, const QString& handle, uint code, const QString& uri) {
    QDBusMessage signal =
        QDBusMessage::createSignal(handle, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
    signal << code << QVariantMap{{QStringLiteral("uri"), uri}};
    from.send(signal);
  }

  QDBusConnection bus_;
  QDBusConnection impostor_;
  QString folder_;
};

class PortalScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A bus that starts no service: where the real portal is installed, the session bus would
    // start it for a client that asks for the portal.
    const QString config = folder_.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen><auth>EXTERNAL</auth>"
        "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
        "<allow own=\"*\"/></policy></busconfig>\n");
    file.close();
    daemon_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                                                  QStringLiteral("--print-address=1")});
    ASSERT_TRUE(daemon_.waitForStarted(5000)) << "dbus-daemon cannot be started";
    while (!daemon_.canReadLine()) ASSERT_TRUE(daemon_.waitForReadyRead(5000)) << "dbus-daemon gave no address";
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    client_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address_, QStringLiteral("client")));
    ASSERT_TRUE(client_->isConnected());
  }

  void TearDown() override {
    portal_.reset();
    client_.reset();
    for (const char* name : {"client", "portal", "impostor"}) QDBusConnection::disconnectFromBus(QString::fromLatin1(name));
    daemon_.kill();
    daemon_.waitForFinished(5000);
  }

  void StartPortal() {
    QDBusConnection bus = QDBusConnection::connectToBus(address_, QStringLiteral("portal"));
    QDBusConnection impostor = QDBusConnection::connectToBus(address_, QStringLiteral("impostor"));
    portal_ = std::make_unique<FakePortal>(bus, impostor, folder_.path());
    ASSERT_TRUE(bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), portal_.get(),
                                   QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(bus.registerService(kPortalName));
  }

  QTemporaryDir folder_;
  QProcess daemon_;
  QString address_;
  std::unique_ptr<QDBusConnection> client_;
  std::unique_ptr<FakePortal> portal_;
};

TEST_F(PortalScreenshotTest, ReadsAndRemovesTheFileThePortalAnswersWith) {
  StartPortal();
  for (Answer answer : {Answer::AfterReply, Answer::BeforeReply, Answer::OtherHandle, Answer::AfterImpostor}) {
    SCOPED_TRACE(static_cast<int>(answer));
    portal_->answer = answer;
    PortalScreenshot screenshot(*client_, 5000);
    ASSERT_TRUE(screenshot.Available());
    const QImage image = screenshot.Take();
    ASSERT_FALSE(image.isNull()) << screenshot.lastError().toStdString();
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), DesktopPicture(5, 3));
    EXPECT_FALSE(QFile::exists(portal_->shotPath()));
    EXPECT_FALSE(portal_->lastOptions.value(QStringLiteral("interactive"), true).toBool());
    EXPECT_FALSE(portal_->lastOptions.value(QStringLiteral("handle_token")).toString().isEmpty());
    // What another client sent is neither read nor removed.
    if (answer == Answer::AfterImpostor) {
      EXPECT_TRUE(QFile::exists(portal_->decoyPath()));
    }
  }
}

TEST_F(PortalScreenshotTest, GivesNoImageAndSaysWhyWhenThereIsNoScreenshot) {
  {
    PortalScreenshot screenshot(*client_, 2000);
    EXPECT_FALSE(screenshot.Available());
    EXPECT_TRUE(screenshot.Take().isNull());
    EXPECT_FALSE(screenshot.lastError().isEmpty());
  }
  StartPortal();
  struct Case {
    Answer answer;
    const char* error;
  } cases[] = {
      {Answer::Cancelled, "refused"},
      {Answer::RemoteUri, "no local file"},
      {Answer::Never, "in time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    portal_->answer = c.answer;
    PortalScreenshot screenshot(*client_, 500);
    EXPECT_TRUE(screenshot.Take().isNull());
    EXPECT_TRUE(screenshot.lastError().contains(QLatin1String(c.error))) << screenshot.lastError().toStdString();
  }
}

TEST(DesktopShotTest, CutsAreasOutOfThePictureOfTheWholeDesktop) {
  // A primary monitor 3 wide and one left of it 2 wide: the desktop runs from x = -2 to 3.
  const VirtualScreen screen = MapVirtualScreen({{{0, 0, 3, 3}, true}, {{-2, 0, 0, 3}}}, {});
  const QImage shot = DesktopPicture(5, 3);
  struct Case {
    Rect area;
    Point shotPixelAtOrigin;  // the picture's pixel at the area's top-left, or -1 for black
  } cases[] = {
      {{-2, 0, 3, 3}, {0, 0}},
      {{0, 1, 2, 3}, {2, 1}},
      {{-4, -1, -1, 1}, {-1, -1}},
  };
  for (const Case& c : cases) {
    const Bitmap32 image = CutFromDesktopShot(shot, screen, c.area);
    ASSERT_EQ(image.width(), c.area.Width());
    ASSERT_EQ(image.height(), c.area.Height());
    const Pixel expected =
        c.shotPixelAtOrigin.x < 0 ? kOpaqueBlack : Pixel(shot.pixel(c.shotPixelAtOrigin.x, c.shotPixelAtOrigin.y));
    EXPECT_EQ(image.row(0)[0], expected);
  }
  // Partly off the desktop: black outside, the picture inside.
  const Bitmap32 part = CutFromDesktopShot(shot, screen, {-4, -1, -1, 1});
  EXPECT_EQ(part.row(1)[2], Pixel(shot.pixel(0, 0)));
  // A picture at twice the desktop's size (a scaled output) comes back at the desktop's size.
  const Bitmap32 scaled = CutFromDesktopShot(shot.scaled(10, 6), screen, screen.desktop);
  EXPECT_EQ(scaled.width(), 5);
  EXPECT_EQ(scaled.height(), 3);
}

}  // namespace
}  // namespace snapzel::wayland

#include "portal_screenshot_test.moc"

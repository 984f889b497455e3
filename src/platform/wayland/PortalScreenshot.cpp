#include "platform/wayland/PortalScreenshot.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QVariantMap>

namespace snapzel::wayland {
namespace {

const QString kScreenshot = QStringLiteral("org.freedesktop.portal.Screenshot");

}  // namespace

QString LocalFileOfUri(const QString& uri) {
  const QUrl url(uri, QUrl::StrictMode);
  if (!url.isValid() || !url.isLocalFile()) return {};
  return url.toLocalFile();
}

PortalScreenshot::PortalScreenshot(QDBusConnection bus, int timeoutMs)
    : bus_(bus), timeoutMs_(timeoutMs), request_(std::move(bus), QStringLiteral("snapzel")) {}

bool PortalScreenshot::Available() const {
  if (!bus_.isConnected()) return false;
  QDBusConnectionInterface* daemon = bus_.interface();
  if (!daemon) return false;
  if (daemon->isServiceRegistered(kPortalService).value()) return true;
  return daemon->activatableServiceNames().value().contains(kPortalService);
}

QImage PortalScreenshot::Take() {
  lastError_.clear();
  answer_ = {};
  if (!bus_.isConnected()) {
    lastError_ = QStringLiteral("no session bus");
    return {};
  }
  const QString token = request_.NextToken();
  QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalObject, kScreenshot, QStringLiteral("Screenshot"));
  const QVariantMap options{{QStringLiteral("handle_token"), token},
                            {QStringLiteral("interactive"), false},
                            {QStringLiteral("modal"), false}};
  call << QString() << options;
  answer_ = request_.Run(call, token, timeoutMs_);
  if (!answer_.answered) {
    lastError_ = answer_.error;
    return {};
  }
  if (answer_.response != 0) {
    lastError_ =
        answer_.response == 1 ? QStringLiteral("the screenshot was refused") : QStringLiteral("the screenshot failed");
    return {};
  }
  const QString uri = answer_.results.value(QStringLiteral("uri")).toString();
  const QString path = LocalFileOfUri(uri);
  if (path.isEmpty()) {
    lastError_ = QStringLiteral("the portal named no local file: ") + uri;
    return {};
  }
  if (!QFileInfo(path).isFile()) {
    lastError_ = QStringLiteral("the screenshot file is missing: ") + path;
    return {};
  }
  QImage image(path);
  // The picture was made for us alone: it does not stay in the user's folders.
  QFile::remove(path);
  if (image.isNull()) lastError_ = QStringLiteral("the screenshot file cannot be read: ") + path;
  return image;
}

}  // namespace snapzel::wayland

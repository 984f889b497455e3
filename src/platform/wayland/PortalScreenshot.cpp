#include "platform/wayland/PortalScreenshot.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

namespace snapzel::wayland {
namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kObject = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshot = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");

}  // namespace

QString LocalFileOfUri(const QString& uri) {
  const QUrl url(uri, QUrl::StrictMode);
  if (!url.isValid() || !url.isLocalFile()) return {};
  return url.toLocalFile();
}

PortalScreenshot::PortalScreenshot(QDBusConnection bus, int timeoutMs) : bus_(std::move(bus)), timeoutMs_(timeoutMs) {}

bool PortalScreenshot::Available() const {
  if (!bus_.isConnected()) return false;
  QDBusConnectionInterface* daemon = bus_.interface();
  if (!daemon) return false;
  if (daemon->isServiceRegistered(kService).value()) return true;
  return daemon->activatableServiceNames().value().contains(kService);
}

QString PortalScreenshot::RequestPath(const QString& token) const {
  // The portal names the request after our unique bus name (":1.42" -> "1_42") and the token,
  // so the answer can be listened for before the call is made and none is missed.
  QString sender = bus_.baseService();
  if (sender.startsWith(QLatin1Char(':'))) sender.remove(0, 1);
  sender.replace(QLatin1Char('.'), QLatin1Char('_'));
  return kObject + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

bool PortalScreenshot::Listen() {
  // Only the portal's own answers count: the connection is bound to the owner of its name. Every
  // request path is heard, so an answer that comes before the call's reply names the path is
  // not missed; Response picks the one of this request.
  return bus_.connect(kService, QString(), kRequest, QStringLiteral("Response"), this,
                      SLOT(Response(uint, QVariantMap, QDBusMessage)));
}

void PortalScreenshot::StopListening() {
  bus_.disconnect(kService, QString(), kRequest, QStringLiteral("Response"), this,
                  SLOT(Response(uint, QVariantMap, QDBusMessage)));
}

void PortalScreenshot::Response(uint response, const QVariantMap& results, const QDBusMessage& message) {
  if (answered_ || !waiting_) return;
  const QString path = message.path();
  if (path != expected_ && path != handle_) {
    // Perhaps ours under a path the call's reply has yet to name.
    if (early_.size() < 16) early_.insert(path, {response, results});
    return;
  }
  Accept(response, results);
}

void PortalScreenshot::Accept(uint response, const QVariantMap& results) {
  answered_ = true;
  response_ = response;
  results_ = results;
  if (loop_) loop_->quit();
}

QImage PortalScreenshot::Take() {
  lastError_.clear();
  if (!bus_.isConnected()) {
    lastError_ = QStringLiteral("no session bus");
    return {};
  }
  answered_ = false;
  results_.clear();
  early_.clear();
  handle_.clear();
  const QString token = QStringLiteral("snapzel%1").arg(++tokenCount_);
  expected_ = RequestPath(token);
  if (!Listen()) {
    lastError_ = QStringLiteral("cannot listen for the portal's answer");
    return {};
  }
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kObject, kScreenshot, QStringLiteral("Screenshot"));
  const QVariantMap options{{QStringLiteral("handle_token"), token},
                            {QStringLiteral("interactive"), false},
                            {QStringLiteral("modal"), false}};
  call << QString() << options;

  // The call and its answer are awaited in one local loop with one time limit; the answer may
  // come before the call's reply.
  QEventLoop loop;
  QTimer timeout;
  timeout.setSingleShot(true);
  connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
  bool callFailed = false;
  QDBusPendingCallWatcher watcher(bus_.asyncCall(call, timeoutMs_));
  connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, [&] {
    const QDBusMessage reply = watcher.reply();
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
      callFailed = true;
      lastError_ = reply.errorMessage().isEmpty() ? QStringLiteral("the portal did not answer") : reply.errorMessage();
      loop.quit();
      return;
    }
    // Older portals name the request otherwise; then the answer on its own path counts too.
    handle_ = qvariant_cast<QDBusObjectPath>(reply.arguments().constFirst()).path();
    if (!answered_ && early_.contains(handle_)) {
      const auto& [response, results] = early_.value(handle_);
      Accept(response, results);
    }
  });
  timeout.start(timeoutMs_);
  loop_ = &loop;
  waiting_ = true;
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  waiting_ = false;
  loop_ = nullptr;
  StopListening();

  if (callFailed && !answered_) return {};
  if (!answered_) {
    lastError_ = QStringLiteral("the portal gave no screenshot in time");
    return {};
  }
  if (response_ != 0) {
    lastError_ = response_ == 1 ? QStringLiteral("the screenshot was refused") : QStringLiteral("the screenshot failed");
    return {};
  }
  const QString uri = results_.value(QStringLiteral("uri")).toString();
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

#include "platform/wayland/PortalRequest.h"

#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QEventLoop>
#include <QTimer>

namespace snapzel::wayland {
namespace {

const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");

}  // namespace

PortalRequest::PortalRequest(QDBusConnection bus, QString tokenPrefix)
    : bus_(std::move(bus)), tokenPrefix_(std::move(tokenPrefix)) {}

QString PortalRequest::NextToken() { return tokenPrefix_ + QString::number(++tokenCount_); }

QString PortalRequest::RequestPath(const QString& token) const {
  // The portal names the request after our unique bus name (":1.42" -> "1_42") and the token.
  QString sender = bus_.baseService();
  if (sender.startsWith(QLatin1Char(':'))) sender.remove(0, 1);
  sender.replace(QLatin1Char('.'), QLatin1Char('_'));
  return kPortalObject + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

void PortalRequest::Response(uint response, const QVariantMap& results, const QDBusMessage& message) {
  if (answer_.answered || !waiting_) return;
  const QString path = message.path();
  if (path != expected_ && path != handle_) {
    // Perhaps ours under a path the call's reply has yet to name.
    if (early_.size() < 16) early_.insert(path, {response, results});
    return;
  }
  Accept(response, results);
}

void PortalRequest::Accept(uint response, const QVariantMap& results) {
  answer_.answered = true;
  answer_.response = response;
  answer_.results = results;
  if (loop_) static_cast<QEventLoop*>(loop_)->quit();
}

PortalAnswer PortalRequest::Run(const QDBusMessage& call, const QString& token, int timeoutMs) {
  answer_ = {};
  early_.clear();
  handle_.clear();
  expected_ = RequestPath(token);
  // Bound to the owner of the portal's name: another client's signal on the path is not heard.
  const char* slot = SLOT(Response(uint, QVariantMap, QDBusMessage));
  if (!bus_.connect(kPortalService, QString(), kRequest, QStringLiteral("Response"), this, slot)) {
    answer_.error = QStringLiteral("cannot listen for the portal's answer");
    return answer_;
  }
  QEventLoop loop;
  QTimer timeout;
  timeout.setSingleShot(true);
  connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
  bool callFailed = false;
  QDBusPendingCallWatcher watcher(bus_.asyncCall(call, timeoutMs));
  connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, [&] {
    const QDBusMessage reply = watcher.reply();
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
      callFailed = true;
      answer_.error = reply.errorMessage().isEmpty() ? QStringLiteral("the portal did not answer") : reply.errorMessage();
      loop.quit();
      return;
    }
    // Older portals name the request otherwise; then the answer on its own path counts too.
    handle_ = qvariant_cast<QDBusObjectPath>(reply.arguments().constFirst()).path();
    if (!answer_.answered && early_.contains(handle_)) {
      const auto& [response, results] = early_.value(handle_);
      Accept(response, results);
    }
  });
  timeout.start(timeoutMs);
  loop_ = &loop;
  waiting_ = true;
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  waiting_ = false;
  loop_ = nullptr;
  bus_.disconnect(kPortalService, QString(), kRequest, QStringLiteral("Response"), this, slot);
  if (!answer_.answered && !callFailed) answer_.error = QStringLiteral("the portal gave no answer in time");
  return answer_;
}

}  // namespace snapzel::wayland

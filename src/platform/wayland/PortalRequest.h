#pragma once
// One call of a desktop-portal method that answers through a Request object: the call's reply
// names the request, and the portal's Response signal on it carries the outcome. The signal
// is heard before the call is made (the request's path follows from our bus name and a
// token), and only from the owner of the portal's name.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <utility>

namespace snapzel::wayland {

// The desktop portal's bus name and object.
inline const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
inline const QString kPortalObject = QStringLiteral("/org/freedesktop/portal/desktop");

struct PortalAnswer {
  bool answered = false;  // a Response came in time
  uint response = 2;      // 0 success, 1 cancelled by the user, 2 other failure
  QVariantMap results;
  QString error;  // why there is no answer
};

class PortalRequest : public QObject {
  Q_OBJECT
 public:
  // Tokens start with `tokenPrefix`: requests of different users of one connection never share
  // a path.
  PortalRequest(QDBusConnection bus, QString tokenPrefix);

  // A fresh token for a call's "handle_token" option.
  QString NextToken();
  // Sends `call` (whose options carry `token` as "handle_token") and waits for its Response in
  // a local event loop that takes no user input, at most `timeoutMs`.
  PortalAnswer Run(const QDBusMessage& call, const QString& token, int timeoutMs);

 private slots:
  void Response(uint response, const QVariantMap& results, const QDBusMessage& message);

 private:
  QString RequestPath(const QString& token) const;
  void Accept(uint response, const QVariantMap& results);

  QDBusConnection bus_;
  QString tokenPrefix_;
  unsigned tokenCount_ = 0;
  PortalAnswer answer_;
  bool waiting_ = false;
  QObject* loop_ = nullptr;  // the QEventLoop while waiting
  QString expected_;         // the request's path as we name it
  QString handle_;           // and as the call's reply names it
  QHash<QString, std::pair<uint, QVariantMap>> early_;  // answers on other paths meanwhile
};

}  // namespace snapzel::wayland

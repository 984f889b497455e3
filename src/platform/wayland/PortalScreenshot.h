#pragma once
// A picture of the whole desktop from the desktop portal (org.freedesktop.portal.Screenshot),
// the one way a Wayland client may read other programs' pixels. The call is answered by a
// Request object whose Response signal carries the URI of a file the portal wrote; the file
// is read and removed, so no picture is left behind in the user's folders.

#include <QDBusConnection>
#include <QImage>
#include <QObject>
#include <QString>

#include "platform/wayland/PortalRequest.h"

namespace snapzel::wayland {

class PortalScreenshot : public QObject {
  Q_OBJECT
 public:
  static constexpr int kDefaultTimeoutMs = 30000;

  explicit PortalScreenshot(QDBusConnection bus = QDBusConnection::sessionBus(), int timeoutMs = kDefaultTimeoutMs);

  // The portal runs or can be started on the bus.
  bool Available() const;

  // Asks for a non-interactive screenshot and waits for the answer in a local event loop that
  // takes no user input. A null image on any failure; `lastError()` then says why.
  QImage Take();
  const QString& lastError() const { return lastError_; }
  // The last Take() was answered with a refusal (the user said no), not left unanswered.
  bool refused() const { return answer_.answered && answer_.response == 1; }

 private:
  QDBusConnection bus_;
  int timeoutMs_;
  PortalRequest request_;
  PortalAnswer answer_;
  QString lastError_;
};

// The path of a local file named by a "file://" URI; empty for any other URI.
QString LocalFileOfUri(const QString& uri);

}  // namespace snapzel::wayland

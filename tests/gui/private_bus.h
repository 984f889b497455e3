#pragma once
// A private D-Bus session bus for a test: a dbus-daemon of its own, without the system's
// service folders, so no installed service (the desktop's real portal) is started on it when
// the test's stand-in is not running.

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <fstream>
#include <string>

namespace snapzel::testing {

// Starts the daemon in `daemon` with its configuration written to `folder`; the bus address,
// empty (with a test failure) when it does not start.
inline QString StartPrivateBus(QProcess& daemon, const std::string& folder) {
  const std::string config = folder + "/bus.conf";
  std::ofstream(config) << "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
                           "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                           "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>";
  daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + QString::fromStdString(config),
                                               QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
  if (!daemon.waitForStarted(5000)) {
    ADD_FAILURE() << "dbus-daemon cannot be started";
    return {};
  }
  while (!daemon.canReadLine())
    if (!daemon.waitForReadyRead(5000)) {
      ADD_FAILURE() << "dbus-daemon gave no address";
      return {};
    }
  return QString::fromUtf8(daemon.readLine()).trimmed();
}

}  // namespace snapzel::testing

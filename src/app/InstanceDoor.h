#pragma once
// Puts the instance socket into the event loop: each forwarded message is handled on the
// user-interface thread and answered when its handler returns, so the second start waits
// exactly as long as the command takes.

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>
#include <string>

#include "platform/posix/InstanceChannel.h"

namespace snapzel {

class InstanceDoor : public QObject {
  Q_OBJECT
 public:
  using Handler = std::function<void(const InstanceMessage&)>;
  InstanceDoor(Handler handler, QObject* parent = nullptr);

  bool Open(const std::string& socketPath);
  void Close();

 private:
  void OnReadable();

  Handler handler_;
  InstanceServer server_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace snapzel

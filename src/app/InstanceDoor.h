#pragma once
// Puts the instance socket into the event loop. Each connection is read as its bytes arrive
// (a silent or stopped peer holds nothing), each message is taken at once — the taker copies
// what it refers to, such as the shared block — and answered, and the command it names runs
// after the answer, so a second start never waits behind a dialog of this instance.
// Commands run one at a time in the order they came.

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <chrono>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <string>

#include "platform/posix/InstanceChannel.h"

namespace snapzel {

class InstanceDoor : public QObject {
  Q_OBJECT
 public:
  // Returns the work to run after the answer (may be empty).
  using Taker = std::function<std::function<void()>(const InstanceMessage&)>;
  InstanceDoor(Taker taker, QObject* parent = nullptr);
  ~InstanceDoor() override;

  // False with error() set when the socket cannot be opened.
  bool Open(const std::string& socketPath);
  const std::string& error() const { return server_.error(); }
  void Close();

  // Connections that have not sent a whole request yet.
  size_t pendingConnections() const { return pending_.size(); }

 private:
  struct Pending {
    InstanceConnection connection;
    std::unique_ptr<QSocketNotifier> notifier;
    std::chrono::steady_clock::time_point since;
    bool done = false;
  };

  void OnListenerReadable();
  void OnConnectionReadable(Pending* p);
  void Take(InstanceRequest request);
  void RunQueued();
  void DropFinished();

  Taker taker_;
  InstanceServer server_;
  std::unique_ptr<QSocketNotifier> notifier_;
  std::list<Pending> pending_;
  QTimer sweep_;
  std::deque<std::function<void()>> queue_;
  bool running_ = false;
};

}  // namespace snapzel

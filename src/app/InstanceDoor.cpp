#include "app/InstanceDoor.h"

namespace snapzel {

InstanceDoor::InstanceDoor(Handler handler, QObject* parent) : QObject(parent), handler_(std::move(handler)) {}

bool InstanceDoor::Open(const std::string& socketPath) {
  if (!server_.Listen(socketPath)) return false;
  notifier_ = std::make_unique<QSocketNotifier>(server_.fd(), QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &InstanceDoor::OnReadable);
  return true;
}

void InstanceDoor::Close() {
  notifier_.reset();
  server_.Close();
}

void InstanceDoor::OnReadable() {
  auto request = server_.Accept();
  if (!request) return;
  // One message at a time: a handler that runs a nested event loop (a capture, a dialog)
  // keeps further starts waiting in the socket's queue instead of re-entering it.
  if (notifier_) notifier_->setEnabled(false);
  handler_(request->message());
  request->Reply(0);
  if (notifier_) notifier_->setEnabled(true);
}

}  // namespace snapzel

#include "app/InstanceDoor.h"

namespace snapzel {
namespace {

// A connection that has not sent its 16 bytes by then is dropped.
constexpr auto kRequestTimeout = std::chrono::seconds(5);
// More connections than this waiting at once: the oldest are dropped.
constexpr size_t kMaxPending = 64;

}  // namespace

InstanceDoor::InstanceDoor(Taker taker, QObject* parent) : QObject(parent), taker_(std::move(taker)) {
  sweep_.setInterval(1000);
  connect(&sweep_, &QTimer::timeout, this, &InstanceDoor::DropFinished);
}

InstanceDoor::~InstanceDoor() { Close(); }

bool InstanceDoor::Open(const std::string& socketPath) {
  if (!server_.Listen(socketPath)) return false;
  notifier_ = std::make_unique<QSocketNotifier>(server_.fd(), QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &InstanceDoor::OnListenerReadable);
  return true;
}

void InstanceDoor::Close() {
  notifier_.reset();
  pending_.clear();
  queue_.clear();
  sweep_.stop();
  server_.Close();
}

void InstanceDoor::OnListenerReadable() {
  while (auto connection = server_.AcceptConnection()) {
    while (pending_.size() >= kMaxPending) pending_.pop_front();
    Pending& p = pending_.emplace_back(Pending{std::move(*connection), nullptr, std::chrono::steady_clock::now()});
    p.notifier = std::make_unique<QSocketNotifier>(p.connection.fd(), QSocketNotifier::Read);
    connect(p.notifier.get(), &QSocketNotifier::activated, this, [this, ptr = &p] { OnConnectionReadable(ptr); });
    // The request is often there already.
    OnConnectionReadable(&p);
  }
  if (!pending_.empty() && !sweep_.isActive()) sweep_.start();
}

void InstanceDoor::OnConnectionReadable(Pending* p) {
  if (p->done) return;
  auto state = p->connection.ReadAvailable();
  if (state == InstanceConnection::State::Waiting) return;
  p->done = true;
  p->notifier->setEnabled(false);
  if (state == InstanceConnection::State::Complete) Take(p->connection.TakeRequest());
  // Not deleted here: this runs inside the notifier's own signal.
  QTimer::singleShot(0, this, &InstanceDoor::DropFinished);
}

void InstanceDoor::Take(InstanceRequest request) {
  std::function<void()> work = taker_(request.message());
  request.Reply(0);
  if (!work) return;
  queue_.push_back(std::move(work));
  QTimer::singleShot(0, this, &InstanceDoor::RunQueued);
}

void InstanceDoor::RunQueued() {
  // A command that opens a dialog runs a nested event loop; commands taken meanwhile wait
  // for it here instead of running inside it.
  if (running_) return;
  running_ = true;
  while (!queue_.empty()) {
    auto work = std::move(queue_.front());
    queue_.pop_front();
    work();
  }
  running_ = false;
}

void InstanceDoor::DropFinished() {
  const auto now = std::chrono::steady_clock::now();
  pending_.remove_if([now](const Pending& p) { return p.done || now - p.since > kRequestTimeout; });
  if (pending_.empty()) sweep_.stop();
}

}  // namespace snapzel

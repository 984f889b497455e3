#pragma once
// The running instance's message door. A second start connects to the main window's socket,
// sends one message (number, wParam, lParam) and blocks until the running instance has
// handled it and replied, like a synchronous window message. Only the same user may talk
// to it (checked with SO_PEERCRED); malformed or oversized requests are dropped.

#include <cstdint>
#include <optional>
#include <string>

namespace snapzel {

inline constexpr uint32_t WM_INSTANCE_SHOW = 1124;     // WM_USER + 100
inline constexpr uint32_t WM_INSTANCE_COMMAND = 1125;  // WM_USER + 101
inline constexpr int32_t kInstanceShowParam = 100;     // wParam and lParam of WM_INSTANCE_SHOW

struct InstanceMessage {
  uint32_t message = 0;
  int32_t wParam = 0;
  int32_t lParam = 0;
};

// One accepted request; the sender waits until Reply() or destruction (which replies 0).
class InstanceRequest {
 public:
  InstanceRequest(int fd, InstanceMessage msg) : fd_(fd), msg_(msg) {}
  ~InstanceRequest();
  InstanceRequest(InstanceRequest&& other) noexcept;
  InstanceRequest& operator=(InstanceRequest&&) = delete;
  InstanceRequest(const InstanceRequest&) = delete;

  const InstanceMessage& message() const { return msg_; }
  void Reply(int32_t result);

 private:
  int fd_;
  InstanceMessage msg_;
};

class InstanceServer {
 public:
  InstanceServer() = default;
  ~InstanceServer();
  InstanceServer(const InstanceServer&) = delete;
  InstanceServer& operator=(const InstanceServer&) = delete;

  // Listens at `path` (a stale socket of an ended instance is replaced; the caller holds the
  // instance lock). The socket is mode 0600.
  bool Listen(const std::string& path);
  // The listening descriptor, for the event loop to watch.
  int fd() const { return fd_; }
  // Accepts one waiting connection and reads its request. Nothing when no connection waits
  // or the peer is another user, sends garbage, or stays silent for a second.
  std::optional<InstanceRequest> Accept();
  void Close();

 private:
  int fd_ = -1;
  std::string path_;
};

// The second start's side. Connect() is the lookup of the running main window; Send()
// returns after the running instance has handled the message.
class InstanceClient {
 public:
  InstanceClient() = default;
  ~InstanceClient();
  InstanceClient(const InstanceClient&) = delete;
  InstanceClient& operator=(const InstanceClient&) = delete;

  // False when no instance listens at `path`.
  bool Connect(const std::string& path);
  // False when the connection broke before the reply.
  bool Send(const InstanceMessage& msg, int32_t* reply = nullptr);

 private:
  int fd_ = -1;
};

}  // namespace snapzel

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

// An accepted connection of this user, whose request is read as its bytes arrive, so a slow
// or silent peer never holds the reader.
class InstanceConnection {
 public:
  explicit InstanceConnection(int fd) : fd_(fd) {}
  ~InstanceConnection();
  InstanceConnection(InstanceConnection&& other) noexcept;
  InstanceConnection& operator=(InstanceConnection&&) = delete;
  InstanceConnection(const InstanceConnection&) = delete;

  enum class State { Waiting, Complete, Broken };
  int fd() const { return fd_; }
  // Reads what has arrived without blocking. Broken: the peer closed early or sent garbage.
  State ReadAvailable();
  // After Complete: the request, answered on this connection.
  InstanceRequest TakeRequest();

 private:
  int fd_;
  unsigned char buf_[16] = {};
  size_t have_ = 0;
};

class InstanceServer {
 public:
  InstanceServer() = default;
  ~InstanceServer();
  InstanceServer(const InstanceServer&) = delete;
  InstanceServer& operator=(const InstanceServer&) = delete;

  // Listens at `path` (a stale socket of an ended instance is replaced; the caller holds the
  // instance lock). The socket is mode 0600. A path too long for a socket address becomes an
  // abstract name derived from it. On failure error() gives the system's reason.
  bool Listen(const std::string& path);
  const std::string& error() const { return error_; }
  // The listening descriptor, for the event loop to watch.
  int fd() const { return fd_; }
  // Accepts one waiting connection of this user without blocking (others are closed unread).
  std::optional<InstanceConnection> AcceptConnection();
  // Accepts one waiting connection and reads its request. Nothing when no connection waits
  // or the peer is another user, sends garbage, or stays silent for a second.
  std::optional<InstanceRequest> Accept();
  void Close();

 private:
  int fd_ = -1;
  std::string path_;
  std::string error_;
};

// The second start's side. Connect() is the lookup of the running main window; Send()
// returns after the running instance has handled the message.
class InstanceClient {
 public:
  InstanceClient() = default;
  ~InstanceClient();
  InstanceClient(const InstanceClient&) = delete;
  InstanceClient& operator=(const InstanceClient&) = delete;

  // False when no instance listens at `path`, when it takes no connection within timeoutMs
  // (timedOut()), or when the listener is another user's (foreignPeer()). < 0 waits for ever.
  bool Connect(const std::string& path, int timeoutMs = -1);
  // False when the connection broke before the reply, or no reply came within timeoutMs
  // (timedOut()).
  bool Send(const InstanceMessage& msg, int32_t* reply = nullptr, int timeoutMs = -1);
  bool timedOut() const { return timedOut_; }
  bool foreignPeer() const { return foreignPeer_; }

 private:
  int fd_ = -1;
  bool timedOut_ = false;
  bool foreignPeer_ = false;
};

}  // namespace snapzel

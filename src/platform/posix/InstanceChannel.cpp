#include "platform/posix/InstanceChannel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <ctime>
#include <cstring>
#include <utility>

namespace snapzel {
namespace {

constexpr uint32_t kMagic = 0x315A4E53;  // "SNZ1"
constexpr size_t kRequestSize = 16;
constexpr int kRequestTimeoutMs = 1000;

// A path that fits sun_path is used as it is; a longer one (a deep runtime folder) becomes an
// abstract name derived from it and the uid, which both sides compute alike. An abstract name
// has no file permissions: the peer checks (SO_PEERCRED) on both sides stand in for them.
bool IsAbstract(const std::string& path) { return path.size() >= sizeof(sockaddr_un::sun_path); }

socklen_t FillAddress(const std::string& path, sockaddr_un* addr) {
  std::memset(addr, 0, sizeof *addr);
  addr->sun_family = AF_UNIX;
  if (!IsAbstract(path)) {
    std::memcpy(addr->sun_path, path.c_str(), path.size() + 1);
    return sizeof *addr;
  }
  uint64_t hash = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : path) hash = (hash ^ c) * 1099511628211ull;
  char name[64];
  int n = std::snprintf(name, sizeof name, "snapzel-door-%u-%016llx", static_cast<unsigned>(::getuid()),
                        static_cast<unsigned long long>(hash));
  std::memcpy(addr->sun_path + 1, name, static_cast<size_t>(n));
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + static_cast<size_t>(n));
}

bool PeerIsUs(int fd) {
  ucred cred{};
  socklen_t len = sizeof cred;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::getuid();
}

int64_t NowMs() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

bool WriteExact(int fd, const void* data, size_t n) {
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

// Reads exactly n bytes within timeoutMs in all; < 0 waits for ever.
bool ReadExact(int fd, void* data, size_t n, int timeoutMs, bool* timedOut = nullptr) {
  char* p = static_cast<char*>(data);
  const int64_t deadline = NowMs() + timeoutMs;
  while (n > 0) {
    pollfd pfd{fd, POLLIN, 0};
    int wait = timeoutMs < 0 ? -1 : static_cast<int>(std::max<int64_t>(0, deadline - NowMs()));
    int r = ::poll(&pfd, 1, wait);
    if (r == 0 && timedOut) *timedOut = true;
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    ssize_t got = ::recv(fd, p, n, 0);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) return false;
    p += got;
    n -= static_cast<size_t>(got);
  }
  return true;
}

void PutU32(unsigned char* at, uint32_t v) { std::memcpy(at, &v, 4); }
uint32_t GetU32(const unsigned char* at) {
  uint32_t v;
  std::memcpy(&v, at, 4);
  return v;
}

}  // namespace

InstanceRequest::~InstanceRequest() {
  if (fd_ >= 0) {
    Reply(0);
  }
}

InstanceRequest::InstanceRequest(InstanceRequest&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), msg_(other.msg_) {}

void InstanceRequest::Reply(int32_t result) {
  if (fd_ < 0) return;
  WriteExact(fd_, &result, sizeof result);
  ::close(fd_);
  fd_ = -1;
}

InstanceServer::~InstanceServer() { Close(); }

bool InstanceServer::Listen(const std::string& path) {
  Close();
  error_.clear();
  sockaddr_un addr;
  socklen_t addrLen = FillAddress(path, &addr);
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    error_ = std::strerror(errno);
    return false;
  }
  const bool abstract = IsAbstract(path);
  if (!abstract) ::unlink(path.c_str());
  mode_t old = ::umask(0177);
  int rc = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), addrLen);
  ::umask(old);
  if (rc != 0 || (!abstract && ::chmod(path.c_str(), 0600) != 0) || ::listen(fd, 64) != 0) {
    error_ = std::strerror(errno);
    ::close(fd);
    return false;
  }
  fd_ = fd;
  path_ = path;
  return true;
}

std::optional<InstanceConnection> InstanceServer::AcceptConnection() {
  if (fd_ < 0) return std::nullopt;
  for (;;) {
    int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (c < 0) return std::nullopt;
    if (PeerIsUs(c)) return InstanceConnection(c);
    ::close(c);  // another user: dropped unread
  }
}

std::optional<InstanceRequest> InstanceServer::Accept() {
  auto connection = AcceptConnection();
  if (!connection) return std::nullopt;
  const int64_t deadline = NowMs() + kRequestTimeoutMs;
  for (;;) {
    auto state = connection->ReadAvailable();
    if (state == InstanceConnection::State::Complete) return connection->TakeRequest();
    if (state == InstanceConnection::State::Broken) return std::nullopt;
    pollfd pfd{connection->fd(), POLLIN, 0};
    int wait = static_cast<int>(deadline - NowMs());
    if (wait <= 0 || ::poll(&pfd, 1, wait) == 0) return std::nullopt;
  }
}

void InstanceServer::Close() {
  if (fd_ >= 0) {
    ::close(fd_);
    if (!IsAbstract(path_)) ::unlink(path_.c_str());
  }
  fd_ = -1;
}

InstanceConnection::~InstanceConnection() {
  if (fd_ >= 0) ::close(fd_);
}

InstanceConnection::InstanceConnection(InstanceConnection&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), have_(other.have_) {
  std::memcpy(buf_, other.buf_, sizeof buf_);
}

InstanceConnection::State InstanceConnection::ReadAvailable() {
  if (fd_ < 0) return State::Broken;
  while (have_ < kRequestSize) {
    ssize_t got = ::recv(fd_, buf_ + have_, kRequestSize - have_, MSG_DONTWAIT);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return State::Waiting;
    if (got <= 0) return State::Broken;
    have_ += static_cast<size_t>(got);
  }
  return GetU32(buf_) == kMagic ? State::Complete : State::Broken;
}

InstanceRequest InstanceConnection::TakeRequest() {
  InstanceMessage msg;
  msg.message = GetU32(buf_ + 4);
  msg.wParam = static_cast<int32_t>(GetU32(buf_ + 8));
  msg.lParam = static_cast<int32_t>(GetU32(buf_ + 12));
  return InstanceRequest(std::exchange(fd_, -1), msg);
}

InstanceClient::~InstanceClient() {
  if (fd_ >= 0) ::close(fd_);
}

bool InstanceClient::Connect(const std::string& path, int timeoutMs) {
  timedOut_ = false;
  foreignPeer_ = false;
  sockaddr_un addr;
  if (fd_ >= 0) return false;
  socklen_t addrLen = FillAddress(path, &addr);
  // Non-blocking: a listener that stopped taking connections (a stopped process whose queue
  // is full) must not hold this start for ever.
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  const int64_t deadline = NowMs() + timeoutMs;
  for (;;) {
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), addrLen) == 0) break;
    if (errno == EINTR) continue;
    if (errno != EAGAIN || (timeoutMs >= 0 && NowMs() >= deadline)) {
      timedOut_ = errno == EAGAIN;
      ::close(fd);
      return false;
    }
    ::usleep(10000);
  }
  if (!PeerIsUs(fd)) {
    foreignPeer_ = true;
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

bool InstanceClient::Send(const InstanceMessage& msg, int32_t* reply, int timeoutMs) {
  timedOut_ = false;
  if (fd_ < 0) return false;
  unsigned char buf[kRequestSize];
  PutU32(buf, kMagic);
  PutU32(buf + 4, msg.message);
  PutU32(buf + 8, static_cast<uint32_t>(msg.wParam));
  PutU32(buf + 12, static_cast<uint32_t>(msg.lParam));
  int32_t result = 0;
  // 16 bytes always fit an empty socket buffer, so the non-blocking send cannot stall.
  bool ok = WriteExact(fd_, buf, sizeof buf) && ReadExact(fd_, &result, sizeof result, timeoutMs, &timedOut_);
  ::close(fd_);
  fd_ = -1;
  if (ok && reply) *reply = result;
  return ok;
}

}  // namespace snapzel

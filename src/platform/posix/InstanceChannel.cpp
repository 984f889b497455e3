#include "platform/posix/InstanceChannel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace snapzel {
namespace {

constexpr uint32_t kMagic = 0x315A4E53;  // "SNZ1"
constexpr size_t kRequestSize = 16;
constexpr int kRequestTimeoutMs = 1000;

bool FillAddress(const std::string& path, sockaddr_un* addr) {
  std::memset(addr, 0, sizeof *addr);
  addr->sun_family = AF_UNIX;
  if (path.size() >= sizeof addr->sun_path) return false;
  std::memcpy(addr->sun_path, path.c_str(), path.size() + 1);
  return true;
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

// Reads exactly n bytes; timeoutMs < 0 waits for ever.
bool ReadExact(int fd, void* data, size_t n, int timeoutMs) {
  char* p = static_cast<char*>(data);
  while (n > 0) {
    pollfd pfd{fd, POLLIN, 0};
    int r = ::poll(&pfd, 1, timeoutMs);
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
  sockaddr_un addr;
  if (!FillAddress(path, &addr)) return false;
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  ::unlink(path.c_str());
  mode_t old = ::umask(0177);
  int rc = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::umask(old);
  if (rc != 0 || ::chmod(path.c_str(), 0600) != 0 || ::listen(fd, 8) != 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  path_ = path;
  return true;
}

std::optional<InstanceRequest> InstanceServer::Accept() {
  if (fd_ < 0) return std::nullopt;
  int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (c < 0) return std::nullopt;
  ucred cred{};
  socklen_t len = sizeof cred;
  unsigned char buf[kRequestSize];
  bool ok = ::getsockopt(c, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::getuid() &&
            ReadExact(c, buf, sizeof buf, kRequestTimeoutMs) && GetU32(buf) == kMagic;
  if (!ok) {
    ::close(c);
    return std::nullopt;
  }
  InstanceMessage msg;
  msg.message = GetU32(buf + 4);
  msg.wParam = static_cast<int32_t>(GetU32(buf + 8));
  msg.lParam = static_cast<int32_t>(GetU32(buf + 12));
  return InstanceRequest(c, msg);
}

void InstanceServer::Close() {
  if (fd_ >= 0) {
    ::close(fd_);
    ::unlink(path_.c_str());
  }
  fd_ = -1;
}

InstanceClient::~InstanceClient() {
  if (fd_ >= 0) ::close(fd_);
}

bool InstanceClient::Connect(const std::string& path) {
  sockaddr_un addr;
  if (fd_ >= 0 || !FillAddress(path, &addr)) return false;
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

bool InstanceClient::Send(const InstanceMessage& msg, int32_t* reply) {
  if (fd_ < 0) return false;
  unsigned char buf[kRequestSize];
  PutU32(buf, kMagic);
  PutU32(buf + 4, msg.message);
  PutU32(buf + 8, static_cast<uint32_t>(msg.wParam));
  PutU32(buf + 12, static_cast<uint32_t>(msg.lParam));
  int32_t result = 0;
  bool ok = WriteExact(fd_, buf, sizeof buf) && ReadExact(fd_, &result, sizeof result, -1);
  ::close(fd_);
  fd_ = -1;
  if (ok && reply) *reply = result;
  return ok;
}

}  // namespace snapzel

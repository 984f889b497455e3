#include "platform/posix/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace snapzel {

FileLock::~FileLock() { Release(); }

FileLock::Result FileLock::TryAcquire(const std::string& path) { return Lock(path, false); }
bool FileLock::Acquire(const std::string& path) { return Lock(path, true) == Result::Acquired; }

bool FileLock::AcquireWithin(const std::string& path, int timeoutMs) {
  for (int waited = 0;; waited += 10) {
    Result r = Lock(path, false);
    if (r != Result::HeldElsewhere) return r == Result::Acquired;
    if (waited >= timeoutMs) return false;
    ::usleep(10000);
  }
}

FileLock::Result FileLock::Lock(const std::string& path, bool wait) {
  Release();
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return Result::Failed;
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    bool busy = errno == EWOULDBLOCK;
    ::close(fd);
    return busy ? Result::HeldElsewhere : Result::Failed;
  }
  fd_ = fd;
  return Result::Acquired;
}

void FileLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace snapzel

#include "core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "core/TextFile.h"

namespace snapzel {
namespace {

constexpr size_t kBufferSize = size_t{256} << 10;

std::string ResolveLinks(const std::string& path) {
  char buf[PATH_MAX];
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::realpath(path.c_str(), buf)) return buf;
  return path;
}

bool WriteAll(int fd, const char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(const std::string& path, ReadOnlyTarget readOnly)
    : requested_(path), target_(ResolveLinks(path)) {
  struct stat st {};
  if (::stat(target_.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) throw FileWriteError(requested_, EISDIR);
    mode_ = st.st_mode & 07777;
    bool clearBit = readOnly == ReadOnlyTarget::MakeWritable && !(mode_ & S_IWUSR) && st.st_uid == ::geteuid();
    // The old file itself is never changed: the new one takes its place with the bits it
    // should have, so a failure further on leaves the old file exactly as it was.
    if (clearBit)
      mode_ |= S_IWUSR;
    else if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0)
      throw FileWriteError(requested_, errno);
  }
  // A short name of fixed length, so a target whose name is at the file-name limit still
  // gets a temporary file beside it.
  std::string folder = target_.substr(0, target_.rfind('/') + 1);
  temp_ = folder + ".snapzel-XXXXXX.tmp";
  fd_ = ::mkostemps(temp_.data(), 4, O_CLOEXEC);
  if (fd_ < 0) throw FileWriteError(requested_, errno);
  buffer_ = std::make_unique<char[]>(kBufferSize);
}

AtomicFileWriter::~AtomicFileWriter() {
  if (fd_ >= 0) {
    ::close(fd_);
    ::unlink(temp_.c_str());
  }
}

void AtomicFileWriter::Fail(int errnum) {
  ::close(fd_);
  ::unlink(temp_.c_str());
  fd_ = -1;
  throw FileWriteError(requested_, errnum);
}

void AtomicFileWriter::Flush() {
  if (used_ && !WriteAll(fd_, buffer_.get(), used_)) Fail(errno);
  used_ = 0;
}

void AtomicFileWriter::Write(const void* data, size_t size) {
  if (fd_ < 0) throw FileWriteError(requested_);
  const char* p = static_cast<const char*>(data);
  if (used_ + size <= kBufferSize) {
    std::memcpy(buffer_.get() + used_, p, size);
    used_ += size;
    return;
  }
  Flush();
  if (size >= kBufferSize) {
    if (!WriteAll(fd_, p, size)) Fail(errno);
  } else {
    std::memcpy(buffer_.get(), p, size);
    used_ = size;
  }
}

void AtomicFileWriter::Commit() {
  if (fd_ < 0) throw FileWriteError(requested_);
  Flush();
  if (::fchmod(fd_, mode_) != 0 || ::fdatasync(fd_) != 0) Fail(errno);
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    int e = errno;
    ::unlink(temp_.c_str());
    throw FileWriteError(requested_, e);
  }
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    int e = errno;
    ::unlink(temp_.c_str());
    throw FileWriteError(requested_, e);
  }
}

}  // namespace snapzel

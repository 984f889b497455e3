#include "platform/posix/ShareMemory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace snapzel {
namespace {

[[noreturn]] void ThrowErrno(const std::string& what) {
  throw ShareMemoryError(what + ": " + std::strerror(errno));
}

}  // namespace

ShareMemory::~ShareMemory() { CloseMapping(); }

bool ShareMemory::OpenMapping(const std::string& name, size_t size, Open how) {
  if (isOpen()) throw ShareMemoryError("aleady Open..");
  name_ = name;
  size_ = size;
  int flags = O_RDWR | O_CLOEXEC | (how == Open::CreateOrOpen ? O_CREAT : 0);
  int fd = ::shm_open(name.c_str(), flags, 0600);
  if (fd < 0) {
    if (how == Open::ExistingOnly && errno == ENOENT) return false;
    ThrowErrno(name);
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int e = errno;
    ::close(fd);
    errno = e;
    ThrowErrno(name);
  }
  // Only our own private block is trusted: another user could have created the name first.
  if (st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
    ::close(fd);
    throw ShareMemoryError(name + ": the block belongs to someone else");
  }
  if (static_cast<size_t>(st.st_size) < size) {
    if (how == Open::ExistingOnly || ::ftruncate(fd, static_cast<off_t>(size)) != 0) {
      ::close(fd);
      throw ShareMemoryError(name + ": the block is too small");
    }
  }
  void* view = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (view == MAP_FAILED) {
    int e = errno;
    ::close(fd);
    errno = e;
    ThrowErrno(name);
  }
  fd_ = fd;
  view_ = view;
  return true;
}

std::string ShareMemory::ReadText() const {
  if (!view_) return {};
  const char* p = static_cast<const char*>(view_);
  const void* nul = std::memchr(p, 0, size_);
  if (!nul) return {};
  return std::string(p, static_cast<const char*>(nul) - p);
}

void ShareMemory::WriteText(const std::string& text) {
  if (!view_) throw ShareMemoryError("not open");
  if (text.size() + 1 > size_) throw ShareMemoryError("text does not fit the shared block");
  std::memcpy(view_, text.c_str(), text.size() + 1);
}

void ShareMemory::CloseMapping() {
  if (view_) ::munmap(view_, size_);
  if (fd_ >= 0) ::close(fd_);
  view_ = nullptr;
  fd_ = -1;
}

void ShareMemory::Unlink() {
  if (!name_.empty()) ::shm_unlink(name_.c_str());
}

}  // namespace snapzel

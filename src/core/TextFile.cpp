#include "core/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace snapzel {
namespace {

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string ResolveLinks(const std::string& path) {
  char buf[PATH_MAX];
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::realpath(path.c_str(), buf)) return buf;
  return path;
}

}  // namespace

FileWriteError::FileWriteError(const std::string& path)
    : std::runtime_error("Unable to write to " + path), path_(path) {}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string data;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    data.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return data;
}

void ReplaceFileAtomically(const std::string& requested, const std::string& content) {
  const std::string path = ResolveLinks(requested);
  mode_t mode = 0644;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) throw FileWriteError(requested);
    mode = st.st_mode & 07777;
    // The read-only attribute alone: clear it, as the user only marked the file read-only.
    if (!(mode & S_IWUSR) && st.st_uid == ::geteuid()) {
      mode |= S_IWUSR;
      if (::chmod(path.c_str(), mode) != 0) throw FileWriteError(requested);
    }
    if (::access(path.c_str(), W_OK) != 0) throw FileWriteError(requested);
  }

  std::string tmp = path + ".XXXXXX";
  int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) throw FileWriteError(requested);
  bool ok = WriteAll(fd, content) && ::fchmod(fd, mode) == 0 && ::fdatasync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    throw FileWriteError(requested);
  }
}

}  // namespace snapzel

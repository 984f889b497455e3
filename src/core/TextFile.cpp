#include "core/TextFile.h"

#include "core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace snapzel {

FileWriteError::FileWriteError(const std::string& path, int errnum)
    : std::runtime_error("Unable to write to " + path),
      errnum_(errnum),
      path_(path),
      reason_(errnum ? std::strerror(errnum) : "") {}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string data;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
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

void ReplaceFileAtomically(const std::string& path, const std::string& content) {
  AtomicFileWriter file(path, AtomicFileWriter::ReadOnlyTarget::MakeWritable);
  file.Write(content.data(), content.size());
  file.Commit();
}

void ReplacePrivateFileAtomically(const std::string& path, const std::string& content) {
  AtomicFileWriter file(path, AtomicFileWriter::ReadOnlyTarget::MakeWritable);
  file.MakePrivate();
  file.Write(content.data(), content.size());
  file.Commit();
}

}  // namespace snapzel

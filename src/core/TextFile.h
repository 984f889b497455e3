#pragma once
// Whole-file reading and crash-safe replacement of small text files (settings, language lists).

#include <optional>
#include <stdexcept>
#include <string>

namespace snapzel {

// Raised when a file cannot be replaced; the message names the path.
class FileWriteError : public std::runtime_error {
 public:
  explicit FileWriteError(const std::string& path);
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Replaces the file with `content`: a temporary file beside it is written, flushed and
// renamed over the old one, so readers and crashes see the old or the new file, never a
// mix. A file that is only missing its owner write bit is made writable. Keeps the old
// file's permission bits; a symbolic link is followed and its target replaced.
// Throws FileWriteError on any other failure; the old file is then unchanged.
void ReplaceFileAtomically(const std::string& path, const std::string& content);

}  // namespace snapzel

#pragma once
// Whole-file reading and crash-safe replacement of small text files (settings, language lists).

#include <optional>
#include <stdexcept>
#include <string>

namespace snapzel {

// Raised when a file cannot be written; the message names the path, reason() gives the
// system's text for the cause ("No space left on device") when it is known.
class FileWriteError : public std::runtime_error {
 public:
  explicit FileWriteError(const std::string& path, int errnum = 0);
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }
  // The system's error number (0 when unknown).
  int error() const { return errnum_; }

 private:
  int errnum_ = 0;
  std::string path_;
  std::string reason_;
};

// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Replaces the file with `content`: a temporary file beside it is written, flushed and
// renamed over the old one, so readers and crashes see the old or the new file, never a
// mix. A file of ours that is only missing its owner write bit is written and made writable
// (the old file is untouched when the write fails). Keeps the old
// file's permission bits; a symbolic link is followed and its target replaced.
// Throws FileWriteError on any other failure; the old file is then unchanged.
void ReplaceFileAtomically(const std::string& path, const std::string& content);
// The same, leaving the file readable by its owner only.
void ReplacePrivateFileAtomically(const std::string& path, const std::string& content);

}  // namespace snapzel

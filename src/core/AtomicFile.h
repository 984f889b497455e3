#pragma once
// Writing a file so that it appears whole or not at all: the bytes go to a temporary file
// beside the target, which is flushed to disk and renamed over the target on Commit().
// A writer destroyed without Commit() removes its temporary file, so a failed write (disk
// full, no permission) never leaves a partial file and never damages the old one.

#include <memory>
#include <string>

#include "core/ByteSink.h"

namespace snapzel {

class AtomicFileWriter final : public ByteSink {
 public:
  // What to do with a target the user may not write: refuse it ("Permission denied"), or
  // (for the program's own settings file, which the user only marked read-only) write it
  // with its owner write bit set again.
  enum class ReadOnlyTarget { Refuse, MakeWritable };

  // Creates the temporary file (".snapzel-XXXXXX.tmp" in the target's folder). An existing
  // target keeps its permission bits; a symbolic link is followed and its target replaced.
  // Throws FileWriteError.
  explicit AtomicFileWriter(const std::string& path, ReadOnlyTarget readOnly = ReadOnlyTarget::Refuse);
  ~AtomicFileWriter() override;
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Buffered; throws FileWriteError.
  void Write(const void* data, size_t size) override;
  // Flushes, syncs and renames the file into place. Throws FileWriteError.
  void Commit();
  // The file becomes readable and writable by its owner only (it holds a secret).
  void MakePrivate() { mode_ &= 0700u; }

 private:
  void Flush();
  [[noreturn]] void Fail(int errnum);

  std::string requested_;
  std::string target_;
  std::string temp_;
  int fd_ = -1;
  unsigned mode_ = 0644;
  std::unique_ptr<char[]> buffer_;
  size_t used_ = 0;
};

}  // namespace snapzel

#pragma once
// An advisory whole-file lock (flock) that lasts as long as this object, or the process.

#include <string>

namespace snapzel {

class FileLock {
 public:
  FileLock() = default;
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  enum class Result { Acquired, HeldElsewhere, Failed };
  // Without waiting.
  Result TryAcquire(const std::string& path);
  // Waits until the lock is free; false when the file cannot be opened.
  bool Acquire(const std::string& path);
  // Waits at most timeoutMs; false when the lock stays taken or the file cannot be opened.
  bool AcquireWithin(const std::string& path, int timeoutMs);
  void Release();
  bool held() const { return fd_ >= 0; }

 private:
  Result Lock(const std::string& path, bool wait);
  int fd_ = -1;
};

}  // namespace snapzel

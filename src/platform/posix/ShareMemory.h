#pragma once
// A named shared-memory block (POSIX shm, private to the user) holding one NUL-terminated
// text at byte 0. A second start writes its command text into it; the running instance
// reads it while handling the forwarded message.

#include <cstddef>
#include <stdexcept>
#include <string>

namespace snapzel {

class ShareMemoryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ShareMemory {
 public:
  enum class Open { CreateOrOpen, ExistingOnly };

  ShareMemory() = default;
  ~ShareMemory();
  ShareMemory(const ShareMemory&) = delete;
  ShareMemory& operator=(const ShareMemory&) = delete;

  // Maps `size` bytes of the block `name` (created with mode 0600 when missing and allowed).
  // Throws ShareMemoryError "aleady Open.." when this object already holds a mapping, and
  // with the system's error text when the block cannot be opened, is not the user's own
  // private block, or is smaller than `size`. ExistingOnly returns false when there is none.
  bool OpenMapping(const std::string& name, size_t size, Open how = Open::CreateOrOpen);
  // The text from byte 0 up to the first NUL; empty when the block holds no terminator.
  std::string ReadText() const;
  // Copies the text and its NUL to byte 0; throws when they do not fit.
  void WriteText(const std::string& text);
  void CloseMapping();
  // Removes the name; the mapping stays usable until closed.
  void Unlink();

  bool isOpen() const { return view_ != nullptr; }
  const std::string& name() const { return name_; }
  size_t size() const { return size_; }

 private:
  int fd_ = -1;
  std::string name_;
  void* view_ = nullptr;
  size_t size_ = 0;
};

}  // namespace snapzel

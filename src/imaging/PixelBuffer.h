#pragma once
// Memory for pixels. First writes to fresh pages are the dominant cost of image work on the
// machines we run on, so large buffers are 2 MiB aligned and ask for transparent huge pages,
// and a few recently freed large buffers are kept and handed out again.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace snapzel {

// Pixel memory that belongs to someone else (e.g. memory shared with a display server, which
// wrote the pixels there); destroying the keeper gives the memory back.
class PixelMemoryKeeper {
 public:
  virtual ~PixelMemoryKeeper() = default;
};

class PixelBuffer {
 public:
  PixelBuffer() = default;
  // Uninitialised storage for `bytes` bytes (64-byte aligned); throws std::bad_alloc.
  explicit PixelBuffer(size_t bytes);
  // `bytes` bytes at `data` (64-byte aligned), kept by `keeper` until this buffer is destroyed.
  PixelBuffer(void* data, size_t bytes, std::unique_ptr<PixelMemoryKeeper> keeper);
  ~PixelBuffer();
  PixelBuffer(PixelBuffer&& other) noexcept;
  PixelBuffer& operator=(PixelBuffer&& other) noexcept;
  PixelBuffer(const PixelBuffer&) = delete;
  PixelBuffer& operator=(const PixelBuffer&) = delete;

  void* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  void Release();
  void* data_ = nullptr;
  size_t size_ = 0;      // bytes asked for
  size_t capacity_ = 0;  // bytes reserved (mapped size for large buffers, 0 for small ones)
  std::unique_ptr<PixelMemoryKeeper> keeper_;  // memory of someone else's
};

// Gives the kept large buffers back to the system (e.g. when the program goes idle).
void TrimPixelBufferCache();

}  // namespace snapzel

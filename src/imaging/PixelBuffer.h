#pragma once
// Memory for pixels. First writes to fresh pages are the dominant cost of image work on the
// machines we run on, so large buffers are 2 MiB aligned and ask for transparent huge pages,
// and a few recently freed large buffers are kept and handed out again.

#include <cstddef>
#include <cstdint>

namespace snapzel {

class PixelBuffer {
 public:
  PixelBuffer() = default;
  // Uninitialised storage for `bytes` bytes (64-byte aligned); throws std::bad_alloc.
  explicit PixelBuffer(size_t bytes);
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
};

// Gives the kept large buffers back to the system (e.g. when the program goes idle).
void TrimPixelBufferCache();

}  // namespace snapzel

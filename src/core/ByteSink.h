#pragma once
// Where encoders put their bytes: a file being written, or memory.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace snapzel {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Throws when the bytes cannot be taken (FileWriteError for files).
  virtual void Write(const void* data, size_t size) = 0;
};

class MemorySink final : public ByteSink {
 public:
  void Write(const void* data, size_t size) override {
    const auto* p = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + size);
  }
  std::vector<uint8_t> bytes;
};

}  // namespace snapzel

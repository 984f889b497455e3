#pragma once
// Little-endian reads from a byte span that never run past its end: a read outside the span
// throws CodecError with the decoder's "damaged file" message.

#include <cstdint>
#include <span>
#include <string>

#include "imaging/codecs/CodecError.h"

namespace snapzel {

class ByteReader {
 public:
  ByteReader(std::span<const uint8_t> data, std::string damagedMessage)
      : data_(data), damaged_(std::move(damagedMessage)) {}

  size_t size() const { return data_.size(); }
  bool Has(size_t offset, size_t count) const { return offset <= data_.size() && count <= data_.size() - offset; }
  void Need(size_t offset, size_t count) const {
    if (!Has(offset, count)) Fail();
  }
  [[noreturn]] void Fail() const { throw CodecError(damaged_); }

  uint8_t U8(size_t at) const {
    Need(at, 1);
    return data_[at];
  }
  uint16_t U16(size_t at) const {
    Need(at, 2);
    return static_cast<uint16_t>(data_[at] | (data_[at + 1] << 8));
  }
  uint32_t U32(size_t at) const {
    Need(at, 4);
    return uint32_t{data_[at]} | (uint32_t{data_[at + 1]} << 8) | (uint32_t{data_[at + 2]} << 16) |
           (uint32_t{data_[at + 3]} << 24);
  }
  int32_t I32(size_t at) const { return static_cast<int32_t>(U32(at)); }
  std::span<const uint8_t> Bytes(size_t at, size_t count) const {
    Need(at, count);
    return data_.subspan(at, count);
  }
  std::span<const uint8_t> From(size_t at) const {
    Need(at, 0);
    return data_.subspan(at);
  }

 private:
  std::span<const uint8_t> data_;
  std::string damaged_;
};

}  // namespace snapzel

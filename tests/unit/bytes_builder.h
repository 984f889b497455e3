#pragma once
// Little-endian byte strings for hand-made test files.

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace snapzel::testing {

struct Bytes {
  std::vector<uint8_t> v;
  Bytes& u8(unsigned x) {
    v.push_back(static_cast<uint8_t>(x));
    return *this;
  }
  Bytes& u16(unsigned x) { return u8(x & 0xFF).u8((x >> 8) & 0xFF); }
  Bytes& u32(uint32_t x) { return u16(x & 0xFFFF).u16(x >> 16); }
  Bytes& i32(int32_t x) { return u32(static_cast<uint32_t>(x)); }
  Bytes& raw(std::initializer_list<unsigned> bytes) {
    for (unsigned b : bytes) u8(b);
    return *this;
  }
  Bytes& append(const std::vector<uint8_t>& more) {
    v.insert(v.end(), more.begin(), more.end());
    return *this;
  }
  Bytes& zeros(size_t n) {
    v.insert(v.end(), n, 0);
    return *this;
  }
};

// A BITMAPINFOHEADER (40 bytes) with the given fields.
inline Bytes InfoHeader(int32_t width, int32_t height, unsigned bitCount, uint32_t compression = 0,
                        uint32_t colorsUsed = 0) {
  Bytes b;
  b.u32(40).i32(width).i32(height).u16(1).u16(bitCount).u32(compression).u32(0).i32(0).i32(0).u32(colorsUsed).u32(0);
  return b;
}

// A BMP file: file header, then `dib` (header, masks, palette), then the pixel bytes.
inline std::vector<uint8_t> BmpFile(const Bytes& dib, const std::vector<uint8_t>& pixels) {
  Bytes f;
  f.raw({'B', 'M'}).u32(uint32_t(14 + dib.v.size() + pixels.size())).u32(0).u32(uint32_t(14 + dib.v.size()));
  f.append(dib.v).append(pixels);
  return f.v;
}

}  // namespace snapzel::testing

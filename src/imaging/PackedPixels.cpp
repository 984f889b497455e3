#include "imaging/PackedPixels.h"

#include <bit>
#include <cstring>

namespace snapzel {
namespace {

constexpr bool kHostBigEndian = std::endian::native == std::endian::big;

// One channel of a mask, scaled to 0..255.
class Channel {
 public:
  explicit Channel(uint32_t mask)
      : shift_(mask ? std::countr_zero(mask) : 0), max_(mask ? mask >> std::countr_zero(mask) : 0) {}
  uint8_t operator()(uint32_t value) const {
    if (max_ == 0) return 0;
    uint32_t v = (value >> shift_) & max_;
    return static_cast<uint8_t>((v * 255u + max_ / 2) / max_);
  }

 private:
  int shift_;
  uint32_t max_;
};

uint32_t LoadPixel(const uint8_t* p, int bytes, bool bigEndian) {
  uint32_t v = 0;
  if (bigEndian)
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
  else
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// The hot path: a plain loop over contiguous words that GCC vectorises at -O3.
void OpaqueCopyRow(const uint32_t* __restrict src, Pixel* __restrict dst, int width) {
  for (int x = 0; x < width; ++x) dst[x] = src[x] | 0xFF000000u;
}

}  // namespace

bool PackedPixelFormat::IsHostXrgb32() const {
  return bitsPerPixel == 32 && bigEndian == kHostBigEndian && redMask == 0x00FF0000u &&
         greenMask == 0x0000FF00u && blueMask == 0x000000FFu;
}

void ImportPackedPixels(const uint8_t* src, size_t stride, const PackedPixelFormat& format, Bitmap32& dst,
                        int dx, int dy, int width, int height) {
  if (width <= 0 || height <= 0) return;
  if (format.IsHostXrgb32() && reinterpret_cast<uintptr_t>(src) % alignof(uint32_t) == 0 &&
      stride % sizeof(uint32_t) == 0) {
    for (int y = 0; y < height; ++y)
      OpaqueCopyRow(reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(y) * stride),
                    dst.row(dy + y) + dx, width);
    return;
  }
  const int bytes = format.bitsPerPixel / 8;
  const Channel red(format.redMask), green(format.greenMask), blue(format.blueMask);
  for (int y = 0; y < height; ++y) {
    const uint8_t* s = src + static_cast<size_t>(y) * stride;
    Pixel* d = dst.row(dy + y) + dx;
    for (int x = 0; x < width; ++x, s += bytes) {
      uint32_t v = LoadPixel(s, bytes, format.bigEndian);
      d[x] = MakePixel(red(v), green(v), blue(v));
    }
  }
}

}  // namespace snapzel

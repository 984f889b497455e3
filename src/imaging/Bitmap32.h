#pragma once
// A 32-bit image: width x height pixels of 0xAARRGGBB, rows stored top to bottom without
// padding. Grabs are opaque (alpha 0xFF). Move-only: a copy is always an explicit Clone().

#include <cstdint>
#include <cstring>
#include <utility>

#include "imaging/PixelBuffer.h"

namespace snapzel {

using Pixel = uint32_t;

inline constexpr Pixel MakePixel(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 0xFF) {
  return (Pixel{a} << 24) | (Pixel{r} << 16) | (Pixel{g} << 8) | Pixel{b};
}
inline constexpr uint8_t PixelAlpha(Pixel p) { return static_cast<uint8_t>(p >> 24); }
inline constexpr uint8_t PixelRed(Pixel p) { return static_cast<uint8_t>(p >> 16); }
inline constexpr uint8_t PixelGreen(Pixel p) { return static_cast<uint8_t>(p >> 8); }
inline constexpr uint8_t PixelBlue(Pixel p) { return static_cast<uint8_t>(p); }

// x / 255 rounded, exact for 0 <= x <= 255 * 255: the division of alpha blending.
inline constexpr uint32_t Div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

inline constexpr Pixel kOpaqueWhite = 0xFFFFFFFFu;
inline constexpr Pixel kOpaqueBlack = 0xFF000000u;

class Bitmap32 {
 public:
  Bitmap32() = default;
  // Pixels are left uninitialised; use Fill() or write every pixel.
  Bitmap32(int width, int height);
  Bitmap32(int width, int height, Pixel fill);
  // Pixels in memory made elsewhere (at least width * height * 4 bytes), taken over as they are.
  Bitmap32(int width, int height, PixelBuffer pixels);

  // A moved-from bitmap is empty.
  Bitmap32(Bitmap32&& other) noexcept;
  Bitmap32& operator=(Bitmap32&& other) noexcept;
  Bitmap32(const Bitmap32&) = delete;
  Bitmap32& operator=(const Bitmap32&) = delete;

  Bitmap32 Clone() const;

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  size_t pixelCount() const { return static_cast<size_t>(width_) * static_cast<size_t>(height_); }
  size_t byteCount() const { return pixelCount() * sizeof(Pixel); }
  // Bytes from one row to the next (always width * 4).
  int stride() const { return width_ * static_cast<int>(sizeof(Pixel)); }

  Pixel* bits() { return static_cast<Pixel*>(buffer_.data()); }
  const Pixel* bits() const { return static_cast<const Pixel*>(buffer_.data()); }
  Pixel* row(int y) { return bits() + static_cast<size_t>(y) * static_cast<size_t>(width_); }
  const Pixel* row(int y) const { return bits() + static_cast<size_t>(y) * static_cast<size_t>(width_); }
  Pixel& at(int x, int y) { return row(y)[x]; }
  Pixel at(int x, int y) const { return row(y)[x]; }

  void Fill(Pixel p);
  // Pixels equal, sizes equal.
  bool SameAs(const Bitmap32& other) const;

 private:
  int width_ = 0;
  int height_ = 0;
  PixelBuffer buffer_;
};

}  // namespace snapzel

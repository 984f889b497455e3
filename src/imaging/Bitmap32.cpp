#include "imaging/Bitmap32.h"

#include <algorithm>
#include <stdexcept>

namespace snapzel {

Bitmap32::Bitmap32(int width, int height) {
  if (width < 0 || height < 0) throw std::invalid_argument("negative bitmap size");
  if (width == 0 || height == 0) return;
  width_ = width;
  height_ = height;
  buffer_ = PixelBuffer(byteCount());
}

Bitmap32::Bitmap32(int width, int height, Pixel fill) : Bitmap32(width, height) { Fill(fill); }

Bitmap32::Bitmap32(int width, int height, PixelBuffer pixels) {
  if (width <= 0 || height <= 0) return;
  if (pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * sizeof(Pixel))
    throw std::invalid_argument("pixel memory smaller than the bitmap");
  width_ = width;
  height_ = height;
  buffer_ = std::move(pixels);
}

Bitmap32::Bitmap32(Bitmap32&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      buffer_(std::move(other.buffer_)) {}

Bitmap32& Bitmap32::operator=(Bitmap32&& other) noexcept {
  width_ = std::exchange(other.width_, 0);
  height_ = std::exchange(other.height_, 0);
  buffer_ = std::move(other.buffer_);
  return *this;
}

Bitmap32 Bitmap32::Clone() const {
  Bitmap32 copy(width_, height_);
  if (!empty()) std::memcpy(copy.bits(), bits(), byteCount());
  return copy;
}

void Bitmap32::Fill(Pixel p) {
  if (!empty()) std::fill_n(bits(), pixelCount(), p);
}

bool Bitmap32::SameAs(const Bitmap32& other) const {
  if (width_ != other.width_ || height_ != other.height_) return false;
  return empty() || std::memcmp(bits(), other.bits(), byteCount()) == 0;
}

}  // namespace snapzel

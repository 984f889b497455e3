#pragma once
// The largest image a decoder accepts. Sizes are checked from the header, before any pixel
// memory is taken, so a hostile file cannot make us allocate more than about 1 GiB.

#include <cstdint>
#include <string_view>

namespace snapzel {

// 256 Mi pixels (for example 16384 x 16384): 1 GiB as 32-bit pixels.
inline constexpr uint64_t kMaxImagePixels = uint64_t{1} << 28;
// No format we read stores a side above 65535 that we would want to open.
inline constexpr int64_t kMaxImageSide = 65535;

// Whether an image of width x height pixels may be made: at least 1 and at most the limits.
inline bool ImageSizeAllowed(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         static_cast<uint64_t>(width) * static_cast<uint64_t>(height) <= kMaxImagePixels;
}

// Throws CodecError naming the format when width x height is empty or above the limits.
void CheckImageSize(std::string_view format, int64_t width, int64_t height);

}  // namespace snapzel

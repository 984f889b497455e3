#pragma once
// An image as paper shows it: transparent parts over white, in colour or in gray. The print
// preview and the printout use the same pixels, so what the preview shows is what is printed.

#include <cstddef>
#include <cstdint>

#include "imaging/Bitmap32.h"

namespace snapzel {

// The gray of an opaque pixel: the weights of the editor's grayscale effect.
inline constexpr uint8_t GrayLevel(Pixel p) {
  return static_cast<uint8_t>((61u * PixelRed(p) + 174u * PixelGreen(p) + 21u * PixelBlue(p)) >> 8);
}

// `source` over white, opaque 0xFFRRGGBB rows into `rows` (`stride` bytes apart, at least
// width * 4 bytes each).
void FlattenOnWhite(const Bitmap32& source, uint8_t* rows, std::ptrdiff_t stride);
// `source` over white as one gray byte per pixel (GrayLevel) into `rows`. The source may be
// any rows of 0xAARRGGBB pixels (`sourceStride` bytes apart), such as a flattened copy.
void GrayOnWhite(const Pixel* source, std::ptrdiff_t sourceStride, int width, int height, uint8_t* rows,
                 std::ptrdiff_t stride);

}  // namespace snapzel

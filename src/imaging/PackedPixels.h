#pragma once
// Screen pixels as display servers deliver them (packed integers with channel masks) turned
// into opaque Bitmap32 pixels. The common 32-bit xRGB layout in host byte order takes a
// vectorised path whose cost is one pass over memory.

#include <cstddef>
#include <cstdint>

#include "imaging/Bitmap32.h"

namespace snapzel {

struct PackedPixelFormat {
  int bitsPerPixel = 32;  // 8, 16, 24 or 32
  bool bigEndian = false;  // byte order of a pixel in memory
  uint32_t redMask = 0x00FF0000u;
  uint32_t greenMask = 0x0000FF00u;
  uint32_t blueMask = 0x000000FFu;

  // 32 bits per pixel, 8 bits per channel at the places of 0xAARRGGBB, host byte order.
  bool IsHostXrgb32() const;
};

// Copies a width x height block of packed pixels (rows `stride` bytes apart) into `dst` at
// (dx, dy), with alpha 0xFF. The block must lie inside `dst`.
void ImportPackedPixels(const uint8_t* src, size_t stride, const PackedPixelFormat& format, Bitmap32& dst,
                        int dx, int dy, int width, int height);

}  // namespace snapzel

#pragma once
// Windows bitmaps, our own writer and reader (a small format, easy to keep safe).

#include <cstdint>
#include <span>

#include "core/ByteSink.h"
#include "imaging/Bitmap32.h"

namespace snapzel {

enum class BmpDepth {
  Rgb24,  // always 24 bits per pixel (saving through the dialog or to a chosen name)
  Own,    // the image's own format: 32 bits with alpha when it has transparency, else 24
};

// Throws CodecError when the image is too large for the format, and what the sink throws.
void EncodeBmp(const Bitmap32& image, ByteSink& out, BmpDepth depth);

// 1, 2, 4, 8 bits with a palette (also RLE4 and RLE8), 16, 24 and 32 bits (also with bit
// fields), bottom-up and top-down, the core, info, V4 and V5 headers. Throws CodecError.
Bitmap32 DecodeBmp(std::span<const uint8_t> file);

// The bitmap of an icon file's entry: an info header without the file header, whose height
// counts the colour rows and the rows of the 1-bit transparency mask after them.
Bitmap32 DecodeIconDib(std::span<const uint8_t> dib);

}  // namespace snapzel

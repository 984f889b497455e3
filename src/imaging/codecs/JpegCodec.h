#pragma once
// JPEG files through libjpeg-turbo. Written at quality 90, baseline (not progressive), colour
// (YCbCr with the library's default 2x2 chroma sampling); alpha is dropped. Read from
// baseline and progressive files in grey, colour and CMYK.

#include <cstdint>
#include <span>

#include "core/ByteSink.h"
#include "imaging/Bitmap32.h"

namespace snapzel {

inline constexpr int kJpegQuality = 90;

// Throws CodecError and what the sink throws.
void EncodeJpeg(const Bitmap32& image, ByteSink& out);

// A file that ends early or whose data breaks off is refused, not shown half grey.
// Throws CodecError.
Bitmap32 DecodeJpeg(std::span<const uint8_t> file);

}  // namespace snapzel

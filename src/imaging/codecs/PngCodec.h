#pragma once
// PNG files. Written as true colour (RGB, or RGBA when the image has transparency), zlib
// level 7, the Sub filter on every row, not interlaced, IDAT chunks of at most 65535 bytes.
// The deflate work is split into row bands compressed on all cores; each band is primed with
// the 32 KiB before it and the bands are joined into one zlib stream, so the file is the same
// kind of file a single-threaded writer makes, within a fraction of a percent in size.
// Read with libpng: every colour type, bit depth and interlacing, into 32-bit pixels.

#include <cstdint>
#include <span>

#include "core/ByteSink.h"
#include "imaging/Bitmap32.h"

namespace snapzel {

inline constexpr int kPngCompressionLevel = 7;
inline constexpr size_t kPngMaxIdatBytes = 65535;

// `threads` = 0: one band per core. Throws CodecError and what the sink throws.
void EncodePng(const Bitmap32& image, ByteSink& out, int threads = 0);

// Throws CodecError.
Bitmap32 DecodePng(std::span<const uint8_t> file);

}  // namespace snapzel

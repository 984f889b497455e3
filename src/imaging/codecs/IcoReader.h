#pragma once
// Icon files (.ico, and cursors in the same container): the largest, deepest entry.

#include <cstdint>
#include <span>

#include "imaging/Bitmap32.h"

namespace snapzel {

// Entries are bitmaps with a transparency mask or embedded PNG images. Throws CodecError.
Bitmap32 DecodeIco(std::span<const uint8_t> file);

}  // namespace snapzel

#pragma once
// Whether an image has pixels that are not fully opaque: such images keep their alpha
// channel when a format can store it (PNG, the 32-bit BMP of auto-save).

#include "imaging/Bitmap32.h"

namespace snapzel {

bool HasTransparency(const Bitmap32& image);

}  // namespace snapzel

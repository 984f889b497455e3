#pragma once
// Mosaic: blocks of (2 radius + 1) x (2 radius + 1) pixels from the top-left corner, each set to
// the average of its pixels.

#include "imaging/Bitmap32.h"

namespace snapzel {

// Every block (cut at the right and bottom edges) takes the averages of alpha, red, green and
// blue over its pixels, rounded down. `target` takes the size of `source` and may be `source`
// itself. A radius below 0 counts as 0 (blocks of one pixel: the picture is copied).
void Pixelate(Bitmap32& target, const Bitmap32& source, int radius, int threads = 0);

}  // namespace snapzel

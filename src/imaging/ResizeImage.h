#pragma once
// Scaling a picture to a new size with a tent (linear) kernel: bilinear interpolation when
// enlarging; when reducing, the tent is widened by the reduction so every source pixel counts.

#include "imaging/Bitmap32.h"

namespace snapzel {

// A side scaled by a percentage: round(side x percent / 100), halves to even, at least 1.
int ScaledSide(int side, int percent);

// The picture resampled to newWidth x newHeight (each at least 1); all four channels are
// filtered alike. The caller keeps the size within the image limits.
void ResizeImage(Bitmap32& bitmap, int newWidth, int newHeight, int threads = 0);

// The same into `target`, which takes the new size; `source` is left as it is.
void ResampleInto(Bitmap32& target, const Bitmap32& source, int newWidth, int newHeight, int threads = 0);

}  // namespace snapzel

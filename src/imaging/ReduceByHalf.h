#pragma once
// Half-size copies of an image, each pixel the average of the 2 x 2 pixels it stands for: the
// levels the document view draws from below 100%, where sampling every other pixel would drop
// thin lines and text.

#include "core/Geometry.h"
#include "imaging/Bitmap32.h"

namespace snapzel {

// The size of the half-size copy of a width or height (odd sizes round up).
inline int HalfSize(int size) { return (size + 1) / 2; }

// Computes the pixels of `area` (in `half`'s pixels, clipped to it) of `half`, the half-size
// copy of `source`; `half` must already have the half size. The last row and column of an odd
// source are averaged with themselves.
void ReduceByHalf(const Bitmap32& source, Bitmap32& half, const Rect& area);

}  // namespace snapzel

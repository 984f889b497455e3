#pragma once
// Mirror images and quarter turns of a 32-bit bitmap.

#include "imaging/Bitmap32.h"

namespace snapzel {

// Left to right, in place.
void FlipHorizontal(Bitmap32& bitmap, int threads = 0);
// Top to bottom, in place.
void FlipVertical(Bitmap32& bitmap, int threads = 0);
// The pixel order reversed, in place.
void Rotate180(Bitmap32& bitmap, int threads = 0);
// Clockwise: the top row becomes the right column. Width and height swap.
void Rotate90(Bitmap32& bitmap, int threads = 0);
// Counter-clockwise: the top row becomes the left column. Width and height swap.
void Rotate270(Bitmap32& bitmap, int threads = 0);

}  // namespace snapzel

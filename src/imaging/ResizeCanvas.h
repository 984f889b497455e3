#pragma once
// A new canvas size: the bitmap takes the new size filled with a colour and the old picture is
// copied back unscaled, placed by the side or corner of the canvas that was dragged.

#include "core/Geometry.h"
#include "imaging/Bitmap32.h"

namespace snapzel {

// The dragged side or corner; the old picture stays at the opposite one.
enum class CanvasAnchor { Left, Top, Right, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

// Where the old picture's top-left corner lands on the new canvas.
Point CanvasImageOffset(CanvasAnchor anchor, int oldWidth, int oldHeight, int newWidth, int newHeight);

// Parts of the old picture beyond the new canvas are cut off. Sizes below 1 are raised to 1.
void ResizeCanvas(Bitmap32& bitmap, Pixel fill, int newWidth, CanvasAnchor anchor, int newHeight);

// The same with the old picture's top-left corner at `offset` on the new canvas.
void ResizeCanvasAt(Bitmap32& bitmap, Pixel fill, int newWidth, int newHeight, Point offset);

// Where the old picture lands for a place on a 3 x 3 grid (0 top-left, 1 top, 2 top-right, 3 left,
// 4 centre ... 8 bottom-right): at the start, the middle (rounded down) or the end of each axis.
Point CanvasGridOffset(int place, int oldWidth, int oldHeight, int newWidth, int newHeight);

}  // namespace snapzel

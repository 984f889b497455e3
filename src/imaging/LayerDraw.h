#pragma once
// Drawing one bitmap onto another the way editor layers are drawn: copied (opaque) or blended
// by each pixel's alpha times a master alpha, at its own size or stretched to a rectangle by
// taking the nearest pixel. Parts outside the target are dropped.

#include <cstdint>

#include "core/Geometry.h"
#include "imaging/Bitmap32.h"

namespace snapzel {

enum class DrawMode {
  Opaque,  // pixels are copied, alpha and master alpha ignored
  Blend,   // pixels are blended by their alpha x master alpha / 255
};

// `count` pixels of `src` drawn over `dst`.
void DrawPixels(Pixel* dst, const Pixel* src, int count, DrawMode mode, uint8_t masterAlpha);

// `src` at its own size with its top-left corner at `at`.
void DrawBitmap(Bitmap32& dst, const Bitmap32& src, Point at, DrawMode mode, uint8_t masterAlpha);

// `src` stretched to `target` (in `dst` pixels), nearest pixel.
void DrawBitmapStretched(Bitmap32& dst, const Bitmap32& src, const Rect& target, DrawMode mode, uint8_t masterAlpha);

// Every pixel of `bitmap` gets alpha 255.
void MakeOpaque(Bitmap32& bitmap);

// Sets every pixel of `area` (clipped to the bitmap) to `value`.
void FillRect(Bitmap32& bitmap, const Rect& area, Pixel value);

// A copy of the pixels of `area` (which must lie inside the bitmap).
Bitmap32 CopyRect(const Bitmap32& bitmap, const Rect& area);

}  // namespace snapzel

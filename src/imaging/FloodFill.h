#pragma once
// The Fill tool's flood fill: every pixel 4-connected to the seed that has exactly the seed's
// colour (red, green and blue; no tolerance) gets the new colour, opaque.

#include "core/Geometry.h"
#include "imaging/Bitmap32.h"

namespace snapzel {

// False, with nothing changed, for a seed outside the bitmap or one that already has the
// colour. Scanline spans on an explicit stack: any image size fills without recursion.
// `changed` receives the bounding box of the filled pixels.
bool FloodFill(Bitmap32& bitmap, Point seed, Pixel colour, Rect* changed = nullptr);

// Whether FloodFill would change anything: the seed lies inside and has another colour.
inline bool FillWouldChange(const Bitmap32& bitmap, Point seed, Pixel colour) {
  if (seed.x < 0 || seed.y < 0 || seed.x >= bitmap.width() || seed.y >= bitmap.height()) return false;
  return ((bitmap.at(seed.x, seed.y) ^ colour) & 0x00FFFFFFu) != 0;
}

}  // namespace snapzel

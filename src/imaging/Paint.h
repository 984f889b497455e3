#pragma once
// Simple painting on a Bitmap32: an image blended over it, an area filled.

#include "core/Geometry.h"
#include "core/Region.h"
#include "imaging/Bitmap32.h"

namespace snapzel {

// Draws `src`, whose pixels are premultiplied ARGB (as cursor images are), over `dst` with its
// top-left corner at `at`; parts outside `dst` are dropped. `dst` keeps its alpha.
void BlendPremultipliedOver(Bitmap32& dst, const Bitmap32& src, Point at);

// Sets every pixel of `dst` inside `region` (in `dst`'s own coordinates) to `value`.
void FillRegion(Bitmap32& dst, const Region& region, Pixel value);

}  // namespace snapzel

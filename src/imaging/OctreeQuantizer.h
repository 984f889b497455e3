#pragma once
// Colour reduction by an octree with 8 bits per channel: every colour of the image goes into
// a tree whose levels split red, green and blue by one bit each; whenever the tree holds more
// leaves than wanted, the deepest node added last is merged into one leaf with the average of
// its children. The leaves are the colours. An image with no more distinct colours than wanted
// keeps them all exactly.

#include <vector>

#include "imaging/Bitmap32.h"

namespace snapzel {

// At most `maxColors` (>= 1) opaque colours, in tree order. Alpha is ignored.
std::vector<Pixel> OctreeQuantize(const Bitmap32& image, int maxColors);

}  // namespace snapzel

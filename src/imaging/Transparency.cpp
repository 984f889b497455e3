#include "imaging/Transparency.h"

namespace snapzel {

bool HasTransparency(const Bitmap32& image) {
  // AND of every pixel per row: a vectorised sweep that stops at the first row with a gap.
  for (int y = 0; y < image.height(); ++y) {
    const Pixel* p = image.row(y);
    Pixel all = 0xFFFFFFFFu;
    for (int x = 0; x < image.width(); ++x) all &= p[x];
    if ((all >> 24) != 0xFF) return true;
  }
  return false;
}

}  // namespace snapzel

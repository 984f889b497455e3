#include "editor/model/SizeChoices.h"

#include <algorithm>
#include <cmath>

#include "imaging/ResizeImage.h"
#include "imaging/codecs/ImageLimits.h"

namespace snapzel {

ImageSize ImageResizeResult(bool byPercent, int percent, int width, int height, ImageSize old) {
  if (byPercent) return {ScaledSide(old.width, percent), ScaledSide(old.height, percent)};
  return {std::max(width, 1), std::max(height, 1)};
}

int KeptAspectSide(int edited, double ratio) {
  return static_cast<int>(std::clamp(std::nearbyint(edited * ratio), 0.0, 2147483647.0));
}

bool NewSizeAllowed(ImageSize size) { return ImageSizeAllowed(size.width, size.height); }

}  // namespace snapzel

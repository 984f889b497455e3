#include "editor/model/ViewGeometry.h"

#include <algorithm>

namespace snapzel {

double ImageOriginAlong(int viewSize, double scaledImageSize, int scrollPosition, bool centred) {
  if (centred && viewSize > scaledImageSize + 2 * kOversizedMargin)
    return std::floor((viewSize - scaledImageSize) / 2);
  return kOversizedMargin - scrollPosition;
}

int ScrollRangeAlong(int viewSize, double scaledImageSize) {
  const int content = static_cast<int>(std::ceil(scaledImageSize)) + 2 * kOversizedMargin;
  return std::max(0, content - viewSize);
}

}  // namespace snapzel

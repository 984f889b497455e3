#pragma once
// The whiteboard's view of its picture: a whole-number zoom from 1 to 10 and a scroll
// position in view pixels. Points and areas go between view and picture pixels here, so the
// painting only ever touches the visible part.

#include "core/Geometry.h"

namespace snapzel {

inline constexpr int kWhiteboardMinScale = 1;
inline constexpr int kWhiteboardMaxScale = 10;

struct WhiteboardView {
  int scale = 1;
  Point scroll;        // view pixel shown at the view's top-left, in zoomed picture pixels
  int pictureWidth = 0;
  int pictureHeight = 0;
  int viewWidth = 0;
  int viewHeight = 0;

  // The picture pixel under a view pixel (may lie outside the picture).
  Point ToPicture(Point view) const;
  // The view pixels a picture area covers.
  Rect ToView(const Rect& picture) const;
  // The picture pixels a view area shows (whole pixels, clipped to the picture).
  Rect SourceOf(const Rect& view) const;
  // The scroll position kept within the zoomed picture.
  void ClampScroll();
  // Zooms by `steps` (within 1 ... 10), keeping the picture pixel under `anchor` (view pixels)
  // where it is as far as the scroll range allows. False when the scale did not change.
  bool Zoom(int steps, Point anchor);
  void ScrollBy(int dx, int dy);
};

}  // namespace snapzel

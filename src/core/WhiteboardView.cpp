#include "core/WhiteboardView.h"

#include <algorithm>

namespace snapzel {
namespace {

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

Point WhiteboardView::ToPicture(Point view) const {
  return {FloorDiv(view.x + scroll.x, scale), FloorDiv(view.y + scroll.y, scale)};
}

Rect WhiteboardView::ToView(const Rect& picture) const {
  return {picture.left * scale - scroll.x, picture.top * scale - scroll.y, picture.right * scale - scroll.x,
          picture.bottom * scale - scroll.y};
}

Rect WhiteboardView::SourceOf(const Rect& view) const {
  const Rect r{FloorDiv(view.left + scroll.x, scale), FloorDiv(view.top + scroll.y, scale),
               FloorDiv(view.right + scroll.x + scale - 1, scale), FloorDiv(view.bottom + scroll.y + scale - 1, scale)};
  return Intersect(r, Rect{0, 0, pictureWidth, pictureHeight});
}

void WhiteboardView::ClampScroll() {
  scroll.x = std::clamp(scroll.x, 0, std::max(0, pictureWidth * scale - viewWidth));
  scroll.y = std::clamp(scroll.y, 0, std::max(0, pictureHeight * scale - viewHeight));
}

bool WhiteboardView::Zoom(int steps, Point anchor) {
  const int next = std::clamp(scale + steps, kWhiteboardMinScale, kWhiteboardMaxScale);
  if (next == scale) return false;
  const Point at = ToPicture(anchor);
  scale = next;
  scroll = {at.x * scale - anchor.x, at.y * scale - anchor.y};
  ClampScroll();
  return true;
}

void WhiteboardView::ScrollBy(int dx, int dy) {
  scroll.x += dx;
  scroll.y += dy;
  ClampScroll();
}

}  // namespace snapzel

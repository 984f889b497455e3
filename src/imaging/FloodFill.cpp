#include "imaging/FloodFill.h"

#include <algorithm>
#include <vector>

namespace snapzel {
namespace {

constexpr Pixel kRgb = 0x00FFFFFFu;

// A span [left, right] of row y - dy that was filled; row y is to be explored from it.
struct Span {
  int y, left, right, dy;
};

}  // namespace

bool FloodFill(Bitmap32& bitmap, Point seed, Pixel colour, Rect* changed) {
  const int w = bitmap.width(), h = bitmap.height();
  if (seed.x < 0 || seed.y < 0 || seed.x >= w || seed.y >= h) return false;
  const Pixel old = bitmap.at(seed.x, seed.y) & kRgb;
  const Pixel fill = colour | 0xFF000000u;
  if (old == (fill & kRgb)) return false;

  Rect box{seed.x, seed.y, seed.x + 1, seed.y + 1};
  std::vector<Span> stack;
  auto push = [&](int y, int left, int right, int dy) {
    if (y + dy >= 0 && y + dy < h) stack.push_back({y, left, right, dy});
  };
  auto matches = [&](const Pixel* row, int x) { return (row[x] & kRgb) == old; };

  push(seed.y, seed.x, seed.x, 1);
  push(seed.y + 1, seed.x, seed.x, -1);
  while (!stack.empty()) {
    const Span s = stack.back();
    stack.pop_back();
    const int y = s.y + s.dy;
    Pixel* row = bitmap.row(y);
    // Extend left from the parent span's left end.
    int x = s.left;
    while (x >= 0 && matches(row, x)) row[x--] = fill;
    int left = x + 1;
    // Blocked at the parent's left end: only look for open pixels further along under the span.
    bool skip = x >= s.left;
    if (!skip) {
      // Spilled past the parent's left end: the row beyond the parent may continue there too.
      if (left < s.left) push(y, left, s.left - 1, -s.dy);
      x = s.left + 1;
    }
    do {
      if (!skip) {
        while (x < w && matches(row, x)) row[x++] = fill;
        push(y, left, x - 1, s.dy);
        box.left = std::min(box.left, left);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y + 1);
        if (x > s.right + 1) push(y, s.right + 1, x - 1, -s.dy);
      }
      skip = false;
      for (++x; x <= s.right && !matches(row, x); ++x) {}
      left = x;
    } while (x <= s.right);
  }
  if (changed) *changed = box;
  return true;
}

}  // namespace snapzel

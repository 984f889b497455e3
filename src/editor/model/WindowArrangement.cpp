#include "editor/model/WindowArrangement.h"

#include <algorithm>
#include <cmath>

namespace snapzel {
namespace {

// Splits `length` starting at `start` into `parts` nearly equal pieces; piece i is returned.
std::pair<int, int> Piece(int start, int length, int parts, int i) {
  int a = start + static_cast<int>(static_cast<long long>(length) * i / parts);
  int b = start + static_cast<int>(static_cast<long long>(length) * (i + 1) / parts);
  return {a, b};
}

}  // namespace

Rect TileArea(int clientWidth, int clientHeight, int statusBarHeight, int ribbonHeight) {
  return {0, 0, std::max(0, clientWidth - 4), std::max(0, clientHeight - statusBarHeight - ribbonHeight - 42)};
}

std::vector<Rect> TileRects(int count, const Rect& area, TileDirection direction) {
  std::vector<Rect> rects;
  if (count <= 0) return rects;
  const int groups = count <= 3 ? 1 : static_cast<int>(std::floor(std::sqrt(static_cast<double>(count))));
  const bool horizontal = direction == TileDirection::Horizontal;
  int placed = 0;
  for (int g = 0; g < groups; ++g) {
    // Earlier groups take the smaller share, so the remainder goes to the last ones.
    const int inGroup = count / groups + (g >= groups - count % groups ? 1 : 0);
    for (int i = 0; i < inGroup; ++i, ++placed) {
      if (horizontal) {
        auto [x0, x1] = Piece(area.left, area.Width(), groups, g);
        auto [y0, y1] = Piece(area.top, area.Height(), inGroup, i);
        rects.push_back({x0, y0, x1, y1});
      } else {
        auto [y0, y1] = Piece(area.top, area.Height(), groups, g);
        auto [x0, x1] = Piece(area.left, area.Width(), inGroup, i);
        rects.push_back({x0, y0, x1, y1});
      }
    }
  }
  return rects;
}

}  // namespace snapzel

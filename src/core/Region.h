#pragma once
// An area of the screen made of whole pixels: a set of disjoint rectangles kept in one
// canonical form (horizontal bands from top to bottom, rectangles left to right inside a band,
// vertically adjacent bands with the same spans merged), so equal areas compare equal.

#include <vector>

#include "core/Geometry.h"

namespace snapzel {

class Region {
 public:
  Region() = default;
  explicit Region(const Rect& r);
  // The union of any rectangles, overlapping or not; empty ones are ignored.
  static Region FromRects(const std::vector<Rect>& rects);

  const std::vector<Rect>& rects() const { return rects_; }
  bool empty() const { return rects_.empty(); }
  // Smallest rectangle holding the region; all zero when empty.
  Rect Bounds() const;
  bool Contains(Point p) const;
  Region Translated(int dx, int dy) const;

  friend Region Union(const Region& a, const Region& b);
  friend Region Intersect(const Region& a, const Region& b);
  // What of `a` lies outside `b`.
  friend Region Subtract(const Region& a, const Region& b);
  friend bool operator==(const Region&, const Region&) = default;

 private:
  std::vector<Rect> rects_;
};

Region Union(const Region& a, const Region& b);
Region Intersect(const Region& a, const Region& b);
Region Subtract(const Region& a, const Region& b);

}  // namespace snapzel

#include "core/Region.h"

#include <algorithm>

namespace snapzel {
namespace {

struct Span {
  int left;
  int right;
  friend bool operator==(const Span&, const Span&) = default;
};

enum class Op { Union, Intersect, Subtract };

bool Keep(Op op, bool inA, bool inB) {
  switch (op) {
    case Op::Union: return inA || inB;
    case Op::Intersect: return inA && inB;
    case Op::Subtract: return inA && !inB;
  }
  return false;
}

// Rectangles sorted by top, walked band by band: `Active` gives the rectangles that cover the
// band starting at y (every band edge is some rectangle's edge, so a rectangle covers a band
// either wholly or not at all).
class BandWalker {
 public:
  explicit BandWalker(const std::vector<Rect>& rects) {
    for (const Rect& r : rects)
      if (!r.IsEmpty()) sorted_.push_back(r);
    std::sort(sorted_.begin(), sorted_.end(), [](const Rect& a, const Rect& b) { return a.top < b.top; });
  }

  void AddEdges(std::vector<int>& ys) const {
    for (const Rect& r : sorted_) {
      ys.push_back(r.top);
      ys.push_back(r.bottom);
    }
  }

  // Merged spans of the band [y, ...); bands must be asked for top to bottom.
  const std::vector<Span>& SpansAt(int y) {
    while (next_ < sorted_.size() && sorted_[next_].top <= y) active_.push_back(sorted_[next_++]);
    std::erase_if(active_, [y](const Rect& r) { return r.bottom <= y; });
    spans_.clear();
    for (const Rect& r : active_) spans_.push_back({r.left, r.right});
    std::sort(spans_.begin(), spans_.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
    size_t out = 0;
    for (const Span& s : spans_) {
      if (out > 0 && s.left <= spans_[out - 1].right)
        spans_[out - 1].right = std::max(spans_[out - 1].right, s.right);
      else
        spans_[out++] = s;
    }
    spans_.resize(out);
    return spans_;
  }

 private:
  std::vector<Rect> sorted_;
  std::vector<Rect> active_;
  std::vector<Span> spans_;
  size_t next_ = 0;
};

bool Covers(const std::vector<Span>& spans, int x) {
  for (const Span& s : spans)
    if (x >= s.left && x < s.right) return true;
  return false;
}

std::vector<Span> CombineSpans(const std::vector<Span>& a, const std::vector<Span>& b, Op op) {
  std::vector<int> xs;
  for (const Span& s : a) xs.insert(xs.end(), {s.left, s.right});
  for (const Span& s : b) xs.insert(xs.end(), {s.left, s.right});
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  std::vector<Span> out;
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    if (!Keep(op, Covers(a, xs[i]), Covers(b, xs[i]))) continue;
    if (!out.empty() && out.back().right == xs[i])
      out.back().right = xs[i + 1];
    else
      out.push_back({xs[i], xs[i + 1]});
  }
  return out;
}

std::vector<Rect> Combine(const std::vector<Rect>& a, const std::vector<Rect>& b, Op op) {
  BandWalker walkA(a), walkB(b);
  std::vector<int> ys;
  walkA.AddEdges(ys);
  walkB.AddEdges(ys);
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

  std::vector<Rect> out;
  std::vector<Span> previous;  // spans of the band that ends where the next one may continue
  size_t previousStart = 0;
  int previousBottom = 0;
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    int top = ys[i], bottom = ys[i + 1];
    std::vector<Span> spans = CombineSpans(walkA.SpansAt(top), walkB.SpansAt(top), op);
    if (spans.empty()) {
      previous.clear();
      continue;
    }
    if (!previous.empty() && previousBottom == top && spans == previous) {
      for (size_t k = previousStart; k < out.size(); ++k) out[k].bottom = bottom;
    } else {
      previousStart = out.size();
      for (const Span& s : spans) out.push_back({s.left, top, s.right, bottom});
      previous = std::move(spans);
    }
    previousBottom = bottom;
  }
  return out;
}

}  // namespace

Region::Region(const Rect& r) {
  if (!r.IsEmpty()) rects_.push_back(r);
}

Region Region::FromRects(const std::vector<Rect>& rects) {
  Region region;
  region.rects_ = Combine(rects, {}, Op::Union);
  return region;
}

Rect Region::Bounds() const {
  Rect bounds;
  for (const Rect& r : rects_) bounds = Unite(bounds, r);
  return bounds;
}

bool Region::Contains(Point p) const {
  return std::any_of(rects_.begin(), rects_.end(), [p](const Rect& r) { return r.Contains(p); });
}

Region Region::Translated(int dx, int dy) const {
  Region moved;
  moved.rects_.reserve(rects_.size());
  for (const Rect& r : rects_) moved.rects_.push_back(r.Translated(dx, dy));
  return moved;
}

Region Union(const Region& a, const Region& b) {
  Region r;
  r.rects_ = Combine(a.rects_, b.rects_, Op::Union);
  return r;
}

Region Intersect(const Region& a, const Region& b) {
  Region r;
  r.rects_ = Combine(a.rects_, b.rects_, Op::Intersect);
  return r;
}

Region Subtract(const Region& a, const Region& b) {
  Region r;
  r.rects_ = Combine(a.rects_, b.rects_, Op::Subtract);
  return r;
}

}  // namespace snapzel

#include <gtest/gtest.h>

#include <random>

#include "core/Region.h"

namespace snapzel {
namespace {

using Rects = std::vector<Rect>;

TEST(Region, CanonicalFormMergesAndSplitsIntoBands) {
  struct Case {
    const char* name;
    Rects input;
    Rects expected;
  } cases[] = {
      {"empty", {}, {}},
      {"empty_rects_dropped", {{5, 5, 5, 9}, {1, 1, 0, 3}}, {}},
      {"one", {{1, 2, 3, 4}}, {{1, 2, 3, 4}}},
      {"side_by_side_merge", {{0, 0, 10, 10}, {10, 0, 20, 10}}, {{0, 0, 20, 10}}},
      {"stacked_merge", {{0, 0, 10, 10}, {0, 10, 10, 20}}, {{0, 0, 10, 20}}},
      {"overlap", {{0, 0, 10, 10}, {5, 5, 15, 15}},
       {{0, 0, 10, 5}, {0, 5, 15, 10}, {5, 10, 15, 15}}},
      {"duplicate", {{0, 0, 4, 4}, {0, 0, 4, 4}}, {{0, 0, 4, 4}}},
      {"gap_keeps_bands_apart", {{0, 0, 10, 2}, {0, 3, 10, 5}}, {{0, 0, 10, 2}, {0, 3, 10, 5}}},
      {"two_spans_in_a_band", {{0, 0, 2, 2}, {5, 0, 7, 2}}, {{0, 0, 2, 2}, {5, 0, 7, 2}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Region::FromRects(c.input).rects(), c.expected) << c.name;
}

TEST(Region, SetOperationsTable) {
  const Region square(Rect{0, 0, 10, 10});
  const Region right(Rect{5, 0, 15, 10});
  const Region hole(Rect{3, 3, 7, 7});
  const Region far(Rect{100, 100, 110, 110});
  struct Case {
    const char* name;
    Region result;
    Rects expected;
  } cases[] = {
      {"union_overlapping", Union(square, right), {{0, 0, 15, 10}}},
      {"union_disjoint", Union(square, far), {{0, 0, 10, 10}, {100, 100, 110, 110}}},
      {"intersect", Intersect(square, right), {{5, 0, 10, 10}}},
      {"intersect_disjoint", Intersect(square, far), {}},
      {"subtract_side", Subtract(square, right), {{0, 0, 5, 10}}},
      {"subtract_hole", Subtract(square, hole), {{0, 0, 10, 3}, {0, 3, 3, 7}, {7, 3, 10, 7}, {0, 7, 10, 10}}},
      {"subtract_all", Subtract(hole, square), {}},
      {"subtract_nothing", Subtract(square, Region()), {{0, 0, 10, 10}}},
      {"hole_filled_again", Union(Subtract(square, hole), hole), {{0, 0, 10, 10}}},
      {"translated", Region(Rect{0, 0, 2, 2}).Translated(-5, 7), {{-5, 7, -3, 9}}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result.rects(), c.expected) << c.name;
  EXPECT_EQ(Subtract(square, hole).Bounds(), (Rect{0, 0, 10, 10}));
  EXPECT_TRUE(Region().Bounds().IsZero());
  EXPECT_TRUE(Subtract(square, hole).Contains({0, 0}));
  EXPECT_FALSE(Subtract(square, hole).Contains({3, 3}));
  EXPECT_TRUE(Subtract(square, hole).Contains({7, 6}));
  EXPECT_FALSE(Subtract(square, hole).Contains({10, 5}));
}

// Every operation agrees pixel by pixel with a plain bitmap of the same sets.
TEST(Region, OperationsMatchPixelSetsOnRandomRectangles) {
  std::mt19937 random(7);
  auto randomRects = [&] {
    Rects rects;
    std::uniform_int_distribution<int> coord(-8, 24), count(0, 6);
    for (int n = count(random); n > 0; --n) {
      int a = coord(random), b = coord(random), c = coord(random), d = coord(random);
      rects.push_back({std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d)});
    }
    return rects;
  };
  auto inRects = [](const Rects& rects, Point p) {
    for (const Rect& r : rects)
      if (r.Contains(p)) return true;
    return false;
  };
  for (int round = 0; round < 300; ++round) {
    const Rects ra = randomRects(), rb = randomRects();
    const Region a = Region::FromRects(ra), b = Region::FromRects(rb);
    const Region u = Union(a, b), i = Intersect(a, b), s = Subtract(a, b);
    for (const Region* r : {&u, &i, &s})
      for (size_t k = 1; k < r->rects().size(); ++k) {
        const Rect& p = r->rects()[k - 1];
        const Rect& q = r->rects()[k];
        ASSERT_TRUE(p.top < q.top || (p.top == q.top && p.right < q.left)) << "bands out of order";
      }
    for (int y = -9; y < 26; ++y) {
      for (int x = -9; x < 26; ++x) {
        const Point p{x, y};
        const bool inA = inRects(ra, p), inB = inRects(rb, p);
        ASSERT_EQ(a.Contains(p), inA);
        ASSERT_EQ(u.Contains(p), inA || inB);
        ASSERT_EQ(i.Contains(p), inA && inB);
        ASSERT_EQ(s.Contains(p), inA && !inB);
      }
    }
  }
}

}  // namespace
}  // namespace snapzel

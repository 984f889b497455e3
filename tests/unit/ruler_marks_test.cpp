#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "editor/model/RulerMarks.h"

namespace snapzel {
namespace {

std::vector<RulerMark> Only(const std::vector<RulerMark>& marks, RulerMarkKind kind) {
  std::vector<RulerMark> out;
  for (const RulerMark& m : marks)
    if (m.kind == kind) out.push_back(m);
  return out;
}

std::vector<int> Pixels(const std::vector<RulerMark>& marks) {
  std::vector<int> out;
  for (const RulerMark& m : marks) out.push_back(m.pixel);
  return out;
}

TEST(RulerMarks, LinesTicksAndLabelsPerScale) {
  using L = std::vector<RulerMark>;
  using K = RulerMarkKind;
  struct Case {
    double scale;
    int offset;
    L lines;
    std::vector<int> longTicks;  // the first few
    std::vector<int> shortTicks;
  } cases[] = {
      // 100%: numbered every 100 image pixels, 8-pixel ticks every 50, 4-pixel ticks every 10.
      {1, 0, {{2, K::Line, 0}, {102, K::Line, 100}, {202, K::Line, 200}}, {52, 152}, {12, 22, 32, 42, 62}},
      // 50%: numbered every 100 view pixels (200 image pixels), 4-pixel ticks every 20 image
      // pixels, no 8-pixel ticks.
      {0.5, 0, {{1, K::Line, 0}, {101, K::Line, 200}, {201, K::Line, 400}}, {}, {11, 21, 31, 41, 51}},
      // 200%: the same marks in image pixels, twice as far apart.
      {2, 0, {{4, K::Line, 0}, {204, K::Line, 100}}, {104}, {24, 44, 64, 84, 124}},
      // Scrolled by 30 view pixels at 100%.
      {1, 30, {{72, K::Line, 100}, {172, K::Line, 200}}, {22, 122, 222}, {2, 12, 32, 42, 52}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    const std::vector<RulerMark> marks = RulerMarks(c.scale, c.offset, 250);
    EXPECT_EQ(Only(marks, K::Line), c.lines);
    std::vector<int> longs = Pixels(Only(marks, K::LongTick));
    longs.resize(std::min(longs.size(), c.longTicks.size()));
    EXPECT_EQ(longs, c.longTicks);
    std::vector<int> shorts = Pixels(Only(marks, K::ShortTick));
    shorts.resize(std::min(shorts.size(), c.shortTicks.size()));
    EXPECT_EQ(shorts, c.shortTicks);
  }
}

TEST(RulerMarks, TinyScalesDrawNoTicksWhoseStepRoundsToZero) {
  const std::vector<RulerMark> marks = RulerMarks(0.04, 0, 400);
  EXPECT_TRUE(Only(marks, RulerMarkKind::ShortTick).empty());
  EXPECT_FALSE(Only(marks, RulerMarkKind::Line).empty());
  EXPECT_TRUE(RulerMarks(0.001, 0, 100).empty());
}

TEST(RulerMarks, MarkerAndOffsetMatchTheView) {
  EXPECT_EQ(RulerMarkerPixel(1, 0, 10), 12);
  EXPECT_EQ(RulerMarkerPixel(2, 0, 10), 24);
  // The offset the view feeds puts image pixel 0, and the marker, where the image starts.
  for (double scale : {0.25, 0.5, 1.0, 2.0, 3.0, 16.0}) {
    const int offset = RulerOffsetFor(scale, 37);
    EXPECT_EQ(Only(RulerMarks(scale, offset, 300), RulerMarkKind::Line).front(), (RulerMark{37, RulerMarkKind::Line, 0}))
        << scale;
    EXPECT_EQ(RulerMarkerPixel(scale, offset, 5), static_cast<int>(std::nearbyint(37 + 5 * scale))) << scale;
  }
}

}  // namespace
}  // namespace snapzel

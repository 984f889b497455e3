// Stitching a scrolling capture: a simulated scrolling area (a tall content image, a view with
// optional static bands, a caret, blank stretches) is scrolled step by step and the stitched
// image is compared with the content row by row.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "imaging/ScrollStitch.h"

namespace snapzel {
namespace {

// Row y of the content has a colour that encodes y, with a little texture across the row.
Pixel ContentPixel(int x, int y) { return MakePixel(static_cast<uint8_t>(y >> 8), static_cast<uint8_t>(y), (x / 8) % 2 ? 0x40 : 0xC0); }

struct Area {
  int width = 96;
  int view = 400;           // rows of the area
  int contentRows = 4000;   // 0: endless
  int topBand = 0;          // static rows above the moving part
  int bottomBand = 0;       // static rows below it
  int blankFrom = -1;       // content rows [blankFrom, blankTo) are white
  int blankTo = -1;
  bool caret = false;       // a 2 x 14 caret at content row 30, shown every other view

  int MovingRows() const { return view - topBand - bottomBand; }
  int MaxPosition() const { return contentRows ? contentRows - MovingRows() : 1 << 30; }

  Pixel ContentAt(int x, int y) const {
    if (y >= blankFrom && y < blankTo) return kOpaqueWhite;
    return ContentPixel(x, y);
  }

  Bitmap32 View(int position, bool caretOn) const {
    Bitmap32 v(width, view);
    for (int y = 0; y < view; ++y) {
      for (int x = 0; x < width; ++x) {
        Pixel p;
        if (y < topBand) p = MakePixel(0x11, 0x22, static_cast<uint8_t>(y));
        else if (y >= view - bottomBand) p = MakePixel(0x33, 0x44, static_cast<uint8_t>(y));
        else p = ContentAt(x, position + y - topBand);
        v.at(x, y) = p;
      }
    }
    if (caretOn) {
      for (int y = 30 - position; y < 44 - position; ++y)
        if (y >= 0 && y < MovingRows())
          for (int x = 10; x < 12; ++x) v.at(x, topBand + y) = kOpaqueBlack;
    }
    return v;
  }
};

struct ScrollRun {
  Bitmap32 image;
  StitchStep last = StitchStep::Appended;
  int steps = 0;
};

ScrollRun Scroll(const Area& area, const std::function<int(int)>& increment, bool hint, StitchOptions options = {},
           int maxSteps = 100000) {
  int position = 0;
  ScrollStitcher stitcher(area.View(0, area.caret), options);
  ScrollRun run;
  for (int i = 0; i < maxSteps; ++i) {
    const int before = position;
    position = std::min(position + increment(i), area.MaxPosition());
    const bool caretOn = area.caret && (i % 2 == 1);
    // With `hint` the target reports whether it scrolled, as a scroll bar shows it.
    run.last = stitcher.AddView(area.View(position, caretOn), hint && position != before);
    if (run.last != StitchStep::Appended) break;
    ++run.steps;
  }
  run.image = stitcher.Assemble();
  return run;
}

// The first row (of `rows`) where the image differs from the expected rows, or -1.
int FirstWrongRow(const Bitmap32& image, const std::function<Pixel(int, int)>& expected, int rows) {
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.at(x, y) != expected(x, y)) return y;
  return -1;
}

TEST(ScrollStitch, EveryRowOnceWhateverTheStep) {
  struct Case {
    std::string name;
    int view;
    std::vector<int> increments;  // cycled
  };
  const std::vector<Case> cases = {
      {"steady 37", 400, {37}},
      {"steady 230, beyond the old 150-pixel search", 400, {230}},
      {"a step of three quarters of the view", 400, {300}},
      {"uneven steps", 400, {37, 50, 11, 120, 1}},
      {"single rows", 100, {1}},
      {"a tall view with a large step", 1000, {600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Area area;
    area.view = c.view;
    const ScrollRun run = Scroll(area, [&](int i) { return c.increments[i % c.increments.size()]; }, false);
    EXPECT_EQ(run.last, StitchStep::End);
    ASSERT_EQ(run.image.height(), area.contentRows);
    EXPECT_EQ(FirstWrongRow(run.image, [&](int x, int y) { return area.ContentAt(x, y); }, area.contentRows), -1);
  }
}

TEST(ScrollStitch, StaticBandsAppearOnce) {
  struct Case {
    std::string name;
    int top, bottom;
  };
  for (const Case& c : std::vector<Case>{{"2-pixel border", 2, 2}, {"sticky header", 40, 0}, {"sticky footer", 0, 25},
                                         {"7-row bottom border only", 0, 7}}) {
    SCOPED_TRACE(c.name);
    Area area;
    area.topBand = c.top;
    area.bottomBand = c.bottom;
    const ScrollRun run = Scroll(area, [](int) { return 37; }, false);
    ASSERT_EQ(run.image.height(), c.top + area.contentRows + c.bottom);
    const Bitmap32 first = area.View(0, false);
    const Bitmap32 lastView = area.View(area.MaxPosition(), false);
    const int wrong = FirstWrongRow(
        run.image,
        [&](int x, int y) {
          if (y < c.top) return first.at(x, y);
          if (y >= c.top + area.contentRows) return lastView.at(x, y - c.top - area.contentRows + area.view - c.bottom);
          return area.ContentAt(x, y - c.top);
        },
        run.image.height());
    EXPECT_EQ(wrong, -1);
  }
}

TEST(ScrollStitch, BlankStretchTallerThanTheViewNeedsTheTargetsWord) {
  Area area;
  area.blankFrom = 1000;
  area.blankTo = 2200;  // three views of nothing
  // The scroll bar says the content moves: the capture goes on through the blank rows.
  const ScrollRun moved = Scroll(area, [](int) { return 50; }, true);
  ASSERT_EQ(moved.image.height(), area.contentRows);
  EXPECT_EQ(FirstWrongRow(moved.image, [&](int x, int y) { return area.ContentAt(x, y); }, area.contentRows), -1);
  // Without it an unchanged view is the end.
  const ScrollRun blind = Scroll(area, [](int) { return 50; }, false);
  EXPECT_EQ(blind.last, StitchStep::End);
  EXPECT_LT(blind.image.height(), 2200);
  EXPECT_EQ(FirstWrongRow(blind.image, [&](int x, int y) { return area.ContentAt(x, y); }, blind.image.height()), -1);
}

TEST(ScrollStitch, BlankLinesShorterThanTheViewDoNotEndTheCapture) {
  Area area;
  area.blankFrom = 1500;
  area.blankTo = 1800;
  const ScrollRun run = Scroll(area, [](int) { return 45; }, false);
  EXPECT_EQ(run.last, StitchStep::End);
  ASSERT_EQ(run.image.height(), area.contentRows);
  EXPECT_EQ(FirstWrongRow(run.image, [&](int x, int y) { return area.ContentAt(x, y); }, area.contentRows), -1);
}

TEST(ScrollStitch, BlinkingCaretChangesNoRowCount) {
  Area area;
  area.caret = true;
  area.width = 400;
  const ScrollRun run = Scroll(area, [](int) { return 13; }, false);
  ASSERT_EQ(run.image.height(), area.contentRows);
  // Only the caret's own pixels may differ from the content.
  int differing = 0;
  for (int y = 0; y < run.image.height(); ++y)
    for (int x = 0; x < run.image.width(); ++x)
      if (run.image.at(x, y) != area.ContentAt(x, y)) {
        ++differing;
        EXPECT_TRUE(x >= 10 && x < 12 && y >= 30 && y < 44) << x << "," << y;
      }
  EXPECT_LE(differing, 28);
}

TEST(ScrollStitch, StepsThatCannotBeMeasuredEndWithWhatWasTaken) {
  Area area;
  // A step of a whole view (or more) leaves nothing to compare: the first view only.
  const ScrollRun whole = Scroll(area, [](int) { return 400; }, false);
  EXPECT_EQ(whole.last, StitchStep::Unmatched);
  EXPECT_EQ(whole.image.height(), 400);
  // A step past the searched range after good steps: what was taken so far, nothing copied
  // from outside the area.
  const ScrollRun late = Scroll(area, [](int i) { return i < 3 ? 50 : 390; }, false);
  EXPECT_EQ(late.last, StitchStep::Unmatched);
  ASSERT_EQ(late.image.height(), 550);
  EXPECT_EQ(FirstWrongRow(late.image, [&](int x, int y) { return area.ContentAt(x, y); }, 550), -1);
  // Content that does not move at all.
  const ScrollRun still = Scroll(area, [](int) { return 0; }, false);
  EXPECT_EQ(still.last, StitchStep::End);
  EXPECT_EQ(still.image.height(), 400);
}

TEST(ScrollStitch, PeriodicContentIsNotGuessed) {
  // Stripes 20 rows apart with new rows at the bottom: 20, 40, 60 ... fit equally well.
  Bitmap32 a(64, 200), b(64, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 64; ++x) {
      a.at(x, y) = (y % 20) < 3 ? kOpaqueBlack : kOpaqueWhite;
      b.at(x, y) = y >= 190 ? MakePixel(0x80, static_cast<uint8_t>(y), 0) : a.at(x, y);
    }
  ScrollStitcher stitcher(a, {});
  EXPECT_EQ(stitcher.AddView(b), StitchStep::Unmatched);
}

TEST(ScrollStitch, SizeCapStopsAnEndlessPage) {
  struct Case {
    std::string name;
    StitchOptions options;
    int width;
    int expectedRows;
  };
  StitchOptions rows;
  rows.maxRows = 2000;
  StitchOptions pixels;
  pixels.maxPixels = 96 * 1234;
  const std::vector<Case> cases = {{"row limit", rows, 96, 2000}, {"pixel limit", pixels, 96, 1234}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Area area;
    area.contentRows = 0;
    area.width = c.width;
    area.bottomBand = 3;
    const ScrollRun run = Scroll(area, [](int) { return 37; }, false, c.options);
    EXPECT_EQ(run.last, StitchStep::Capped);
    ASSERT_EQ(run.image.height(), c.expectedRows);
    EXPECT_EQ(FirstWrongRow(run.image, [&](int x, int y) { return area.ContentAt(x, y); }, c.expectedRows - 3), -1);
  }
}

TEST(ScrollStitch, DefaultCapIsTheJpegSideAndThePixelLimit) {
  Bitmap32 view(8192, 100, kOpaqueWhite);
  ScrollStitcher wide(view, {});
  EXPECT_EQ(wide.maxRows(), static_cast<int>((uint64_t{1} << 28) / 8192));
  Bitmap32 narrow(100, 100, kOpaqueWhite);
  ScrollStitcher tall(narrow, {});
  EXPECT_EQ(tall.maxRows(), 65500);
}

TEST(ScrollStitch, OffsetSearchPrefersThePreviousStepAmongEquals) {
  // A view that is blank but for a line near the top: every offset that moves the line out of
  // the overlap fits, so only the previous step can decide.
  Bitmap32 before(64, 100, kOpaqueWhite), after(64, 100, kOpaqueWhite);
  for (int x = 0; x < 64; ++x) before.at(x, 5) = kOpaqueBlack;
  const ViewHashes hb = HashView(before, 0, 64), ha = HashView(after, 0, 64);
  EXPECT_EQ(FindScrollOffset(hb, ha, 0, 100, 0, 0.01).kind, OffsetMatch::Kind::Ambiguous);
  const OffsetMatch withPrevious = FindScrollOffset(hb, ha, 0, 100, 30, 0.01);
  EXPECT_EQ(withPrevious.kind, OffsetMatch::Kind::Found);
  EXPECT_EQ(withPrevious.offset, 30);
}

}  // namespace
}  // namespace snapzel

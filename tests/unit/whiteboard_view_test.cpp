#include <gtest/gtest.h>

#include "core/WhiteboardView.h"

namespace snapzel {
namespace {

WhiteboardView View5120() {
  WhiteboardView v;
  v.pictureWidth = v.viewWidth = 5120;
  v.pictureHeight = v.viewHeight = 1440;
  return v;
}

TEST(WhiteboardView, ZoomKeepsThePixelUnderThePointerWithinTheScrollRange) {
  WhiteboardView v = View5120();
  EXPECT_FALSE(v.Zoom(-1, {10, 10}));  // already at 1
  struct Case {
    Point anchor;
    Point picture;  // the pixel under the anchor before and after
  };
  for (const Case& c : {Case{{2000, 700}, {2000, 700}}, Case{{0, 0}, {0, 0}}, Case{{5119, 1439}, {5119, 1439}}}) {
    WhiteboardView z = View5120();
    for (int i = 0; i < 12; ++i) z.Zoom(1, c.anchor);
    EXPECT_EQ(z.scale, kWhiteboardMaxScale);
    EXPECT_EQ(z.ToPicture(c.anchor), c.picture);
    EXPECT_GE(z.scroll.x, 0);
    EXPECT_LE(z.scroll.x, 5120 * 10 - 5120);
    EXPECT_LE(z.scroll.y, 1440 * 10 - 1440);
  }
  v.Zoom(2, {0, 0});
  v.ScrollBy(-500, 100000);
  EXPECT_EQ(v.scroll, (Point{0, 1440 * 3 - 1440}));
}

TEST(WhiteboardView, ViewAreasMapToTheFewPicturePixelsTheyShow) {
  WhiteboardView v = View5120();
  v.Zoom(9, {0, 0});
  v.scroll = {25, 7};
  EXPECT_EQ(v.ToPicture({0, 0}), (Point{2, 0}));
  EXPECT_EQ(v.ToPicture({4, 2}), (Point{2, 0}));
  EXPECT_EQ(v.ToPicture({5, 3}), (Point{3, 1}));
  // A 1920 x 1080 part of the view needs 193 x 109 picture pixels at most, not the desktop.
  const Rect source = v.SourceOf({0, 0, 1920, 1080});
  EXPECT_EQ(source, (Rect{2, 0, 195, 109}));
  const Rect back = v.ToView(source);
  EXPECT_LE(back.left, 0);
  EXPECT_GE(back.right, 1920);
  EXPECT_TRUE(v.SourceOf({-100, -100, -30, -30}).IsEmpty());  // left of and above the scrolled picture
}

}  // namespace
}  // namespace snapzel

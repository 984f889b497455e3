// Two monitors, the second left of the primary (a 3200x1080 screen with RandR monitors LEFT
// 1280x1024 at root 0,0 and RIGHT 1920x1080 at root 1280,0, RIGHT primary): virtual-screen
// coordinates start at x = -1280, and grabs, regions and the pointer follow them.

#include "x11_fixture.h"

namespace snapzel::test {
namespace {

class TwoMonitors : public X11Fixture {
 protected:
  DesktopOptions Desktop() const override {
    return {.width = 3200,
            .height = 1080,
            .xrandr = {{"--setmonitor", "LEFT", "1280/338x1024/270+0+0", "none"},
                       {"--setmonitor", "RIGHT", "1920/508x1080/286+1280+0", "screen"}},
            .openbox = false};
  }
};

TEST_F(TwoMonitors, VirtualDesktopStartsLeftOfThePrimary) {
  const VirtualScreen screen = grabber().Screen();
  ASSERT_EQ(screen.monitors.size(), 2u);
  EXPECT_EQ(screen.Primary(), (Rect{0, 0, 1920, 1080}));
  EXPECT_EQ(screen.desktop, (Rect{-1280, 0, 1920, 1080}));
  EXPECT_EQ(grabber().MonitorUnionRegion(),
            Region::FromRects({{-1280, 0, 0, 1024}, {0, 0, 1920, 1080}}));
}

TEST_F(TwoMonitors, FullGrabSpansBothMonitorsAndPrimaryGrabOnlyThePrimary) {
  const Bitmap32 left = PatternImage(64, 48, 1), right = PatternImage(64, 48, 2);
  client().CreateWindow(100, 200, left, {.overrideRedirect = true});    // virtual (-1180, 200)
  client().CreateWindow(1300, 300, right, {.overrideRedirect = true});  // virtual (20, 300)

  const Bitmap32 all = grabber().GrabScreen(false, false);
  ASSERT_EQ(all.width(), 3200);
  ASSERT_EQ(all.height(), 1080);
  EXPECT_EQ(State().lastCaptureRect, (Rect{-1280, 0, 1920, 1080}));
  EXPECT_TRUE(ShowsPicture(all, {100, 200}, left));
  EXPECT_TRUE(ShowsPicture(all, {1300, 300}, right));

  State().lastCaptureRect = {};
  const Bitmap32 primary = grabber().GrabScreen(true, false);
  ASSERT_EQ(primary.width(), 1920);
  ASSERT_EQ(primary.height(), 1080);
  EXPECT_TRUE(ShowsPicture(primary, {20, 300}, right));
  // Still the whole virtual desktop.
  EXPECT_EQ(State().lastCaptureRect, (Rect{-1280, 0, 1920, 1080}));

  EXPECT_TRUE(ShowsPicture(grabber().GrabArea(Rect::FromSize(-1180, 200, 64, 48)), {0, 0}, left));
}

TEST_F(TwoMonitors, PrimaryGrabDrawsTheCursorWhereThePointerIs) {
  client().CreateWindow(1280, 0, Bitmap32(400, 300, MakePixel(200, 200, 200)), {.overrideRedirect = true});
  client().WarpPointer(1280 + 150, 100);
  const CursorSnapshot cursor = grabber().TakeCursorSnapshot();
  ASSERT_TRUE(cursor.HasCursor());
  EXPECT_EQ(cursor.position, (Point{150, 100}));

  const Bitmap32 plain = grabber().GrabScreen(true, false);
  const Bitmap32 with = grabber().GrabScreen(true, true);
  // Every changed pixel lies in the cursor's box at the pointer minus the hot spot.
  const Rect box = Rect::FromSize(150 - cursor.hotSpot.x, 100 - cursor.hotSpot.y, cursor.image.width(),
                                  cursor.image.height());
  Rect changed;
  for (int y = 0; y < plain.height(); ++y)
    for (int x = 0; x < plain.width(); ++x)
      if (with.at(x, y) != plain.at(x, y)) changed = Unite(changed, Rect::FromSize(x, y, 1, 1));
  ASSERT_FALSE(changed.IsEmpty());
  EXPECT_EQ(Intersect(changed, box), changed);
  for (int y = 0; y < cursor.image.height(); ++y)
    for (int x = 0; x < cursor.image.width(); ++x)
      if (PixelAlpha(cursor.image.at(x, y)) == 0xFF) {
        ASSERT_EQ(with.at(box.left + x, box.top + y), cursor.image.at(x, y));
      }
}

TEST_F(TwoMonitors, WindowOverTheStripUnderNoMonitorIsWhiteThere) {
  // Straddles LEFT's lower edge (y 1024) and the border between the monitors (x 1280).
  const Bitmap32 picture = PatternImage(200, 100);
  const xcb_window_t w = client().CreateWindow(1200, 1000, picture, {.overrideRedirect = true});
  const Rect box{1200 - 1280, 1000, 1400 - 1280, 1080};
  const WindowShape shape = grabber().WindowShapeRegion(w);
  EXPECT_FALSE(shape.ownShape);
  EXPECT_EQ(shape.region, Region::FromRects({{-80, 1000, 0, 1024}, {0, 1000, 120, 1080}}));
  const Bitmap32 image = grabber().GrabWindow(w, false);
  ASSERT_EQ(image.width(), 200);
  ASSERT_EQ(image.height(), 80);
  EXPECT_EQ(State().lastCaptureRect, box);
  EXPECT_EQ(image.at(0, 0), PatternPixel(0, 0));
  EXPECT_EQ(image.at(79, 23), PatternPixel(79, 23));
  EXPECT_EQ(image.at(0, 24), kOpaqueWhite);
  EXPECT_EQ(image.at(79, 79), kOpaqueWhite);
  EXPECT_EQ(image.at(80, 79), PatternPixel(80, 79));
}

}  // namespace
}  // namespace snapzel::test

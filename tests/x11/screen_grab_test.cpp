// Grabs of the screen: the right pixels at the right place, with and without shared memory,
// the pointer drawn at its hot spot, and empty results instead of failures.

#include "x11_fixture.h"

namespace snapzel::test {
namespace {

class ScreenGrab : public X11Fixture {};

TEST_F(ScreenGrab, FullGrabShowsAWindowsPixelsWhereItIs) {
  const Bitmap32 picture = PatternImage(203, 117);
  const xcb_window_t w = client().CreateWindow(150, 90, picture);
  const Rect inside = client().InsideRect(w);

  ASSERT_TRUE(grabber().UsesShm());
  x11::X11ScreenGrabber plain(desktop().display().c_str(), {.useShm = false});
  ASSERT_FALSE(plain.UsesShm());
  for (x11::X11ScreenGrabber* g : {&grabber(), &plain}) {
    State().lastCaptureRect = {};
    const Bitmap32 image = g->GrabScreen(false, false);
    ASSERT_EQ(image.width(), 1280);
    ASSERT_EQ(image.height(), 800);
    EXPECT_TRUE(ShowsPicture(image, {inside.left, inside.top}, picture));
    EXPECT_EQ(State().lastCaptureRect, (Rect{0, 0, 1280, 800}));
  }
  // Both paths deliver the same frame, and an area grab is the same pixels.
  EXPECT_TRUE(grabber().GrabScreen(true, false).SameAs(plain.GrabScreen(true, false)));
  const Bitmap32 area = grabber().GrabArea(inside);
  EXPECT_TRUE(ShowsPicture(area, {0, 0}, picture));
  EXPECT_TRUE(ShowsPicture(plain.GrabArea(inside), {0, 0}, picture));
}

TEST_F(ScreenGrab, AreaPartlyOffTheScreenIsBlackThereAndLeavesTheLastRectAlone) {
  const Bitmap32 picture = PatternImage(40, 30);
  client().CreateWindow(0, 0, picture, {.overrideRedirect = true});
  State().lastCaptureRect = {1, 2, 3, 4};
  const Bitmap32 image = grabber().GrabArea({-10, -5, 40, 30});
  ASSERT_EQ(image.width(), 50);
  ASSERT_EQ(image.height(), 35);
  EXPECT_EQ(image.at(0, 0), kOpaqueBlack);
  EXPECT_EQ(image.at(9, 34), kOpaqueBlack);
  EXPECT_EQ(image.at(49, 4), kOpaqueBlack);
  EXPECT_EQ(image.at(10, 5), PatternPixel(0, 0));
  EXPECT_EQ(image.at(49, 34), PatternPixel(39, 29));
  EXPECT_TRUE(grabber().GrabArea({-100, -100, -50, -50}).SameAs(Bitmap32(50, 50, kOpaqueBlack)));
  EXPECT_TRUE(grabber().GrabArea({5, 5, 5, 50}).empty());
  EXPECT_EQ(State().lastCaptureRect, (Rect{1, 2, 3, 4}));
}

TEST_F(ScreenGrab, CursorIsDrawnWithItsHotSpotAtThePointer) {
  const Bitmap32 picture = PatternImage(300, 200);
  const xcb_window_t w = client().CreateWindow(100, 100, picture, {.overrideRedirect = true});
  const Rect inside = client().InsideRect(w);
  const Point pointer{inside.left + 57, inside.top + 81};
  client().WarpPointer(pointer.x, pointer.y);

  const CursorSnapshot cursor = grabber().TakeCursorSnapshot();
  ASSERT_TRUE(cursor.hasPosition);
  EXPECT_EQ(cursor.position, pointer);
  ASSERT_TRUE(cursor.HasCursor());

  const Bitmap32 plain = grabber().GrabScreen(false, false);
  const Bitmap32 with = grabber().GrabScreen(false, true);
  const Rect box = Rect::FromSize(pointer.x - cursor.hotSpot.x, pointer.y - cursor.hotSpot.y, cursor.image.width(),
                                  cursor.image.height());
  int opaque = 0, changed = 0;
  for (int y = 0; y < plain.height(); ++y) {
    for (int x = 0; x < plain.width(); ++x) {
      const Point p{x, y};
      const Pixel c = box.Contains(p) ? cursor.image.at(x - box.left, y - box.top) : 0;
      changed += with.at(x, y) != plain.at(x, y);
      if (PixelAlpha(c) == 0xFF) {
        ++opaque;
        ASSERT_EQ(with.at(x, y), c) << "cursor pixel at " << x << ", " << y;
      } else if (PixelAlpha(c) == 0) {
        ASSERT_EQ(with.at(x, y), plain.at(x, y)) << "unchanged pixel at " << x << ", " << y;
      }
    }
  }
  EXPECT_GT(opaque, 10);
  EXPECT_GT(changed, 10);
}

TEST(ScreenGrabWithoutDisplay, EveryCallGivesAnEmptyResult) {
  x11::X11ScreenGrabber grabber("/nonexistent/snapzel-test-socket:0");
  State().lastCaptureRect = {5, 6, 7, 8};
  EXPECT_FALSE(grabber.Available());
  EXPECT_TRUE(grabber.Screen().empty());
  EXPECT_TRUE(grabber.GrabScreen(false, true).empty());
  EXPECT_TRUE(grabber.GrabArea({0, 0, 10, 10}).empty());
  EXPECT_TRUE(grabber.GrabWindow(0x400001, true).empty());
  EXPECT_TRUE(grabber.GrabWindowDirect(0x400001).empty());
  EXPECT_FALSE(grabber.TakeCursorSnapshot().hasPosition);
  EXPECT_TRUE(grabber.MonitorUnionRegion().empty());
  EXPECT_TRUE(grabber.WindowShapeRegion(0x400001).region.empty());
  EXPECT_TRUE(grabber.OverlapRegion(0x400001, 0x400002).empty());
  EXPECT_EQ(grabber.ChildWindowAt(0x400001, {1, 1}), 0u);
  EXPECT_TRUE(grabber.ClientRectOnScreen(0x400001).IsZero());
  EXPECT_TRUE(grabber.TopLevelWindows().empty());
  EXPECT_EQ(grabber.ActiveWindow(), 0u);
  EXPECT_EQ(State().lastCaptureRect, (Rect{5, 6, 7, 8}));
}

}  // namespace
}  // namespace snapzel::test

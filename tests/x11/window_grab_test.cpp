// Grabs of one window: its frame box from the screen, white outside its shape, only what is on
// a monitor, its own contents through Composite, and the window lists and states around it.

#include "x11_fixture.h"

namespace snapzel::test {
namespace {

class WindowGrab : public X11Fixture {};

TEST_F(WindowGrab, GrabsTheFrameBoxWithTheClientPixelsInside) {
  const Bitmap32 picture = PatternImage(220, 160);
  const xcb_window_t w = client().CreateWindow(200, 150, picture);
  const Rect frame = client().InsideRect(client().FrameOf(w));
  const Rect inside = client().InsideRect(w);
  ASSERT_NE(frame, inside) << "openbox decorates the window";

  EXPECT_EQ(grabber().WindowRect(w), frame);
  EXPECT_EQ(grabber().ClientRectOnScreen(w), inside);
  const WindowShape shape = grabber().WindowShapeRegion(w);
  EXPECT_FALSE(shape.ownShape);
  EXPECT_EQ(shape.region, Region(frame));

  const Bitmap32 image = grabber().GrabWindow(w, false);
  ASSERT_EQ(image.width(), frame.Width());
  ASSERT_EQ(image.height(), frame.Height());
  EXPECT_TRUE(ShowsPicture(image, {inside.left - frame.left, inside.top - frame.top}, picture));
  EXPECT_EQ(State().lastCaptureRect, frame);

  State().lastCaptureRect = {};
  const Bitmap32 direct = grabber().GrabWindowDirect(w);
  EXPECT_TRUE(direct.SameAs(image));
  EXPECT_EQ(State().lastCaptureRect, frame);
}

TEST_F(WindowGrab, EllipticWindowIsWhiteOutsideItsShape) {
  const int width = 180, height = 120;
  const Bitmap32 picture = PatternImage(width, height);
  const xcb_window_t w = client().CreateWindow(300, 200, picture, {.undecorated = true});
  client().ShapeEllipse(w, width, height);
  const Rect inside = client().InsideRect(w);

  const WindowShape shape = grabber().WindowShapeRegion(w);
  ASSERT_TRUE(shape.ownShape);
  EXPECT_EQ(shape.region.Bounds(), inside);
  const Bitmap32 image = grabber().GrabWindow(w, false);
  ASSERT_EQ(image.width(), width);
  ASSERT_EQ(image.height(), height);
  EXPECT_EQ(State().lastCaptureRect, inside);
  int white = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (shape.region.Contains({inside.left + x, inside.top + y})) {
        ASSERT_EQ(image.at(x, y), PatternPixel(x, y)) << x << ", " << y;
      } else {
        ASSERT_EQ(image.at(x, y), kOpaqueWhite) << x << ", " << y;
        ++white;
      }
    }
  }
  // The four corners of the box, about (1 - pi / 4) of it.
  EXPECT_NEAR(white, width * height * 0.2146, width * height * 0.02);
  EXPECT_EQ(image.at(0, 0), kOpaqueWhite);
  EXPECT_EQ(image.at(width / 2, height / 2), PatternPixel(width / 2, height / 2));
}

TEST_F(WindowGrab, WindowPartlyOffTheScreenGivesOnlyTheVisiblePart) {
  const Bitmap32 picture = PatternImage(200, 100);
  const xcb_window_t w = client().CreateWindow(100, 100, picture);
  client().Move(client().FrameOf(w), -60, 740);
  const Rect frame = client().InsideRect(client().FrameOf(w));
  const Rect inside = client().InsideRect(w);
  ASSERT_LT(frame.left, 0);
  ASSERT_GT(frame.bottom, 800);

  const Rect visible{0, frame.top, frame.right, 800};
  EXPECT_EQ(grabber().WindowShapeRegion(w).region, Region(visible));
  const Bitmap32 image = grabber().GrabWindow(w, false);
  ASSERT_EQ(image.width(), visible.Width());
  ASSERT_EQ(image.height(), visible.Height());
  EXPECT_EQ(State().lastCaptureRect, visible);
  EXPECT_EQ(image.at(0, inside.top - visible.top), PatternPixel(-inside.left, 0));

  // The window's own drawable has no pixels off the screen: they are white.
  const Bitmap32 direct = grabber().GrabWindowDirect(w);
  ASSERT_EQ(direct.width(), frame.Width());
  EXPECT_EQ(State().lastCaptureRect, frame);
  EXPECT_EQ(direct.at(0, 0), kOpaqueWhite);
  EXPECT_EQ(direct.at(-frame.left, inside.top - frame.top), PatternPixel(-inside.left, 0));
}

TEST_F(WindowGrab, MinimisedOrVanishedWindowGivesNothingAndKeepsTheLastRect) {
  const xcb_window_t w = client().CreateWindow(100, 100, PatternImage(50, 50));
  client().Minimize(w);
  EXPECT_TRUE(grabber().IsMinimized(w));
  EXPECT_FALSE(grabber().IsVisible(w));
  State().lastCaptureRect = {1, 2, 3, 4};
  EXPECT_TRUE(grabber().GrabWindow(w, true).empty());
  EXPECT_TRUE(grabber().GrabWindowDirect(w).empty());

  const xcb_window_t gone = client().CreateWindow(100, 100, PatternImage(50, 50), {.overrideRedirect = true});
  EXPECT_TRUE(grabber().IsVisible(gone));
  client().Destroy(gone);
  EXPECT_TRUE(grabber().GrabWindow(gone, true).empty());
  EXPECT_TRUE(grabber().GrabWindowDirect(gone).empty());
  EXPECT_TRUE(grabber().WindowShapeRegion(gone).region.empty());
  EXPECT_FALSE(grabber().WindowShapeRegion(gone).ownShape);
  EXPECT_TRUE(grabber().OverlapRegion(gone, w).empty());
  EXPECT_TRUE(grabber().WindowRect(gone).IsZero());
  EXPECT_EQ(grabber().ChildWindowAt(gone, {110, 110}), 0u);
  EXPECT_FALSE(grabber().IsVisible(gone));
  EXPECT_EQ(State().lastCaptureRect, (Rect{1, 2, 3, 4}));
}

TEST_F(WindowGrab, TopLevelWindowsComeTopmostFirstAndTheNewestIsActive) {
  const xcb_window_t a = client().CreateWindow(50, 50, PatternImage(80, 60, 1));
  const xcb_window_t b = client().CreateWindow(90, 70, PatternImage(80, 60, 2));
  EXPECT_EQ(grabber().TopLevelWindows(), (std::vector<WindowId>{b, a}));
  EXPECT_EQ(grabber().ActiveWindow(), b);
  EXPECT_EQ(grabber().WindowClassName(b), "SnapzelTest");
  client().Raise(client().FrameOf(a));
  EXPECT_EQ(grabber().TopLevelWindows(), (std::vector<WindowId>{a, b}));
}

class CompositedWindowGrab : public X11Fixture {
 protected:
  void SetUp() override {
    X11Fixture::SetUp();
    // What a compositing manager does: every top-level window is drawn off screen first.
    client().RedirectTopLevels();
  }
};

TEST_F(CompositedWindowGrab, DirectGrabShowsCoveredPartsAndTheScreenGrabShowsTheCover) {
  const Bitmap32 picture = PatternImage(240, 180, 3);
  const xcb_window_t w = client().CreateWindow(100, 100, picture);
  const Rect frame = client().InsideRect(client().FrameOf(w));
  const Rect inside = client().InsideRect(w);
  const Bitmap32 cover(120, 90, MakePixel(10, 200, 30));
  const xcb_window_t c = client().CreateWindow(inside.left + 50, inside.top + 40, cover, {.overrideRedirect = true});
  const Rect coverRect = client().InsideRect(c);
  const Point inFrame{inside.left - frame.left, inside.top - frame.top};

  const Bitmap32 direct = grabber().GrabWindowDirect(w);
  ASSERT_EQ(direct.width(), frame.Width());
  EXPECT_TRUE(ShowsPicture(direct, inFrame, picture));
  EXPECT_EQ(State().lastCaptureRect, frame);

  const Bitmap32 shown = grabber().GrabWindow(w, false);
  ASSERT_EQ(shown.width(), frame.Width());
  EXPECT_TRUE(ShowsPicture(shown, {coverRect.left - frame.left, coverRect.top - frame.top}, cover));
}

}  // namespace
}  // namespace snapzel::test

#include <gtest/gtest.h>

#include "core/CaptureGeometry.h"
#include "core/HotkeyValue.h"
#include "core/MagnifierGeometry.h"

namespace snapzel {
namespace {

TEST(SelectionRect, HoldsBothEndPixelsWhicheverWayTheDragGoes) {
  struct Case {
    Point anchor, pointer;
    Rect expected;
  };
  for (const Case& c : {Case{{10, 10}, {20, 20}, {10, 10, 21, 21}}, Case{{20, 20}, {10, 10}, {10, 10, 21, 21}},
                        Case{{20, 10}, {10, 20}, {10, 10, 21, 21}}, Case{{5, 7}, {5, 7}, {5, 7, 6, 8}},
                        Case{{-3, 4}, {2, -1}, {-3, -1, 3, 5}}}) {
    EXPECT_EQ(SelectionRect(c.anchor, c.pointer), c.expected);
  }
  EXPECT_EQ(SizeLabelPosition({10, 10, 21, 21}), (Point{21, 41}));
}

TEST(FixedRect, OutlineLiesJustOutsideTheTakenAreaAndStartsCentred) {
  const FixedOutline o = FixedRectOutline({100, 50}, 320, 240);
  EXPECT_EQ(o.inner, (Rect{100, 50, 420, 290}));
  EXPECT_EQ(o.outer, (Rect{98, 48, 422, 292}));
  EXPECT_EQ(FixedRectStart({0, 0, 1920, 1080}, 320, 240), (Point{800, 420}));
  EXPECT_EQ(FixedRectStart({-1280, 0, 0, 1024}, 321, 241), (Point{-800, 392}));
}

TEST(FreehandBounds, SmallestAndLargestCoordinates) {
  EXPECT_EQ(FreehandBounds({}), Rect{});
  EXPECT_EQ(FreehandBounds({{30, 40}, {10, 90}, {70, 20}}), (Rect{10, 20, 70, 90}));
}

TEST(RegionFrame, FourPixelsInsideTheOutline) {
  const Region frame = RegionFrame(Region({10, 10, 30, 20}), 4, 4);
  EXPECT_EQ(frame, Subtract(Region({10, 10, 30, 20}), Region({14, 14, 26, 16})));
  // An L-shaped window: the frame follows the inner corner too.
  const Region l = Region::FromRects({{0, 0, 20, 10}, {0, 10, 10, 20}});
  const Region f = RegionFrame(l, 4, 4);
  EXPECT_TRUE(f.Contains({12, 9}));   // along the inner edge
  EXPECT_TRUE(f.Contains({9, 12}));
  EXPECT_FALSE(f.Contains({5, 5}));   // the inside
  EXPECT_FALSE(f.Contains({12, 12})); // outside the window
  // Too small to have an inside: all frame.
  EXPECT_EQ(RegionFrame(Region({0, 0, 6, 6}), 4, 4), Region({0, 0, 6, 6}));
}

TEST(ZoomLayout, PanelOfTheCaptureModesAtZoomFive) {
  const ZoomLayout l = ComputeZoomLayout(215, 192, 5);
  EXPECT_EQ(l.cols, 43);
  EXPECT_EQ(l.rows, 38);
  EXPECT_EQ(l.sourceWidth, 45);
  EXPECT_EQ(l.sourceHeight, 40);
  EXPECT_EQ(l.centre, (Point{22, 20}));
  EXPECT_EQ(l.image, (Rect{-5, -5, 220, 195}));
  EXPECT_EQ(ZoomSourceRect(l, {100, 100}), (Rect{78, 80, 123, 120}));
  EXPECT_EQ(ZoomCentreBox(l), (Rect{109, 99, 116, 106}));
}

TEST(ZoomLayout, OtherPanelsAndFactors) {
  struct Case {
    int w, h, zoom, cols, rows;
    Point centre;
  };
  for (const Case& c : {Case{300, 277, 2, 150, 138, {76, 70}}, Case{215, 192, 10, 21, 19, {11, 10}},
                        Case{1, 1, 3, 0, 0, {1, 1}}}) {
    const ZoomLayout l = ComputeZoomLayout(c.w, c.h, c.zoom);
    EXPECT_EQ(l.cols, c.cols) << c.w << "x" << c.h << " @" << c.zoom;
    EXPECT_EQ(l.rows, c.rows);
    EXPECT_EQ(l.centre, c.centre);
  }
}

// LEFT monitor at x -1280 (1280x1024), primary RIGHT at 0 (1920x1080); a 215x215 window.
const std::vector<Rect> kTwoMonitors{{-1280, 0, 0, 1024}, {0, 0, 1920, 1080}};
constexpr int kPrimary = 1;

Rect WindowAt(Point p) { return Rect::FromSize(p.x, p.y, 215, 215); }

TEST(MagnifierPlacement, JumpsBetweenCornersAndFollowsThePointerAcrossMonitors) {
  struct Step {
    const char* what;
    Point pointer;
    Point expected;
    int monitor;
    int reachW = 0, reachH = 0;
  };
  const Step steps[] = {
      {"start on the primary: home corner", {900, 500}, {10, 10}, 1},
      {"pointer over the home corner: far corner", {100, 100}, {1695, 855}, 1},
      {"still near home: stays far", {50, 200}, {1695, 855}, 1},
      {"away from both corners: stays far", {900, 500}, {1695, 855}, 1},
      {"pointer near the far corner: back home", {1800, 900}, {10, 10}, 1},
      {"over to the left monitor: its home corner", {-600, 500}, {-1270, 10}, 0},
      {"its top-left area: its far corner", {-1200, 30}, {-225, 799}, 0},
      {"fixed rectangle reaching the far corner: home", {-800, 500}, {-1270, 10}, 0, 600, 400},
      {"back to the primary", {300, 700}, {10, 10}, 1},
  };
  Rect window = WindowAt({10, 10});
  int monitor = -1;
  for (const Step& s : steps) {
    const MagnifierPlace p = PlaceMagnifier(kTwoMonitors, kPrimary, s.pointer, window, monitor, s.reachW, s.reachH);
    EXPECT_EQ(p.topLeft, s.expected) << s.what;
    EXPECT_EQ(p.monitor, s.monitor) << s.what;
    window = WindowAt(p.topLeft);
    monitor = p.monitor;
  }
}

TEST(MagnifierPlacement, PointerOnNoMonitorCountsAsThePrimary) {
  // The strip under the left monitor (y 1024..1079) belongs to no monitor.
  EXPECT_EQ(MonitorIndexAt(kTwoMonitors, kPrimary, {-600, 1050}), kPrimary);
  EXPECT_EQ(MonitorIndexAt(kTwoMonitors, kPrimary, {-1, 0}), 0);
}

TEST(HotkeyValue, DigitsAndTextForm) {
  struct Case {
    int value;
    const char* text;
  };
  for (const Case& c : {Case{11239, "Alt + PrintScreen"}, Case{22139, "Shift + Ctrl + PrintScreen"},
                        Case{22117, "Shift + Ctrl + Q"}, Case{11100, "None"}, Case{21100, "Shift + None"},
                        Case{12227, "Ctrl + Alt + F1"}, Case{11138, "F12"}, Case{11140, ""}}) {
    EXPECT_EQ(HotkeyText(DecodeHotkey(c.value)), c.text) << c.value;
  }
  const HotkeyValue h = DecodeHotkey(22103);
  EXPECT_TRUE(h.shift && h.ctrl && !h.alt);
  EXPECT_EQ(h.keyIndex, 3);
}

}  // namespace
}  // namespace snapzel

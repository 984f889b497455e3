// The drawing tools' arithmetic without pixels: head sizes, corner radii, Bezier flattening,
// drag constraints, the controls per tool, clamping of stored values; and the flood fill.
#include <gtest/gtest.h>

#include <cmath>

#include "editor/model/ToolSettings.h"
#include "imaging/FloodFill.h"
#include "imaging/ShapeDrawing.h"

namespace snapzel {
namespace {

TEST(DrawingGeometry, ArrowHeadSizesFollowTheLineWidth) {
  struct Case {
    ArrowHead head;
    int width;
    double size;
  } cases[] = {
      {ArrowHead::Circle, 1, 4},  {ArrowHead::Circle, 2, 4},  {ArrowHead::Circle, 3, 6},   {ArrowHead::Circle, 15, 30},
      {ArrowHead::Arrow1, 1, 10}, {ArrowHead::Arrow1, 2, 10}, {ArrowHead::Arrow1, 3, 12},  {ArrowHead::Arrow1, 5, 20},
      {ArrowHead::Arrow2, 1, 10}, {ArrowHead::Diamond, 4, 16},
  };
  for (const Case& c : cases) EXPECT_EQ(ArrowHeadSize(c.head, c.width), c.size) << int(c.head) << " width " << c.width;
}

TEST(DrawingGeometry, RoundRectRadiusIsCappedAndNeverExceedsHalfTheInsetBox) {
  struct Case {
    int w, h, pen;
    double radius;
  } cases[] = {
      {100, 100, 2, 14},  // at most 14
      {20, 10, 0, 4.5},   // min(19, 9, 28) / 2
      {20, 10, 2, 2.5},   // the inset box is 5 high
      {6, 6, 2, 0.5},     // a tiny box: 1-pixel inset box
      {4, 4, 3, 0},       // nothing left inside the pen
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(RoundRectRadius(c.w, c.h, c.pen), c.radius) << c.w << "x" << c.h;
  // A tiny box keeps its outline simple: every flattened point stays inside the inset box.
  const ShapeBox box = InsetBox({0, 0}, {6, 6}, 2);
  for (const ShapePoint& p : RoundRectOutline(box, RoundRectRadius(6, 6, 2), {0, 0, 6, 6})) {
    EXPECT_GE(p.x, box.left);
    EXPECT_LE(p.x, box.right);
    EXPECT_GE(p.y, box.top);
    EXPECT_LE(p.y, box.bottom);
  }
}

TEST(DrawingGeometry, BezierFlattening) {
  const Rect clip{0, 0, 100, 100};
  // Lists that are not a start plus groups of three draw nothing.
  const ShapePoint two[] = {{0, 0}, {1, 1}};
  const ShapePoint five[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
  EXPECT_TRUE(FlattenBeziers(two, clip).empty());
  EXPECT_TRUE(FlattenBeziers(five, clip).empty());
  // A degenerate (straight) segment is taken whole.
  const ShapePoint straight[] = {{10, 10}, {10, 10}, {90, 10}, {90, 10}};
  EXPECT_EQ(FlattenBeziers(straight, clip).size(), 2u);
  // A segment wholly beyond one side of the clip is taken whole too.
  const ShapePoint outside[] = {{-50, 10}, {-40, 80}, {-30, -20}, {-20, 50}};
  EXPECT_EQ(FlattenBeziers(outside, clip).size(), 2u);
  // A circle is split until each piece is short, and closes where it started.
  const std::vector<ShapePoint> circle = EllipseOutline({10, 10, 90, 90}, clip);
  EXPECT_GT(circle.size(), 40u);
  EXPECT_EQ(circle.front(), circle.back());
  for (const ShapePoint& p : circle) EXPECT_NEAR(std::hypot(p.x - 50, p.y - 50), 40, 0.5);
}

TEST(DrawingGeometry, DragConstraints) {
  struct Case {
    Point start, current, square, line45;
  } cases[] = {
      {{10, 10}, {30, 15}, {30, 30}, {30, 10}},    // mostly horizontal
      {{10, 10}, {12, 40}, {40, 40}, {10, 40}},    // mostly vertical
      {{10, 10}, {28, 30}, {30, 30}, {30, 30}},    // near the diagonal
      {{10, 10}, {-10, 0}, {-10, -10}, {-10, -10}},  // up and left, nearer the diagonal
      {{10, 10}, {-20, 2}, {-20, -20}, {-20, 10}},     // left
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConstrainSquare(c.start, c.current), c.square);
    EXPECT_EQ(ConstrainLine45(c.start, c.current), c.line45);
  }
  EXPECT_EQ(DragBox({20, 20}, {10, 25}, false), (Rect{10, 20, 20, 25}));
  EXPECT_EQ(DragBox({20, 20}, {10, 25}, true), (Rect{10, 15, 30, 25}));
}

TEST(ToolSettingsTable, SideControlsPerTool) {
  using T = EditorTool;
  struct Case {
    T tool;
    bool visible, enabled;
    int picture;
    bool pen, opacity, arrow;
  } cases[] = {
      {T::Move, true, false, 0, false, false, false},     {T::Select, true, false, 0, false, true, false},
      {T::Brush, true, true, 0, true, false, false},      {T::Fill, true, false, 0, false, false, false},
      {T::Text, true, false, 0, false, false, false},     {T::Eraser, true, true, 6, false, false, false},
      {T::Rectangle, true, true, 3, true, true, false},   {T::Ellipse, true, true, 3, true, true, false},
      {T::RoundRect, true, true, 3, true, true, false},   {T::Line, false, false, 0, true, true, true},
  };
  for (const Case& c : cases) {
    const ToolSideControls got = ControlsFor(c.tool);
    EXPECT_EQ(got, (ToolSideControls{c.visible, c.enabled, c.picture, c.pen, c.opacity, c.arrow})) << int(c.tool);
  }
}

TEST(ToolSettingsTable, PropertyButtonsAndStoredValues) {
  ToolSettings s;
  s.shapeType = 2;
  s.eraseType = 3;
  EXPECT_EQ(PressedPropertyButton(EditorTool::Rectangle, s), 2);
  EXPECT_EQ(PressedPropertyButton(EditorTool::Eraser, s), 3);
  EXPECT_EQ(PressedPropertyButton(EditorTool::Brush, s), 0);
  ApplyPropertyButton(EditorTool::Brush, 3, s);
  EXPECT_EQ(s.penWidth, 3);
  ApplyPropertyButton(EditorTool::Ellipse, 1, s);
  EXPECT_EQ(s.shapeType, 1);
  ApplyPropertyButton(EditorTool::Eraser, 2, s);
  EXPECT_EQ(s.eraseType, 2);
  EXPECT_EQ(EraserWidth(2), 8);
  // Stored values out of range.
  EXPECT_EQ(ClampPenWidth(0), 1);
  EXPECT_EQ(ClampPenWidth(99), 15);
  EXPECT_EQ(ClampStyleType(-4), 1);
  EXPECT_EQ(ClampStyleType(7), 3);
  EXPECT_EQ(EraserWidth(9), 12);
}

// ------------------------------------------------------------------------------ flood fill

constexpr Pixel kWhite = kOpaqueWhite, kBlack = kOpaqueBlack, kRed = 0xFFFF0000u;

TEST(FloodFill, AnIsolatedPixelChangesAlone) {
  Bitmap32 b(5, 5, kWhite);
  b.at(2, 2) = kBlack;
  b.at(1, 1) = kBlack;  // touches only at a corner: not connected
  Rect changed;
  ASSERT_TRUE(FloodFill(b, {2, 2}, kRed, &changed));
  EXPECT_EQ(changed, (Rect{2, 2, 3, 3}));
  EXPECT_EQ(b.at(2, 2), kRed);
  EXPECT_EQ(b.at(1, 1), kBlack);
  int whites = 0;
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) whites += b.at(x, y) == kWhite;
  EXPECT_EQ(whites, 23);
}

TEST(FloodFill, ARingOfDiagonalLinesHoldsTheFill) {
  // A diamond of one-pixel diagonal steps: 4-connected filling does not slip through.
  Bitmap32 b(21, 21, kWhite);
  for (int i = 0; i <= 10; ++i) {
    b.at(10 + i, i) = kBlack;
    b.at(10 - i, i) = kBlack;
    b.at(10 + i, 20 - i) = kBlack;
    b.at(10 - i, 20 - i) = kBlack;
  }
  ASSERT_TRUE(FloodFill(b, {10, 10}, kRed));
  EXPECT_EQ(b.at(0, 0), kWhite);
  EXPECT_EQ(b.at(20, 20), kWhite);
  EXPECT_EQ(b.at(10, 10), kRed);
  EXPECT_EQ(b.at(10, 2), kRed);
  EXPECT_EQ(b.at(1, 10), kRed);
}

TEST(FloodFill, ColourIsMatchedExactlyAndAlphaIgnored) {
  Bitmap32 b(4, 1, kWhite);
  b.at(1, 0) = 0x00FFFFFFu;  // transparent white counts as white
  b.at(2, 0) = 0xFFFFFFFEu;  // one step off stops the fill
  ASSERT_TRUE(FloodFill(b, {0, 0}, kRed));
  EXPECT_EQ(b.at(1, 0), kRed);
  EXPECT_EQ(b.at(2, 0), 0xFFFFFFFEu);
  EXPECT_EQ(b.at(3, 0), kWhite);
}

TEST(FloodFill, OutsideOrSameColourChangesNothing) {
  Bitmap32 b(3, 3, kWhite);
  EXPECT_FALSE(FloodFill(b, {-1, 0}, kRed));
  EXPECT_FALSE(FloodFill(b, {3, 0}, kRed));
  EXPECT_FALSE(FloodFill(b, {0, 0}, 0x00FFFFFFu));
  EXPECT_FALSE(FillWouldChange(b, {1, 1}, kWhite));
  EXPECT_TRUE(FillWouldChange(b, {1, 1}, kRed));
}

TEST(FloodFill, A4KImageFillsWithoutRecursion) {
  // A maze-like pattern of stripes with gaps makes long, winding spans.
  Bitmap32 b(3840, 2160, kWhite);
  for (int x = 8; x < b.width(); x += 8)
    for (int y = (x / 8) % 2 ? 0 : 1; y < b.height() - 1; ++y) b.at(x, y) = kBlack;
  ASSERT_TRUE(FloodFill(b, {0, 0}, kRed));
  EXPECT_EQ(b.at(3839, 2159), kRed);
  EXPECT_EQ(b.at(8, 5), kBlack);
  // The same colour again returns at once and changes nothing.
  EXPECT_FALSE(FloodFill(b, {100, 100}, kRed));
  EXPECT_EQ(b.at(8, 5), kBlack);
}

}  // namespace
}  // namespace snapzel

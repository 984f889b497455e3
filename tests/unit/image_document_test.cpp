// The editing rules of a document without a window: Select drags, the selection frame, the
// canvas-resize handles and the undo history.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "editor/model/DocumentMouse.h"
#include "editor/model/ImageDocument.h"
#include "support/synthetic_images.h"

namespace snapzel {
namespace {

constexpr Pixel kHole = 0xFF00C000u;  // the secondary colour of these tests

class FakeHost : public DocumentHost {
 public:
  EditorTool tool = EditorTool::Select;
  std::vector<EditorTool> chosen;
  std::map<int, std::string> status;
  std::vector<std::string> panel0;
  int modified = 0;
  int beeps = 0;

  EditorTool CurrentTool() const override { return tool; }
  void ChooseTool(EditorTool t) override {
    tool = t;
    chosen.push_back(t);
  }
  Pixel SecondaryColour() const override { return kHole; }
  void UpdateCommandStates() override {}
  void SetStatusText(int panel, const std::string& text) override {
    status[panel] = text;
    if (panel == 0) panel0.push_back(text);
  }
  void Beep() override { ++beeps; }
  void MarkModified() override { ++modified; }
  void ImageReplaced() override {}
  void AreaChanged(const FloatRect&) override {}
  void LayersChanged() override {}
};

Bitmap32 Numbered(int w, int h) { return testing::NumberedImage(w, h); }

class DocumentTest : public ::testing::Test {
 protected:
  explicit DocumentTest(int w = 40, int h = 30) : doc_(Numbered(w, h), host_), mouse_(doc_) { doc_.SetupCanvasHandles(); }

  // At 100% with the image at the view's top-left corner, view and image pixels coincide
  // (a press at the middle of the pixel).
  MouseInput At(double x, double y, unsigned buttons = kLeftButton) {
    return {PointF{(x + 0.5) * view_.scale + view_.origin.x, (y + 0.5) * view_.scale + view_.origin.y}, buttons};
  }
  void Drag(Point from, Point to) {
    mouse_.Down(At(from.x, from.y), view_);
    mouse_.Move(At((from.x + to.x) / 2.0, (from.y + to.y) / 2.0), view_);
    mouse_.Move(At(to.x, to.y), view_);
    mouse_.Up(At(to.x, to.y, 0), view_);
  }
  Layer* SelectRect(Point from, Point to) {
    Drag(from, to);
    return doc_.floatingSelection();
  }

  FakeHost host_;
  ImageDocument doc_;
  DocumentMouse mouse_;
  ViewTransform view_;
};

TEST_F(DocumentTest, SelectDragMakesASelectionIncludingBothCornerPixels) {
  mouse_.Down(At(10, 10), view_);
  mouse_.Move(At(15, 15), view_);
  mouse_.Move(At(19, 19), view_);
  EXPECT_EQ(host_.status[0], "10 x 10");
  ASSERT_TRUE(mouse_.rubberRect());
  EXPECT_EQ(*mouse_.rubberRect(), (Rect{10, 10, 20, 20}));
  mouse_.Up(At(19, 19, 0), view_);

  EXPECT_EQ(host_.status[0], "");
  EXPECT_FALSE(mouse_.rubberRect());
  Layer* s = doc_.floatingSelection();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->location, (FloatRect{10, 10, 20, 20}));
  ASSERT_EQ(s->bitmap.width(), 10);
  ASSERT_EQ(s->bitmap.height(), 10);
  EXPECT_EQ(s->bitmap.at(0, 0), doc_.image().at(10, 10));
  EXPECT_EQ(s->bitmap.at(9, 9), doc_.image().at(19, 19));
  EXPECT_EQ(s->drawMode, DrawMode::Blend);
  EXPECT_FALSE(doc_.lifted());
  EXPECT_TRUE(doc_.selectionFrame().visible);
  EXPECT_FALSE(doc_.canvasHandles().visible);
  EXPECT_EQ(host_.modified, 0);  // selecting alone changes nothing
  EXPECT_EQ(doc_.undoList().count(), 0);
}

TEST_F(DocumentTest, DragsThatMakeNoSelection) {
  struct Case {
    const char* what;
    Point from, to;
    bool selects;
  } cases[] = {
      {"click without moving", {10, 10}, {10, 10}, false},
      {"same column", {10, 5}, {10, 20}, false},
      {"left of the image", {-20, 5}, {-3, 20}, false},
      {"above the image", {5, -20}, {20, -1}, false},
      {"right of the image", {40, 5}, {55, 20}, false},
      {"below the image", {5, 30}, {20, 44}, false},
      {"from outside into the image", {-5, -5}, {3, 3}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Drag(c.from, c.to);
    EXPECT_EQ(doc_.floatingSelection() != nullptr, c.selects);
    doc_.CommitSelection();
  }
  // The last one was clamped to the image: (0,0) to (3,3) inclusive.
  EXPECT_EQ(SelectionFromDrag({-5, -5}, {3, 3}, 40, 30), (Rect{0, 0, 4, 4}));
  // One pixel wide but tall is a selection; smaller than 2 x 2 both ways is none.
  EXPECT_EQ(SelectionFromDrag({-3, 2}, {0, 9}, 40, 30), (Rect{0, 2, 1, 10}));
  EXPECT_EQ(SelectionFromDrag({-3, -3}, {0, 0}, 40, 30), std::nullopt);
}

TEST_F(DocumentTest, PressesNearTheSelectionGrabItFartherOnesCommitAndStartAnew) {
  ASSERT_TRUE(SelectRect({10, 10}, {19, 19}));
  // 3 pixels left of the left edge: still the selection's (a left-side drag of its frame).
  mouse_.Down(At(7, 15), view_);
  EXPECT_TRUE(mouse_.frameDragging());
  mouse_.Up(At(7, 15, 0), view_);
  EXPECT_NE(doc_.floatingSelection(), nullptr);
  // 3 pixels right of the last column and below the last row grab it too.
  EXPECT_TRUE(doc_.SelectionHitTest({22, 15}));
  EXPECT_TRUE(doc_.SelectionHitTest({15, 22}));
  EXPECT_FALSE(doc_.SelectionHitTest({23, 15}));

  // 4 pixels out: the selection is committed and a new drag starts.
  mouse_.Down(At(6, 15), view_);
  EXPECT_EQ(doc_.floatingSelection(), nullptr);
  EXPECT_TRUE(mouse_.WantsAutoScroll());
  mouse_.Move(At(2, 2), view_);
  mouse_.Up(At(2, 2, 0), view_);
  ASSERT_NE(doc_.floatingSelection(), nullptr);
  EXPECT_EQ(doc_.floatingSelection()->location, (FloatRect{2, 2, 7, 16}));
}

TEST(SelectionTolerance, ShrinksAsTheViewZoomsIn) {
  struct Case {
    double scale, tolerance;
  } cases[] = {{0.25, 0}, {0.5, 0}, {1, 3}, {2, 1}, {3, 0}, {16, 0}};
  for (const Case& c : cases) EXPECT_EQ(ImageDocument::SelectionTolerance(c.scale), c.tolerance) << c.scale;
}

TEST_F(DocumentTest, FirstMoveOfAFreshSelectionLeavesAHoleAndOneUndoStep) {
  const Bitmap32 original = doc_.image().Clone();
  Layer* s = SelectRect({10, 10}, {19, 19});
  ASSERT_TRUE(s);
  // Drag from inside by (+8, +1): the frame moves the selection.
  mouse_.Down(At(14, 14), view_);
  mouse_.Move(At(18, 14), view_);
  mouse_.Move(At(22, 15), view_);
  mouse_.Up(At(22, 15, 0), view_);
  EXPECT_EQ(s->location, (FloatRect{18, 11, 28, 21}));
  EXPECT_TRUE(doc_.lifted());
  EXPECT_EQ(doc_.undoList().count(), 1);
  EXPECT_EQ(host_.modified, 1);
  // The hole, in the secondary colour, where the selection came from.
  EXPECT_EQ(doc_.image().at(10, 10), kHole);
  EXPECT_EQ(doc_.image().at(17, 19), kHole);
  EXPECT_EQ(doc_.image().at(20, 20), original.at(20, 20));  // the image is under the layer

  // Moving it again adds no snapshot and no second hole.
  mouse_.Down(At(22, 15), view_);
  mouse_.Move(At(27, 18), view_);
  mouse_.Up(At(27, 18, 0), view_);
  EXPECT_EQ(s->location, (FloatRect{23, 14, 33, 24}));
  EXPECT_EQ(doc_.undoList().count(), 1);
  EXPECT_EQ(host_.modified, 1);
  EXPECT_EQ(doc_.image().at(20, 20), original.at(20, 20));

  doc_.CommitSelection();
  EXPECT_EQ(doc_.image().at(23, 14), original.at(10, 10));
  EXPECT_EQ(doc_.image().at(32, 23), original.at(19, 19));
  EXPECT_EQ(doc_.image().at(12, 12), kHole);
  EXPECT_TRUE(doc_.canvasHandles().visible);
}

TEST_F(DocumentTest, ResizingTheSelectionStretchesItWhenCommitted) {
  Layer* s = SelectRect({4, 4}, {5, 5});  // 2 x 2
  ASSERT_TRUE(s);
  const Bitmap32 original = doc_.image().Clone();
  // Bottom-right corner from (6,6) to (8,8) at 100%: the selection becomes 4 x 4.
  mouse_.Down({PointF{6, 6}, kLeftButton}, view_);
  mouse_.Move({PointF{8.2, 7.8}, kLeftButton}, view_);
  mouse_.Up({PointF{8.2, 7.8}, 0}, view_);
  EXPECT_EQ(s->location, (FloatRect{4, 4, 8, 8}));
  doc_.CommitSelection();
  // Nearest pixel: each pixel of the 2 x 2 selection covers 2 x 2.
  EXPECT_EQ(doc_.image().at(5, 5), original.at(4, 4));
  EXPECT_EQ(doc_.image().at(7, 6), original.at(5, 5));
}

TEST(RubberBandRounding, MovesKeepTheSizeSidesAndCornersRoundOnlyWhatTheyMove) {
  const FloatRect old{10, 10, 20, 20};
  struct Case {
    DragKind kind;
    FloatRect dragged, rounded;
  } cases[] = {
      {DragKind::Move, {12.4, 13.6, 22.4, 23.6}, {12, 14, 22, 24}},
      {DragKind::Left, {7.6, 10, 20, 20}, {8, 10, 20, 20}},
      {DragKind::Right, {10, 10, 25.3, 20}, {10, 10, 25, 20}},
      {DragKind::Top, {10, 4.5, 20, 20}, {10, 4, 20, 20}},  // halves to even
      {DragKind::BottomLeft, {3.7, 10, 20, 31.2}, {4, 10, 20, 31}},
      {DragKind::TopRight, {10, 5.5, 29.5, 20}, {10, 6, 30, 20}},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundDraggedRect(c.kind, old, c.dragged), c.rounded) << static_cast<int>(c.kind);
  // Resizing stops at one pixel.
  EXPECT_EQ(DraggedRect(DragKind::Left, old, 50, 0), (FloatRect{19, 10, 20, 20}));
}

class CanvasTest : public DocumentTest {
 protected:
  CanvasTest() : DocumentTest(100, 80) {
    view_.origin = {kOversizedMargin, kOversizedMargin};
    host_.tool = EditorTool::Move;
  }
  void DragHandle(PointF from, PointF to) {
    mouse_.Down({from, kLeftButton}, view_);
    mouse_.Move({PointF{(from.x + to.x) / 2, (from.y + to.y) / 2}, kLeftButton}, view_);
    mouse_.Move({to, kLeftButton}, view_);
    statusWhileDragging_ = host_.status[2];
    mouse_.Up({to, 0}, view_);
  }
  std::string statusWhileDragging_;
};

TEST_F(CanvasTest, RightHandleWidensTheCanvasWithTheSecondaryColourAtTheRight) {
  const Bitmap32 original = doc_.image().Clone();
  DragHandle({102, 42}, {152, 42});  // the right handle, at (100, 40) of the image
  EXPECT_EQ(statusWhileDragging_, "150 x 80  (100%)");
  ASSERT_EQ(doc_.width(), 150);
  ASSERT_EQ(doc_.height(), 80);
  EXPECT_EQ(doc_.image().at(0, 0), original.at(0, 0));
  EXPECT_EQ(doc_.image().at(99, 79), original.at(99, 79));
  for (int x = 100; x < 150; ++x) ASSERT_EQ(doc_.image().at(x, 40), kHole) << x;
  EXPECT_EQ(doc_.undoList().count(), 1);
  EXPECT_EQ(host_.modified, 1);
  EXPECT_EQ(doc_.canvasHandles().location, (FloatRect{0, 0, 150, 80}));
  EXPECT_EQ(host_.status[2], "150 x 80  (100%)");
}

TEST_F(CanvasTest, LeftHandlePutsTheStripAtTheLeft) {
  const Bitmap32 original = doc_.image().Clone();
  DragHandle({2, 42}, {-48, 42});
  ASSERT_EQ(doc_.width(), 150);
  for (int x = 0; x < 50; ++x) ASSERT_EQ(doc_.image().at(x, 10), kHole) << x;
  EXPECT_EQ(doc_.image().at(50, 0), original.at(0, 0));
  EXPECT_EQ(doc_.image().at(149, 79), original.at(99, 79));
}

TEST_F(CanvasTest, AClickOnAHandleChangesNothing) {
  DragHandle({102, 42}, {102, 42});
  EXPECT_EQ(doc_.width(), 100);
  EXPECT_EQ(doc_.undoList().count(), 0);
  EXPECT_EQ(host_.modified, 0);
}

TEST(CanvasAnchor, TheOldImageStaysOppositeTheDraggedHandle) {
  struct Case {
    CanvasAnchor anchor;
    Point at;
  } cases[] = {
      {CanvasAnchor::Left, {2, 0}},     {CanvasAnchor::BottomLeft, {2, 0}}, {CanvasAnchor::Top, {0, 3}},
      {CanvasAnchor::TopRight, {0, 3}}, {CanvasAnchor::TopLeft, {2, 3}},    {CanvasAnchor::Right, {0, 0}},
      {CanvasAnchor::Bottom, {0, 0}},   {CanvasAnchor::BottomRight, {0, 0}},
  };
  for (const Case& c : cases) {
    Bitmap32 b(4, 2, kOpaqueBlack);
    ResizeCanvas(b, kOpaqueWhite, 6, c.anchor, 5);
    ASSERT_EQ(b.width(), 6);
    ASSERT_EQ(b.height(), 5);
    EXPECT_EQ(b.at(c.at.x, c.at.y), kOpaqueBlack) << static_cast<int>(c.anchor);
    EXPECT_EQ(b.at(c.at.x + 3, c.at.y + 1), kOpaqueBlack) << static_cast<int>(c.anchor);
    int black = 0;
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 6; ++x) black += b.at(x, y) == kOpaqueBlack;
    EXPECT_EQ(black, 8);
  }
  // A smaller canvas cuts the old picture.
  Bitmap32 b = Numbered(4, 4);
  ResizeCanvas(b, kOpaqueWhite, 2, CanvasAnchor::TopLeft, 2);
  EXPECT_EQ(b.at(0, 0), Numbered(4, 4).at(2, 2));
}

// ------------------------------------------------------------------------------ undo

void Stroke(ImageDocument& doc, int i) {
  doc.TakeSnapshot();
  doc.image().at(i, 0) = kOpaqueBlack;
}

TEST_F(DocumentTest, ElevenStrokesThenElevenUndosKeepTheFirstStroke) {
  for (int i = 0; i < 11; ++i) Stroke(doc_, i);
  EXPECT_EQ(doc_.undoList().count(), 10);
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(doc_.CanUndo()) << i;
    doc_.Undo();
  }
  EXPECT_FALSE(doc_.CanUndo());  // the eleventh Undo is not available
  doc_.Undo();                   // and does nothing if run all the same
  EXPECT_EQ(doc_.image().at(0, 0), kOpaqueBlack);
  for (int i = 1; i < 11; ++i) EXPECT_NE(doc_.image().at(i, 0), kOpaqueBlack) << i;
  EXPECT_EQ(doc_.redoList().count(), 10);
  EXPECT_EQ(host_.beeps, 0);
}

TEST_F(DocumentTest, UndoThenANewEditClearsRedo) {
  Stroke(doc_, 1);
  Stroke(doc_, 2);
  doc_.Undo();
  EXPECT_TRUE(doc_.CanRedo());
  Stroke(doc_, 3);
  EXPECT_FALSE(doc_.CanRedo());
  EXPECT_EQ(doc_.undoList().count(), 2);
}

TEST_F(DocumentTest, UndoAfterMovingASelectionRestoresTheImageWithoutTheHole) {
  const Bitmap32 original = doc_.image().Clone();
  ASSERT_TRUE(SelectRect({5, 5}, {14, 14}));
  mouse_.Down(At(8, 8), view_);
  mouse_.Move(At(20, 12), view_);
  mouse_.Up(At(20, 12, 0), view_);
  ASSERT_TRUE(doc_.lifted());
  doc_.Undo();
  EXPECT_EQ(doc_.floatingSelection(), nullptr);
  EXPECT_TRUE(doc_.image().SameAs(original));
  EXPECT_TRUE(doc_.canvasHandles().visible);
}

TEST_F(DocumentTest, UndoThenRedoGivesBackTheIdenticalImageAndMarksItModified) {
  Stroke(doc_, 3);
  Stroke(doc_, 4);
  const Bitmap32 edited = doc_.image().Clone();
  doc_.Undo();
  EXPECT_FALSE(doc_.image().SameAs(edited));
  host_.modified = 0;
  doc_.Redo();
  EXPECT_TRUE(doc_.image().SameAs(edited));
  EXPECT_EQ(host_.modified, 1);
  EXPECT_FALSE(doc_.CanRedo());
  EXPECT_EQ(doc_.undoList().count(), 2);
}

TEST_F(DocumentTest, RedoAfterCanvasResizeRestoresTheSize) {
  doc_.ResizeCanvasTo(50, 35, CanvasAnchor::Right);
  const Bitmap32 wider = doc_.image().Clone();
  doc_.Undo();
  EXPECT_EQ(doc_.width(), 40);
  EXPECT_EQ(doc_.canvasHandles().location, (FloatRect{0, 0, 40, 30}));
  doc_.Redo();
  EXPECT_TRUE(doc_.image().SameAs(wider));
  EXPECT_EQ(doc_.canvasHandles().location, (FloatRect{0, 0, 50, 35}));
}

TEST_F(DocumentTest, CommitDrawsLayersWithTheirModeAndMasterAlpha) {
  doc_.image() = Bitmap32(4, 1, kOpaqueWhite);
  Layer* half = doc_.AddBitmapLayer(Bitmap32(2, 1, kOpaqueBlack), {0, 0, 2, 1});
  half->drawMode = DrawMode::Blend;
  half->masterAlpha = 128;
  Layer* clear = doc_.AddBitmapLayer(Bitmap32(1, 1, 0x00000000u), {2, 0, 3, 1});
  clear->drawMode = DrawMode::Blend;
  Layer* copied = doc_.AddBitmapLayer(Bitmap32(1, 1, 0x00123456u), {3, 0, 4, 1});
  copied->drawMode = DrawMode::Opaque;
  doc_.CommitSelection();
  EXPECT_EQ(doc_.image().at(0, 0), MakePixel(127, 127, 127));
  EXPECT_EQ(doc_.image().at(2, 0), kOpaqueWhite);
  EXPECT_EQ(doc_.image().at(3, 0), 0x00123456u);
  // Only the canvas-resize handles' layer is left.
  ASSERT_EQ(doc_.layers().size(), 1u);
  EXPECT_EQ(doc_.layers()[0]->tag, kCanvasHandleTag);
}

TEST(Bitmap32Undo, EntriesComeBackExactlyWhetherCompressedOrNot) {
  int beeps = 0;
  Bitmap32Undo list(3, [&] { ++beeps; });
  Bitmap32 target;
  EXPECT_FALSE(list.Pop(target));
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(list.Peek(), nullptr);

  // Sizes that leave partial bands, and pixels that do not compress.
  const Bitmap32 wide = Numbered(1031, 300), tiny(1, 1, 0x80FF0000u), tall = Numbered(3, 70001);
  list.Push(wide);
  list.Push(tiny);
  list.Push(tall);
  list.WaitUntilCompressed();
  EXPECT_LT(list.storedBytes(), wide.byteCount() + tiny.byteCount() + tall.byteCount());
  ASSERT_NE(list.Peek(), nullptr);
  EXPECT_EQ(list.Peek()->width(), 3);
  EXPECT_TRUE(list.Peek()->Pixels().SameAs(tall));
  list.Push(tiny);  // a fourth drops the oldest
  EXPECT_EQ(list.count(), 3);
  ASSERT_TRUE(list.Pop(target));  // taken before its compression had to run
  EXPECT_TRUE(target.SameAs(tiny));
  ASSERT_TRUE(list.Pop(target));
  EXPECT_TRUE(target.SameAs(tall));
  ASSERT_TRUE(list.Pop(target));
  EXPECT_TRUE(target.SameAs(tiny));
  EXPECT_TRUE(list.IsEmpty());

  // An overlay is merged into the stored copy only.
  Bitmap32 image(8, 8, kOpaqueWhite);
  const Bitmap32 patch(2, 2, kOpaqueBlack);
  list.Push(image, {&patch, {6, 7}, DrawMode::Opaque, 255});
  list.WaitUntilCompressed();
  ASSERT_TRUE(list.Pop(target));
  EXPECT_EQ(target.at(6, 7), kOpaqueBlack);
  EXPECT_EQ(target.at(7, 7), kOpaqueBlack);
  EXPECT_EQ(target.at(5, 7), kOpaqueWhite);
  EXPECT_EQ(image.at(6, 7), kOpaqueWhite);
}

}  // namespace
}  // namespace snapzel

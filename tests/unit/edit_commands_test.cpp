// The Edit commands on a document without a window: paste, cut, delete, select all, crop.
#include <gtest/gtest.h>

#include "editor/model/EditCommands.h"
#include "support/synthetic_images.h"

namespace snapzel {
namespace {

constexpr Pixel kSecondary = 0xFF00C000u;

class Host : public DocumentHost {
 public:
  EditorTool tool = EditorTool::Select;
  int modified = 0;
  EditorTool CurrentTool() const override { return tool; }
  void ChooseTool(EditorTool t) override { tool = t; }
  Pixel SecondaryColour() const override { return kSecondary; }
  void UpdateCommandStates() override {}
  void Beep() override {}
  void SetStatusText(int, const std::string&) override {}
  void MarkModified() override { ++modified; }
  void ImageReplaced() override {}
  void AreaChanged(const FloatRect&) override {}
  void LayersChanged() override {}
};

bool SamePixels(const Bitmap32& a, const Bitmap32& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.at(x, y) != b.at(x, y)) return false;
  return true;
}

class EditCommandsTest : public ::testing::Test {
 protected:
  EditCommandsTest() : original_(testing::NumberedImage(100, 100)), doc_(original_.Clone(), host_) {
    doc_.SetupCanvasHandles();
  }
  // A fresh selection taken from the image, as a Select drag makes it.
  Layer* Select(const Rect& r) {
    Layer* layer = doc_.AddBitmapLayer(CopyRect(doc_.image(), r), FloatRect::FromRect(r));
    layer->marksModifiedOnChange = true;
    doc_.SetLifted(false);
    doc_.SetSelection(layer);
    return layer;
  }

  Host host_;
  Bitmap32 original_;
  ImageDocument doc_;
};

TEST_F(EditCommandsTest, PasteOfALargerBitmapGrowsTheCanvasWithTheSecondaryColour) {
  PasteBitmap(doc_, Bitmap32(300, 200, 0xFF112233u), {0, 0}, true);
  ASSERT_EQ(doc_.width(), 300);
  ASSERT_EQ(doc_.height(), 200);
  EXPECT_EQ(doc_.image().at(50, 50), original_.at(50, 50));  // old image at the top-left
  EXPECT_EQ(doc_.image().at(150, 50), kSecondary);
  EXPECT_EQ(doc_.image().at(50, 150), kSecondary);
  const Layer* s = doc_.floatingSelection();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->location, (FloatRect{0, 0, 300, 200}));
  EXPECT_TRUE(doc_.lifted());
  EXPECT_EQ(host_.modified, 1);
  // One Undo gives back the 100 x 100 image.
  doc_.Undo();
  EXPECT_TRUE(SamePixels(doc_.image(), original_));
}

TEST_F(EditCommandsTest, PastePlacement) {
  struct Case {
    PointF corner;
    Point expected;
  } cases[] = {{{0.4, -3}, {0, 0}}, {{0.99, 0.99}, {0, 0}}, {{1, 2.5}, {1, 2}}, {{40.7, 12}, {40, 12}}};
  for (const Case& c : cases) EXPECT_EQ(PastePosition(c.corner), c.expected);
  // Paste from a file does not grow the canvas.
  PasteBitmap(doc_, Bitmap32(150, 20, kOpaqueBlack), {10, 5}, false);
  EXPECT_EQ(doc_.width(), 100);
  EXPECT_EQ(doc_.floatingSelection()->location, (FloatRect{10, 5, 160, 25}));
}

TEST_F(EditCommandsTest, PasteWithoutABitmapChangesNothingAndKeepsRedo) {
  Select({10, 10, 20, 20});
  doc_.MoveSelection({30, 30, 40, 40});  // lifts: one undo step
  doc_.CommitSelection();
  doc_.Undo();
  ASSERT_TRUE(doc_.CanRedo());
  Select({5, 5, 15, 15});
  PasteBitmap(doc_, Bitmap32(), {0, 0}, true);
  EXPECT_TRUE(doc_.CanRedo());
  EXPECT_NE(doc_.floatingSelection(), nullptr);  // not even committed
}

TEST_F(EditCommandsTest, DeleteOfAFreshSelectionLeavesTheHoleAndOneUndoRestores) {
  Select({10, 10, 30, 20});
  DeleteSelection(doc_);
  EXPECT_EQ(doc_.floatingSelection(), nullptr);
  EXPECT_EQ(doc_.image().at(10, 10), kSecondary);
  EXPECT_EQ(doc_.image().at(29, 19), kSecondary);
  EXPECT_EQ(doc_.image().at(30, 19), original_.at(30, 19));
  EXPECT_EQ(doc_.undoList().count(), 1);
  EXPECT_GE(host_.modified, 1);
  doc_.Undo();
  EXPECT_TRUE(SamePixels(doc_.image(), original_));
}

TEST_F(EditCommandsTest, DeleteOverATextBoxCancelsItAndLiftsNothing) {
  Layer* box = doc_.AddBitmapLayer(Bitmap32(20, 10, kOpaqueBlack), {5, 5, 25, 15});
  box->textBox = true;
  host_.tool = EditorTool::Text;
  doc_.SetSelection(box);
  DeleteSelection(doc_);
  EXPECT_EQ(doc_.floatingSelection(), nullptr);
  EXPECT_TRUE(SamePixels(doc_.image(), original_));
  EXPECT_EQ(doc_.undoList().count(), 0);
}

TEST_F(EditCommandsTest, SelectAllFloatsAFreshCopyOfTheWholeImage) {
  host_.tool = EditorTool::Brush;
  SelectAll(doc_);
  const Layer* s = doc_.floatingSelection();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->location, (FloatRect{0, 0, 100, 100}));
  EXPECT_TRUE(SamePixels(s->bitmap, original_));
  EXPECT_FALSE(doc_.lifted());
  EXPECT_EQ(host_.tool, EditorTool::Select);
  EXPECT_EQ(host_.modified, 0);
  Deselect(doc_);
  EXPECT_EQ(doc_.floatingSelection(), nullptr);
  EXPECT_TRUE(SamePixels(doc_.image(), original_));
}

TEST_F(EditCommandsTest, CropToSelection) {
  Select({10, 20, 40, 30});
  std::optional<Bitmap32> copy = CropToSelection(doc_, true);
  ASSERT_TRUE(copy);
  EXPECT_TRUE(SamePixels(*copy, CopyRect(original_, {10, 20, 40, 30})));
  EXPECT_TRUE(SamePixels(doc_.image(), original_));  // the source as it was
  EXPECT_EQ(host_.modified, 0);

  EXPECT_FALSE(CropToSelection(doc_, false));
  EXPECT_TRUE(SamePixels(doc_.image(), CopyRect(original_, {10, 20, 40, 30})));
  EXPECT_EQ(doc_.floatingSelection(), nullptr);
  EXPECT_EQ(doc_.canvasHandles().location, (FloatRect{0, 0, 30, 10}));
  EXPECT_EQ(host_.modified, 1);  // closing asks before the crop is lost
  doc_.Undo();
  EXPECT_TRUE(SamePixels(doc_.image(), original_));
}

}  // namespace
}  // namespace snapzel

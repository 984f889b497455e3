// Effects on a document without a window: the target (floating selection or image), undo
// steps, quarter turns of a selection, the size changes, the colour dialog's session and the
// size dialogs' arithmetic.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "editor/model/ColorEffectSession.h"
#include "editor/model/DocumentEffects.h"
#include "editor/model/SizeChoices.h"
#include "imaging/ColorEffects.h"
#include "imaging/FlipRotate.h"
#include "imaging/LayerDraw.h"
#include "imaging/ResizeCanvas.h"
#include "support/synthetic_images.h"

namespace snapzel {
namespace {

class Host : public DocumentHost {
 public:
  EditorTool tool = EditorTool::Move;
  std::map<int, std::string> status;
  int modified = 0;
  EditorTool CurrentTool() const override { return tool; }
  void ChooseTool(EditorTool t) override { tool = t; }
  Pixel SecondaryColour() const override { return kOpaqueWhite; }
  void UpdateCommandStates() override {}
  void SetStatusText(int panel, const std::string& text) override { status[panel] = text; }
  void Beep() override {}
  void MarkModified() override { ++modified; }
  void ImageReplaced() override {}
  void AreaChanged(const FloatRect&) override {}
  void LayersChanged() override {}
};

class DocumentEffectsTest : public ::testing::Test {
 protected:
  DocumentEffectsTest() : doc_(testing::NumberedImage(40, 30), host_) { doc_.SetupCanvasHandles(); }

  // A floating selection copied from the image at (x, y), w x h.
  Layer* Select(int x, int y, int w, int h) {
    Layer* layer = doc_.AddBitmapLayer(CopyRect(doc_.image(), Rect::FromSize(x, y, w, h)),
                                       FloatRect::FromRect(Rect::FromSize(x, y, w, h)));
    doc_.SetSelection(layer);
    return layer;
  }

  Host host_;
  ImageDocument doc_;
};

TEST_F(DocumentEffectsTest, EffectsChangeTheSelectionWhenThereIsOneElseTheImageWithOneUndoStep) {
  struct Case {
    const char* what;
    std::function<void(Bitmap32&)> effect;
  };
  const Case cases[] = {
      {"invert", [](Bitmap32& b) { InvertColors(b); }},
      {"grayscale", [](Bitmap32& b) { Grayscale(b); }},
      {"flip horizontal", [](Bitmap32& b) { FlipHorizontal(b); }},
      {"rotate 180", [](Bitmap32& b) { Rotate180(b); }},
  };
  for (const Case& c : cases) {
    Host host;
    ImageDocument doc(testing::NumberedImage(40, 30), host);
    ApplyEffect(doc, c.effect);
    Bitmap32 want = testing::NumberedImage(40, 30);
    c.effect(want);
    EXPECT_TRUE(doc.image().SameAs(want)) << c.what;
    EXPECT_EQ(host.modified, 1) << c.what;
    doc.Undo();
    EXPECT_TRUE(doc.image().SameAs(testing::NumberedImage(40, 30))) << c.what;
    EXPECT_FALSE(doc.CanUndo()) << c.what;
  }
  // With a selection only its bitmap changes.
  Layer* s = Select(5, 6, 10, 8);
  ApplyEffect(doc_, [](Bitmap32& b) { InvertColors(b); });
  EXPECT_TRUE(doc_.image().SameAs(testing::NumberedImage(40, 30)));
  Bitmap32 want = CopyRect(testing::NumberedImage(40, 30), Rect::FromSize(5, 6, 10, 8));
  InvertColors(want);
  EXPECT_TRUE(s->bitmap.SameAs(want));
}

TEST_F(DocumentEffectsTest, RotatingASelectionKeepsItsTopLeftCorner) {
  Layer* old = Select(5, 7, 30, 10);
  TurnDocument(doc_, true);
  Layer* turned = doc_.floatingSelection();
  ASSERT_NE(turned, nullptr);
  EXPECT_NE(turned, old);
  EXPECT_TRUE(old->bitmap.empty());
  EXPECT_EQ(turned->location, (FloatRect{5, 7, 15, 37}));
  EXPECT_EQ(turned->bitmap.width(), 10);
  EXPECT_EQ(turned->bitmap.height(), 30);
  // The selection's top row became its right column.
  EXPECT_EQ(turned->bitmap.at(9, 0), testing::NumberedImage(40, 30).at(5, 7));
  EXPECT_EQ(doc_.width(), 40) << "the image keeps its size";
  // Undo returns the flat image as it was.
  doc_.Undo();
  EXPECT_EQ(doc_.floatingSelection(), nullptr);
  EXPECT_TRUE(doc_.image().SameAs(testing::NumberedImage(40, 30)));
}

TEST_F(DocumentEffectsTest, RotatingTheImageSwapsItsSize) {
  TurnDocument(doc_, false);
  EXPECT_EQ(doc_.width(), 30);
  EXPECT_EQ(doc_.height(), 40);
  EXPECT_EQ(doc_.canvasHandles().location, (FloatRect{0, 0, 30, 40}));
  EXPECT_EQ(host_.status[2], "30 x 40  (100%)");
  // Counter-clockwise: the top row became the left column.
  EXPECT_EQ(doc_.image().at(0, 39), testing::NumberedImage(40, 30).at(0, 0));
}

TEST_F(DocumentEffectsTest, SizeChangesCommitTheSelectionFirst) {
  Layer* s = Select(0, 0, 10, 10);
  s->location = {20, 10, 30, 20};  // moved without lifting: a copy of the corner at (20, 10)
  ResizeDocumentImage(doc_, 20, 15);
  EXPECT_EQ(doc_.floatingSelection(), nullptr);
  EXPECT_EQ(doc_.width(), 20);
  EXPECT_EQ(doc_.height(), 15);
  // The corner's copy was merged before the halving: it is at (10, 5) now.
  EXPECT_EQ(doc_.image().at(12, 7), doc_.image().at(2, 2));
  doc_.Undo();
  EXPECT_EQ(doc_.width(), 40);
  EXPECT_EQ(doc_.image().at(22, 12), testing::NumberedImage(40, 30).at(2, 2)) << "the snapshot holds the merge";

  Select(0, 0, 5, 5)->location = {30, 20, 35, 25};
  ResizeDocumentCanvas(doc_, 50, 40, MakePixel(1, 2, 3), CanvasGridOffset(4, 40, 30, 50, 40));
  EXPECT_EQ(doc_.floatingSelection(), nullptr);
  EXPECT_EQ(doc_.image().at(0, 0), MakePixel(1, 2, 3));
  EXPECT_EQ(doc_.image().at(5, 5), testing::NumberedImage(40, 30).at(0, 0)) << "centred";
  EXPECT_EQ(doc_.image().at(35, 25), testing::NumberedImage(40, 30).at(0, 0)) << "the selection was merged";
}

TEST(CanvasGridOffset, PlacesTheOldImageOnTheGrid) {
  struct Case {
    int place;
    Point grow, shrink;  // 10 x 10 into 15 x 13, and into 6 x 3
  };
  const Case cases[] = {{0, {0, 0}, {0, 0}},   {1, {2, 0}, {-2, 0}},  {2, {5, 0}, {-4, 0}},
                        {4, {2, 1}, {-2, -4}}, {6, {0, 3}, {0, -7}},  {8, {5, 3}, {-4, -7}}};
  for (const Case& c : cases) {
    EXPECT_EQ(CanvasGridOffset(c.place, 10, 10, 15, 13), c.grow) << c.place;
    EXPECT_EQ(CanvasGridOffset(c.place, 10, 10, 6, 3), c.shrink) << c.place;
  }
}

TEST_F(DocumentEffectsTest, PreviewThenCancelLeavesTheDocumentAndItsHistoryAsTheyWere) {
  ApplyEffect(doc_, [](Bitmap32& b) { FlipVertical(b); });
  doc_.Undo();  // one redo step to keep
  const Bitmap32 before = doc_.image().Clone();
  for (ColorEffectMode mode : {ColorEffectMode::BrightnessContrast, ColorEffectMode::HueSaturation,
                               ColorEffectMode::Pixelate}) {
    ColorEffectSession session(doc_, mode);
    EXPECT_EQ(session.thumbnail().width(), 256);
    EXPECT_EQ(session.thumbnail().height(), 192);
    const ColorEffectValues values = mode == ColorEffectMode::Pixelate ? ColorEffectValues{3, 0} : ColorEffectValues{60, -40};
    EXPECT_FALSE(session.Preview(values).SameAs(session.thumbnail()));
    session.ShowInDocument(values);
    EXPECT_FALSE(doc_.image().SameAs(before));
    session.Cancel();
    EXPECT_TRUE(doc_.image().SameAs(before));
    EXPECT_FALSE(doc_.CanUndo());
    EXPECT_TRUE(doc_.CanRedo());
  }
  EXPECT_EQ(host_.modified, 2) << "only the flip and its undo marked the document";
}

TEST_F(DocumentEffectsTest, OkAfterPreviewAppliesTheEffectOnceWithOneUndoStep) {
  ColorEffectSession session(doc_, ColorEffectMode::BrightnessContrast);
  session.ShowInDocument({50, 0});
  session.Accept({50, 0});
  Bitmap32 want = testing::NumberedImage(40, 30);
  AdjustBrightnessContrast(want, 50, 0);
  EXPECT_TRUE(doc_.image().SameAs(want));
  EXPECT_EQ(host_.modified, 1);
  doc_.Undo();
  EXPECT_TRUE(doc_.image().SameAs(testing::NumberedImage(40, 30)));
  EXPECT_FALSE(doc_.CanUndo());
}

TEST_F(DocumentEffectsTest, ColourDialogValuesAreClampedToTheTrackBars) {
  // A mosaic of -1 or 0 (typed) is a mosaic of 1, never a block size of 0 or less.
  for (int typed : {-1, 0}) {
    Host host;
    ImageDocument doc(testing::NumberedImage(7, 5), host);
    ColorEffectSession session(doc, ColorEffectMode::Pixelate);
    session.Accept({typed, 0});
    ImageDocument reference(testing::NumberedImage(7, 5), host);
    ColorEffectSession one(reference, ColorEffectMode::Pixelate);
    one.Accept({1, 0});
    EXPECT_TRUE(doc.image().SameAs(reference.image())) << typed;
  }
  EXPECT_EQ(ColorEffectRange(ColorEffectMode::HueSaturation).Clamp(-250), -100);
  EXPECT_EQ(ColorEffectRange(ColorEffectMode::Pixelate).Clamp(1000), 100);
}

TEST(SizeChoices, ImageResizeResults) {
  struct Case {
    bool byPercent;
    int percent, width, height;
    ImageSize old, want;
  };
  const Case cases[] = {
      {true, 50, 0, 0, {101, 51}, {50, 26}},  {true, 1, 0, 0, {1, 1}, {1, 1}},
      {true, 999, 0, 0, {10, 3}, {100, 30}}, {true, 0, 0, 0, {10, 3}, {1, 1}},
      {false, 100, 0, 0, {10, 3}, {1, 1}},   {false, 100, 640, 480, {10, 3}, {640, 480}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ImageResizeResult(c.byPercent, c.percent, c.width, c.height, c.old), c.want)
        << c.byPercent << " " << c.percent << " " << c.width << " x " << c.height;
  EXPECT_EQ(KeptAspectSide(200, 51.0 / 101.0), 101);
  EXPECT_EQ(KeptAspectSide(3, 0.5), 2);  // 1.5 to even
  EXPECT_EQ(KeptAspectSide(5, 0.5), 2);
  EXPECT_TRUE(NewSizeAllowed({65535, 4096}));
  EXPECT_FALSE(NewSizeAllowed({65535, 4097}));
  EXPECT_FALSE(NewSizeAllowed({32767 * 2 + 2, 1}));
}

}  // namespace
}  // namespace snapzel

// The drawing tools on real pixels (QPainter over the bitmaps), and the ribbon's tool
// controls.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QToolButton>
#include <set>

#include "../unit/scratch_folder.h"
#include "core/EditorToolState.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "editor/DocumentWindow.h"
#include "editor/EditorActions.h"
#include "editor/EditorWindow.h"
#include "editor/ToolControls.h"
#include "editor/model/DocumentMouse.h"
#include "editor/model/EditCommands.h"
#include "imaging/ShapeDrawing.h"
#include "ui/BitmapPainter.h"

namespace snapzel {
namespace {

constexpr Pixel kRed = 0xFFFF0000u;

std::set<int> Alphas(const Bitmap32& b) {
  std::set<int> alphas;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) alphas.insert(PixelAlpha(b.at(x, y)));
  return alphas;
}

TEST(ShapePixels, OnePixelLinesAreHardWiderOnesSmooth) {
  const ArrowStyle noHeads{false, 0, false, 2, false};
  struct Case {
    int width;
    bool onlyHardAlpha;
  } cases[] = {{1, true}, {2, false}};
  for (const Case& c : cases) {
    Bitmap32 layer(60, 40, 0);
    {
      ui::BitmapPainter painter(layer);
      DrawArrowLine(painter, {3.5, 4.5}, {55.5, 31.5}, noHeads, c.width, kOpaqueBlack, kOpaqueWhite);
    }
    const std::set<int> alphas = Alphas(layer);
    EXPECT_TRUE(alphas.count(255)) << c.width;
    EXPECT_EQ(alphas.size() == 2, c.onlyHardAlpha) << "width " << c.width << ": " << alphas.size() << " alpha values";
  }
}

TEST(ShapePixels, RectangleType2AtWidth1In10x10) {
  Bitmap32 layer(10, 10, 0);
  {
    ui::BitmapPainter painter(layer);
    DrawRectangleShape(painter, {0, 0}, {10, 10}, {2, 1, kRed, kOpaqueWhite});
  }
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(layer.at(i, 0), 0u) << i;  // the first row and column stay transparent
    EXPECT_EQ(layer.at(0, i), 0u) << i;
  }
  // The edges run through the centres of columns and rows 1 and 9 (corners are antialiased).
  for (Point p : {Point{5, 1}, Point{9, 5}, Point{5, 9}, Point{1, 5}}) EXPECT_EQ(layer.at(p.x, p.y), kRed) << p.x << "," << p.y;
  EXPECT_EQ(PixelAlpha(layer.at(1, 1)), 255);
  EXPECT_GT(PixelAlpha(layer.at(9, 9)), 128);
  EXPECT_EQ(layer.at(5, 5), kOpaqueWhite);
  EXPECT_EQ(layer.at(2, 2), kOpaqueWhite);
}

TEST(ShapePixels, ArrowHeadsAndCurvedShapesDrawInside) {
  Bitmap32 layer(80, 60, 0);
  {
    ui::BitmapPainter painter(layer);
    DrawArrowLine(painter, {10.5, 30.5}, {70.5, 30.5}, ArrowStyle{}, 3, kOpaqueBlack, kOpaqueWhite);
  }
  // The default head (Arrow 1 at the drag's end) is 12 pixels long and wide across the line.
  EXPECT_EQ(PixelAlpha(layer.at(62, 28)), 255);
  EXPECT_EQ(PixelAlpha(layer.at(62, 32)), 255);
  EXPECT_EQ(PixelAlpha(layer.at(15, 27)), 0);  // no head where the drag began
  Bitmap32 round(40, 30, 0);
  {
    ui::BitmapPainter painter(round);
    DrawEllipseShape(painter, {0, 0}, {40, 30}, {3, 2, kRed, kOpaqueWhite});
    DrawRoundRectShape(painter, {0, 0}, {1, 1}, {3, 2, kRed, kOpaqueWhite});  // 1 x 1: nothing
  }
  EXPECT_EQ(round.at(20, 15), kRed);
  EXPECT_EQ(round.at(0, 0), 0u);
}

// A document with the real painter, as the editor gives it.
class DrawingHost : public DocumentHost {
 public:
  EditorTool tool = EditorTool::Brush;
  ToolSettings settings;
  int modified = 0;
  EditorTool CurrentTool() const override { return tool; }
  void ChooseTool(EditorTool t) override { tool = t; }
  Pixel SecondaryColour() const override { return settings.secondary; }
  void UpdateCommandStates() override {}
  void Beep() override {}
  ToolSettings CurrentToolSettings() const override { return settings; }
  std::unique_ptr<ShapePainter> MakePainter(Bitmap32& target) const override { return ui::MakeBitmapPainter(target); }
  void SetStatusText(int, const std::string&) override {}
  void MarkModified() override { ++modified; }
  void ImageReplaced() override {}
  void AreaChanged(const FloatRect&) override {}
  void LayersChanged() override {}
};

class MouseDrawingTest : public ::testing::Test {
 protected:
  MouseDrawingTest() : doc_(Bitmap32(60, 40, kOpaqueWhite), host_), mouse_(doc_) { doc_.SetupCanvasHandles(); }
  MouseInput At(int x, int y, unsigned buttons = kLeftButton) { return {PointF{x + 0.5, y + 0.5}, buttons}; }
  void Drag(Point from, Point to, unsigned buttons = kLeftButton) {
    mouse_.Down(At(from.x, from.y, buttons), view_);
    mouse_.Move(At((from.x + to.x) / 2, (from.y + to.y) / 2, buttons), view_);
    mouse_.Move(At(to.x, to.y, buttons), view_);
    mouse_.Up(At(to.x, to.y, 0), view_);
  }

  DrawingHost host_;
  ImageDocument doc_;
  DocumentMouse mouse_;
  ViewTransform view_;
};

TEST_F(MouseDrawingTest, PressesThatDrawNothingTakeNoUndoStep) {
  struct Case {
    EditorTool tool;
    Point at;
    unsigned buttons;
  } cases[] = {
      {EditorTool::Brush, {10, 10}, kMiddleButton},   {EditorTool::Eraser, {10, 10}, kRightButton},
      {EditorTool::Fill, {10, 10}, kMiddleButton},    {EditorTool::Fill, {70, 10}, kLeftButton},
      {EditorTool::Rectangle, {10, 10}, kRightButton}, {EditorTool::Line, {10, 10}, kMiddleButton},
  };
  // Something to redo, which a needless snapshot would throw away.
  host_.tool = EditorTool::Brush;
  Drag({1, 1}, {5, 5});
  doc_.Undo();
  for (const Case& c : cases) {
    host_.tool = c.tool;
    Drag(c.at, {c.at.x + 5, c.at.y + 5}, c.buttons);
    EXPECT_TRUE(doc_.CanRedo()) << int(c.tool);
    EXPECT_EQ(doc_.image().at(12, 12), kOpaqueWhite) << int(c.tool);
  }
  // The fill with the colour already there returns at once, too.
  host_.tool = EditorTool::Fill;
  host_.settings.primary = kOpaqueWhite;
  mouse_.Down(At(20, 20), view_);
  EXPECT_TRUE(doc_.CanRedo());
}

TEST_F(MouseDrawingTest, StrokesAreOpaqueInTheImage) {
  host_.settings.primary = 0x00000000u;  // a stored colour value without an alpha byte
  host_.settings.penWidth = 5;
  Drag({10, 20}, {50, 20});
  EXPECT_EQ(doc_.image().at(30, 20), kOpaqueBlack);
  host_.tool = EditorTool::Eraser;
  host_.settings.secondary = 0x0000FF00u;
  Drag({30, 18}, {30, 22});
  EXPECT_EQ(doc_.image().at(30, 20), 0xFF00FF00u);
  host_.tool = EditorTool::Fill;
  mouse_.Down(At(1, 1, kRightButton), view_);
  EXPECT_EQ(doc_.image().at(1, 1), 0xFF00FF00u);
  EXPECT_EQ(doc_.undoList().count(), 3);
}

TEST_F(MouseDrawingTest, HalfOpaqueFilledRectangleOverWhiteIsMidGrey) {
  host_.tool = EditorTool::Rectangle;
  host_.settings.shapeType = 3;
  host_.settings.opacity = 128;
  Drag({10, 10}, {40, 30});
  EXPECT_EQ(doc_.floatingSelection(), nullptr);
  EXPECT_EQ(doc_.shapeLayer(), nullptr);
  const Pixel inside = doc_.image().at(25, 20);
  EXPECT_NEAR(PixelRed(inside), 127, 1);
  EXPECT_NEAR(PixelGreen(inside), 127, 1);
  EXPECT_EQ(PixelAlpha(inside), 255);
  EXPECT_EQ(doc_.image().at(5, 5), kOpaqueWhite);
  doc_.Undo();
  EXPECT_EQ(doc_.image().at(25, 20), kOpaqueWhite);
}

TEST_F(MouseDrawingTest, TheShapeLayerClearsOnlyWhatTheLastMoveDrew) {
  host_.tool = EditorTool::Line;
  host_.settings.penWidth = 3;
  mouse_.Down(At(5, 5), view_);
  ASSERT_NE(doc_.shapeLayer(), nullptr);
  const Pixel* memory = doc_.shapeLayer()->bitmap.bits();
  mouse_.Move(At(50, 5), view_);
  EXPECT_NE(doc_.shapeLayer()->bitmap.at(30, 5), 0u);
  mouse_.Move(At(5, 35), view_);
  EXPECT_EQ(doc_.shapeLayer()->bitmap.bits(), memory);  // the same layer throughout
  EXPECT_EQ(doc_.shapeLayer()->bitmap.at(30, 5), 0u);   // the first line is gone
  EXPECT_NE(doc_.shapeLayer()->bitmap.at(5, 20), 0u);
  mouse_.Up(At(5, 35, 0), view_);
  EXPECT_EQ(PixelAlpha(doc_.image().at(5, 20)), 255);
  EXPECT_NE(doc_.image().at(5, 20), kOpaqueWhite);
}

TEST_F(MouseDrawingTest, TheTextToolMakesATransparentBox) {
  host_.tool = EditorTool::Text;
  Drag({10, 10}, {29, 19});
  const Layer* box = doc_.floatingSelection();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->textBox);
  EXPECT_EQ(box->location, (FloatRect{10, 10, 30, 20}));
  EXPECT_EQ(box->bitmap.at(3, 3), 0u);
  EXPECT_EQ(host_.tool, EditorTool::Text);
}

// ------------------------------------------------------------------------------ ribbon

class ToolControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSettingsFilePath(dir_.path() + "/snapzel.ini");
    State() = ProgramState{};
    editor_ = std::make_unique<EditorWindow>();
    editor_->resize(1200, 700);
    editor_->show();
  }
  void TearDown() override { editor_.reset(); }
  ToolControls& controls() { return editor_->toolControls(); }
  void Click(EditorTool tool) { controls().toolButton(tool)->click(); }

  ScratchFolder dir_;
  std::unique_ptr<EditorWindow> editor_;
};

TEST_F(ToolControlsTest, PropertyButtonsFollowTheTool) {
  EditorToolState state = LoadEditorToolState();
  state.shapeType = 2;
  state.penWidth = 40;  // out of range in the file
  editor_->SetToolState(&state);
  EXPECT_EQ(controls().penWidthButton()->text(), "15 px");
  EXPECT_EQ(state.penWidth, 15);

  Click(EditorTool::Brush);
  EXPECT_EQ(editor_->CurrentTool(), EditorTool::Brush);
  controls().propertyButton(3)->click();
  EXPECT_EQ(controls().settings().penWidth, 3);
  EXPECT_EQ(controls().penWidthButton()->text(), "3 px");

  Click(EditorTool::Rectangle);
  EXPECT_TRUE(controls().propertyButton(2)->isChecked());
  EXPECT_FALSE(controls().propertyButton(1)->isChecked());
  EXPECT_FALSE(controls().arrowButton()->isVisible());
  Click(EditorTool::Line);
  EXPECT_FALSE(controls().propertyButton(1)->isVisible());
  EXPECT_TRUE(controls().arrowButton()->isVisible());
  EXPECT_TRUE(controls().opacityBar()->isEnabled());
  Click(EditorTool::Fill);
  EXPECT_FALSE(controls().opacityBar()->isEnabled());
  EXPECT_FALSE(controls().penWidthButton()->isEnabled());
}

TEST_F(ToolControlsTest, StoredArrowHeadsApplyWithoutOpeningTheArrowWindow) {
  const ArrowStyle stored{true, 2, false, 1, true};
  WriteArrowStyle(stored);
  EditorToolState state = LoadEditorToolState();
  editor_->SetToolState(&state);
  EXPECT_EQ(controls().settings().arrows, stored);
  EXPECT_EQ(controls().arrowDialog(), nullptr);
}

TEST_F(ToolControlsTest, OpacityLabelAndSelection) {
  struct Case {
    int value;
    const char* text;
  } cases[] = {{128, "50%"}, {0, "0%"}, {255, "100%"}, {64, "25%"}};
  for (const Case& c : cases) {
    controls().opacityBar()->setValue(c.value);
    EXPECT_EQ(controls().opacityLabel()->text(), c.text);
  }
  // A fresh selection resets the bar from code without lifting; the user's change lifts it.
  DocumentWindow* doc = editor_->NewDocumentFromBitmap(Bitmap32(20, 20, kOpaqueBlack), "");
  editor_->actions().action(EditorCommand::EditSelectAll)->trigger();
  EXPECT_EQ(controls().opacityBar()->value(), 255);
  EXPECT_FALSE(doc->imageDocument().lifted());
  EXPECT_EQ(doc->imageDocument().undoList().count(), 0);
  controls().opacityBar()->setValue(100);
  EXPECT_TRUE(doc->imageDocument().lifted());
  EXPECT_EQ(doc->imageDocument().floatingSelection()->masterAlpha, 100);
}

TEST_F(ToolControlsTest, PaletteTypeIsWrittenBackAtStart) {
  struct Case {
    const char* stored;
    int written;
  } cases[] = {{"7", 2}, {"1", 1}, {"2", 2}, {"0", 2}};
  for (const Case& c : cases) {
    WriteSetting(key::EditorColorPaletteType, std::string_view(c.stored));
    controls().LoadPaletteType();
    EXPECT_EQ(ReadSetting(key::EditorColorPaletteType), c.written) << c.stored;
  }
}

TEST_F(ToolControlsTest, ColourButtons) {
  controls().SetPrimary(kRed);
  controls().SwapColours();
  EXPECT_EQ(controls().settings().secondary, kRed);
  EXPECT_EQ(editor_->SecondaryColour(), kRed);
  controls().BlackAndWhite();
  EXPECT_EQ(controls().settings().primary, kOpaqueBlack);
  EXPECT_EQ(controls().settings().secondary, kOpaqueWhite);
}

}  // namespace
}  // namespace snapzel

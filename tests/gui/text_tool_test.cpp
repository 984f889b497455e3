// The text tool on the editor: a dragged box opens the text dialog, typing draws into the box,
// OK merges (one undo step), Cancel and Esc discard, other commands finish the text first, and
// the dialog stays with the document and box it was opened for.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "../unit/scratch_folder.h"
#include "core/EditorToolState.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "editor/DocumentWindow.h"
#include "editor/EditorActions.h"
#include "editor/EditorServices.h"
#include "editor/EditorWindow.h"
#include "editor/LayeredImageView.h"
#include "editor/TextDialog.h"
#include "editor/ToolControls.h"
#include "editor/model/Layer.h"

namespace snapzel {
namespace {

using C = EditorCommand;

class Services : public EditorServices {
 public:
  SaveAnswer AskSaveChanges(QWidget*, const QString&) override { return SaveAnswer::No; }
  bool ConfirmCloseAll(QWidget*, const QString&) override { return true; }
  QStringList ChooseImagesToOpen(QWidget*) override { return {}; }
  Bitmap32 ClipboardImage() override { return Bitmap32(5, 5, kOpaqueBlack); }
  void ShowError(const QString&) override {}
  void ShowNotice(const QString&) override {}
  Bitmap32 ReadImageFile(const std::string&) override { return {}; }
  bool CanSaveImages() const override { return false; }
  std::string SaveImageAs(const Bitmap32&, const std::string&) override { return {}; }
};

// Pixels of `b` inside `area` that are dark and not transparent: drawn text.
int DarkPixels(const Bitmap32& b, Rect area) {
  area = Intersect(area, Rect::FromSize(0, 0, b.width(), b.height()));
  int n = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      const Pixel p = b.at(x, y);
      if (PixelAlpha(p) > 128 && PixelRed(p) < 100 && PixelGreen(p) < 100 && PixelBlue(p) < 100) ++n;
    }
  return n;
}

class TextToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSettingsFilePath(dir_.path() + "/snapzel.ini");
    State() = ProgramState{};
    state_ = LoadEditorToolState();
    state_.fontSize = 22;  // 24 points: big enough to hit pixels in every test
    editor_ = std::make_unique<EditorWindow>();
    editor_->SetServices(std::make_unique<Services>());
    editor_->SetToolState(&state_);
    editor_->resize(1000, 700);
    editor_->show();
  }
  void TearDown() override { editor_.reset(); }

  DocumentWindow* Open(int w = 200, int h = 120) {
    DocumentWindow* doc = editor_->NewDocumentFromBitmap(Bitmap32(w, h, kOpaqueWhite), "");
    doc->SetModified(false);
    QApplication::processEvents();
    return doc;
  }
  QWidget* Viewport() const { return editor_->ActiveDocument()->view()->viewport(); }
  QPointF At(double x, double y) const {
    const PointF v = editor_->ActiveDocument()->view()->transform().ToView(PointF{x + 0.5, y + 0.5});
    return {v.x, v.y};
  }
  void Mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, at, Viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &e);
  }
  // Chooses the Text tool and drags a box from (x0, y0) to (x1, y1), image pixels.
  TextDialog* Box(int x0, int y0, int x1, int y1) {
    editor_->toolControls().toolButton(EditorTool::Text)->click();
    Mouse(QEvent::MouseButtonPress, At(x0, y0), Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, At((x0 + x1) / 2, (y0 + y1) / 2), Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, At(x1, y1), Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, At(x1, y1), Qt::LeftButton, Qt::NoButton);
    return editor_->textDialog();
  }
  void Type(TextDialog* dialog, const QString& text) { dialog->textField()->setPlainText(text); }
  const Layer* BoxLayer(DocumentWindow* doc) const { return doc->imageDocument().floatingSelection(); }

  ScratchFolder dir_;
  EditorToolState state_;
  std::unique_ptr<EditorWindow> editor_;
};

TEST_F(TextToolTest, TypingDrawsIntoTheBoxAndOkMergesItAsOneUndoStep) {
  DocumentWindow* doc = Open();
  TextDialog* dialog = Box(10, 10, 150, 60);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->objectName(), "TfrmFontView");
  EXPECT_EQ(dialog->windowTitle(), "Input Text");
  EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(dialog->sizeList()->count(), 127);
  EXPECT_EQ(dialog->sizeList()->currentText(), "24");
  EXPECT_FALSE(editor_->actions().action(C::FileSaveSelect)->isEnabled());
  Type(dialog, "Hello");
  ASSERT_NE(BoxLayer(doc), nullptr);
  EXPECT_EQ(BoxLayer(doc)->bitmap.width(), 141);
  EXPECT_GT(DarkPixels(BoxLayer(doc)->bitmap, {0, 0, 141, 51}), 20);
  EXPECT_EQ(DarkPixels(doc->image(), {0, 0, 200, 120}), 0);
  dialog->findChild<QPushButton*>("btnOK")->click();
  EXPECT_EQ(editor_->textDialog(), nullptr);
  EXPECT_EQ(BoxLayer(doc), nullptr);
  EXPECT_GT(DarkPixels(doc->image(), {10, 10, 151, 61}), 20);
  EXPECT_EQ(DarkPixels(doc->image(), {0, 62, 200, 120}), 0);
  EXPECT_TRUE(doc->document().modified());
  editor_->actions().action(C::EditUndo)->trigger();
  EXPECT_EQ(DarkPixels(doc->image(), {0, 0, 200, 120}), 0);
}

TEST_F(TextToolTest, EmptyTextChangesPixelsOnlyWithTheFill) {
  struct Case {
    bool fill;
    bool modified;
  } cases[] = {{false, false}, {true, true}};
  for (const Case& c : cases) {
    DocumentWindow* doc = Open();
    TextDialog* dialog = Box(10, 10, 50, 40);
    ASSERT_NE(dialog, nullptr);
    dialog->fillCheck()->setChecked(c.fill);
    dialog->findChild<QPushButton*>("btnOK")->click();
    EXPECT_EQ(doc->document().modified(), c.modified) << c.fill;
    // The fill is yellow over the whole box, outside the lines too.
    EXPECT_EQ(doc->image().at(45, 35), c.fill ? MakePixel(255, 255, 0) : kOpaqueWhite) << c.fill;
  }
}

TEST_F(TextToolTest, EnlargingTheBoxShowsMoreTextInsteadOfStretchingIt) {
  DocumentWindow* doc = Open(300, 200);
  TextDialog* dialog = Box(10, 10, 120, 30);
  Type(dialog, "First\nSecond\nThird");
  const Bitmap32 small = BoxLayer(doc)->bitmap.Clone();
  ASSERT_EQ(small.height(), 21);
  doc->imageDocument().MoveSelection({10, 10, 121, 151});
  const Bitmap32& big = BoxLayer(doc)->bitmap;
  ASSERT_EQ(big.height(), 141);
  // The top line is drawn at the same size, and lines two and three appear below it.
  for (int y = 0; y < small.height(); ++y)
    for (int x = 0; x < small.width(); ++x) ASSERT_EQ(big.at(x, y), small.at(x, y)) << x << "," << y;
  EXPECT_GT(DarkPixels(big, {0, 40, 111, 141}), 20);
  dialog->reject();
}

TEST_F(TextToolTest, SwitchingToolsMergesTheTextAndEscapeInTheFieldDiscardsIt) {
  DocumentWindow* doc = Open();
  TextDialog* dialog = Box(10, 10, 150, 60);
  Type(dialog, "Kept");
  editor_->toolControls().toolButton(EditorTool::Rectangle)->click();
  EXPECT_EQ(editor_->textDialog(), nullptr);
  EXPECT_GT(DarkPixels(doc->image(), {10, 10, 151, 61}), 20);
  EXPECT_TRUE(doc->document().modified());

  DocumentWindow* second = Open();
  dialog = Box(10, 10, 150, 60);
  Type(dialog, "Gone");
  QTest::keyClick(dialog->textField(), Qt::Key_Escape);
  EXPECT_EQ(editor_->textDialog(), nullptr);
  EXPECT_EQ(BoxLayer(second), nullptr);
  EXPECT_EQ(DarkPixels(second->image(), {0, 0, 200, 120}), 0);
  EXPECT_FALSE(second->document().modified());
}

TEST_F(TextToolTest, EscapeInTheViewAndEffectsFinishTheText) {
  DocumentWindow* doc = Open();
  TextDialog* dialog = Box(10, 10, 150, 60);
  Type(dialog, "Esc");
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(doc->view(), &esc);
  EXPECT_EQ(editor_->textDialog(), nullptr);
  EXPECT_GT(DarkPixels(doc->image(), {10, 10, 151, 61}), 20);
  EXPECT_TRUE(doc->document().modified());

  DocumentWindow* second = Open();
  dialog = Box(10, 10, 150, 60);
  Type(dialog, "Inv");
  editor_->actions().action(C::EffectInvert)->trigger();
  EXPECT_EQ(editor_->textDialog(), nullptr);
  // Merged black text, then inverted with the image: white text on black.
  Bitmap32 inverted = second->image().Clone();
  for (int y = 0; y < inverted.height(); ++y)
    for (int x = 0; x < inverted.width(); ++x) inverted.at(x, y) ^= 0x00FFFFFFu;
  EXPECT_GT(DarkPixels(inverted, {10, 10, 151, 61}), 20);
  EXPECT_EQ(second->image().at(199, 119), kOpaqueBlack);
}

TEST_F(TextToolTest, TheStyleOfAnAcceptedTextIsKeptForTheNextBox) {
  Open();
  TextDialog* dialog = Box(10, 10, 150, 60);
  dialog->boldButton()->setChecked(true);
  dialog->sizeList()->setCurrentText("24");
  dialog->findChild<QPushButton*>("btnOK")->click();
  EXPECT_TRUE(state_.fontBold);
  EXPECT_EQ(state_.fontSize, 22);

  dialog = Box(20, 70, 150, 110);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->boldButton()->isChecked());
  EXPECT_EQ(dialog->sizeList()->currentText(), "24");
  dialog->italicButton()->setChecked(true);
  dialog->reject();
  EXPECT_FALSE(state_.fontItalic) << "Cancel keeps the editor's style";
}

TEST_F(TextToolTest, TheDialogStaysWithItsDocumentAcrossTabsAndPastes) {
  DocumentWindow* first = Open();
  TextDialog* dialog = Box(10, 10, 150, 60);
  DocumentWindow* second = Open();
  ASSERT_EQ(editor_->ActiveDocument(), second);
  ASSERT_EQ(editor_->textDialog(), dialog) << "a new document leaves the text open";
  Type(dialog, "Here");
  EXPECT_EQ(DarkPixels(second->image(), {0, 0, 200, 120}), 0);
  EXPECT_EQ(second->imageDocument().floatingSelection(), nullptr);
  EXPECT_GT(DarkPixels(BoxLayer(first)->bitmap, {0, 0, 141, 51}), 20);

  // A paste into the other document finishes the text where it belongs first.
  editor_->actions().action(C::EditPaste)->trigger();
  EXPECT_EQ(editor_->textDialog(), nullptr);
  EXPECT_GT(DarkPixels(first->image(), {10, 10, 151, 61}), 20);
  ASSERT_NE(second->imageDocument().floatingSelection(), nullptr);
  EXPECT_FALSE(second->imageDocument().floatingSelection()->textBox);
}

TEST_F(TextToolTest, UndoOrClosingTheDocumentClosesTheDialogUntouched) {
  DocumentWindow* doc = Open();
  TextDialog* dialog = Box(10, 10, 150, 60);
  Type(dialog, "x");
  doc->Undo();
  editor_->UpdateCommandStates();
  EXPECT_EQ(editor_->textDialog(), nullptr);
  EXPECT_EQ(DarkPixels(doc->image(), {0, 0, 200, 120}), 0);

  Box(10, 10, 150, 60);
  Type(editor_->textDialog(), "closing");
  editor_->actions().action(C::FileCloseImage)->trigger();
  EXPECT_EQ(editor_->textDialog(), nullptr);
  EXPECT_TRUE(editor_->Documents().empty());
}

TEST(TextRendering, SmoothingIsGreyCoverageOnlyAndOffIsTwoLevels) {
  const QStringList families = TextFontFamilies();
  ASSERT_FALSE(families.isEmpty());
  for (bool smooth : {true, false}) {
    Layer layer;
    layer.location = {0, 0, 200, 60};
    TextStyle style;
    style.sizeIndex = 22;
    style.smooth = smooth;
    style.textColour = 0x0000C0;  // red 192
    RenderTextBox(layer, "Wave", families.value(families.indexOf(QApplication::font().family()), families[0]), style);
    int partial = 0, drawn = 0;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 200; ++x) {
        const Pixel p = layer.bitmap.at(x, y);
        if (PixelAlpha(p) == 0) continue;
        ++drawn;
        // Only the coverage varies: no colour fringes of sub-pixel smoothing.
        ASSERT_EQ(p & 0x00FFFFFFu, 0x00C00000u) << smooth << " at " << x << "," << y;
        if (PixelAlpha(p) != 255) ++partial;
      }
    EXPECT_GT(drawn, 50) << smooth;
    if (smooth)
      EXPECT_GT(partial, 10);
    else
      EXPECT_EQ(partial, 0);
  }
}

}  // namespace
}  // namespace snapzel

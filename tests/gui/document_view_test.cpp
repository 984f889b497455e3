// The document view inside the editor: mouse, wheel and keys on `imgImage`, what it paints, its
// rulers, and the Undo and Redo commands.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include "../unit/scratch_folder.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "editor/CanvasRuler.h"
#include "editor/DocumentWindow.h"
#include "editor/EditorActions.h"
#include "editor/EditorServices.h"
#include "editor/EditorWindow.h"
#include "editor/LayeredImageView.h"
#include "support/synthetic_images.h"

namespace snapzel {
namespace {

using C = EditorCommand;

// Saves go nowhere; everything else is never asked for.
class QuietServices : public EditorServices {
 public:
  std::vector<Bitmap32> saved;
  SaveAnswer AskSaveChanges(QWidget*, const QString&) override { return SaveAnswer::No; }
  bool ConfirmCloseAll(QWidget*, const QString&) override { return true; }
  QStringList ChooseImagesToOpen(QWidget*) override { return {}; }
  Bitmap32 ClipboardImage() override { return {}; }
  void ShowError(const QString&) override {}
  void ShowNotice(const QString&) override {}
  Bitmap32 ReadImageFile(const std::string&) override { return {}; }
  bool CanSaveImages() const override { return true; }
  std::string SaveImageAs(const Bitmap32& image, const std::string&) override {
    saved.push_back(image.Clone());
    return "/tmp/saved.png";
  }
};

Bitmap32 Numbered(int w, int h) { return testing::NumberedImage(w, h); }

class DocumentViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSettingsFilePath(dir_.path() + "/snapzel.ini");
    WriteSettingInt("Setting", "RightColor", 0x00FF00);  // secondary colour green
    State() = ProgramState{};
    editor_ = std::make_unique<EditorWindow>();
    auto services = std::make_unique<QuietServices>();
    services_ = services.get();
    editor_->SetServices(std::move(services));
    editor_->resize(1000, 700);
    editor_->show();
  }
  void TearDown() override { editor_.reset(); }

  DocumentWindow* Open(int w, int h) {
    DocumentWindow* doc = editor_->NewDocumentFromBitmap(Numbered(w, h), "");
    doc->SetModified(false);
    QApplication::processEvents();
    return doc;
  }
  LayeredImageView* View() const { return editor_->ActiveDocument()->view(); }
  QWidget* Viewport() const { return View()->viewport(); }
  QAction* Action(C c) const { return editor_->actions().action(c); }
  QToolButton* Button(const char* name) const { return editor_->findChild<QToolButton*>(name); }

  // The view point over the middle of an image pixel.
  QPointF At(double x, double y) const {
    const PointF v = View()->transform().ToView(PointF{x + 0.5, y + 0.5});
    return {v.x, v.y};
  }
  void Mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, at, Viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &e);
  }
  void Drag(QPointF from, QPointF to) {
    Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    dragStatus_ = editor_->StatusPanelText(0);
    Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  }
  void Wheel(int notches, Qt::KeyboardModifiers modifiers) {
    const QPointF at(100, 100);
    QWheelEvent e(at, Viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, modifiers,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(Viewport(), &e);
  }
  QImage Painted() const { return Viewport()->grab().toImage(); }

  ScratchFolder dir_;
  std::unique_ptr<EditorWindow> editor_;
  QuietServices* services_ = nullptr;
  QString dragStatus_;
};

TEST_F(DocumentViewTest, CtrlWheelPressesTheZoomCommandsPlainWheelScrolls50Pixels) {
  Open(2000, 1500);
  editor_->ChooseScaleEntry(11);  // 1000%
  Wheel(1, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(View()->scale(), 16.0);
  EXPECT_EQ(Action(C::ViewScale)->text(), "1600%");
  EXPECT_EQ(editor_->StatusPanelText(2), "2000 x 1500  (1600%)");
  EXPECT_DOUBLE_EQ(editor_->ActiveDocument()->horizontalRuler()->scale(), 16.0);
  Wheel(-1, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(View()->scale(), 10.0);

  QScrollBar* v = View()->verticalScrollBar();
  const int before = v->value();
  const int rulerBefore = editor_->ActiveDocument()->verticalRuler()->offset();
  Wheel(-1, Qt::NoModifier);  // down
  EXPECT_EQ(v->value(), before + 50);
  EXPECT_EQ(editor_->ActiveDocument()->verticalRuler()->offset(), rulerBefore + 50);
  Wheel(2, Qt::NoModifier);  // up
  EXPECT_EQ(v->value(), before - 50);
  // Other modifiers neither zoom nor scroll.
  Wheel(1, Qt::ShiftModifier);
  EXPECT_EQ(v->value(), before - 50);
  EXPECT_DOUBLE_EQ(View()->scale(), 10.0);
}

TEST_F(DocumentViewTest, SelectMoveUndoRedoThroughTheWindow) {
  DocumentWindow* doc = Open(60, 40);
  const Bitmap32 original = doc->image().Clone();
  EXPECT_FALSE(Action(C::EditUndo)->isEnabled());
  EXPECT_FALSE(Action(C::FileSaveSelect)->isEnabled());
  Button("tbnSelectRect")->click();
  EXPECT_EQ(editor_->CurrentTool(), EditorTool::Select);

  Drag(At(10, 10), At(19, 19));
  EXPECT_EQ(dragStatus_, "10 x 10");
  EXPECT_EQ(editor_->StatusPanelText(0), "");
  ASSERT_NE(doc->selectionBitmap(), nullptr);
  EXPECT_TRUE(Action(C::FileSaveSelect)->isEnabled());
  EXPECT_FALSE(Action(C::EditUndo)->isEnabled());

  // Dragging the selection lifts it: a hole in the secondary colour, one undo step, modified.
  Drag(At(14, 14), At(34, 16));
  EXPECT_TRUE(Action(C::EditUndo)->isEnabled());
  EXPECT_TRUE(doc->document().modified());
  EXPECT_EQ(doc->image().at(10, 10), MakePixel(0, 255, 0));
  EXPECT_EQ(editor_->StatusPanelText(1), "34, 16");

  // Save Selection As writes the floating pixels without committing them.
  Action(C::FileSaveSelect)->trigger();
  ASSERT_EQ(services_->saved.size(), 1u);
  EXPECT_EQ(services_->saved[0].width(), 10);
  ASSERT_NE(doc->selectionBitmap(), nullptr);

  Action(C::EditUndo)->trigger();
  EXPECT_EQ(doc->selectionBitmap(), nullptr);
  EXPECT_TRUE(doc->image().SameAs(original));
  EXPECT_FALSE(Action(C::EditUndo)->isEnabled());
  EXPECT_TRUE(Action(C::EditRedo)->isEnabled());
  Action(C::EditRedo)->trigger();
  EXPECT_EQ(doc->image().at(10, 10), MakePixel(0, 255, 0));
  EXPECT_FALSE(Action(C::EditRedo)->isEnabled());
}

TEST_F(DocumentViewTest, EscapeAndTheMoveToolCommitTheSelection) {
  DocumentWindow* doc = Open(60, 40);
  Button("tbnSelectRect")->click();
  Drag(At(5, 5), At(15, 12));
  ASSERT_NE(doc->selectionBitmap(), nullptr);
  View()->setFocus();
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(View(), &esc);
  EXPECT_EQ(doc->selectionBitmap(), nullptr);
  EXPECT_FALSE(Action(C::FileSaveSelect)->isEnabled());

  Drag(At(5, 5), At(15, 12));
  ASSERT_NE(doc->selectionBitmap(), nullptr);
  Button("tbnMove")->click();
  EXPECT_EQ(doc->selectionBitmap(), nullptr);
  EXPECT_EQ(editor_->CurrentTool(), EditorTool::Move);
  EXPECT_TRUE(Button("tbnMove")->isChecked());
  EXPECT_FALSE(Button("tbnSelectRect")->isChecked());
}

TEST_F(DocumentViewTest, PaintsTheImageAtTheScaleOverTheChequer) {
  Open(40, 30);
  QImage shot = Painted();
  const PointF o = View()->transform().origin;
  EXPECT_EQ(o.x, 2);  // top-left, beside the margin
  // Chequer from the view's corner: white, then grey 8 pixels on.
  EXPECT_EQ(shot.pixel(200, 200), qRgb(255, 255, 255));  // square (25, 25)
  EXPECT_EQ(shot.pixel(208, 200), qRgb(204, 204, 204));
  // The image at 100%, pixel for pixel.
  EXPECT_EQ(shot.pixel(2 + 7, 2 + 5), qRgb(7, 5, 0x55));

  editor_->ChooseScaleEntry(5);  // 400%
  shot = Painted();
  const ViewTransform t = View()->transform();
  for (QPoint in : {QPoint(0, 0), QPoint(3, 3)}) {  // all of image pixel (3, 2), nearest neighbour
    const QPoint at(static_cast<int>(t.origin.x) + 3 * 4 + in.x(), static_cast<int>(t.origin.y) + 2 * 4 + in.y());
    EXPECT_EQ(shot.pixel(at), qRgb(3, 2, 0x55));
  }

  editor_->ChooseScaleEntry(0);  // 25%: each view pixel the average of 4 x 4 image pixels
  shot = Painted();
  const ViewTransform q = View()->transform();
  EXPECT_EQ(shot.pixel(static_cast<int>(q.origin.x) + 1, static_cast<int>(q.origin.y) + 2), qRgb(6, 10, 0x55));
}

TEST_F(DocumentViewTest, EditorCenterImagePutsASmallImageInTheMiddle) {
  WriteSettingInt("Setting", "EditorCenterImage", 1);
  Open(40, 30);
  const QSize vp = Viewport()->size();
  EXPECT_EQ(View()->transform().origin, (PointF{double((vp.width() - 40) / 2), double((vp.height() - 30) / 2)}));
  EXPECT_EQ(editor_->ActiveDocument()->horizontalRuler()->offset(), 2 - (vp.width() - 40) / 2);
}

TEST_F(DocumentViewTest, ASelectDragBeyondTheEdgeScrollsEvery30ms) {
  Open(4000, 3000);
  Button("tbnSelectRect")->click();
  QScrollBar* h = View()->horizontalScrollBar();
  const int before = h->value();
  const QPointF inside = At(100, 100);
  const QPointF beyond(Viewport()->width() + 19, inside.y());  // 20 pixels past the right edge
  Mouse(QEvent::MouseButtonPress, inside, Qt::LeftButton, Qt::LeftButton);
  Mouse(QEvent::MouseMove, beyond, Qt::NoButton, Qt::LeftButton);
  EXPECT_TRUE(View()->autoScrolling());
  // Each tick scrolls by the distance beyond the edge.
  EXPECT_TRUE(QTest::qWaitFor([&] { return h->value() >= before + 2 * 20; }, 3000));
  // The rubber rectangle followed the image under the pointer.
  const int under = View()->transform().ImagePixel({beyond.x(), beyond.y()}).x;
  EXPECT_EQ(editor_->StatusPanelText(0).split(" x ").front().toInt(), under - 100 + 1);
  Mouse(QEvent::MouseButtonRelease, beyond, Qt::LeftButton, Qt::NoButton);
  EXPECT_FALSE(View()->autoScrolling());
}

TEST_F(DocumentViewTest, RulersFollowThePointerAndTheScroll) {
  Open(3000, 2000);
  DocumentWindow* doc = editor_->ActiveDocument();
  Mouse(QEvent::MouseMove, At(120, 45), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(doc->horizontalRuler()->mousePos(), 120);
  EXPECT_EQ(doc->verticalRuler()->mousePos(), 45);
  EXPECT_EQ(editor_->StatusPanelText(1), "120, 45");
  // The rulers put image pixel 0 where the view shows it.
  EXPECT_EQ(doc->horizontalRuler()->offset(), 0);
  View()->horizontalScrollBar()->setValue(300);
  EXPECT_EQ(doc->horizontalRuler()->offset(), 300);
}

TEST_F(DocumentViewTest, CanvasHandleDragShowsTheNewSizeAndResizes) {
  DocumentWindow* doc = Open(100, 80);
  const PointF right = View()->transform().ToView(PointF{100, 40});
  Mouse(QEvent::MouseButtonPress, QPointF(right.x, right.y), Qt::LeftButton, Qt::LeftButton);
  Mouse(QEvent::MouseMove, QPointF(right.x + 50, right.y + 30), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(editor_->StatusPanelText(2), "150 x 80  (100%)");
  Mouse(QEvent::MouseButtonRelease, QPointF(right.x + 50, right.y + 30), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(doc->image().width(), 150);
  EXPECT_EQ(doc->image().at(120, 10), MakePixel(0, 255, 0));
  EXPECT_TRUE(doc->document().modified());
  EXPECT_TRUE(Action(C::EditUndo)->isEnabled());
  Action(C::EditUndo)->trigger();
  EXPECT_EQ(doc->image().width(), 100);
  EXPECT_EQ(editor_->StatusPanelText(2), "100 x 80  (100%)");
}

}  // namespace
}  // namespace snapzel

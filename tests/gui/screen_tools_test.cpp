#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>
#include <QTest>
#include <cstring>

#include "../unit/scratch_folder.h"
#include "capture/CaptureCommands.h"
#include "capture/CaptureOverlay.h"
#include "capture/MagnifierWindow.h"
#include "core/ProgramState.h"
#include "core/ScreenMeasure.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "platform/ScreenGrabber.h"
#include "tools/CrossHairTool.h"
#include "tools/PixelRulerWindow.h"
#include "tools/ProtractorTool.h"
#include "tools/ScreenTools.h"
#include "tools/WhiteBoardTool.h"
#include "ui/ColorButton.h"
#include "support/fake_screen.h"

namespace snapzel {
namespace {

// A 3200 x 300 desktop whose left edge lies at x = -1280 (a monitor left of the primary), in a
// pattern of grey steps, so every mark shows as a changed pixel.
class PatternScreen final : public testing::FakeScreen {
 public:
  static Pixel PixelAt(int x, int y) {
    const uint32_t v = static_cast<uint32_t>(60 + (x / 7 + y / 5) % 8 * 20);
    return 0xFF000000u | v << 16 | v << 8 | v;
  }
  static VirtualScreen TwoMonitors() {
    VirtualScreen s;
    s.monitors = {Rect{-1280, 0, 0, 300}, Rect{0, 0, 1920, 300}};
    s.primaryIndex = 1;
    s.desktop = Rect{-1280, 0, 1920, 300};
    return s;
  }
  PatternScreen()
      : FakeScreen(TwoMonitors(), [](const Rect& area) {
          Bitmap32 b(area.Width(), area.Height(), 0);
          for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) b.row(y)[x] = PixelAt(x, y);
          return b;
        }) {}
};

class ScreenToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSettingsFilePath(dir_.path() + "/snapzel.ini");
    WriteSetting(key::ShowMagnifier, 0);
    capture_.SetWaits({0, 0, 0});
  }
  void TearDown() override {
    if (capture_.overlay()) capture_.overlay()->CloseOverlay();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    State().busy = false;
  }
  static CaptureHost Host() {
    CaptureHost h;
    h.setBusy = [](bool b) { State().busy = b; };
    return h;
  }
  CaptureOverlay* overlay() const { return capture_.overlay(); }
  void Send(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::MouseButtons();
    QMouseEvent e(type, QPointF(at), QPointF(at), button, held, {});
    QApplication::sendEvent(overlay(), &e);
  }
  void Click(QPoint at) {
    Send(QEvent::MouseButtonPress, at, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, at, Qt::LeftButton);
  }
  // The overlay as it shows now: the frozen picture with the marks painted from the tool's state.
  QImage Shown() const { return overlay()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  ScratchFolder dir_;
  PatternScreen screen_;
  MagnifierWindow magnifier_{screen_};
  CaptureCommands capture_{Host(), screen_, magnifier_};
  ScreenTools tools_{capture_};
};

TEST_F(ScreenToolsTest, ProtractorMeasuresAndCopiesTheAngleAtEachClick) {
  tools_.StartProtractor();
  ASSERT_NE(overlay(), nullptr);
  EXPECT_EQ(overlay()->mode(), OverlayMode::Protractor);
  EXPECT_TRUE(State().busy);
  auto& tool = static_cast<ProtractorTool&>(overlay()->tool());
  // The tool tip is a label of the overlay itself, below the pointer.
  Send(QEvent::MouseMove, {30, 40});
  ASSERT_TRUE(tool.toolTip()->isVisible());
  EXPECT_EQ(tool.toolTip()->parentWidget(), overlay());
  EXPECT_EQ(tool.toolTip()->text(), "Click a center-point on screen.");
  EXPECT_EQ(tool.toolTip()->pos(), QPoint(30, 40 + tool.toolTip()->fontMetrics().height() + 2));

  Click({100, 100});
  EXPECT_FALSE(tool.toolTip()->isVisible());
  Click({200, 100});
  ASSERT_EQ(tool.state(), 2);
  struct Case {
    QPoint pointer;
    const char* text;
  };
  for (const Case& c : {Case{{100, 0}, "90.00'"}, Case{{0, 100}, "180.00'"}, Case{{100, 100}, "0.00'"}}) {
    Send(QEvent::MouseMove, c.pointer);
    EXPECT_EQ(tool.angleText(), c.text);
  }
  // The third click copies the angle where it is pressed, also without a move before it.
  QGuiApplication::clipboard()->clear();
  Click({100, 0});
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "90.00'");
  EXPECT_EQ(tool.state(), 0);
  EXPECT_TRUE(tool.toolTip()->isVisible());

  // Three clicks in a row, no moves: the nearly collinear case still prints a number.
  Click({100, 100});
  Click({102, 110});
  Click({101, 105});
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "0.00'");

  Send(QEvent::MouseButtonPress, {5, 5}, Qt::RightButton);
  Send(QEvent::MouseButtonRelease, {5, 5}, Qt::RightButton);
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_FALSE(State().busy);
}

TEST_F(ScreenToolsTest, ProtractorMarksLeaveNothingBehindWhenItStartsOver) {
  tools_.StartProtractor();
  ASSERT_NE(overlay(), nullptr);
  Send(QEvent::MouseMove, {40, 200});  // the tool tip where the last click will put it
  const QImage before = Shown();
  Click({150, 120});
  Click({250, 60});
  Send(QEvent::MouseMove, {40, 200});
  const QImage marked = Shown();
  EXPECT_EQ(marked.pixel(150, 5), qRgb(0, 0, 0));       // the centre's vertical line
  EXPECT_EQ(marked.pixel(3195, 120), qRgb(0, 0, 0));     // its horizontal line
  EXPECT_EQ(marked.pixel(95, 160), qRgb(255, 0, 0));    // the ray to the pointer, half way
  Click({40, 200});
  EXPECT_EQ(Shown(), before);
}

TEST_F(ScreenToolsTest, CrossHairShowsDesktopPositionsThenDistancesAndNoStrayLines) {
  tools_.StartCrossHair();
  ASSERT_NE(overlay(), nullptr);
  QLabel* label = overlay()->lblSize();
  Send(QEvent::MouseMove, {0, 10});
  ASSERT_TRUE(label->isVisible());
  EXPECT_EQ(label->text(), "-1280, 10");  // left edge of the monitor left of the primary
  EXPECT_EQ(label->pos(), QPoint(20, 30));
  Send(QEvent::MouseMove, {1280, 10});
  EXPECT_EQ(label->text(), "0, 10");

  Click({300, 200});
  Send(QEvent::MouseMove, {310, 195});
  EXPECT_EQ(label->text(), "10, -5");
  EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::red));

  // A second reference: the first one's lines are gone, only the new marks show.
  Click({50, 60});
  Send(QEvent::MouseMove, {120, 250});
  EXPECT_EQ(label->text(), "70, 190");
  const QImage shown = Shown();
  const Bitmap32& frozen = overlay()->frozen();
  int stray = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      const bool onMarks = x == 50 || y == 60 || x == 120 || y == 250 || label->geometry().contains(x, y);
      if (!onMarks && shown.pixel(x, y) != (frozen.row(y)[x] | 0xFF000000u)) ++stray;
    }
  EXPECT_EQ(stray, 0);
  EXPECT_EQ(shown.pixel(10, 60), qRgb(255, 0, 0));   // reference lines red
  EXPECT_EQ(shown.pixel(10, 250), (~(frozen.row(250)[10] ^ 0x02337Du)) | 0xFF000000u);  // guide not-xor

  Send(QEvent::MouseButtonRelease, {5, 5}, Qt::RightButton);
  EXPECT_EQ(overlay(), nullptr);
}

// ---------------------------------------------------------------------------------- pixel ruler

void Hover(QWidget* w, QPoint at) {
  QMouseEvent e(QEvent::MouseMove, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton, {});
  QApplication::sendEvent(w, &e);
}

void Key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = {}, int times = 1) {
  for (int i = 0; i < times; ++i) QTest::keyClick(w, key, modifiers);
}

TEST_F(ScreenToolsTest, RulerStartsFreshAndStepsLengthAndTransparencyWithinTheirLimits) {
  WriteSetting(key::RulerMagnifier, 0);
  tools_.ShowRuler();
  QPointer<PixelRulerWindow> first = tools_.ruler();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->size(), QSize(600, 45));
  EXPECT_TRUE(first->horizontal());
  EXPECT_DOUBLE_EQ(first->windowOpacity(), 180 / 255.0);
  Key(first, Qt::Key_Left, Qt::ShiftModifier, 700);
  EXPECT_EQ(first->width(), kRulerMinLength);  // never shorter than 8 pixels
  Key(first, Qt::Key_Up, Qt::ShiftModifier);    // Shift+Up does nothing to a horizontal ruler
  EXPECT_EQ(first->size(), QSize(kRulerMinLength, 45));
  const QPoint at = first->pos();
  Key(first, Qt::Key_Right);
  Key(first, Qt::Key_Down, {}, 2);
  EXPECT_EQ(first->pos(), at + QPoint(1, 2));
  Key(first, Qt::Key_PageUp, {}, 10);
  EXPECT_EQ(first->alpha(), 30);
  EXPECT_DOUBLE_EQ(first->windowOpacity(), 30 / 255.0);

  // Opening it again replaces it with a fresh one.
  tools_.ShowRuler();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  PixelRulerWindow* ruler = tools_.ruler();
  ASSERT_NE(ruler, nullptr);
  EXPECT_EQ(ruler->size(), QSize(600, 45));
  Key(ruler, Qt::Key_PageDown, {}, 5);
  EXPECT_EQ(ruler->alpha(), 220);
  ruler->popMenu()->findChild<QAction*>("mnuTransparentNotUse")->trigger();
  EXPECT_DOUBLE_EQ(ruler->windowOpacity(), 1.0);
  EXPECT_EQ(ReadSetting(key::NotRulerTransparent), 1);
  Key(ruler, Qt::Key_PageUp);  // steps while disabled show once it is enabled again
  ruler->popMenu()->findChild<QAction*>("mnuTransparentUse")->trigger();
  EXPECT_DOUBLE_EQ(ruler->windowOpacity(), 200 / 255.0);

  Key(ruler, Qt::Key_Escape);
  EXPECT_FALSE(tools_.rulerOpen());
}

TEST_F(ScreenToolsTest, RulerDragsOrResizesByWhereThePressIsAndTurnsWithItsMouseLength) {
  WriteSetting(key::RulerMagnifier, 0);
  WriteSetting(key::NotRulerTransparent, 1);
  tools_.ShowRuler();
  PixelRulerWindow* ruler = tools_.ruler();
  ASSERT_NE(ruler, nullptr);
  EXPECT_FALSE(ruler->transparent());
  EXPECT_DOUBLE_EQ(ruler->windowOpacity(), 1.0);
  Hover(ruler, QPoint(596, 20));
  EXPECT_EQ(ruler->lblPx()->text(), "596 px");
  EXPECT_NE(ruler->cursor().shape(), Qt::SizeHorCursor);
  Hover(ruler, QPoint(597, 20));
  EXPECT_EQ(ruler->cursor().shape(), Qt::SizeHorCursor);

  // At 596 a press drags the window (by hand here: the test platform has no window manager).
  const QPoint at = ruler->pos();
  QTest::mousePress(ruler, Qt::LeftButton, {}, QPoint(596, 20));
  QMouseEvent drag(QEvent::MouseMove, QPointF(606, 25), ruler->mapToGlobal(QPointF(606, 25)), Qt::NoButton,
                   Qt::LeftButton, {});
  QApplication::sendEvent(ruler, &drag);
  QTest::mouseRelease(ruler, Qt::LeftButton, {}, QPoint(606, 25));
  EXPECT_EQ(ruler->pos(), at + QPoint(10, 5));
  EXPECT_EQ(ruler->width(), 600);

  // At 597 it resizes: the length by mouse is 800.
  QTest::mousePress(ruler, Qt::LeftButton, {}, QPoint(597, 20));
  QMouseEvent size(QEvent::MouseMove, QPointF(800, 20), ruler->mapToGlobal(QPointF(800, 20)), Qt::NoButton,
                   Qt::LeftButton, {});
  QApplication::sendEvent(ruler, &size);
  QTest::mouseRelease(ruler, Qt::LeftButton, {}, QPoint(800, 20));
  EXPECT_EQ(ruler->width(), 800);
  EXPECT_EQ(ruler->rulerLength(), 800);
  Key(ruler, Qt::Key_Right, Qt::ShiftModifier, 3);
  EXPECT_EQ(ruler->width(), 803);
  Key(ruler, Qt::Key_Space);
  EXPECT_FALSE(ruler->horizontal());
  EXPECT_EQ(ruler->size(), QSize(45, 800));  // the mouse's length, not the keyboard's
  Key(ruler, Qt::Key_Down, Qt::ShiftModifier, 2);
  EXPECT_EQ(ruler->height(), 802);
  Key(ruler, Qt::Key_Space);
  EXPECT_EQ(ruler->size(), QSize(800, 45));
  ruler->close();
}

TEST_F(ScreenToolsTest, RulerMagnifierShowsThePointersDistanceAndClosesWithTheRuler) {
  tools_.ShowRuler();  // "RulerMagnifier" is on by default
  PixelRulerWindow* ruler = tools_.ruler();
  ASSERT_NE(ruler, nullptr);
  ASSERT_TRUE(magnifier_.isVisible());
  EXPECT_EQ(magnifier_.mode(), MagnifierMode::PixelRuler);
  magnifier_.Tick();
  const QString distance = QString::number(QCursor::pos().x() - ruler->pos().x()) + " px";
  EXPECT_EQ(ruler->lblPx()->text(), distance);
  EXPECT_EQ(magnifier_.title(), distance);
  ruler->popMenu()->findChild<QAction*>("mnuMagnifier")->trigger();  // unticked: closed, stored
  EXPECT_FALSE(magnifier_.isVisible());
  EXPECT_EQ(ReadSetting(key::RulerMagnifier), 0);
  ruler->popMenu()->findChild<QAction*>("mnuMagnifier")->trigger();
  EXPECT_TRUE(magnifier_.isVisible());
  tools_.CloseRuler();
  EXPECT_FALSE(magnifier_.isVisible());
}

// ---------------------------------------------------------------------------------- whiteboard

class WhiteBoardTest : public ScreenToolsTest {
 protected:
  WhiteBoardTool& Start() {
    tools_.StartWhiteBoard();
    EXPECT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->mode(), OverlayMode::WhiteBoard);
    return static_cast<WhiteBoardTool&>(overlay()->tool());
  }
  void Drag(QPoint from, QPoint to) {
    Send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(overlay(), &move);
  }
  static bool Near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
  }
};

TEST_F(WhiteBoardTest, FirstStartHasARedTwoPixelPenAndStoresThePenOnClosing) {
  WhiteBoardTool& board = Start();
  WhiteBoardToolBar* bar = board.toolBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->parentWidget(), overlay());  // a window of the overlay, stacked above it
  EXPECT_EQ(board.penColor(), MakeColorValue(255, 0, 0));
  EXPECT_EQ(board.penWidth(), 2);
  EXPECT_EQ(bar->button("tbnWidth")->text(), " &2 Px");
  EXPECT_TRUE(bar->button("tbnPen")->isChecked());
  EXPECT_EQ(bar->tool(), WhiteboardTool::Pen);
  bar->popWidth()->findChild<QAction*>("mnu5Px")->trigger();
  EXPECT_EQ(bar->button("tbnWidth")->text(), " &5 Px");
  Send(QEvent::MouseButtonRelease, {5, 5}, Qt::RightButton);  // ends the whiteboard
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_EQ(ReadSetting(key::PenWidth), 5);
  EXPECT_EQ(ReadSetting(key::PenColor), 255);
}

TEST_F(WhiteBoardTest, StoredPenWidthsOutsideTheMenuAreKeptAndDrawnWithinLimits) {
  struct Case {
    int stored, drawnRadius;
  };
  for (const Case& c : {Case{12, 6}, Case{100, 32}}) {
    WriteSetting(key::PenWidth, c.stored);
    WhiteBoardTool& board = Start();
    EXPECT_EQ(board.toolBar()->button("tbnWidth")->text(), "1 Px");
    EXPECT_EQ(board.penWidth(), c.stored);
    Send(QEvent::MouseButtonPress, {1500, 150}, Qt::LeftButton);  // a dot
    Send(QEvent::MouseButtonRelease, {1500, 150}, Qt::LeftButton);
    const Pixel red = 0xFFFF0000u;
    EXPECT_EQ(board.picture().row(150)[1500 + c.drawnRadius - 2], red) << c.stored;
    EXPECT_NE(board.picture().row(150)[1500 + c.drawnRadius + 3], red) << c.stored;
    Send(QEvent::MouseButtonRelease, {5, 5}, Qt::RightButton);
    EXPECT_EQ(ReadSetting(key::PenWidth), c.stored);
  }
}

TEST_F(WhiteBoardTest, ZoomPressesScaleTheViewAndTheRightButtonZoomsOutInsteadOfEnding) {
  WhiteBoardTool& board = Start();
  board.toolBar()->button("tbnZoom")->click();
  for (int i = 0; i < 3; ++i) {
    Send(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, {100, 100}, Qt::LeftButton);
  }
  EXPECT_EQ(board.view().scale, 4);
  EXPECT_TRUE(board.horizontalBar()->isVisibleTo(overlay()));
  EXPECT_TRUE(board.verticalBar()->isVisibleTo(overlay()));
  // The pixel under the pointer stays there; the view shows the picture 4 times as large.
  EXPECT_EQ(board.view().ToPicture({100, 100}), (Point{100, 100}));
  const QImage shown = Shown();
  const Point at = board.view().ToPicture({700, 250});
  EXPECT_EQ(shown.pixel(700, 250), board.picture().row(at.y)[at.x] | 0xFF000000u);
  Send(QEvent::MouseButtonPress, {100, 100}, Qt::RightButton);
  Send(QEvent::MouseButtonRelease, {100, 100}, Qt::RightButton);
  ASSERT_NE(overlay(), nullptr);
  EXPECT_EQ(board.view().scale, 3);
  for (int i = 0; i < 3; ++i) Send(QEvent::MouseButtonPress, {100, 100}, Qt::RightButton);
  EXPECT_EQ(board.view().scale, 1);
  EXPECT_FALSE(board.horizontalBar()->isVisibleTo(overlay()));
}

TEST_F(WhiteBoardTest, HalfOpaqueRectangleBlendsWhileDraggedAndAfterReleaseAndClearRestoresTheDesktop) {
  WhiteBoardTool& board = Start();
  WhiteBoardToolBar* bar = board.toolBar();
  bar->popShape()->findChild<QAction*>("popRect")->trigger();
  EXPECT_EQ(bar->tool(), WhiteboardTool::Rectangle);
  EXPECT_TRUE(bar->button("tbnShape")->isChecked());
  bar->barTransparent()->setValue(128);
  Drag({20, 20}, {80, 70});
  const Pixel screen = overlay()->frozen().row(40)[50];
  const QRgb expected = qRgb((qRed(screen) + 255) / 2, qGreen(screen) / 2, qBlue(screen) / 2);
  EXPECT_TRUE(Near(Shown().pixel(50, 40), expected, 1)) << std::hex << Shown().pixel(50, 40) << " " << expected;
  Send(QEvent::MouseButtonRelease, {80, 70}, Qt::LeftButton);
  EXPECT_TRUE(Near(board.picture().row(40)[50], expected, 1)) << std::hex << board.picture().row(40)[50];
  EXPECT_TRUE(Near(Shown().pixel(50, 40), expected, 1));
  EXPECT_EQ(board.picture().row(40)[100], overlay()->frozen().row(40)[100]);  // outside: untouched

  // Pen strokes and an arrow, then Clear: exactly the frozen picture.
  bar->button("tbnPen")->click();
  Drag({200, 100}, {400, 200});
  Send(QEvent::MouseButtonRelease, {400, 200}, Qt::LeftButton);
  bar->button("tbnArrow")->click();
  Drag({500, 100}, {700, 250});
  Send(QEvent::MouseButtonRelease, {700, 250}, Qt::LeftButton);
  const Bitmap32& frozen = overlay()->frozen();
  EXPECT_NE(std::memcmp(board.picture().bits(), frozen.bits(), frozen.byteCount()), 0);
  bar->button("tbnNew")->click();
  EXPECT_EQ(std::memcmp(board.picture().bits(), frozen.bits(), frozen.byteCount()), 0);
  const QImage shown = Shown();
  for (int y = 0; y < 300; y += 7)
    for (int x = 0; x < 800; x += 3) ASSERT_EQ(shown.pixel(x, y), frozen.row(y)[x] | 0xFF000000u) << x << "," << y;
}

TEST(RulerPicture, ScaleOfTicksAndNumbersFromZeroTo2000) {
  const QImage& picture = RulerPicture();
  ASSERT_EQ(picture.size(), QSize(2000, 45));
  const QRgb paper = picture.pixel(2, 20);
  // Tick lengths inside the outline at 50, 10 and 5, mirrored at the bottom edge.
  struct Case {
    int x, length;
  };
  for (const Case& c : {Case{50, 12}, Case{60, 5}, Case{65, 3}, Case{1950, 12}}) {
    EXPECT_NE(picture.pixel(c.x, c.length), paper) << c.x;
    EXPECT_NE(picture.pixel(c.x, c.length + 1), picture.pixel(c.x, c.length)) << c.x;
    EXPECT_NE(picture.pixel(c.x, 44 - c.length), picture.pixel(c.x, 43 - c.length)) << c.x;
  }
}

}  // namespace
}  // namespace snapzel

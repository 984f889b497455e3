#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>

#include "../unit/scratch_folder.h"
#include "capture/CaptureCommands.h"
#include "capture/CaptureOverlay.h"
#include "capture/MagnifierWindow.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "platform/ScreenGrabber.h"
#include "tools/CrossHairTool.h"
#include "tools/ProtractorTool.h"
#include "tools/ScreenTools.h"

namespace snapzel {
namespace {

// A 3200 x 300 desktop whose left edge lies at x = -1280 (a monitor left of the primary), in a
// pattern of grey steps, so every mark shows as a changed pixel.
class PatternScreen final : public ScreenGrabber {
 public:
  static Pixel PixelAt(int x, int y) {
    const uint32_t v = static_cast<uint32_t>(60 + (x / 7 + y / 5) % 8 * 20);
    return 0xFF000000u | v << 16 | v << 8 | v;
  }
  bool Available() const override { return true; }
  VirtualScreen Screen() override {
    VirtualScreen s;
    s.monitors = {Rect{-1280, 0, 0, 300}, Rect{0, 0, 1920, 300}};
    s.primaryIndex = 1;
    s.desktop = Rect{-1280, 0, 1920, 300};
    return s;
  }
  CursorSnapshot TakeCursorSnapshot() override { return {}; }
  std::vector<WindowId> TopLevelWindows() override { return {}; }
  WindowId ActiveWindow() override { return 0; }
  Rect WindowRect(WindowId) override { return {}; }
  bool IsMinimized(WindowId) override { return false; }
  bool IsVisible(WindowId) override { return false; }
  std::string WindowClassName(WindowId) override { return {}; }
  Rect ClientRectOnScreen(WindowId) override { return {}; }
  WindowId ChildWindowAt(WindowId, Point) override { return 0; }
  bool HasParentOrOwner(WindowId) override { return false; }

 protected:
  Bitmap32 GrabAreaOf(const VirtualScreen&, const Rect& area) override {
    Bitmap32 b(area.Width(), area.Height(), 0);
    for (int y = 0; y < b.height(); ++y)
      for (int x = 0; x < b.width(); ++x) b.row(y)[x] = PixelAt(x, y);
    return b;
  }
  std::optional<WindowShape> OwnShape(const VirtualScreen&, WindowId) override { return std::nullopt; }
  Bitmap32 WindowPixels(const VirtualScreen&, WindowId, Rect&) override { return {}; }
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

}  // namespace
}  // namespace snapzel

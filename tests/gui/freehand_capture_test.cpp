// The freehand overlay: an outline that encloses no area takes nothing and drawing goes on;
// queued moves are kept as separate corners while the overlay runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <utility>
#include <vector>

#include "capture/CaptureCommands.h"
#include "capture/CaptureOverlay.h"
#include "capture/MagnifierWindow.h"
#include "core/ProgramState.h"
#include "../unit/scratch_folder.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "support/fake_screen.h"

namespace snapzel {
namespace {

class FreehandCaptureTest : public ::testing::Test {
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
  CaptureHost Host() {
    CaptureHost h;
    h.setBusy = [](bool b) { State().busy = b; };
    h.route = [this](const CaptureResult& r) { taken_.push_back({r.image.width(), r.image.height()}); };
    return h;
  }
  void Send(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent e(type, QPointF(at), QPointF(at), button, held, {});
    QApplication::sendEvent(capture_.overlay(), &e);
  }

  ScratchFolder dir_;
  std::vector<std::pair<int, int>> taken_;  // the sizes handed over
  testing::FakeScreen screen_{testing::FakeScreen::OneMonitor(200, 100),
                              [](const Rect& area) { return Bitmap32(area.Width(), area.Height(), 0xFF3060C0u); }};
  MagnifierWindow magnifier_{screen_};
  CaptureCommands capture_{Host(), screen_, magnifier_};
};

TEST_F(FreehandCaptureTest, AnOutlineWithoutAreaTakesNothingAndDrawingGoesOn) {
  // As on X11, where Qt folds queued moves into the last one.
  const bool compressed = QCoreApplication::testAttribute(Qt::AA_CompressHighFrequencyEvents);
  QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, true);
  capture_.CaptureFreeHand();
  ASSERT_NE(capture_.overlay(), nullptr);
  EXPECT_FALSE(QCoreApplication::testAttribute(Qt::AA_CompressHighFrequencyEvents));

  // Queued moves folded into one point: nothing enclosed, the overlay stays.
  Send(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
  Send(QEvent::MouseMove, {60, 10});
  Send(QEvent::MouseButtonRelease, {60, 10}, Qt::LeftButton);
  ASSERT_NE(capture_.overlay(), nullptr);
  EXPECT_TRUE(taken_.empty());

  // Points on one line enclose nothing either; the next corner makes a triangle.
  Send(QEvent::MouseMove, {110, 10});
  Send(QEvent::MouseButtonRelease, {110, 10}, Qt::LeftButton);
  ASSERT_NE(capture_.overlay(), nullptr);
  Send(QEvent::MouseMove, {85, 50});
  Send(QEvent::MouseButtonRelease, {85, 50}, Qt::LeftButton);
  ASSERT_EQ(taken_.size(), 1u);
  EXPECT_EQ(taken_[0], std::make_pair(50, 40));
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(capture_.overlay(), nullptr);
  EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_CompressHighFrequencyEvents));
  QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, compressed);
}

}  // namespace
}  // namespace snapzel

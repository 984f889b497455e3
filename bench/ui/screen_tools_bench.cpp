// The screen tools over a 3840 x 2160 frozen desktop: one pointer move over the crosshair and
// the protractor (the event and the repaint of what changed, median ms per move), a move of a
// 1000 x 1000 half-opaque rectangle drag on the whiteboard, and a full repaint of the
// whiteboard zoomed 10 times; beside a full repaint of the overlay, which is what clearing and
// blending a desktop-sized layer per move costs at the least.
//
//   build/bench/screen_tools_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSlider>
#include <QToolButton>
#include <QMenu>

#include "capture/CaptureCommands.h"
#include "capture/CaptureOverlay.h"
#include "capture/MagnifierWindow.h"
#include "core/ProgramState.h"
#include "platform/ScreenGrabber.h"
#include "support/synthetic_images.h"
#include "tools/ScreenTools.h"
#include "tools/WhiteBoardTool.h"
#include "support/fake_screen.h"

namespace snapzel {
namespace {

constexpr int kWidth = 3840;
constexpr int kHeight = 2160;

class ScreenshotScreen final : public testing::FakeScreen {
 public:
  ScreenshotScreen()
      : FakeScreen(OneMonitor(kWidth, kHeight),
                   [](const Rect& area) { return testing::ScreenshotImage(area.Width(), area.Height()); }) {}
};

struct Rig {
  Rig() : capture(Host(), screen, magnifier), tools(capture) { capture.SetWaits({0, 0, 0}); }
  static CaptureHost Host() {
    CaptureHost h;
    h.setBusy = [](bool b) { State().busy = b; };
    return h;
  }
  void Send(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::MouseButtons();
    QMouseEvent e(type, QPointF(at), QPointF(at), button, held, {});
    QApplication::sendEvent(capture.overlay(), &e);
  }
  void Click(QPoint at) {
    Send(QEvent::MouseButtonPress, at, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, at, Qt::LeftButton);
  }
  // The move and the repaint it asks for.
  void Move(int i) {
    Send(QEvent::MouseMove, QPoint(500 + (i * 37) % 2800, 300 + (i * 53) % 1500));
    QApplication::processEvents();
  }
  void Close() {
    capture.overlay()->CloseOverlay();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  ScreenshotScreen screen;
  MagnifierWindow magnifier{screen};
  CaptureCommands capture;
  ScreenTools tools;
};

void CrossHairMove(benchmark::State& state) {
  Rig rig;
  rig.tools.StartCrossHair();
  QApplication::processEvents();
  rig.Click({1000, 800});
  int i = 0;
  for (auto _ : state) rig.Move(i++);
  rig.Close();
}

void ProtractorMove(benchmark::State& state) {
  Rig rig;
  rig.tools.StartProtractor();
  QApplication::processEvents();
  rig.Click({1900, 1000});
  rig.Click({3000, 1200});
  int i = 0;
  for (auto _ : state) rig.Move(i++);
  rig.Close();
}

void WhiteBoardShapeDrag(benchmark::State& state) {
  Rig rig;
  rig.tools.StartWhiteBoard();
  QApplication::processEvents();
  auto& board = static_cast<WhiteBoardTool&>(rig.capture.overlay()->tool());
  board.toolBar()->popShape()->actions().front()->trigger();  // rectangle
  board.toolBar()->barTransparent()->setValue(128);
  rig.Send(QEvent::MouseButtonPress, {1000, 500}, Qt::LeftButton);
  int i = 0;
  for (auto _ : state) {
    // The far corner moves around (2000, 1500): a box of about 1000 x 1000.
    const QPoint to(2000 + (i % 7) * 3, 1500 + (i % 5) * 3);
    ++i;
    QMouseEvent e(QEvent::MouseMove, QPointF(to), QPointF(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(rig.capture.overlay(), &e);
    QApplication::processEvents();
  }
  rig.Close();
}

void WhiteBoardRepaintAt10(benchmark::State& state) {
  Rig rig;
  rig.tools.StartWhiteBoard();
  QApplication::processEvents();
  auto& board = static_cast<WhiteBoardTool&>(rig.capture.overlay()->tool());
  board.toolBar()->findChild<QToolButton*>("tbnZoom")->click();
  for (int z = 0; z < 9; ++z) {
    rig.Send(QEvent::MouseButtonPress, {1900, 1000}, Qt::LeftButton);
    rig.Send(QEvent::MouseButtonRelease, {1900, 1000}, Qt::LeftButton);
  }
  QApplication::processEvents();
  for (auto _ : state) rig.capture.overlay()->repaint();
  state.counters["scale"] = board.view().scale;
  rig.Close();
}

// The reference: the whole 4K overlay painted once.
void FullOverlayRepaint(benchmark::State& state) {
  Rig rig;
  rig.tools.StartCrossHair();
  QApplication::processEvents();
  for (auto _ : state) rig.capture.overlay()->repaint();
  rig.Close();
}

BENCHMARK(CrossHairMove)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ProtractorMove)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WhiteBoardShapeDrag)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WhiteBoardRepaintAt10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FullOverlayRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace snapzel

// Where the display server keeps other programs' windows from us (Wayland), the window
// captures select a region instead and say so in one notice.
#include <gtest/gtest.h>

#include <QApplication>

#include "../unit/scratch_folder.h"
#include "capture/CaptureCommands.h"
#include "capture/CaptureOverlay.h"
#include "capture/MagnifierWindow.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "platform/ScreenGrabber.h"
#include "support/fake_screen.h"

namespace snapzel {
namespace {

// A grey 800 x 600 desktop whose windows cannot be seen.
class WindowlessScreen final : public testing::FakeScreen {
 public:
  WindowlessScreen()
      : FakeScreen(MapVirtualScreen({{{0, 0, 800, 600}, true}}, {}),
                   [](const Rect& area) { return Bitmap32(area.Width(), area.Height(), 0xFF808080u); }) {}
  bool ReadsWindows() const override { return false; }
  WindowId ActiveWindow() override {
    ++windowQuestions;
    return 0;
  }
  int windowQuestions = 0;
};

TEST(WindowCaptureFallbackTest, WindowCapturesOpenTheRegionOverlayWithANotice) {
  ScratchFolder dir;
  SetSettingsFilePath(dir.path() + "/snapzel.ini");
  WriteSetting(key::ShowMagnifier, 0);
  WindowlessScreen screen;
  MagnifierWindow magnifier{screen};
  QStringList notices;
  CaptureHost host;
  host.setBusy = [](bool b) { State().busy = b; };
  host.notice = [&](const QString& text) { notices << text; };
  CaptureCommands capture{host, screen, magnifier};
  capture.SetWaits({0, 0, 0});

  for (void (CaptureCommands::*run)() : {&CaptureCommands::CaptureActiveWindow, &CaptureCommands::CaptureControl}) {
    notices.clear();
    (capture.*run)();
    ASSERT_NE(capture.overlay(), nullptr);
    EXPECT_EQ(capture.overlayMode(), OverlayMode::Region);
    EXPECT_EQ(notices,
              QStringList{"This desktop does not let programs capture other windows: select the area instead."});
    capture.overlay()->CloseOverlay();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(capture.overlay(), nullptr);
    EXPECT_FALSE(State().busy);
  }
  // No window was asked for where none can be had.
  EXPECT_EQ(screen.windowQuestions, 0);
}

}  // namespace
}  // namespace snapzel

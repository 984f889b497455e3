#include "capture/CaptureCommands.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QThread>

#include "capture/CaptureOverlay.h"
#include "capture/ControlTool.h"
#include "capture/FixedRectTool.h"
#include "capture/FixedSizeDialog.h"
#include "capture/FreeHandTool.h"
#include "capture/MagnifierWindow.h"
#include "capture/RegionTool.h"
#include "core/HotkeyValue.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "platform/GlobalKeys.h"
#include "platform/ScreenGrabber.h"
#include "ui/MessageBoxes.h"
#include "ui/UiText.h"

namespace snapzel {
namespace {

constexpr KeyCombination kArrowKeys[] = {{keysym::Left, 0}, {keysym::Up, 0}, {keysym::Right, 0}, {keysym::Down, 0}};

void Wait(int ms) {
  if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

}  // namespace

CaptureCommands::CaptureCommands(CaptureHost host, ScreenGrabber& grabber, MagnifierWindow& magnifier, QObject* parent)
    : QObject(parent), host_(std::move(host)), grabber_(grabber), magnifier_(magnifier) {
  // Closing the magnifier (Escape) closes the overlay with it.
  connect(&magnifier_, &MagnifierWindow::closeRequested, this, [this] {
    if (overlay_) overlay_->CloseOverlay();
  });
}

CaptureCommands::~CaptureCommands() {
  delete overlay_;
}

bool CaptureCommands::CanRepeat() { return !State().lastCaptureRect.IsZero(); }

OverlayMode CaptureCommands::overlayMode() const { return overlay_ ? overlay_->mode() : OverlayMode::None; }

void CaptureCommands::AddFloatingTool(std::function<void()> close) { floatingTools_.push_back(std::move(close)); }

void CaptureCommands::CloseFloatingTools() {
  magnifier_.HideWindow();
  for (const auto& close : floatingTools_) close();
}

void CaptureCommands::SyncDisplay() { QApplication::processEvents(); }

void CaptureCommands::PrepareCapture(bool keepEditor) {
  editorHiddenForCapture_ = false;
  if (!keepEditor && ReadSettingBool(key::HideEditor) && host_.editorVisible && host_.editorVisible()) {
    host_.hideEditor();
    editorHiddenForCapture_ = true;
  }
  CloseFloatingTools();
  SyncDisplay();
  Wait(waits_.prepare);
}

void CaptureCommands::EndWithoutImage() {
  if (!State().captureFromEditor) return;
  State().captureFromEditor = false;
  if (host_.showEditor) host_.showEditor();
}

void CaptureCommands::HandOver(Bitmap32 image) {
  if (image.empty()) {
    EndWithoutImage();
    return;
  }
  const CaptureResult result{std::move(image), State().captureFromEditor};
  if (host_.route) host_.route(result);
}

void CaptureCommands::CaptureFullScreen() {
  PrepareCapture(false);
  host_.setBusy(true);
  Bitmap32 image = grabber_.GrabScreen(!ReadSettingBool(key::DualCapture), ReadSettingBool(key::ShowCursor));
  HandOver(std::move(image));
  host_.setBusy(false);
}

void CaptureCommands::CaptureActiveWindow() {
  PrepareCapture(false);
  const WindowId window = grabber_.ActiveWindow();
  Bitmap32 image;
  if (window && !grabber_.IsMinimized(window) && grabber_.IsVisible(window))
    image = grabber_.GrabWindow(window, ReadSettingBool(key::ShowCursor));
  if (!image.empty()) {
    HandOver(std::move(image));
    return;
  }
  EndWithoutImage();
  const QString hotkey = QString::fromStdString(HotkeyText(DecodeHotkey(ReadSetting(key::ActiveWindowCapture))));
  ui::ShowInformationBox(ui::Translate("Message", "MSG_ACTIVEWINDOW_1", "Press the [") + hotkey +
                         ui::Translate("Message", "MSG_ACTIVEWINDOW_2", "] key to capture active window."));
}

void CaptureCommands::CaptureRepeat() {
  if (!CanRepeat()) {
    // Nothing was hidden, so nothing is shown again.
    State().captureFromEditor = false;
    ui::ShowInformationBox(
        ui::Translate("Message", "MSG_CANNOTREPEATCAPTURE", "Cannot found selected area at last capture."));
    return;
  }
  PrepareCapture(false);
  HandOver(grabber_.GrabArea(State().lastCaptureRect));
}

void CaptureCommands::CaptureRegion() {
  PrepareCapture(false);
  OpenOverlay(std::make_unique<RegionTool>(), ReadSettingBool(key::ShowCursor));
}

void CaptureCommands::CaptureFreeHand() {
  PrepareCapture(false);
  OpenOverlay(std::make_unique<FreeHandTool>());
}

void CaptureCommands::CaptureControl() {
  PrepareCapture(false);
  OpenOverlay(std::make_unique<ControlTool>());
}

void CaptureCommands::CaptureFixedRect() {
  PrepareCapture(false);
  QScreen* primary = QGuiApplication::primaryScreen();
  const QSize size = primary ? primary->geometry().size() * primary->devicePixelRatio() : QSize(9999, 9999);
  bool accepted = false;
  {
    FixedSizeDialog dialog(size.width(), size.height());
    accepted = dialog.exec() == QDialog::Accepted;
  }
  if (!accepted) {
    if (State().captureFromEditor) {
      EndWithoutImage();
    } else if (editorHiddenForCapture_ && host_.showEditor) {
      host_.showEditor();
    }
    return;
  }
  // The dialog must be off the screen before the screen is frozen.
  SyncDisplay();
  Wait(waits_.take);
  OpenOverlay(std::make_unique<FixedRectTool>());
}

void CaptureCommands::ShowMagnifier() {
  PrepareCapture(true);
  const VirtualScreen screen = grabber_.Screen();
  const QPoint p = QCursor::pos();
  magnifier_.SetHomeMonitor(
      MonitorIndexAt(screen.monitors, screen.primaryIndex, screen.FromRoot(Point{p.x(), p.y()})));
  magnifier_.SetTitle(ui::Translate("Dialogs", "DLG_MAGNIFIER_TITLE", "Magnifier"));
  magnifier_.SetMagnifierMode(MagnifierMode::FreeStanding);
}

CaptureOverlay* CaptureCommands::OpenOverlay(std::unique_ptr<OverlayTool> tool, bool drawPointer) {
  if (overlay_) return nullptr;
  host_.setBusy(true);
  auto* overlay = new CaptureOverlay(*this, std::move(tool));
  overlay_ = overlay;
  if (!overlay->Freeze(drawPointer)) {
    overlay->CloseOverlay();
    return nullptr;
  }
  magnifier_.SetOverlaySource(&overlay->frozen(), overlay->DesktopTopLeft());
  GrabArrowKeys(true);
  overlay->ShowOverlay();
  if (magnifier_.isVisible()) {
    magnifier_.raise();
    magnifier_.activateWindow();
  }
  return overlay;
}

void CaptureCommands::OverlayClosing(CaptureOverlay& overlay) {
  const bool captured = overlay.captured();
  if (host_.editorIsOutput && host_.editorIsOutput()) {
    if (State().captureFromEditor && !captured) {
      State().captureFromEditor = false;
      host_.showEditor();
    } else if (editorHiddenForCapture_) {
      host_.showEditor();
    }
  }
  if (State().captureFromEditor && !captured) EndWithoutImage();
  magnifier_.SetOverlaySource(nullptr, {});
  magnifier_.SetFixedRegion(0, 0);
  magnifier_.SetTickHook({});
  magnifier_.HideWindow();
  overlay.unsetCursor();
  GrabArrowKeys(false);
  if (overlay_ == &overlay) overlay_ = nullptr;
  host_.setBusy(false);
}

void CaptureCommands::GrabArrowKeys(bool grab) {
  if (!grab) {
    if (keys_)
      for (const KeyCombination& k : kArrowKeys) keys_->Ungrab(k);
    return;
  }
  if (!keys_) {
    keys_ = CreateGlobalKeys();
    if (keys_->Available()) {
      keyNotifier_ = std::make_unique<QSocketNotifier>(keys_->EventFd(), QSocketNotifier::Read);
      connect(keyNotifier_.get(), &QSocketNotifier::activated, this, &CaptureCommands::ArrowKeysPressed);
    }
  }
  // Keys another program holds are simply not nudged.
  for (const KeyCombination& k : kArrowKeys) keys_->Grab(k);
  keys_->TakePresses();
}

void CaptureCommands::ArrowKeysPressed() {
  for (const KeyCombination& k : keys_->TakePresses()) {
    if (!overlay_) continue;
    QPoint delta;
    if (k.keysym == keysym::Left) delta = {-1, 0};
    if (k.keysym == keysym::Up) delta = {0, -1};
    if (k.keysym == keysym::Right) delta = {1, 0};
    if (k.keysym == keysym::Down) delta = {0, 1};
    QCursor::setPos(QCursor::pos() + delta);
  }
}

}  // namespace snapzel

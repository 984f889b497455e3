#include "capture/CaptureCommands.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QElapsedTimer>
#include <QWidget>
#include <algorithm>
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
#include "platform/AccessibleScroll.h"
#include "platform/GlobalKeys.h"
#include "platform/ScreenGrabber.h"
#include "platform/ScrollInput.h"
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
  // Windows of ours that close just before a capture (the tray menu, a dialog) are noted, so
  // the capture waits until the screen no longer shows them.
  qApp->installEventFilter(this);
}

bool CaptureCommands::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Hide && watched->isWidgetType()) {
    auto* w = static_cast<QWidget*>(watched);
    if (w->isWindow() && w->internalWinId()) {
      const qint64 now = QDateTime::currentMSecsSinceEpoch();
      std::erase_if(recentlyHidden_, [&](const HiddenWindow& h) { return now - h.hiddenAtMs > waits_.prepare; });
      recentlyHidden_.push_back({static_cast<unsigned long>(w->internalWinId()), now});
    }
  }
  return QObject::eventFilter(watched, event);
}

std::vector<unsigned long> CaptureCommands::WindowsThatMayShow() const {
  std::vector<unsigned long> ids;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->internalWinId()) ids.push_back(static_cast<unsigned long>(w->internalWinId()));
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  for (const HiddenWindow& h : recentlyHidden_)
    if (now - h.hiddenAtMs <= waits_.prepare) ids.push_back(h.id);
  return ids;
}

void CaptureCommands::SettleAfterHiding() {
  QElapsedTimer clock;
  clock.start();
  SyncDisplay();
  std::vector<unsigned long> gone;
  for (unsigned long id : WindowsThatMayShow()) {
    QWidget* w = QWidget::find(static_cast<WId>(id));
    if (!w || !w->isVisible()) gone.push_back(id);
  }
  if (gone.empty()) {
    lastSettleMs_ = 0;
    return;
  }
  // The server unmaps our windows at once; a window manager takes its frames away once it has
  // seen them go. Polled, so the wait is what the desktop takes and not a fixed guess.
  for (;;) {
    const bool showing = std::any_of(gone.begin(), gone.end(), [&](unsigned long id) { return grabber_.ShowsOnScreen(id); });
    if (!showing || clock.elapsed() >= waits_.prepare) break;
    Wait(2);
    SyncDisplay();
  }
  // What was under them is painted again, by a compositing manager in its next frame.
  Wait(std::min<qint64>(waits_.frame, std::max<qint64>(0, waits_.prepare - clock.elapsed())));
  recentlyHidden_.clear();
  lastSettleMs_ = static_cast<int>(clock.elapsed());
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
  // An open menu of ours would stay in the frozen picture and keep the pointer grabbed, so the
  // overlay would never see the drag.
  for (int i = 0; i < 8 && QApplication::activePopupWidget(); ++i) QApplication::activePopupWidget()->close();
  editorHiddenForCapture_ = false;
  if (!keepEditor && ReadSettingBool(key::HideEditor) && host_.editorVisible && host_.editorVisible()) {
    host_.hideEditor();
    editorHiddenForCapture_ = true;
  }
  CloseFloatingTools();
  SettleAfterHiding();
}

void CaptureCommands::EndWithoutImage() {
  if (!State().captureFromEditor) return;
  State().captureFromEditor = false;
  if (host_.showEditor) host_.showEditor();
}

void CaptureCommands::ShowNote(const QString& text) {
  if (!text.isEmpty() && host_.showNote) host_.showNote(text);
}

ScrollInput& CaptureCommands::scrollInput() {
  if (!scrollInput_) scrollInput_ = CreateScrollInput();
  return *scrollInput_;
}

AccessibleScroll* CaptureCommands::accessibleScroll() {
  if (!accessibleScroll_) accessibleScroll_ = CreateAccessibleScroll();
  return accessibleScroll_.get();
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

void CaptureCommands::RegionInsteadOfWindow() {
  if (host_.notice)
    host_.notice(ui::Translate("Message", "MSG_NO_WINDOW_ACCESS",
                               "This desktop does not let programs capture other windows: select the area instead."));
  CaptureRegion();
}

void CaptureCommands::CaptureActiveWindow() {
  if (!grabber_.ReadsWindows()) {
    RegionInsteadOfWindow();
    return;
  }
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
  if (!grabber_.ReadsWindows()) {
    RegionInsteadOfWindow();
    return;
  }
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
  SettleAfterHiding();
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
  // An overlay the window manager keeps has the keyboard itself and nudges in its key handler;
  // grabbing the arrows on the root would take them from the dialogs its mode opens.
  if (!overlay->tool().UsesWindowManager()) GrabArrowKeys(true);
  overlay->ShowOverlay();
  overlay->tool().Shown();
  // The magnifier shows above the overlay and takes no input: the overlay keeps the pointer
  // and the keyboard, and hands typed keys (Escape) on to the magnifier.
  if (magnifier_.isVisible()) magnifier_.raise();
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

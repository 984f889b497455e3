#pragma once
// The capture commands of the controller: full screen, active window, window control,
// region, fixed-size region, freehand region and repeat-last-region, with their preparing
// step, the busy state while they run, the overlay they open and the hand-over of every image
// to the output routing. The screen tools open the same overlay with their own OverlayTool.

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "capture/OverlayTool.h"
#include "imaging/Bitmap32.h"
#include "output/CaptureResult.h"

class QSocketNotifier;

namespace snapzel {

class GlobalKeys;
class ScreenGrabber;
class ScrollInput;
class AccessibleScroll;
class CaptureOverlay;
class MagnifierWindow;

// What the captures need of the rest of the program.
struct CaptureHost {
  std::function<bool()> editorVisible;
  // Hides the editor, saving its placement.
  std::function<void()> hideEditor;
  std::function<void()> showEditor;
  // The editor is the chosen output.
  std::function<bool()> editorIsOutput;
  // RouteCapture.
  std::function<void(const CaptureResult&)> route;
  // The program-wide busy state: the tray menu is detached and hotkeys start nothing.
  std::function<void(bool)> setBusy;
  // A short note for the user about the capture just handed over (the editor's status bar).
  std::function<void(const QString&)> showNote;
  // A one-line notice on the desktop.
  std::function<void(const QString&)> notice;
};

struct CaptureWaits {
  int prepare = 370;  // at most, after our windows were hidden, until the screen is read
  int frame = 17;     // one frame of a compositing manager, once they are gone
  int window = 400;   // before a window is read from the live screen after the overlay
};

class CaptureCommands : public QObject {
  Q_OBJECT
 public:
  CaptureCommands(CaptureHost host, ScreenGrabber& grabber, MagnifierWindow& magnifier, QObject* parent = nullptr);
  ~CaptureCommands() override;

  void CaptureFullScreen();
  // Where the display server keeps other windows from us (Wayland), both select a region
  // instead, after a notice that says so.
  void CaptureActiveWindow();
  void CaptureControl();
  void CaptureRegion();
  void CaptureFixedRect();
  void CaptureFreeHand();
  void CaptureRepeat();
  // The free-standing magnifier (mnuTrayMagnifier).
  void ShowMagnifier();
  // Whether there is a region to repeat (mnuTrayCaptureRepeat is enabled).
  static bool CanRepeat();

  // Preparing a capture or a tool: hides the editor unless `keepEditor` (when "HideEditor" is
  // on), closes the floating tool windows and waits until the screen no longer shows them.
  // When none of our windows showed (nor one just closed, like the tray menu), nothing waits.
  void PrepareCapture(bool keepEditor);
  // Waits until none of our windows hidden in the last moments shows on the screen (the window
  // manager has taken their frames away too), then one frame; at most `waits().prepare`.
  void SettleAfterHiding();
  // A floating tool window (palette, ruler ...) that preparing closes.
  void AddFloatingTool(std::function<void()> close);
  bool editorHiddenForCapture() const { return editorHiddenForCapture_; }

  // Opens the overlay in the tool's mode over the frozen screen; nullptr when one is open
  // already or the screen cannot be read. The overlay closes itself.
  CaptureOverlay* OpenOverlay(std::unique_ptr<OverlayTool> tool, bool drawPointer = false);
  CaptureOverlay* overlay() const { return overlay_; }
  OverlayMode overlayMode() const;

  // Hands an image to the output routing with the CaptureFromEditor mark; an image without
  // pixels ends the capture as a cancel.
  void HandOver(Bitmap32 image);
  // Hands over a note about the capture (nothing when empty).
  void ShowNote(const QString& text);
  // The wheel and key input of scrolling captures, made when first needed.
  ScrollInput& scrollInput();
  // The accessibility tree's scroll panes, made when first needed.
  AccessibleScroll* accessibleScroll();
  // The overlay's closing steps (called by the overlay).
  void OverlayClosing(CaptureOverlay& overlay);
  // Makes sure the display has seen what was hidden.
  void SyncDisplay();

  // Time spent in the last SettleAfterHiding (for tests and benchmarks).
  int lastSettleMs() const { return lastSettleMs_; }

  ScreenGrabber& grabber() const { return grabber_; }
  MagnifierWindow& magnifier() const { return magnifier_; }
  const CaptureWaits& waits() const { return waits_; }
  void SetWaits(const CaptureWaits& waits) { waits_ = waits; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Our top-level windows that show now or were hidden within `waits().prepare`.
  std::vector<unsigned long> WindowsThatMayShow() const;
  // A capture ends without an image: one started from the editor shows the editor again.
  void EndWithoutImage();
  void CloseFloatingTools();
  // The region overlay in place of a window capture the display server does not allow.
  void RegionInsteadOfWindow();
  void GrabArrowKeys(bool grab);
  void ArrowKeysPressed();

  CaptureHost host_;
  ScreenGrabber& grabber_;
  MagnifierWindow& magnifier_;
  CaptureWaits waits_;
  std::vector<std::function<void()>> floatingTools_;
  CaptureOverlay* overlay_ = nullptr;  // the one open overlay
  bool editorHiddenForCapture_ = false;
  std::unique_ptr<GlobalKeys> keys_;
  std::unique_ptr<ScrollInput> scrollInput_;
  std::unique_ptr<AccessibleScroll> accessibleScroll_;
  std::unique_ptr<QSocketNotifier> keyNotifier_;
  struct HiddenWindow {
    unsigned long id;
    qint64 hiddenAtMs;
  };
  std::vector<HiddenWindow> recentlyHidden_;
  int lastSettleMs_ = 0;
};

}  // namespace snapzel

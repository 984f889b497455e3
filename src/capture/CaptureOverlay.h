#pragma once
// The overlay CaptureOverlay: a borderless topmost window covering exactly the virtual desktop and
// showing the screen as it was when it opened (the frozen picture), 1:1. The mode's tool draws
// its guide lines, rubber bands and outlines over it and takes the image.

#include <QWidget>
#include <memory>

#include "capture/OverlayTool.h"
#include "core/Region.h"
#include "core/VirtualScreen.h"
#include "imaging/Bitmap32.h"

class QLabel;

namespace snapzel {

class CaptureCommands;
class MagnifierWindow;

class CaptureOverlay : public QWidget {
  Q_OBJECT
 public:
  // The pen of rubber bands and guide lines, drawn in not-xor mode.
  static constexpr unsigned kRubberBandRgb = 0x02337d;  // RGB(2, 51, 125)

  CaptureOverlay(CaptureCommands& commands, std::unique_ptr<OverlayTool> tool);
  ~CaptureOverlay() override;

  OverlayMode mode() const { return tool_->Mode(); }
  OverlayTool& tool() { return *tool_; }
  CaptureCommands& commands() const { return commands_; }
  MagnifierWindow& magnifier() const;

  // Takes the frozen picture (the pointer drawn in when asked) and sets the mode up. False
  // when the screen could not be read.
  bool Freeze(bool drawPointer);
  // Shows the overlay over the whole virtual desktop.
  void ShowOverlay();

  const Bitmap32& frozen() const { return frozen_; }
  const VirtualScreen& screen() const { return screen_; }
  // Virtual-screen position of the frozen picture's top-left pixel.
  Point DesktopTopLeft() const { return {screen_.desktop.left, screen_.desktop.top}; }
  Point ToVirtual(Point view) const { return {view.x + screen_.desktop.left, view.y + screen_.desktop.top}; }
  Point FromVirtual(Point p) const { return {p.x - screen_.desktop.left, p.y - screen_.desktop.top}; }
  // The pointer now, in view coordinates.
  Point PointerInView() const;

  // The size label: white, bold, hidden until a mode shows it.
  QLabel* lblSize() const { return lblSize_; }

  // Repaints part of the view (view coordinates); the tool's Paint draws its marks again.
  void Invalidate(const Rect& r);
  void Invalidate(const Region& region);
  void InvalidateAll();

  // The pixels of `r` (view coordinates) from the frozen picture; white where `r` reaches
  // beyond it.
  Bitmap32 Cut(const Rect& r) const;

  // Before handing an image over: hides the magnifier and the overlay, lets the hiding reach
  // the screen and waits `waitMs`.
  void HideForHandOver(int waitMs);
  // Hands the image to the output routing and marks the overlay as captured.
  void HandOver(Bitmap32 image);
  // Takes `r` (view coordinates, ordered) out of the frozen picture: hides the overlay,
  // remembers `r` as LastCaptureRect, hands the image over and closes the overlay.
  void TakeRectangle(const Rect& r);
  bool captured() const { return captured_; }
  void SetCaptured() { captured_ = true; }

  // Closes the overlay with the closing steps, whether or not an image was taken. The window
  // is destroyed once control returns to the event loop.
  void CloseOverlay();
  bool closing() const { return closing_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  Point ViewPoint(const QPointF& position) const;

  CaptureCommands& commands_;
  std::unique_ptr<OverlayTool> tool_;
  VirtualScreen screen_;
  Bitmap32 frozen_;
  QLabel* lblSize_;
  bool captured_ = false;
  bool closing_ = false;
};

}  // namespace snapzel

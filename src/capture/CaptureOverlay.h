#pragma once
// The overlay CaptureOverlay: a borderless topmost window covering exactly the virtual desktop and
// showing the screen as it was when it opened (the frozen picture), 1:1. The mode's tool draws
// its guide lines, rubber bands and outlines over it and takes the image.
//
// Where the compositor places windows itself (Wayland), no window can span outputs or be put
// at a position: the overlay is then one full-screen window per monitor, this one on the
// primary and a pane on each other monitor, all showing and handling one view of the desktop.

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "capture/OverlayTool.h"
#include "core/Region.h"
#include "core/VirtualScreen.h"
#include "imaging/Bitmap32.h"

class QLabel;
class QPainter;

namespace snapzel {

class CaptureCommands;
class MagnifierWindow;
class OverlayPane;

class CaptureOverlay : public QWidget {
  Q_OBJECT
 public:
  // The pen of rubber bands and guide lines, drawn in not-xor mode.
  static constexpr unsigned kRubberBandRgb = 0x02337d;  // RGB(2, 51, 125)

  CaptureOverlay(CaptureCommands& commands, std::unique_ptr<OverlayTool> tool);
  ~CaptureOverlay() override;

  // True where top-level windows are placed by the compositor (Qt on Wayland): the overlay is
  // one full-screen window per monitor, and no other window can be kept beside the pointer.
  static bool OnePerMonitor();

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
  // Moves the size label's top-left corner to `at` (view coordinates), into the window of the
  // monitor there when the overlay is one window per monitor.
  void MoveSizeLabel(Point at);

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
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  friend class OverlayPane;

  // `position` in a window of the overlay whose top-left pixel shows view point `offset`.
  Point ViewPoint(const QPointF& position, Point offset, qreal dpr);
  Point ViewPoint(const QPointF& position) { return ViewPoint(position, viewOffset_, devicePixelRatioF()); }
  void PaintView(QPainter& painter, const QRegion& dirty, Point offset, qreal dpr);
  void PointerEntered(const QPointF& position, Point offset, qreal dpr);
  static void InvalidateIn(QWidget& window, Point offset, const Rect& r);
  void ShowOnePerMonitor();

  CaptureCommands& commands_;
  std::unique_ptr<OverlayTool> tool_;
  VirtualScreen screen_;
  Bitmap32 frozen_;
  QLabel* lblSize_;
  bool captured_ = false;
  bool closing_ = false;
  // One window per monitor: the view point of this window's top-left pixel, the other
  // monitors' panes, and the pointer as the last event in any of them saw it.
  Point viewOffset_{0, 0};
  std::vector<QPointer<OverlayPane>> panes_;
  std::optional<Point> lastPointer_;
};

}  // namespace snapzel

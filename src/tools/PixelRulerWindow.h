#pragma once
// The pixel ruler TfrmRuler: a borderless, translucent, stay-on-top strip with a scale from 0
// to 2000 pixels, lying horizontally or vertically. It is moved and lengthened with the mouse
// (through the window manager's move and resize, by hand where there is none) or pixel by
// pixel with the keyboard, shows the pointer's distance from its start, and is accompanied by
// the magnifier in its ruler mode.

#include <QImage>
#include <QPoint>
#include <QWidget>

#include "core/VirtualScreen.h"

class QAction;
class QLabel;
class QMenu;

namespace snapzel {

class MagnifierWindow;
class ScreenGrabber;

// The ruler picture "RULERIMAGE", 2000 x 45, drawn once.
const QImage& RulerPicture();

class PixelRulerWindow : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kStartLength = 600;
  static constexpr int kStartAlpha = 180;

  PixelRulerWindow(MagnifierWindow& magnifier, ScreenGrabber& grabber);
  ~PixelRulerWindow() override;

  // Centred on the monitor under the pointer, shown, brought forward, with the magnifier when
  // "RulerMagnifier" is on.
  void ShowRuler();

  bool horizontal() const { return horizontal_; }
  int rulerLength() const { return rulerLength_; }
  int alpha() const { return alpha_; }
  bool transparent() const { return transparent_; }
  QLabel* lblPx() const { return lblPx_; }
  QMenu* popMenu() const { return popMenu_; }

  void SetHorizontal(bool horizontal);
  void SetTransparent(bool on);
  void StepTransparency(bool moreTransparent);
  void SetMagnifierShown(bool shown);
  void ApplyTexts();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenu();
  int Along(QPoint p) const { return horizontal_ ? p.x() : p.y(); }
  int Extent() const { return horizontal_ ? width() : height(); }
  void SetExtent(int length);
  void ShowDistance(int pixels);
  void ApplyOpacity();
  void MagnifierTick(Point pointer);

  MagnifierWindow& magnifier_;
  ScreenGrabber& grabber_;
  VirtualScreen screen_;
  QImage picture_;
  bool horizontal_ = true;
  int rulerLength_ = kStartLength;
  // The length asked for last: keyboard steps count from it, since the window manager's answers
  // to earlier steps may still be on their way (fast key repeat would otherwise lose steps).
  int extent_ = kStartLength;
  int alpha_ = kStartAlpha;
  bool transparent_ = true;
  // The length follows resizes only while the mouse resizes, never after keyboard steps.
  bool mouseSizing_ = false;
  enum class Drag { None, Move, Size } manual_ = Drag::None;
  QPoint dragOffset_;

  QLabel* lblPx_;
  QMenu* popMenu_;
  QMenu* mnuMove_;
  QMenu* mnuType_;
  QMenu* mnuTransparent_;
  QAction* mnuUp_;
  QAction* mnuDown_;
  QAction* mnuLeft_;
  QAction* mnuRight_;
  QAction* mnuHorizontal_;
  QAction* mnuVertical_;
  QAction* mnuTransparentUse_;
  QAction* mnuTransparentNotUse_;
  QAction* mnuTransparentInc_;
  QAction* mnuTransparentDec_;
  QAction* mnuMagnifier_;
  QAction* mnuExit_;
};

}  // namespace snapzel

#pragma once
// The magnifier MagnifierWindow: one small stay-on-top window that lives as long as the program and
// serves five modes: a zoom of the pointer's surroundings during interactive captures, the
// property panel of the window-control capture, the zoom and colour panel of the colour
// picker, a free-standing magnifier of the live screen, and the zoom of the pixel ruler.
// A 30 ms tick redraws the zoom and, in the overlay modes, keeps the window out of the
// pointer's way and in the foreground.

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "capture/OverlayMode.h"
#include "core/MagnifierGeometry.h"
#include "core/VirtualScreen.h"
#include "imaging/Bitmap32.h"

class QGroupBox;
class QLabel;
class QSizeGrip;
class QSlider;

namespace snapzel {

class ScreenGrabber;
namespace ui {
class TitleBar;
}

// The zoom view imgZoom2: the stretched source, painted as it is.
class ZoomView : public QWidget {
 public:
  explicit ZoomView(QWidget* parent);
  void SetImage(QImage image);
  const QImage& image() const { return image_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
};

class MagnifierWindow : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kTickMs = 30;
  static constexpr int kClientSize = 215;
  static constexpr int kFreeStandingSize = 300;
  static constexpr int kMinFreeStandingSize = 200;

  explicit MagnifierWindow(ScreenGrabber& grabber);
  ~MagnifierWindow() override;

  // Stores the mode and shows the window with the mode's panels (mode 1 only when
  // "ShowMagnifier" is on). Hidden is HideWindow().
  void SetMagnifierMode(MagnifierMode mode);
  MagnifierMode mode() const { return mode_; }
  void SetTitle(const QString& title);
  QString title() const;
  // Hides the window (mode 0), as the program does; no one is told.
  void HideWindow();
  // The user closes the window (Escape, close button, right click on the title bar): hidden,
  // and closeRequested tells the open overlay to close too.
  void Close();

  // The open overlay's frozen picture and the virtual-screen position of its top-left pixel;
  // nullptr when no overlay is open (the zoom of the capture modes then stays white).
  void SetOverlaySource(const Bitmap32* frozen, Point topLeft);
  // While a fixed-size region is being placed: its size (the window keeps clear of its far
  // corner, and the zoom marks its top-left corner with an "L"); 0 x 0 otherwise.
  void SetFixedRegion(int width, int height);
  // Runs on every tick with the pointer in virtual-screen coordinates (window-control hit
  // test, ruler distance).
  void SetTickHook(std::function<void(Point)> hook) { tickHook_ = std::move(hook); }
  // Output type shown by the property panel: the ticked one (values of "CaptureType2").
  void SetOutputTypeSource(std::function<std::optional<int>()> source) { outputType_ = std::move(source); }
  // The monitor to stand on when shown next.
  void SetHomeMonitor(int index) { homeMonitor_ = index; }

  // The property panel of the window-control capture.
  void ShowControlProperties(const QString& className, uint32_t handle, const Rect& box);
  void ClearControlProperties();
  void SetScrollLabelVisible(bool visible);
  // The colour panel of the colour picker: the swatch pnlColor and the text lblCode.
  void ShowPickedColor(uint32_t colour, const QString& text);

  // One tick, as the timer runs it.
  void Tick();
  int zoom() const { return zoom_; }
  const QImage& zoomImage() const;
  ZoomLayout zoomLayout() const;

  void ApplyTexts();

 signals:
  void closeRequested();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void ApplyWindowKind(MagnifierMode mode);
  void LayoutPanels();
  void ZoomSliderChanged(int value);
  Point PointerNow() const;
  void DrawZoom(Point pointer);
  void PlaceWindow(Point pointer);
  Rect WindowRectVirtual() const;
  bool FromFrozen() const;

  ScreenGrabber& grabber_;
  MagnifierMode mode_ = MagnifierMode::Hidden;
  int zoom_ = 5;
  std::optional<Point> lastPointer_;
  int lastMonitor_ = -1;
  int homeMonitor_ = -1;
  VirtualScreen screen_;
  const Bitmap32* frozen_ = nullptr;
  Point frozenTopLeft_;
  int fixedWidth_ = 0;
  int fixedHeight_ = 0;
  std::function<void(Point)> tickHook_;
  std::function<std::optional<int>()> outputType_;
  QTimer timer_;
  QPoint dragOffset_;
  bool dragging_ = false;

  ui::TitleBar* titleBar_;
  QWidget* pnlModeZoom_;
  ZoomView* imgZoom2_;
  QWidget* pnlModeControlCapture_;
  QGroupBox* grbControlCapture_;
  QLabel* lblClassNameTitle_;
  QLabel* lblClassName_;
  QLabel* lblHandle_;
  QLabel* lblX_;
  QLabel* lblRect_;
  QLabel* lblOutput_;
  QLabel* lblCaptureType_;
  QLabel* lblCaptureScroll_;
  QLabel* imgIcon_;
  QWidget* pnlColorPicker_;
  QWidget* pnlColor_;
  QLabel* lblColorAs_;
  QLabel* lblColorAsType_;
  QLabel* lblCodeName_;
  QLabel* lblCode_;
  QWidget* pnlMagnifier_;
  QSlider* trbZoom_;
  QLabel* lblZoom_;
  QSizeGrip* sizeGrip_;
};

}  // namespace snapzel

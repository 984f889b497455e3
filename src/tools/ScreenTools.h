#pragma once
// The measuring and drawing tools of the controller that run over the desktop: the
// protractor and crosshair (overlay modes 2 and 3), the pixel ruler and the whiteboard.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>

#include "imaging/Bitmap32.h"
#include "tools/PixelRulerWindow.h"

class QWidget;

namespace snapzel {

class CaptureCommands;

class ScreenTools : public QObject {
  Q_OBJECT
 public:
  explicit ScreenTools(CaptureCommands& capture, QObject* parent = nullptr);
  ~ScreenTools() override;

  void StartProtractor();
  void StartCrossHair();
  // The whiteboard over the frozen desktop.
  void StartWhiteBoard();
  // How the whiteboard's arrow button opens the arrow settings (a window of the editor's).
  void SetArrowSettings(std::function<void(QWidget* parent, QPoint at, Pixel pen)> open) { arrowSettings_ = std::move(open); }

  // A new pixel ruler, after the floating tools (an open ruler too) were closed.
  void ShowRuler();
  void CloseRuler();
  bool rulerOpen() const;
  PixelRulerWindow* ruler() const { return ruler_; }

 private:
  CaptureCommands& capture_;
  QPointer<PixelRulerWindow> ruler_;
  std::function<void(QWidget*, QPoint, Pixel)> arrowSettings_;
};

}  // namespace snapzel

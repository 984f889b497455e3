#pragma once
// The measuring and drawing tools of the controller that run over the desktop: the
// protractor and crosshair (overlay modes 2 and 3), the pixel ruler and the whiteboard.

#include <QObject>
#include <QPointer>

#include "tools/PixelRulerWindow.h"

namespace snapzel {

class CaptureCommands;

class ScreenTools : public QObject {
  Q_OBJECT
 public:
  explicit ScreenTools(CaptureCommands& capture, QObject* parent = nullptr);
  ~ScreenTools() override;

  void StartProtractor();
  void StartCrossHair();

  // A new pixel ruler, after the floating tools (an open ruler too) were closed.
  void ShowRuler();
  void CloseRuler();
  bool rulerOpen() const;
  PixelRulerWindow* ruler() const { return ruler_; }

 private:
  CaptureCommands& capture_;
  QPointer<PixelRulerWindow> ruler_;
};

}  // namespace snapzel

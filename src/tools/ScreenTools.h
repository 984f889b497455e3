#pragma once
// The measuring and drawing tools of the controller that run over the desktop: the
// protractor and crosshair (overlay modes 2 and 3), the pixel ruler and the whiteboard.

#include <QObject>

namespace snapzel {

class CaptureCommands;

class ScreenTools : public QObject {
  Q_OBJECT
 public:
  explicit ScreenTools(CaptureCommands& capture, QObject* parent = nullptr);
  ~ScreenTools() override;

  void StartProtractor();
  void StartCrossHair();

 private:
  CaptureCommands& capture_;
};

}  // namespace snapzel

#pragma once
// Protractor mode (2) of the overlay: a click sets the centre, a second click the first ray,
// and the angle between that ray and the ray to the pointer follows the pointer; a third click
// copies the angle text to the clipboard and starts over. The right button closes.

#include <QFont>
#include <QString>

#include "capture/OverlayTool.h"

class QLabel;

namespace snapzel {

class ProtractorTool final : public OverlayTool {
 public:
  OverlayMode Mode() const override { return OverlayMode::Protractor; }
  void Setup(CaptureOverlay& overlay) override;
  void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Point p) override;
  void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, Point p) override;
  void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Point p) override;
  void Paint(QPainter& painter) override;

  // 0 nothing set, 1 centre set, 2 centre and first ray set.
  int state() const { return state_; }
  const QString& angleText() const { return angleText_; }
  QLabel* toolTip() const { return tip_; }

 private:
  void SetPointer(Point p);
  void InvalidateFollowing();
  void InvalidateMarks();
  void ShowTip(Point p);
  Rect TextRect() const;

  CaptureOverlay* overlay_ = nullptr;
  QLabel* tip_ = nullptr;
  QFont textFont_;
  int state_ = 0;
  Point centre_;
  Point rayEnd_;
  Point pointer_;
  QString angleText_;
};

}  // namespace snapzel

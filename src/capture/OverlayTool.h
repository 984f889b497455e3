#pragma once
// What a mode of the overlay does: the capture modes here and the screen tools (colour picker,
// protractor, crosshair, whiteboard) each implement one and open the overlay with it.

#include <Qt>

#include "capture/OverlayMode.h"
#include "core/Geometry.h"

class QPainter;
class QRect;

namespace snapzel {

class CaptureOverlay;

class OverlayTool {
 public:
  virtual ~OverlayTool() = default;
  virtual OverlayMode Mode() const = 0;

  // After the frozen picture is taken and before the overlay shows: pointer shape, pens,
  // magnifier title and mode.
  virtual void Setup(CaptureOverlay& overlay) = 0;

  // Mouse events with the pointer in view coordinates (pixels of the frozen picture).
  virtual void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Point p) {
    (void)button, (void)modifiers, (void)p;
  }
  virtual void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, Point p) {
    (void)buttons, (void)modifiers, (void)p;
  }
  virtual void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Point p) {
    (void)button, (void)modifiers, (void)p;
  }

  // Draws the tool's marks over the frozen picture; `painter` is clipped to what is repainted.
  virtual void Paint(QPainter& painter) { (void)painter; }

  // The magnifier's refresh tick while it shows, with the pointer in virtual-screen coordinates.
  virtual void MagnifierTick(Point pointer) { (void)pointer; }

  // The overlay is closing, with or without an image taken.
  virtual void Closing() {}
};

}  // namespace snapzel

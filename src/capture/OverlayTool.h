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
  // The overlay has been shown (windows of the tool that must stack above it show now).
  virtual void Shown() {}

  // The tool paints the picture itself (a zoomed view); otherwise the overlay paints the frozen
  // picture 1:1 and the tool only its marks.
  virtual bool PaintsPicture() const { return false; }
  // The overlay is a window the window manager keeps (frameless, above the others) instead of
  // an override-redirect one, so the dialogs and tool windows of the mode stack above it and
  // take the keyboard.
  virtual bool UsesWindowManager() const { return false; }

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

  // The mouse wheel, in eighths of a degree (120 a notch; positive away from the user).
  virtual void Wheel(int delta) { (void)delta; }

  // Draws the tool's marks over the frozen picture; `painter` is clipped to what is repainted.
  virtual void Paint(QPainter& painter) { (void)painter; }

  // The magnifier's refresh tick while it shows, with the pointer in virtual-screen coordinates.
  virtual void MagnifierTick(Point pointer) { (void)pointer; }

  // The overlay is closing, with or without an image taken.
  virtual void Closing() {}
};

}  // namespace snapzel

#pragma once
// What a scrolling capture does to the program it scrolls: wheel clicks at a point, the
// Escape key read from the keyboard's state (no grab, so the target keeps its keyboard), the
// target brought to the front, the pointer put back afterwards. Points are virtual-screen
// coordinates. Qt-free; UI thread only.

#include <memory>
#include <optional>

#include "core/Geometry.h"
#include "platform/ScreenGrabber.h"

namespace snapzel {

class ScrollInput {
 public:
  virtual ~ScrollInput() = default;
  virtual bool Available() const = 0;
  // Moves the pointer to `point` and turns the wheel one notch down (a synthetic button 5
  // press and release): whatever is under the point scrolls as if the user had done it.
  virtual bool WheelDown(Point point) = 0;
  // Escape is held down now.
  virtual bool EscapeHeld() = 0;
  // Asks the window manager to make the window (a top-level client) the active one.
  virtual void Activate(WindowId window) = 0;
  virtual std::optional<Point> PointerPosition() = 0;
  virtual void MovePointer(Point point) = 0;
};

// The input of the display the program runs on ($DISPLAY), on a connection of its own; without
// a display (or without XTest) it is one that is not Available and does nothing.
std::unique_ptr<ScrollInput> CreateScrollInput(const char* displayName = nullptr);

}  // namespace snapzel

#pragma once
// Scrolling capture of a window control ("ScrollCapture" on): the area is scrolled by wheel
// clicks at its middle, each step is measured from the pixels (imaging/ScrollStitch.h) and the
// new rows are appended, until the content stops moving, Escape is held or the size limit is
// reached. Only areas known to scroll by the wheel qualify: a blind wheel event changes spin
// boxes and sliders.
//
// Routes, the first that fits wins:
//  - the accessibility tree (AT-SPI): a pane around the control with a vertical scroll bar
//    that has a range gives the area; the bar's value tells that the content moved, and its
//    maximum marks the end;
//  - a scroll bar window beside the control (Tk, Xt, Motif draw their scroll bars as X
//    windows): the control's client area; the scroll bar's pixels tell whether the content
//    moved where the content itself shows nothing (blank lines);
//  - a window class known to scroll by the wheel (browsers, terminals): the part of the control
//    that changed at the first step.

#include <QString>

#include "core/Geometry.h"
#include "imaging/Bitmap32.h"
#include "imaging/ScrollStitch.h"
#include "platform/ScreenGrabber.h"

namespace snapzel {

class AccessibleScroll;
class ScrollInput;

struct ScrollTarget {
  enum class Route { None, Accessible, ScrollBarWindow, WheelClass };
  Route route = Route::None;
  Rect area;       // virtual-screen coordinates
  Rect scrollBar;  // ScrollBarWindow: the scroll bar beside the area
  WindowId topLevel = 0;

  bool Qualifies() const { return route != Route::None; }
};

// How the control under `point` (a child of `topLevel`, or `topLevel` itself) would be
// scrolled. `accessible` may be null.
ScrollTarget FindScrollTarget(ScreenGrabber& grabber, AccessibleScroll* accessible, WindowId topLevel,
                              WindowId control, Point point);

struct ScrollCaptureResult {
  // Empty when the target turned out not to scroll: the caller takes a plain grab.
  Bitmap32 image;
  StitchStep end = StitchStep::End;
  bool escaped = false;
  int steps = 0;
  int wheelClicks = 0;
};

class ScrollCapture {
 public:
  // `accessible` (may be null) is the one FindScrollTarget found the target with.
  ScrollCapture(ScreenGrabber& grabber, ScrollInput& input, AccessibleScroll* accessible, int delayMs);

  ScrollCaptureResult Run(const ScrollTarget& target);

  // Settle waits end after this long even while the picture keeps changing.
  static constexpr int kSettleLimitMs = 1000;
  // Several notches per step while one notch moves less than this share of the area.
  static constexpr int kMaxNotchesPerStep = 8;

 private:
  // Waits, letting our own windows repaint, and notes Escape.
  void Wait(int ms);
  // The area "ScrollDelay" after the step, once two grabs a little apart are equal (at most
  // kSettleLimitMs).
  Bitmap32 Settled(const Rect& area);
  // The area shows something other than `view` within `ms`.
  bool ChangesWithin(const Rect& area, const Bitmap32& view, int ms);
  void Wheel(Point at, int notches);

  ScreenGrabber& grabber_;
  ScrollInput& input_;
  AccessibleScroll* accessible_;
  int delayMs_;
  bool escaped_ = false;
  int wheelClicks_ = 0;
};

// The status note for a result that stopped at the size limit, else empty.
QString ScrollCaptureNote(const ScrollCaptureResult& result);

}  // namespace snapzel

#pragma once
// Which windows a scrolling capture may scroll, by rules that need no display: a blind wheel
// event changes spin boxes and sliders, so only areas known to scroll qualify.

#include <string_view>

#include "core/Geometry.h"

namespace snapzel {

// Areas shorter than this get a plain grab: too little to measure a step in.
inline constexpr int kMinScrollAreaHeight = 70;

// The point beside a control where its scroll bar window would be: 3 pixels right of its
// client area (its right edge + 3), 80 pixels down (at most half its height).
Point ScrollBarProbePoint(const Rect& controlClient);

// A window at the probe point is the control's vertical scroll bar: narrow, tall, starting at
// the control's right edge (or a few pixels after it) and beside it.
bool LooksLikeVerticalScrollBar(const Rect& controlClient, const Rect& candidate);

// Window classes (the class part of WM_CLASS, any case) of programs whose content scrolls by
// the wheel but whose scroll bars are no windows of their own: browsers and terminals.
bool IsWheelScrollClass(std::string_view className);

}  // namespace snapzel

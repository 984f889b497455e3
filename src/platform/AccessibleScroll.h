#pragma once
// Scroll panes as the accessibility tree (AT-SPI) shows them: the pane around a point of a
// program that has a vertical scroll bar with a range, and that scroll bar's value. GTK 3 and
// 4 programs always expose their tree; nothing here switches accessibility on in a program,
// and the accessibility bus is only used when the desktop runs one already. Qt-free; UI
// thread only. Points and rectangles are virtual-screen coordinates.

#include <cstdint>
#include <memory>
#include <optional>

#include "core/Geometry.h"
#include "core/VirtualScreen.h"

namespace snapzel {

struct AccessibleScrollPane {
  Rect area;       // the pane without its scroll bars
  Rect scrollBar;  // the vertical scroll bar
  double value = 0;
  double maximum = 0;
};

class AccessibleScroll {
 public:
  virtual ~AccessibleScroll() = default;
  // The innermost pane around `point` in the program `pid` whose vertical scroll bar has a
  // range; it is remembered for Value(). Nothing when there is none or the tree cannot be read.
  // `window` is the client area of the program's top-level window under the point: programs
  // that cannot know where their window is (GTK 4 on X11) give places inside it.
  virtual std::optional<AccessibleScrollPane> PaneAt(uint32_t pid, Point point, const Rect& window,
                                                     const VirtualScreen& screen) = 0;
  // The remembered pane's scroll bar now: value and maximum.
  virtual std::optional<std::pair<double, double>> Value() = 0;
};

// The accessibility tree of the desktop's session; one whose every answer is empty when the
// session has no accessibility bus running.
std::unique_ptr<AccessibleScroll> CreateAccessibleScroll();

}  // namespace snapzel

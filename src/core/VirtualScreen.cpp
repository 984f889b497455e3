#include "core/VirtualScreen.h"

#include <cstddef>

namespace snapzel {

Rect VirtualScreen::MonitorAt(Point p) const {
  for (const Rect& m : monitors)
    if (m.Contains(p)) return m;
  return Primary();
}

VirtualScreen MapVirtualScreen(const std::vector<Monitor>& monitors, const Rect& rootBounds) {
  std::vector<Monitor> usable;
  for (const Monitor& m : monitors)
    if (!m.rect.IsEmpty()) usable.push_back(m);
  if (usable.empty()) {
    if (rootBounds.IsEmpty()) return {};
    usable.push_back({rootBounds, true});
  }

  std::size_t primary = usable.size();
  for (bool Monitor::*mark : {&Monitor::primary, &Monitor::showsPrimaryOutput, &Monitor::showsOutput}) {
    for (std::size_t i = 0; i < usable.size() && primary == usable.size(); ++i)
      if (usable[i].*mark) primary = i;
  }
  if (primary == usable.size()) primary = 0;

  VirtualScreen screen;
  screen.origin = {usable[primary].rect.left, usable[primary].rect.top};
  screen.primaryIndex = static_cast<int>(primary);
  for (const Monitor& m : usable) {
    Rect r = screen.FromRoot(m.rect);
    screen.monitors.push_back(r);
    screen.desktop = Unite(screen.desktop, r);
  }
  return screen;
}

}  // namespace snapzel

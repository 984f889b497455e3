#include "core/ScrollTargetRules.h"

#include <algorithm>
#include <array>

#include "core/AsciiCase.h"

namespace snapzel {

Point ScrollBarProbePoint(const Rect& c) { return {c.right + 3, c.top + std::min(80, c.Height() / 2)}; }

bool LooksLikeVerticalScrollBar(const Rect& control, const Rect& bar) {
  constexpr int kMinWidth = 6;
  constexpr int kMaxWidth = 40;
  constexpr int kMaxGap = 8;
  const int w = bar.Width();
  const int h = bar.Height();
  if (w < kMinWidth || w > kMaxWidth || h < 3 * w) return false;
  if (bar.left < control.right - 1 || bar.left > control.right + kMaxGap) return false;
  // Beside the control along most of its height.
  const int overlap = std::min(bar.bottom, control.bottom) - std::max(bar.top, control.top);
  return overlap * 2 >= control.Height();
}

bool IsWheelScrollClass(std::string_view className) {
  static constexpr std::array<std::string_view, 19> kClasses = {
      "firefox",  "firefox-esr",         "navigator",       "chromium",          "google-chrome",
      "brave-browser", "epiphany",       "org.gnome.epiphany", "xterm",         "uxterm",
      "urxvt",    "gnome-terminal-server", "konsole",        "xfce4-terminal",    "mate-terminal",
      "tilix",    "kitty",               "alacritty",       "foot"};
  for (std::string_view c : kClasses)
    if (EqualsNoCase(className, c)) return true;
  return false;
}

}  // namespace snapzel

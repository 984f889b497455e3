// Which windows a scrolling capture scrolls: the scroll-bar-beside rule and the class table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ScrollTargetRules.h"

namespace snapzel {
namespace {

TEST(ScrollTargetRules, ScrollBarBesideTheControl) {
  const Rect control{100, 50, 500, 450};  // 400 x 400
  struct Case {
    std::string name;
    Rect candidate;
    bool bar;
  };
  const std::vector<Case> cases = {
      {"Tk scroll bar right at the edge", {500, 50, 515, 450}, true},
      {"a few pixels of padding between", {506, 48, 521, 452}, true},
      {"Motif bar, half the height beside", {502, 50, 520, 250}, true},
      {"too far right", {520, 50, 535, 450}, false},
      {"left of the edge: the control itself", {490, 50, 505, 450}, false},
      {"too wide: a neighbouring panel", {500, 50, 600, 450}, false},
      {"too narrow: a separator line", {500, 50, 503, 450}, false},
      {"short: a small button beside", {500, 60, 530, 90}, false},
      {"beside only a sliver of the control", {500, 400, 515, 700}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(LooksLikeVerticalScrollBar(control, c.candidate), c.bar) << c.name;
  EXPECT_EQ(ScrollBarProbePoint(control), (Point{503, 130}));
  EXPECT_EQ(ScrollBarProbePoint({0, 0, 50, 100}), (Point{53, 50}));  // short: the middle
}

TEST(ScrollTargetRules, WheelScrollClasses) {
  for (const char* name : {"firefox", "Navigator", "Chromium", "XTerm", "URxvt", "kitty", "Alacritty"})
    EXPECT_TRUE(IsWheelScrollClass(name)) << name;
  for (const char* name : {"", "Tk", "Wish", "Gimp", "firefo", "xterm2", "Xfce4-panel"})
    EXPECT_FALSE(IsWheelScrollClass(name)) << name;
}

}  // namespace
}  // namespace snapzel

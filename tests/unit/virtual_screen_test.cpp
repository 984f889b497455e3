#include <gtest/gtest.h>

#include "core/VirtualScreen.h"

namespace snapzel {
namespace {

struct LayoutCase {
  const char* name;
  std::vector<Monitor> monitors;  // root coordinates
  Rect root;
  Point origin;
  Rect desktop;
  Rect primary;
};

class VirtualScreenLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(VirtualScreenLayouts, MapsRootCoordinatesToThePrimarysOrigin) {
  const LayoutCase& c = GetParam();
  const VirtualScreen s = MapVirtualScreen(c.monitors, c.root);
  EXPECT_EQ(s.origin, c.origin);
  EXPECT_EQ(s.desktop, c.desktop);
  EXPECT_EQ(s.Primary(), c.primary);
  // Both directions of the mapping agree for every monitor corner.
  for (const Rect& m : s.monitors) {
    EXPECT_EQ(s.FromRoot(s.ToRoot(m)), m);
    EXPECT_EQ(s.ToRoot(Point{m.left, m.top}), (Point{m.left + c.origin.x, m.top + c.origin.y}));
  }
}

const Rect kRoot3200{0, 0, 3200, 1080};

INSTANTIATE_TEST_SUITE_P(
    Table, VirtualScreenLayouts,
    ::testing::Values(
        LayoutCase{"single", {{{0, 0, 1920, 1080}, true}}, {0, 0, 1920, 1080}, {0, 0}, {0, 0, 1920, 1080},
                   {0, 0, 1920, 1080}},
        LayoutCase{"no_randr_uses_the_root", {}, {0, 0, 1280, 800}, {0, 0}, {0, 0, 1280, 800}, {0, 0, 1280, 800}},
        LayoutCase{"second_left_of_primary",
                   {{{0, 0, 1280, 1024}, false}, {{1280, 0, 3200, 1080}, true}},
                   kRoot3200, {1280, 0}, {-1280, 0, 1920, 1080}, {0, 0, 1920, 1080}},
        LayoutCase{"second_right_of_primary",
                   {{{0, 0, 1920, 1080}, true}, {{1920, 0, 3200, 1024}, false}},
                   kRoot3200, {0, 0}, {0, 0, 3200, 1080}, {0, 0, 1920, 1080}},
        LayoutCase{"second_above_primary",
                   {{{0, 1080, 1920, 2160}, true}, {{320, 0, 1600, 1080}, false}},
                   {0, 0, 1920, 2160}, {0, 1080}, {0, -1080, 1920, 1080}, {0, 0, 1920, 1080}},
        LayoutCase{"primary_in_the_middle_of_three",
                   {{{0, 56, 1280, 1080}, false}, {{1280, 0, 3200, 1080}, true}, {{3200, 0, 5120, 1200}, false}},
                   {0, 0, 5120, 1200}, {1280, 0}, {-1280, 0, 3840, 1200}, {0, 0, 1920, 1080}},
        LayoutCase{"hand_made_monitors_primary_output_decides",
                   {{{0, 0, 1280, 1024}, false, false, false}, {{1280, 0, 3200, 1080}, false, true, true}},
                   kRoot3200, {1280, 0}, {-1280, 0, 1920, 1080}, {0, 0, 1920, 1080}},
        LayoutCase{"hand_made_monitors_one_without_output",
                   {{{0, 0, 1280, 1024}, false, false, false}, {{1280, 0, 3200, 1080}, false, false, true}},
                   kRoot3200, {1280, 0}, {-1280, 0, 1920, 1080}, {0, 0, 1920, 1080}},
        LayoutCase{"nothing_marked_takes_the_first",
                   {{{0, 0, 1280, 1024}, false}, {{1280, 0, 3200, 1080}, false}},
                   kRoot3200, {0, 0}, {0, 0, 3200, 1080}, {0, 0, 1280, 1024}},
        LayoutCase{"empty_monitor_ignored",
                   {{{0, 0, 0, 0}, true}, {{100, 50, 1380, 850}, false}},
                   {0, 0, 1380, 850}, {100, 50}, {0, 0, 1280, 800}, {0, 0, 1280, 800}},
        LayoutCase{"mirrored_monitors", {{{0, 0, 1920, 1080}, true}, {{0, 0, 1920, 1080}, false}},
                   {0, 0, 1920, 1080}, {0, 0}, {0, 0, 1920, 1080}, {0, 0, 1920, 1080}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(VirtualScreen, NoMonitorsAndNoRootIsEmpty) {
  const VirtualScreen s = MapVirtualScreen({}, {});
  EXPECT_TRUE(s.empty());
  EXPECT_TRUE(s.desktop.IsZero());
  EXPECT_TRUE(s.Primary().IsZero());
}

TEST(VirtualScreen, MonitorAtFallsBackToThePrimary) {
  const VirtualScreen s =
      MapVirtualScreen({{{0, 0, 1280, 1024}, false}, {{1280, 0, 3200, 1080}, true}}, kRoot3200);
  EXPECT_EQ(s.MonitorAt({-1, 1023}), (Rect{-1280, 0, 0, 1024}));
  EXPECT_EQ(s.MonitorAt({0, 0}), (Rect{0, 0, 1920, 1080}));
  EXPECT_EQ(s.MonitorAt({-1, 1024}), (Rect{0, 0, 1920, 1080}));  // the strip under no monitor
}

}  // namespace
}  // namespace snapzel

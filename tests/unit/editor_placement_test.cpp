#include <gtest/gtest.h>

#include "core/EditorPlacement.h"
#include "core/Settings.h"
#include "scratch_folder.h"

namespace snapzel {
namespace {

TEST(EditorPlacement, ZeroLeftAndTopCentreTheWindow) {
  struct Case {
    StoredPlacement stored;
    Rect expected;
  } cases[] = {
      {{0, 0, 1015, 700, false}, Rect::FromSize(1920 / 2 - 1015 / 2, 1080 / 2 - 700 / 2, 1015, 700)},
      {{0, 5, 800, 600, false}, Rect::FromSize(0, 5, 800, 600)},  // only both zero centre
      {{-1200, 40, 800, 600, false}, Rect::FromSize(-1200, 40, 800, 600)},
      {{0, 0, 2001, 1201, false}, Rect::FromSize(960 - 1000, 540 - 600, 2001, 1201)},  // larger than the screen
  };
  for (const auto& c : cases) EXPECT_EQ(PlaceEditor(c.stored, 1920, 1080), c.expected);
}

// Whatever the file says, the window fits the desktop and its title bar can be reached.
TEST(EditorPlacement, StoredPlacementIsBroughtOntoTheDesktop) {
  const Rect desktop{-1280, 0, 1920, 1080};  // a monitor left of a 1920x1080 primary
  constexpr int kMax = 2147483647, kMin = -2147483647 - 1;
  struct Case {
    StoredPlacement stored;
    Rect expected;
  } cases[] = {
      {{100, 50, 800, 600, false}, Rect::FromSize(100, 50, 800, 600)},       // already on it
      {{-1200, 40, 800, 600, false}, Rect::FromSize(-1200, 40, 800, 600)},   // on the left monitor
      {{0, 0, 1015, 700, false}, Rect::FromSize(960 - 507, 540 - 350, 1015, 700)},  // centred
      {{10, 10, kMax, kMax, false}, Rect::FromSize(-1280, 0, 3200, 1080)},
      {{kMax, kMax, 800, 600, false}, Rect::FromSize(1120, 480, 800, 600)},
      {{kMin, kMin, 800, 600, false}, Rect::FromSize(-1280, 0, 800, 600)},
      {{1800, -300, 800, 600, false}, Rect::FromSize(1120, 0, 800, 600)},    // title bar above the top
      {{50, 60, 0, -5, false}, Rect::FromSize(50, 60, 1, 1)},
      {{-10, 0, 300, 200, false}, Rect::FromSize(-10, 0, 300, 200)},         // not taken for centring
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlaceEditorOnDesktop(c.stored, 1920, 1080, desktop), c.expected)
        << c.stored.left << "," << c.stored.top << " " << c.stored.width << "x" << c.stored.height;
  }
}

TEST(EditorPlacement, SavingAMaximizedWindowKeepsItsNormalRectangle) {
  ScratchFolder dir;
  SetSettingsFilePath(dir.path() + "/snapzel.ini");
  SavePlacement(false, Rect::FromSize(10, 20, 300, 200));
  SavePlacement(true, Rect::FromSize(0, 0, 1920, 1080));
  StoredPlacement p = ReadStoredPlacement();
  EXPECT_TRUE(p.maximized);
  EXPECT_EQ(PlaceEditor(p, 1920, 1080), Rect::FromSize(10, 20, 300, 200));
  SavePlacementBeforeMaximize(Rect::FromSize(5, 6, 700, 500));
  p = ReadStoredPlacement();
  EXPECT_TRUE(p.maximized);
  EXPECT_EQ(PlaceEditor(p, 1920, 1080), Rect::FromSize(5, 6, 700, 500));
}

}  // namespace
}  // namespace snapzel

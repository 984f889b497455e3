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

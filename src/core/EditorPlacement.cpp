#include "core/EditorPlacement.h"

#include "core/Settings.h"
#include "core/SettingsKeys.h"

namespace snapzel {

StoredPlacement ReadStoredPlacement() {
  StoredPlacement p;
  p.left = ReadSetting(key::Left);
  p.top = ReadSetting(key::Top);
  p.width = ReadSetting(key::Width);
  p.height = ReadSetting(key::Height);
  p.maximized = ReadSetting(key::Maximized) == 1;
  return p;
}

Rect PlaceEditor(const StoredPlacement& p, int screenWidth, int screenHeight) {
  if (p.left == 0 && p.top == 0)
    return Rect::FromSize(screenWidth / 2 - p.width / 2, screenHeight / 2 - p.height / 2, p.width, p.height);
  return Rect::FromSize(p.left, p.top, p.width, p.height);
}

void SavePlacement(bool maximized, const Rect& normalGeometry, bool writeRectangle) {
  SettingsBatch b;
  b.Set(key::Maximized, maximized ? 1 : 0);
  if (!maximized && writeRectangle) {
    b.Set(key::Left, normalGeometry.left);
    b.Set(key::Top, normalGeometry.top);
    b.Set(key::Width, normalGeometry.Width());
    b.Set(key::Height, normalGeometry.Height());
  }
  b.Commit();
}

void SavePlacementBeforeMaximize(const Rect& normalGeometry) {
  SettingsBatch b;
  b.Set(key::Left, normalGeometry.left);
  b.Set(key::Top, normalGeometry.top);
  b.Set(key::Width, normalGeometry.Width());
  b.Set(key::Height, normalGeometry.Height());
  b.Set(key::Maximized, 1);
  b.Commit();
}

}  // namespace snapzel

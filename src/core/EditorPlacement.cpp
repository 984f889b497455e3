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

Rect PlaceEditorOnDesktop(const StoredPlacement& p, int screenWidth, int screenHeight, const Rect& desktop) {
  auto clamp = [](long long v, long long lo, long long hi) { return static_cast<int>(v < lo ? lo : v > hi ? hi : v); };
  StoredPlacement fitted = p;
  fitted.width = clamp(p.width, 1, desktop.Width() > 0 ? desktop.Width() : 1);
  fitted.height = clamp(p.height, 1, desktop.Height() > 0 ? desktop.Height() : 1);
  // Far-off positions are first brought near, so the arithmetic below cannot overflow.
  if (p.left != 0 || p.top != 0) {
    fitted.left = clamp(p.left, desktop.left - 1, desktop.right);
    fitted.top = clamp(p.top, desktop.top - 1, desktop.bottom);
    if (fitted.left == 0 && fitted.top == 0) fitted.left = -1;  // stays "placed", not "centred"
  }
  Rect r = PlaceEditor(fitted, screenWidth, screenHeight);
  int left = clamp(r.left, desktop.left, static_cast<long long>(desktop.right) - fitted.width);
  int top = clamp(r.top, desktop.top, static_cast<long long>(desktop.bottom) - fitted.height);
  return Rect::FromSize(left, top, fitted.width, fitted.height);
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

#include "editor/model/ToolSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Settings.h"
#include "core/SettingsKeys.h"

namespace snapzel {

int ClampPenWidth(int width) { return std::clamp(width, kMinPenWidth, kMaxPenWidth); }
int ClampStyleType(int type) { return std::clamp(type, 1, 3); }
int ClampArrowIndex(int index) { return std::clamp(index, 0, 3); }

ArrowStyle ReadArrowStyle() {
  ArrowStyle s;
  s.showStart = ReadSettingBool(key::ShowArrowStart);
  s.startIndex = ClampArrowIndex(ReadSetting(key::ArrowStartIndex));
  s.showEnd = ReadSettingBool(key::ShowArrowEnd);
  s.endIndex = ClampArrowIndex(ReadSetting(key::ArrowEndIndex));
  s.outline = ReadSettingBool(key::ArrowOutline);
  return s;
}

void WriteArrowStyle(const ArrowStyle& s) {
  SettingsBatch b;
  b.Set(key::ShowArrowStart, s.showStart ? 1 : 0);
  b.Set(key::ArrowStartIndex, s.startIndex);
  b.Set(key::ShowArrowEnd, s.showEnd ? 1 : 0);
  b.Set(key::ArrowEndIndex, s.endIndex);
  b.Set(key::ArrowOutline, s.outline ? 1 : 0);
  b.Commit();
}

int EraserWidth(int eraseType) {
  static constexpr int kWidths[] = {5, 8, 12};
  return kWidths[ClampStyleType(eraseType) - 1];
}

ShapeStyle ShapeStyleOf(const ToolSettings& s) {
  return {ClampStyleType(s.shapeType), ClampPenWidth(s.penWidth), s.primary, s.secondary};
}

ToolSideControls ControlsFor(EditorTool tool) {
  using T = EditorTool;
  switch (tool) {
    case T::Move: return {};
    case T::Select: return {.opacity = true};
    case T::Brush: return {.propertiesEnabled = true, .penWidth = true};
    case T::Fill:
    case T::Text: return {};
    case T::Eraser: return {.propertiesEnabled = true, .firstPicture = 6};
    case T::Rectangle:
    case T::Ellipse:
    case T::RoundRect: return {.propertiesEnabled = true, .firstPicture = 3, .penWidth = true, .opacity = true};
    case T::Line:
      return {.propertiesVisible = false, .propertiesEnabled = false, .penWidth = true, .opacity = true, .arrowButton = true};
  }
  return {};
}

int PressedPropertyButton(EditorTool tool, const ToolSettings& s) {
  switch (tool) {
    case EditorTool::Eraser: return ClampStyleType(s.eraseType);
    case EditorTool::Rectangle:
    case EditorTool::Ellipse:
    case EditorTool::RoundRect: return ClampStyleType(s.shapeType);
    default: return 0;
  }
}

void ApplyPropertyButton(EditorTool tool, int button, ToolSettings& s) {
  button = ClampStyleType(button);
  switch (tool) {
    case EditorTool::Brush: s.penWidth = button; break;
    case EditorTool::Eraser: s.eraseType = button; break;
    case EditorTool::Rectangle:
    case EditorTool::Ellipse:
    case EditorTool::RoundRect: s.shapeType = button; break;
    default: break;
  }
}

Point ConstrainSquare(Point start, Point current) {
  const int dx = current.x - start.x, dy = current.y - start.y;
  const int side = std::max(std::abs(dx), std::abs(dy));
  return {start.x + (dx < 0 ? -side : side), start.y + (dy < 0 ? -side : side)};
}

Point ConstrainLine45(Point start, Point current) {
  const int dx = current.x - start.x, dy = current.y - start.y;
  const int ax = std::abs(dx), ay = std::abs(dy);
  // Nearest of horizontal, vertical and the two diagonals (tan 22.5 = 0.4142).
  if (ay * 1000 <= ax * 414) return {current.x, start.y};
  if (ax * 1000 <= ay * 414) return {start.x, current.y};
  const int d = std::max(ax, ay);
  return {start.x + (dx < 0 ? -d : d), start.y + (dy < 0 ? -d : d)};
}

Rect DragBox(Point start, Point current, bool fromCentre) {
  if (fromCentre) {
    const int rx = std::abs(current.x - start.x), ry = std::abs(current.y - start.y);
    return {start.x - rx, start.y - ry, start.x + rx, start.y + ry};
  }
  return {std::min(start.x, current.x), std::min(start.y, current.y), std::max(start.x, current.x),
          std::max(start.y, current.y)};
}

}  // namespace snapzel

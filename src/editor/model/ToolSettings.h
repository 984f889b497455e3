#pragma once
// The drawing tools' parameters (pen width, opacity, shape and eraser types, colours, arrow
// heads) as one value, copied when a drag starts so that a control moved mid-drag changes
// nothing; which ribbon controls each tool has; and the Shift/Ctrl drag constraints.

#include "core/Geometry.h"
#include "editor/model/EditorTool.h"
#include "imaging/Bitmap32.h"
#include "imaging/ShapeDrawing.h"

namespace snapzel {

inline constexpr int kMinPenWidth = 1;
inline constexpr int kMaxPenWidth = 15;

struct ToolSettings {
  int penWidth = 2;     // 1..15
  int opacity = 255;    // 0..255, master alpha of shapes and lines
  int shapeType = 1;    // 1..3
  int eraseType = 1;    // 1..3
  Pixel primary = kOpaqueBlack;
  Pixel secondary = kOpaqueWhite;
  ArrowStyle arrows;
  friend bool operator==(const ToolSettings&, const ToolSettings&) = default;
};

// Stored values out of range are brought into it.
int ClampPenWidth(int width);
int ClampStyleType(int type);  // shape and eraser types
int ClampArrowIndex(int index);
// The five arrow settings as stored; indexes brought into range.
ArrowStyle ReadArrowStyle();
void WriteArrowStyle(const ArrowStyle& style);
// The eraser's pen width for its type: 5, 8 or 12 pixels.
int EraserWidth(int eraseType);
ShapeStyle ShapeStyleOf(const ToolSettings& s);

// The ribbon's controls beside the tool buttons, per tool.
struct ToolSideControls {
  bool propertiesVisible = true;
  bool propertiesEnabled = false;
  int firstPicture = 0;  // pictures firstPicture .. firstPicture + 2 on property buttons 1-3
  bool penWidth = false;
  bool opacity = false;
  bool arrowButton = false;
  friend bool operator==(const ToolSideControls&, const ToolSideControls&) = default;
};
ToolSideControls ControlsFor(EditorTool tool);
// The property button (1-3) shown pressed when the tool is chosen; 0 for none.
int PressedPropertyButton(EditorTool tool, const ToolSettings& s);
// A click on property button `button` (1-3) with `tool` current.
void ApplyPropertyButton(EditorTool tool, int button, ToolSettings& s);

// Drag constraints. Shift: squares and circles, lines at multiples of 45 degrees.
Point ConstrainSquare(Point start, Point current);
Point ConstrainLine45(Point start, Point current);
// The box of a rect-like drag, right and bottom exclusive; with `fromCentre` (Ctrl) the start
// is the box's centre.
Rect DragBox(Point start, Point current, bool fromCentre);

}  // namespace snapzel

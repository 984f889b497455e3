#pragma once
// The program's own pointer shapes, shared by the overlay and the editor. They are drawn here
// once, at start-up, and kept under their fixed numbers and names.

#include <QCursor>
#include <string_view>

namespace snapzel::ui {

enum class CursorId {
  Move = 99,            // "MoveCursor"
  Move2 = 100,          // "Move2Cursor"
  SelectRect = 101,     // "SelectRectCursor"
  Pen = 102,            // "PenCursor"
  Brush = 103,          // "BrushCursor"
  Eraser = 104,         // "EraserCursor"
  PaintBucket = 105,    // "PaintBucketCursor"
  Zoom = 106,           // "ZoomCursor"
  Spuit = 107,          // "SpuitCursor"
  Cross = 108,          // "CrossCursor"
  Hand = 32649,         // the system's hand pointer
};

// Draws the cursor images; run once when the main window is created.
void LoadProgramCursors();

// The cursor registered under the number; an arrow for an unknown one.
QCursor ProgramCursor(CursorId id);
// The cursor registered under the name ("CrossCursor"); an arrow for an unknown one.
QCursor ProgramCursor(std::string_view name);

}  // namespace snapzel::ui

#pragma once
// The editor window's placement in section "Placement": restored each time the editor is
// shown, saved each time the program itself hides it.

#include "core/Geometry.h"

namespace snapzel {

struct StoredPlacement {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool maximized = false;
};

StoredPlacement ReadStoredPlacement();

// The window rectangle for a stored placement: as stored, or centred on a screen of the
// given size when left and top are both 0.
Rect PlaceEditor(const StoredPlacement& p, int screenWidth, int screenHeight);

// PlaceEditor brought onto the desktop, for placements written by anyone: width and height
// at most the virtual desktop's (and at least one pixel), and moved so that the whole window,
// title bar included, lies on the virtual desktop.
Rect PlaceEditorOnDesktop(const StoredPlacement& p, int screenWidth, int screenHeight, const Rect& virtualDesktop);

// Writes Maximized, and with a window that is not maximized also Left, Top, Width, Height.
void SavePlacement(bool maximized, const Rect& normalGeometry, bool writeRectangle = true);
// The maximize command: the normal rectangle and Maximized = 1.
void SavePlacementBeforeMaximize(const Rect& normalGeometry);

}  // namespace snapzel

#pragma once
// The small integer codes shared by the capture commands and the screen tools: the mode of
// the open overlay and the mode of the magnifier.

namespace snapzel {

enum class OverlayMode {
  None = 0,
  WhiteBoard = 1,
  Protractor = 2,
  CrossHair = 3,
  FixedRect = 4,
  Region = 5,
  FreeHand = 6,
  ColorPicker = 7,
  Control = 8,
};

enum class MagnifierMode {
  Hidden = 0,
  Zoom = 1,          // region, fixed-size, freehand and crosshair overlays
  Control = 2,       // window-control overlay: the window's properties
  ColorPicker = 3,   // zoom and colour panel
  FreeStanding = 4,  // the magnifier as a tool of its own, showing the live screen
  PixelRuler = 5,    // zoom of the live screen beside the pixel ruler
};

}  // namespace snapzel

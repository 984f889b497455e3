#pragma once
// The colour-map panel's arithmetic: a 256 x 256 field spanned by two channels and a 20 x 256
// slider setting the third, in twelve maps. Positions are floats 0..255 (0 left and top); the
// selected colour comes from the float conversions, the painted pixels from the byte ones.

#include <cstdint>
#include <string_view>

#include "core/ColorValue.h"
#include "core/Geometry.h"

namespace snapzel {

// Field X, field Y, after the underscore the slider's channel.
enum class ColorMap { cmHL_S, cmLS_H, cmHS_L, cmHS_V, cmSV_H, cmHV_S, cmRG_B, cmGB_R, cmBR_G, cmCM_Y, cmMY_C, cmYC_M };
inline constexpr int kColorMapCount = 12;
std::string_view ColorMapName(ColorMap map);  // "cmHL_S" ...

struct ColorPanelPositions {
  float fieldX = 128;
  float fieldY = 255;
  float sliderPos = 255;
  friend bool operator==(const ColorPanelPositions&, const ColorPanelPositions&) = default;
};

ColorValue SelectedColor(ColorMap map, const ColorPanelPositions& pos);
// The colour spread over the map's axes (float conversions x 255, bytes as they are).
ColorPanelPositions PositionsForColor(ColorMap map, ColorValue colour);

inline constexpr int kFieldSize = 256;
inline constexpr int kSliderWidth = 20;
// Opaque Bitmap32 pixels, rows of kFieldSize (field) or kSliderWidth (slider) pixels.
void PaintField(ColorMap map, int sliderPos, uint32_t* pixels);
void PaintSlider(ColorMap map, int fieldX, int fieldY, uint32_t* pixels);

// The panel: field at (5, 5), slider at (271, 5), 296 x 266.
inline constexpr int kColorPanelWidth = 296;
inline constexpr int kColorPanelHeight = 266;
inline constexpr Point kFieldOrigin{5, 5};
inline constexpr Point kSliderOrigin{271, 5};

enum class PanelArea { None = 0, Slider = 1, Field = 2 };
// Everything right of x = 266 is the slider.
PanelArea PanelAreaAt(int x);
// A press or drag at panel point (x, y) in `area`, clamped to 0..255.
void DragTo(PanelArea area, int x, int y, ColorPanelPositions& pos);

// The palette window's H (degrees), S and V (percent) read-outs; only maps cmSV_H and cmHV_S
// have them.
struct HsvReadout {
  int h = 0;
  int s = 0;
  int v = 0;
};
bool ReadoutFor(ColorMap map, const ColorPanelPositions& pos, HsvReadout& out);

}  // namespace snapzel

#include "core/ColorMaps.h"

#include <algorithm>
#include <array>

#include "core/ColorModels.h"

namespace snapzel {
namespace {

using M = ColorMap;

float Unit(float position) { return position / 255; }
int Byte(float position) { return RoundHalfEven(position); }
float Clamp255(int v) { return float(std::clamp(v, 0, 255)); }

// One row of a field map as a function of x with y and s fixed.
template <typename F>
void FillRows(uint32_t* pixels, F colourAt) {
  for (int y = 0; y < kFieldSize; ++y) {
    uint32_t* row = pixels + size_t(y) * kFieldSize;
    for (int x = 0; x < kFieldSize; ++x) row[x] = ToBitmapPixel(colourAt(x, y));
  }
}

}  // namespace

std::string_view ColorMapName(ColorMap map) {
  static constexpr std::array<std::string_view, kColorMapCount> kNames{
      "cmHL_S", "cmLS_H", "cmHS_L", "cmHS_V", "cmSV_H", "cmHV_S", "cmRG_B", "cmGB_R", "cmBR_G", "cmCM_Y", "cmMY_C", "cmYC_M"};
  return kNames[size_t(map)];
}

ColorValue SelectedColor(ColorMap map, const ColorPanelPositions& p) {
  const float fx = p.fieldX, fy = p.fieldY, sp = p.sliderPos;
  switch (map) {
    case M::cmHL_S: return HSLToRGB({Unit(fx), Unit(fy), Unit(sp)});
    case M::cmLS_H: return HSLToRGB({Unit(sp), Unit(fx), Unit(fy)});
    case M::cmHS_L: return HSLToRGB({Unit(fx), Unit(sp), Unit(fy)});
    case M::cmHS_V: return HSVToRGB({Unit(fx), Unit(fy), Unit(sp)});
    case M::cmSV_H: return HSVToRGB({Unit(sp), Unit(fx), Unit(fy)});
    case M::cmHV_S: return HSVToRGB({Unit(fx), Unit(sp), Unit(fy)});
    case M::cmRG_B: return MakeColorValue(Byte(fx), Byte(fy), Byte(sp));
    case M::cmGB_R: return MakeColorValue(Byte(sp), Byte(fx), Byte(fy));
    case M::cmBR_G: return MakeColorValue(Byte(fy), Byte(sp), Byte(fx));
    case M::cmCM_Y: return CMYBytesToRGB(Byte(fx), Byte(fy), Byte(sp));
    case M::cmMY_C: return CMYBytesToRGB(Byte(sp), Byte(fx), Byte(fy));
    case M::cmYC_M: return CMYBytesToRGB(Byte(fy), Byte(sp), Byte(fx));
  }
  return kColorBlack;
}

ColorPanelPositions PositionsForColor(ColorMap map, ColorValue colour) {
  const ColorValue c = ResolveColor(colour);
  ColorTriple t;
  switch (map) {
    case M::cmHL_S:
    case M::cmLS_H:
    case M::cmHS_L: {
      RGBToHSL(c, t);
      const float h = t.a * 255, l = t.b * 255, s = t.c * 255;
      if (map == M::cmHL_S) return {h, l, s};
      if (map == M::cmLS_H) return {l, s, h};
      return {h, s, l};
    }
    case M::cmHS_V:
    case M::cmSV_H:
    case M::cmHV_S: {
      RGBToHSV(c, t);
      const float h = t.a * 255, s = t.b * 255, v = t.c * 255;
      if (map == M::cmHS_V) return {h, s, v};
      if (map == M::cmSV_H) return {s, v, h};
      return {h, v, s};
    }
    case M::cmRG_B: return {float(RedOf(c)), float(GreenOf(c)), float(BlueOf(c))};
    case M::cmGB_R: return {float(GreenOf(c)), float(BlueOf(c)), float(RedOf(c))};
    case M::cmBR_G: return {float(BlueOf(c)), float(RedOf(c)), float(GreenOf(c))};
    case M::cmCM_Y:
    case M::cmMY_C:
    case M::cmYC_M: {
      const CmyBytes k = RGBToCMY(c);
      if (map == M::cmCM_Y) return {float(k.c), float(k.m), float(k.y)};
      if (map == M::cmMY_C) return {float(k.m), float(k.y), float(k.c)};
      return {float(k.y), float(k.c), float(k.m)};
    }
  }
  return {};
}

void PaintField(ColorMap map, int s, uint32_t* px) {
  switch (map) {
    case M::cmHL_S: FillRows(px, [s](int x, int y) { return HSLBytesToRGB(x, y, s); }); break;
    case M::cmLS_H: FillRows(px, [s](int x, int y) { return HSLBytesToRGB(s, x, y); }); break;
    case M::cmHS_L: FillRows(px, [s](int x, int y) { return HSLBytesToRGB(x, s, y); }); break;
    case M::cmHS_V: FillRows(px, [s](int x, int y) { return HSVBytesToRGB(x, y, s); }); break;
    case M::cmSV_H: FillRows(px, [s](int x, int y) { return HSVBytesToRGB(s, x, y); }); break;
    case M::cmHV_S: FillRows(px, [s](int x, int y) { return HSVBytesToRGB(x, s, y); }); break;
    case M::cmRG_B: FillRows(px, [s](int x, int y) { return MakeColorValue(x, y, s); }); break;
    case M::cmGB_R: FillRows(px, [s](int x, int y) { return MakeColorValue(s, x, y); }); break;
    case M::cmBR_G: FillRows(px, [s](int x, int y) { return MakeColorValue(y, s, x); }); break;
    case M::cmCM_Y: FillRows(px, [s](int x, int y) { return CMYBytesToRGB(x, y, s); }); break;
    case M::cmMY_C: FillRows(px, [s](int x, int y) { return CMYBytesToRGB(s, x, y); }); break;
    case M::cmYC_M: FillRows(px, [s](int x, int y) { return CMYBytesToRGB(y, s, x); }); break;
  }
}

namespace {

ColorValue SliderRow(ColorMap map, int r, int fx, int fy) {
  switch (map) {
    case M::cmHL_S: return HSLBytesToRGB(fx, 128, r);
    case M::cmLS_H: return HSLBytesToRGB(r, 128, 255);
    case M::cmHS_L: return HSLBytesToRGB(fx, r, fy);
    case M::cmHS_V: return HSVBytesToRGB(fx, 255, r);
    case M::cmSV_H: return HSVBytesToRGB(r, 255, 255);
    case M::cmHV_S: return HSVBytesToRGB(fx, r, 255);
    case M::cmRG_B: return MakeColorValue(255 - r, 255 - r, 255);
    case M::cmGB_R: return MakeColorValue(255, 255 - r, 255 - r);
    case M::cmBR_G: return MakeColorValue(255 - r, 255, 255 - r);
    case M::cmCM_Y: return MakeColorValue(r, r, 0);
    case M::cmMY_C: return MakeColorValue(0, r, r);
    case M::cmYC_M: return MakeColorValue(r, 0, r);
  }
  return kColorBlack;
}

}  // namespace

void PaintSlider(ColorMap map, int fx, int fy, uint32_t* px) {
  for (int r = 0; r < kFieldSize; ++r) std::fill_n(px + size_t(r) * kSliderWidth, kSliderWidth, ToBitmapPixel(SliderRow(map, r, fx, fy)));
}

PanelArea PanelAreaAt(int x) { return x > 266 ? PanelArea::Slider : PanelArea::Field; }

void DragTo(PanelArea area, int x, int y, ColorPanelPositions& pos) {
  if (area == PanelArea::Slider) {
    pos.sliderPos = Clamp255(y - kSliderOrigin.y);
  } else if (area == PanelArea::Field) {
    pos.fieldX = Clamp255(x - kFieldOrigin.x);
    pos.fieldY = Clamp255(y - kFieldOrigin.y);
  }
}

bool ReadoutFor(ColorMap map, const ColorPanelPositions& p, HsvReadout& out) {
  const int fx = RoundHalfEven(p.fieldX), fy = RoundHalfEven(p.fieldY), sp = RoundHalfEven(p.sliderPos);
  if (map == M::cmSV_H) {
    out = {sp * 360 / 255, fx * 100 / 255, fy * 100 / 255};
    return true;
  }
  if (map == M::cmHV_S) {
    out = {fx * 360 / 255, sp * 100 / 255, fy * 100 / 255};
    return true;
  }
  return false;
}

}  // namespace snapzel

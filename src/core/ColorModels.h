#pragma once
// Conversions between colour values and the HSL, HSV and CMY models. The float forms give the
// exact values the palette window shows and edits; the byte forms are the fast integer ones
// the colour maps are painted with. The two may differ by a unit.

#include <cstdint>

#include "core/ColorValue.h"

namespace snapzel {

// Three channels, normally 0 to 1. HSL: hue, lightness, saturation (in this order);
// HSV: hue, saturation, value. Hue 1 is the full circle.
struct ColorTriple {
  float a = 0;
  float b = 0;
  float c = 0;
};

struct CmyBytes {
  int c = 0;
  int m = 0;
  int y = 0;
};

// Nearest integer, halves to the even neighbour.
int RoundHalfEven(float x);

// A grey keeps the hue the triple held (0 when it was outside 0 to 1); clear it first for 0.
void RGBToHSL(ColorValue colour, ColorTriple& hls);
ColorValue HSLToRGB(const ColorTriple& hls);
// A grey keeps the hue the triple held; clear it first for 0.
void RGBToHSV(ColorValue colour, ColorTriple& hsv);
ColorValue HSVToRGB(const ColorTriple& hsv);

CmyBytes RGBToCMY(ColorValue colour);
ColorValue CMYBytesToRGB(int c, int m, int y);

// Integer forms over bytes 0 to 255. HSVBytesToRGB treats hue 255 as hue 0.
ColorValue HSLBytesToRGB(int h, int l, int s);
ColorValue HSVBytesToRGB(int h, int s, int v);

// A colour value as an opaque pixel of a Bitmap32 row (0xAARRGGBB): red and blue change places.
constexpr uint32_t ToBitmapPixel(ColorValue c) {
  return 0xFF000000u | (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
}
// The inverse: a pixel's colour value, alpha dropped.
constexpr ColorValue FromBitmapPixel(uint32_t p) { return (p >> 16 & 0xFFu) | (p & 0xFF00u) | (p & 0xFFu) << 16; }

}  // namespace snapzel

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "core/ColorModels.h"

namespace snapzel {
namespace {

ColorValue Rgb(int r, int g, int b) { return MakeColorValue(r, g, b); }

int WorstChannelError(ColorValue a, ColorValue b) {
  return std::max({std::abs(RedOf(a) - RedOf(b)), std::abs(GreenOf(a) - GreenOf(b)), std::abs(BlueOf(a) - BlueOf(b))});
}

TEST(ColorModels, RoundingGoesToTheEvenNeighbour) {
  for (auto [x, want] : {std::pair{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {127.5f, 128}, {-0.5f, 0}, {254.49f, 254}})
    EXPECT_EQ(RoundHalfEven(x), want) << x;
}

TEST(ColorModels, RgbToHslAndBack) {
  struct Case {
    ColorValue colour;
    float h, l, s;
  };
  for (const Case& c : {Case{Rgb(255, 0, 0), 0, 0.5f, 1}, Case{Rgb(128, 128, 128), 0, 128 / 255.f, 0},
                        Case{Rgb(0, 255, 0), 1 / 3.f, 0.5f, 1}, Case{Rgb(0, 0, 255), 2 / 3.f, 0.5f, 1},
                        Case{Rgb(255, 0, 255), 5 / 6.f, 0.5f, 1}, Case{Rgb(255, 255, 255), 0, 1, 0}}) {
    ColorTriple t;  // cleared: a grey yields hue 0
    RGBToHSL(c.colour, t);
    EXPECT_NEAR(t.a, c.h, 1e-6) << std::hex << c.colour;
    EXPECT_NEAR(t.b, c.l, 1e-6) << std::hex << c.colour;
    EXPECT_NEAR(t.c, c.s, 1e-6) << std::hex << c.colour;
    EXPECT_EQ(HSLToRGB(t), c.colour);
  }
  // A grey keeps a hue the triple held, unless it lies outside 0..1.
  ColorTriple held{0.25f, 0, 0};
  RGBToHSL(Rgb(9, 9, 9), held);
  EXPECT_FLOAT_EQ(held.a, 0.25f);
  ColorTriple wild{7, 0, 0};
  RGBToHSL(Rgb(9, 9, 9), wild);
  EXPECT_FLOAT_EQ(wild.a, 0);
}

TEST(ColorModels, HslWithoutSaturationIsGreyAndWithoutLightnessBlack) {
  EXPECT_EQ(HSLToRGB({0.3f, 0.5f, 0}), Rgb(128, 128, 128));  // 127.5 rounds to even
  EXPECT_EQ(HSLToRGB({0.7f, 0, 1}), Rgb(0, 0, 0));
  for (int h : {0, 42, 128, 200, 255})
    for (int l : {0, 1, 127, 128, 200, 255}) {
      EXPECT_EQ(HSLBytesToRGB(h, l, 0), Rgb(l, l, l)) << h << "," << l;
      EXPECT_EQ(HSLBytesToRGB(h, 0, l), Rgb(0, 0, 0)) << h << "," << l;
    }
}

TEST(ColorModels, IntegerHslBySextant) {
  struct Case {
    int h, l, s;
    ColorValue want;
  };
  // l 128 above the middle: m2 = s + l - l*s div 255; m1 = 2l - m2.
  for (const Case& c : {Case{0, 128, 255, Rgb(255, 1, 1)}, Case{43, 128, 255, Rgb(254, 255, 1)},
                        Case{128, 128, 255, Rgb(1, 255, 255)}, Case{213, 128, 255, Rgb(253, 1, 255)},
                        Case{0, 64, 255, Rgb(127, 1, 1)}})
    EXPECT_EQ(HSLBytesToRGB(c.h, c.l, c.s), c.want) << c.h << "," << c.l << "," << c.s;
}

TEST(ColorModels, RgbToHsvKeepsFractionsOfHueAndSaturation) {
  struct Case {
    ColorValue colour;
    float h, s, v;
  };
  // Integer quotients would give hue 0 and saturation 0 or 1 for the first two rows.
  for (const Case& c : {Case{Rgb(255, 128, 0), 128 / 255.f / 6, 1, 1}, Case{Rgb(200, 100, 100), 0, 0.5f, 200 / 255.f},
                        Case{Rgb(0, 0, 255), 4 / 6.f, 1, 1}, Case{Rgb(255, 0, 128), 1 - 128 / 255.f / 6, 1, 1},
                        Case{Rgb(50, 50, 50), 0, 0, 50 / 255.f}}) {
    ColorTriple t;
    RGBToHSV(c.colour, t);
    EXPECT_NEAR(t.a, c.h, 1e-6) << std::hex << c.colour;
    EXPECT_NEAR(t.b, c.s, 1e-6) << std::hex << c.colour;
    EXPECT_NEAR(t.c, c.v, 1e-6) << std::hex << c.colour;
  }
}

TEST(ColorModels, HsvSectorsAndTheFullCircle) {
  EXPECT_EQ(HSVToRGB({1, 1, 1}), HSVToRGB({0, 1, 1}));
  EXPECT_EQ(HSVToRGB({1, 0.5f, 0.8f}), HSVToRGB({0, 0.5f, 0.8f}));
  EXPECT_EQ(HSVToRGB({0, 1, 1}), Rgb(255, 0, 0));
  EXPECT_EQ(HSVToRGB({1 / 6.f, 1, 1}), Rgb(255, 255, 0));
  EXPECT_EQ(HSVToRGB({0.5f, 0, 0.5f}), Rgb(128, 128, 128));
  // Bytes: hue 255 is hue 0; sectors change at multiples of 42.5; p is v - v*s >> 8.
  struct Case {
    int h, s, v;
    ColorValue want;
  };
  for (const Case& c : {Case{0, 255, 255, Rgb(255, 0, 1)}, Case{255, 255, 255, Rgb(255, 0, 1)},
                        Case{42, 255, 255, Rgb(255, 252, 1)}, Case{43, 255, 255, Rgb(252, 255, 1)},
                        Case{85, 255, 255, Rgb(1, 255, 0)}, Case{128, 255, 255, Rgb(1, 252, 255)},
                        Case{213, 255, 255, Rgb(255, 1, 252)}, Case{100, 0, 77, Rgb(77, 77, 77)}})
    EXPECT_EQ(HSVBytesToRGB(c.h, c.s, c.v), c.want) << c.h << "," << c.s << "," << c.v;
  EXPECT_EQ(HSVBytesToRGB(255, 100, 200), HSVBytesToRGB(0, 100, 200));
}

TEST(ColorModels, CmyAndSystemColours) {
  const CmyBytes k = RGBToCMY(Rgb(255, 100, 0));
  EXPECT_EQ((std::tuple{k.c, k.m, k.y}), (std::tuple{0, 155, 255}));
  EXPECT_EQ(CMYBytesToRGB(0, 155, 255), Rgb(255, 100, 0));
  // A system colour is resolved before it is converted.
  SetSystemColorResolver([](int index) { return index == kSystemColorButtonFace ? Rgb(10, 20, 30) : 0u; });
  const CmyBytes face = RGBToCMY(SystemColor(kSystemColorButtonFace));
  SetSystemColorResolver(nullptr);
  EXPECT_EQ((std::tuple{face.c, face.m, face.y}), (std::tuple{245, 235, 225}));
}

TEST(ColorModels, BitmapPixelsAreOpaqueWithRedAndBlueSwapped) {
  EXPECT_EQ(ToBitmapPixel(Rgb(0x11, 0x22, 0x33)), 0xFF112233u);
  EXPECT_EQ(FromBitmapPixel(0x80112233u), Rgb(0x11, 0x22, 0x33));
}

// Every colour through HSL and HSV and back; the worst channel error is reported.
TEST(ColorModels, RoundTripOfEveryColour) {
  int worstHsl = 0, worstHsv = 0;
  ColorValue worstHslColour = 0, worstHsvColour = 0;
  for (ColorValue c = 0; c < (1u << 24); ++c) {
    ColorTriple hls, hsv;
    RGBToHSL(c, hls);
    RGBToHSV(c, hsv);
    const int eHsl = WorstChannelError(HSLToRGB(hls), c);
    const int eHsv = WorstChannelError(HSVToRGB(hsv), c);
    if (eHsl > worstHsl) worstHsl = eHsl, worstHslColour = c;
    if (eHsv > worstHsv) worstHsv = eHsv, worstHsvColour = c;
  }
  std::printf("round trip over 2^24 colours: worst HSL error %d (0x%06X), worst HSV error %d (0x%06X)\n", worstHsl,
              worstHslColour, worstHsv, worstHsvColour);
  RecordProperty("worst_hsl_error", worstHsl);
  RecordProperty("worst_hsv_error", worstHsv);
  EXPECT_LE(worstHsl, 1);
  EXPECT_LE(worstHsv, 1);
}

}  // namespace
}  // namespace snapzel

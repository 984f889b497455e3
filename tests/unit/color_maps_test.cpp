#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "core/ColorMaps.h"
#include "core/ColorModels.h"
#include "core/PaletteCells.h"

namespace snapzel {
namespace {

int ChannelDistance(ColorValue a, ColorValue b) {
  return std::max({std::abs(RedOf(a) - RedOf(b)), std::abs(GreenOf(a) - GreenOf(b)), std::abs(BlueOf(a) - BlueOf(b))});
}

ColorMap Map(int i) { return static_cast<ColorMap>(i); }

TEST(ColorMaps, SwitchingMapsKeepsTheColourWithinOne) {
  std::vector<ColorValue> colours;
  for (int r = 0; r < 256; r += 17)
    for (int g = 0; g < 256; g += 15)
      for (int b = 0; b < 256; b += 51) colours.push_back(MakeColorValue(r, g, b));
  colours.push_back(MakeColorValue(1, 2, 10));
  int worst = 0;
  for (ColorValue c : colours)
    for (int from = 0; from < kColorMapCount; ++from) {
      const ColorValue selected = SelectedColor(Map(from), PositionsForColor(Map(from), c));
      worst = std::max(worst, ChannelDistance(selected, c));
      for (int to = 0; to < kColorMapCount; ++to) {
        const ColorValue kept = SelectedColor(Map(to), PositionsForColor(Map(to), selected));
        const int d = ChannelDistance(kept, selected);
        worst = std::max(worst, d);
        ASSERT_LE(d, 1) << ColorMapName(Map(from)) << " -> " << ColorMapName(Map(to)) << " 0x" << std::hex << c;
      }
    }
  EXPECT_LE(worst, 1);
}

TEST(ColorMaps, PositionsOfTheAxes) {
  const ColorValue c = MakeColorValue(10, 20, 30);
  EXPECT_EQ(PositionsForColor(ColorMap::cmRG_B, c), (ColorPanelPositions{10, 20, 30}));
  EXPECT_EQ(PositionsForColor(ColorMap::cmGB_R, c), (ColorPanelPositions{20, 30, 10}));
  EXPECT_EQ(PositionsForColor(ColorMap::cmBR_G, c), (ColorPanelPositions{30, 10, 20}));
  EXPECT_EQ(PositionsForColor(ColorMap::cmCM_Y, c), (ColorPanelPositions{245, 235, 225}));
  EXPECT_EQ(PositionsForColor(ColorMap::cmMY_C, c), (ColorPanelPositions{235, 225, 245}));
  EXPECT_EQ(PositionsForColor(ColorMap::cmYC_M, c), (ColorPanelPositions{225, 245, 235}));
  // Red in HSV: hue 0 on the slider of cmSV_H, saturation and value full.
  EXPECT_EQ(PositionsForColor(ColorMap::cmSV_H, MakeColorValue(255, 0, 0)), (ColorPanelPositions{255, 255, 0}));
  EXPECT_EQ(SelectedColor(ColorMap::cmSV_H, {}), MakeColorValue(255, 127, 127));  // hue 1 is hue 0
}

TEST(ColorMaps, FieldOfSaturationAndValue) {
  std::vector<uint32_t> field(kFieldSize * kFieldSize);
  PaintField(ColorMap::cmSV_H, 0, field.data());
  for (int x = 0; x < kFieldSize; ++x) EXPECT_EQ(field[size_t(x)], 0xFF000000u) << x;  // value 0: black
  const uint32_t* bottom = field.data() + 255 * kFieldSize;
  EXPECT_EQ(bottom[0], 0xFFFFFFFFu);    // saturation 0: white
  EXPECT_EQ(bottom[255], 0xFFFF0001u);  // full hue 0 (p = v - v*s >> 8)
  // Every painted pixel is opaque, in every map.
  for (int m = 0; m < kColorMapCount; ++m) {
    PaintField(Map(m), 77, field.data());
    for (uint32_t p : field) ASSERT_EQ(p >> 24, 0xFFu) << ColorMapName(Map(m));
  }
  PaintField(ColorMap::cmGB_R, 9, field.data());
  EXPECT_EQ(field[size_t(3 * kFieldSize + 200)], ToBitmapPixel(MakeColorValue(9, 200, 3)));
}

TEST(ColorMaps, SliderGradients) {
  std::vector<uint32_t> slider(kSliderWidth * kFieldSize);
  struct Case {
    ColorMap map;
    int row;
    ColorValue want;
  };
  for (const Case& c : {Case{ColorMap::cmSV_H, 0, HSVBytesToRGB(0, 255, 255)},
                        Case{ColorMap::cmRG_B, 255, MakeColorValue(0, 0, 255)},
                        Case{ColorMap::cmGB_R, 0, MakeColorValue(255, 255, 255)},
                        Case{ColorMap::cmCM_Y, 255, MakeColorValue(255, 255, 0)},
                        Case{ColorMap::cmYC_M, 100, MakeColorValue(100, 0, 100)},
                        Case{ColorMap::cmHV_S, 0, MakeColorValue(255, 255, 255)}}) {
    PaintSlider(c.map, 40, 200, slider.data());
    const uint32_t* row = slider.data() + size_t(c.row) * kSliderWidth;
    for (int x = 0; x < kSliderWidth; ++x) ASSERT_EQ(row[x], ToBitmapPixel(c.want)) << ColorMapName(c.map) << " " << x;
  }
}

TEST(ColorMaps, PressesAndDragsAreClampedToTheirArea) {
  EXPECT_EQ(PanelAreaAt(266), PanelArea::Field);
  EXPECT_EQ(PanelAreaAt(267), PanelArea::Slider);
  ColorPanelPositions p;
  DragTo(PanelArea::Field, 100, 3, p);
  EXPECT_EQ(p, (ColorPanelPositions{95, 0, 255}));
  DragTo(PanelArea::Field, 900, 400, p);
  EXPECT_EQ(p, (ColorPanelPositions{255, 255, 255}));
  DragTo(PanelArea::Slider, 280, 50, p);
  EXPECT_EQ(p, (ColorPanelPositions{255, 255, 45}));
  DragTo(PanelArea::Slider, 280, -20, p);
  EXPECT_EQ(p.sliderPos, 0);
}

TEST(ColorMaps, HsvReadouts) {
  HsvReadout r;
  ASSERT_TRUE(ReadoutFor(ColorMap::cmSV_H, {128, 255, 255}, r));
  EXPECT_EQ((std::tuple{r.h, r.s, r.v}), (std::tuple{360, 50, 100}));
  ASSERT_TRUE(ReadoutFor(ColorMap::cmHV_S, {127.6f, 64, 2.5f}, r));
  EXPECT_EQ((std::tuple{r.h, r.s, r.v}), (std::tuple{180, 0, 25}));
  EXPECT_FALSE(ReadoutFor(ColorMap::cmRG_B, {}, r));
}

TEST(PaletteCells, BasicCellsRunDownThenRight) {
  EXPECT_EQ(PaletteCellRect(0, false, false), (Rect{2, 2, 21, 21}));
  EXPECT_EQ(PaletteCellRect(1, false, false), (Rect{2, 23, 21, 42}));  // white, lower left
  EXPECT_EQ(PaletteCellRect(2, false, false), (Rect{23, 2, 42, 21}));  // upper cell of column two
  EXPECT_EQ(PaletteCellRect(3, true, true), (Rect{65, 2, 84, 21}));
  EXPECT_EQ(PaletteCellRect(3, true, false), PaletteCellRect(3, false, false));
  EXPECT_EQ(PastelColors()[1], kColorWhite);
  EXPECT_EQ(PastelColors()[6], MakeColorValue(0xED, 0x1C, 0x24));
  EXPECT_EQ(PrimaryColors()[17], MakeColorValue(0, 0, 0x80));
  struct Case {
    Point p;
    int want;
  };
  for (const Case& c : {Case{{3, 3}, -1}, Case{{4, 4}, 0}, Case{{18, 18}, 0}, Case{{19, 19}, -1},
                        Case{{25, 25}, 3}, Case{{200, 5}, 18}, Case{{220, 5}, -1}})
    EXPECT_EQ(PaletteCellAt(c.p, kBasicColorCells, false, false), c.want) << c.p.x << "," << c.p.y;
  EXPECT_EQ(PaletteCellAt({67, 5}, 10, true, true), 3);
}

}  // namespace
}  // namespace snapzel

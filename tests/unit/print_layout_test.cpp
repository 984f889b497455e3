#include <gtest/gtest.h>

#include "core/PrintLayout.h"

namespace snapzel {
namespace {

struct PageCase {
  const char* what;
  PrintSetup setup;
  int imageWidth, imageHeight;
  Rect area, image;
};

PrintSetup With(void (*change)(PrintSetup&)) {
  PrintSetup s;
  change(s);
  return s;
}

TEST(PrintLayout, PlacesTheImageInsideTheMargins) {
  // A4 portrait 2100 x 2970 tenths; default margins 10/15/10/15 mm give the area 100..2000 x 150..2820.
  const Rect a4Area{100, 150, 2000, 2820};
  const PageCase cases[] = {
      // 200 x 100 px at 96 ppi is 529.2 x 264.6 tenths: rounded 529 x 265 (truncation gives 264).
      {"natural size, centred", {}, 200, 100, a4Area, Rect::FromSize(786, 1353, 529, 265)},
      {"top-left without centring", With([](PrintSetup& s) { s.center = false; }), 200, 100, a4Area,
       Rect::FromSize(100, 150, 529, 265)},
      {"fit fills the width at 2:1", With([](PrintSetup& s) { s.fit = true; }), 200, 100, a4Area,
       Rect::FromSize(100, 1010, 1900, 950)},
      {"fit without aspect fills the area", With([](PrintSetup& s) { s.fit = true, s.keepAspect = false; }), 200, 100,
       a4Area, a4Area},
      {"too large shrinks without fit", {}, 3840, 2160, a4Area, Rect::FromSize(100, 951, 1900, 1069)},
      {"too tall shrinks by height", {}, 100, 2000, a4Area, Rect::FromSize(983, 150, 134, 2670)},
      {"too large without aspect fills", With([](PrintSetup& s) { s.keepAspect = false; }), 3840, 2160, a4Area,
       a4Area},
      {"unequal margins", With([](PrintSetup& s) { s.marginLeft = 30; }), 200, 100, Rect{300, 150, 2000, 2820},
       Rect::FromSize(886, 1353, 529, 265)},
      {"landscape paper", With([](PrintSetup& s) { s.paperWidth = 2970, s.paperHeight = 2100; }), 200, 100,
       Rect{100, 150, 2870, 1950}, Rect::FromSize(1221, 918, 529, 265)},
      {"1 x 1 image", {}, 1, 1, a4Area, Rect::FromSize(1049, 1484, 3, 3)},
      {"margins 999 leave no room", With([](PrintSetup& s) { s.marginLeft = s.marginTop = s.marginRight = s.marginBottom = 999; }),
       200, 100, Rect{}, Rect{}},
      {"margins that just meet", With([](PrintSetup& s) { s.marginLeft = 105, s.marginRight = 105; }), 200, 100,
       Rect{}, Rect{}},
      {"a 1-tenth wide area", With([](PrintSetup& s) { s.paperWidth = 2001, s.marginLeft = s.marginRight = 100; }),
       200, 100, Rect{1000, 150, 1001, 2820}, Rect::FromSize(1000, 1485, 1, 1)},
      {"margins out of range are clamped",
       With([](PrintSetup& s) { s.marginLeft = -5, s.marginTop = 100000; }), 200, 100, Rect{}, Rect{}},
  };
  for (const PageCase& c : cases) {
    PrintLayout layout = LayoutPrintPage(c.setup, c.imageWidth, c.imageHeight, 96);
    EXPECT_EQ(layout.area, c.area) << c.what;
    EXPECT_EQ(layout.image, c.image) << c.what;
    EXPECT_EQ(layout.HasRoom(), !c.area.IsEmpty()) << c.what;
    if (layout.HasRoom()) {
      EXPECT_GE(layout.image.left, layout.area.left) << c.what;
      EXPECT_LE(layout.image.right, layout.area.right) << c.what;
      EXPECT_LE(layout.image.bottom, layout.area.bottom) << c.what;
    }
  }
}

TEST(PrintLayout, NaturalSizeFollowsTheScreensPixelsPerInch) {
  struct Case {
    int pixels;
    double ppi;
    int tenths;
  } cases[] = {{200, 96, 529}, {100, 96, 265}, {96, 96, 254}, {192, 192, 254}, {1, 96, 3}, {0, 96, 0}, {100, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(PixelsToTenthMm(c.pixels, c.ppi), c.tenths) << c.pixels << " @ " << c.ppi;
}

TEST(PrintLayout, HeaderAndFooterSitOnTheMarginsAndCentreOnThePaper) {
  PrintSetup s;
  s.marginLeft = 30;  // unequal margins: the centre is the paper's, not the area's
  struct Case {
    PrintTextAlign align;
    int distance;
    Point header, footer;
  } cases[] = {
      // Text 400 x 40 tenths; area 300..2000 x 150..2820.
      {PrintTextAlign::Left, 0, {300, 110}, {300, 2820}},
      {PrintTextAlign::Center, 0, {850, 110}, {850, 2820}},
      {PrintTextAlign::Right, 0, {1600, 110}, {1600, 2820}},
      {PrintTextAlign::Left, 5, {300, 60}, {300, 2870}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HeaderTextOrigin(s, c.align, 400, 40, c.distance), c.header) << int(c.align) << " " << c.distance;
    EXPECT_EQ(FooterTextOrigin(s, c.align, 400, c.distance), c.footer) << int(c.align) << " " << c.distance;
  }
  // An odd text width centres rounded: 2100/2 - 401/2 = 1050 - 201.
  EXPECT_EQ(HeaderTextOrigin(s, PrintTextAlign::Center, 401, 40, 0).x, 849);
}

}  // namespace
}  // namespace snapzel

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/ScreenMeasure.h"

namespace snapzel {
namespace {

TEST(Protractor, AngleTextsForTheRaysAroundACentre) {
  struct Case {
    Point centre, ray, pointer;
    const char* text;
  };
  for (const Case& c : {
           Case{{100, 100}, {200, 100}, {100, 0}, "90.00'"},
           Case{{100, 100}, {200, 100}, {0, 100}, "180.00'"},
           Case{{100, 100}, {200, 100}, {100, 100}, "0.00'"},  // pointer on the centre
           Case{{100, 100}, {100, 100}, {5, 7}, "0.00'"},      // ray of no length
           Case{{100, 100}, {200, 100}, {200, 0}, "45.00'"},
           Case{{100, 100}, {200, 100}, {200, 200}, "45.00'"},  // no direction of turning
           // Nearly collinear: |a| * |b| rounds below a . b, arccos of more than 1 is no number.
           Case{{100, 100}, {102, 110}, {101, 105}, "0.00'"},
           Case{{0, 0}, {3, 4}, {6, 8}, "0.00'"},
           Case{{0, 0}, {3, 4}, {-6, -8}, "180.00'"},
       }) {
    const double angle = RayAngleDegrees(c.centre, c.ray, c.pointer);
    EXPECT_FALSE(std::isnan(angle));
    EXPECT_EQ(AngleText(angle, ".", "'"), c.text) << c.pointer.x << "," << c.pointer.y;
  }
  EXPECT_EQ(AngleText(7.126, ",", "'"), "7,13'");  // the locale's decimal comma
  EXPECT_EQ(AngleText(std::nan(""), ".", "'"), "0.00'");
}

TEST(LineStrips, CoverEveryPixelOfTheLineAndFarLessThanItsBox) {
  struct Case {
    Point a, b;
  };
  for (const Case& c : {Case{{0, 0}, {3839, 2159}}, Case{{500, 10}, {20, 700}}, Case{{5, 5}, {5, 5}},
                        Case{{100, 40}, {900, 40}}, Case{{7, 900}, {8, -300}}}) {
    const auto strips = LineStrips(c.a, c.b, 1);
    // Every pixel a rasteriser may set (the rounded points along the line) lies in a strip.
    const int steps = std::max(std::abs(c.b.x - c.a.x), std::abs(c.b.y - c.a.y));
    for (int s = 0; s <= steps; ++s) {
      const double t = steps ? double(s) / steps : 0;
      const Point p{int(std::lround(c.a.x + (c.b.x - c.a.x) * t)), int(std::lround(c.a.y + (c.b.y - c.a.y) * t))};
      bool inside = false;
      for (const Rect& r : strips) inside |= r.Contains(p) && r.Contains({p.x - 1, p.y - 1}) && r.Contains({p.x + 1, p.y + 1});
      ASSERT_TRUE(inside) << p.x << "," << p.y;
    }
    long long area = 0;
    for (const Rect& r : strips) area += static_cast<long long>(r.Width()) * r.Height();
    EXPECT_LE(area, 40LL * (steps + 40)) << "strips of the line from " << c.a.x << "," << c.a.y;
  }
}

TEST(CrossHair, ReadsPositionsOnTheDesktopOrDistancesFromTheReference) {
  const Point desktop{-1280, 0};
  EXPECT_EQ(CrossHairReadout({0, 0}, nullptr, desktop), (Point{-1280, 0}));
  EXPECT_EQ(CrossHairReadout({1280, 540}, nullptr, desktop), (Point{0, 540}));
  const Point reference{300, 200};
  EXPECT_EQ(CrossHairReadout({310, 195}, &reference, desktop), (Point{10, -5}));
}

TEST(PixelRuler, KeyboardStepsAndTransparencyStayInTheirRanges) {
  int length = 600;
  for (int i = 0; i < 700; ++i) length = RulerLengthStep(length, -1);
  EXPECT_EQ(length, kRulerMinLength);
  EXPECT_EQ(RulerLengthStep(1999, 5), kRulerMaxLength);
  EXPECT_EQ(RulerLengthStep(800, 3), 803);
  int alpha = 180;
  for (int i = 0; i < 10; ++i) alpha = RulerAlphaStep(alpha, true);
  EXPECT_EQ(alpha, 30);
  alpha = 180;
  for (int i = 0; i < 5; ++i) alpha = RulerAlphaStep(alpha, false);
  EXPECT_EQ(alpha, 220);
  EXPECT_FALSE(RulerSizingZone(596, 600));  // drags
  EXPECT_TRUE(RulerSizingZone(597, 600));   // resizes
  EXPECT_TRUE(RulerSizingZone(599, 600));
  for (auto [position, tick] : {std::pair{0, 12}, {5, 3}, {10, 5}, {45, 3}, {50, 12}, {51, 0}, {1950, 12}, {1999, 0}})
    EXPECT_EQ(RulerTickLength(position), tick) << position;
}

}  // namespace
}  // namespace snapzel

// The editor's pixel routines against their arithmetic: colour effects, 3 x 3 convolution,
// pixelate, resampling, flips and quarter turns. Each routine is also run on one and on two
// threads over an image of several bands, which must agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "imaging/ColorEffects.h"
#include "imaging/Convolve3x3.h"
#include "imaging/FlipRotate.h"
#include "imaging/Pixelate.h"
#include "imaging/ResizeImage.h"
#include "imaging/codecs/ImageLimits.h"
#include "support/synthetic_images.h"

namespace snapzel {
namespace {

Bitmap32 OnePixel(Pixel p) { return Bitmap32(1, 1, p); }

Bitmap32 FromRows(int width, std::initializer_list<Pixel> pixels) {
  Bitmap32 b(width, static_cast<int>(pixels.size()) / width);
  std::copy(pixels.begin(), pixels.end(), b.bits());
  return b;
}

// ------------------------------------------------------------------------- colour effects

TEST(ColorEffects, InvertAndGrayscaleTable) {
  struct Case {
    const char* what;
    std::function<void(Bitmap32&)> effect;
    Pixel in, out;
  };
  const Case cases[] = {
      {"invert", [](Bitmap32& b) { InvertColors(b); }, MakePixel(10, 200, 255, 0x40), MakePixel(245, 55, 0)},
      {"invert twice restores, alpha 255",
       [](Bitmap32& b) {
         InvertColors(b);
         InvertColors(b);
       },
       MakePixel(10, 200, 255, 0x40), MakePixel(10, 200, 255)},
      {"grayscale of red", [](Bitmap32& b) { Grayscale(b); }, MakePixel(255, 0, 0), MakePixel(60, 60, 60)},
      {"grayscale of white", [](Bitmap32& b) { Grayscale(b); }, kOpaqueWhite, kOpaqueWhite},
      {"grayscale of green", [](Bitmap32& b) { Grayscale(b); }, MakePixel(0, 255, 0), MakePixel(173, 173, 173)},
      {"grayscale of blue, made opaque", [](Bitmap32& b) { Grayscale(b); }, MakePixel(0, 0, 255, 0),
       MakePixel(20, 20, 20)},
      // (61 x 100 + 174 x 150 + 21 x 200) >> 8 = 142
      {"grayscale of a mix", [](Bitmap32& b) { Grayscale(b); }, MakePixel(100, 150, 200), MakePixel(142, 142, 142)},
  };
  for (const Case& c : cases) {
    Bitmap32 b = OnePixel(c.in);
    c.effect(b);
    EXPECT_EQ(b.at(0, 0), c.out) << c.what;
  }
}

TEST(ColorEffects, BrightnessContrastTableRows) {
  struct Case {
    int brightness, contrast, in, out;
  };
  const Case cases[] = {
      {50, 0, 210, 255},   {50, 0, 100, 150},   {0, 0, 77, 77},       {-100, 0, 99, 0},
      {0, -100, 200, 0},   {40, -100, 7, 40},   {-30, -100, 255, 0},  {0, 100, 100, 200},
      {0, 100, 128, 255},  {0, -50, 1, 0},      {0, -50, 3, 2},       {0, -50, 5, 2},  // halves to even
      {0, -50, 7, 4},      {-50, 50, 0, 0},     {10, -37, 255, 171},  // 255 x 0.63 + 10 = 170.65
  };
  for (const Case& c : cases) {
    const ChannelTable t = BrightnessContrastTable(c.brightness, c.contrast);
    EXPECT_EQ(t[static_cast<size_t>(c.in)], c.out) << c.brightness << "/" << c.contrast << " at " << c.in;
  }
  Bitmap32 b = OnePixel(MakePixel(210, 100, 0, 0x33));
  AdjustBrightnessContrast(b, 50, 0);
  EXPECT_EQ(b.at(0, 0), MakePixel(255, 150, 50, 0x33)) << "alpha kept";
}

// The arithmetic exactly as described, in 0..1 units and double precision: red, green and blue
// times 255 before rounding.
std::array<double, 3> ReferenceHueSaturation(Pixel p, int hueSetting, int saturationSetting) {
  const double r = PixelRed(p) / 255.0, g = PixelGreen(p) / 255.0, b = PixelBlue(p) / 255.0;
  const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
  const double l = (mx + mn) / 2;
  double h = 0, s = 0;
  if (mx != mn) {
    s = l < 0.5 ? (mx - mn) / (mx + mn) : (mx - mn) / (2 - mx - mn);
    if (mx == r)
      h = (g - b) / (mx - mn) / 6;
    else if (mx == g)
      h = (2 + (b - r) / (mx - mn)) / 6;
    else
      h = (4 + (r - g) / (mx - mn)) / 6;
    if (h < 0) h += 1;
  }
  h = std::min(1.0, h * (hueSetting + 100) / 100);
  s = std::min(1.0, s * (saturationSetting + 100) / 100);
  if (s == 0) return {l * 255, l * 255, l * 255};
  auto channel = [&](double t) {
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s, pp = 2 * l - q;
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return 255 * (pp + (q - pp) * 6 * t);
    if (t < 0.5) return 255 * q;
    if (t < 2.0 / 3) return 255 * (pp + (q - pp) * (2.0 / 3 - t) * 6);
    return 255 * pp;
  };
  return {channel(h + 1.0 / 3), channel(h), channel(h - 1.0 / 3)};
}

// Whether a channel is the exact value rounded, halves to even. Values within 1e-6 of a half
// are taken as halves: the reference's own rounding errors are far smaller than that, and the
// eight-bit inputs put no other value so close to a half.
bool RoundedFrom(uint8_t got, double exact) {
  const double lower = std::floor(exact), fraction = exact - lower;
  if (std::abs(fraction - 0.5) < 1e-6) return got == lower + (static_cast<int64_t>(lower) % 2 == 0 ? 0 : 1);
  return got == std::clamp(std::nearbyint(exact), 0.0, 255.0);
}

bool MatchesReference(Pixel got, Pixel in, int hue, int saturation) {
  const std::array<double, 3> want = ReferenceHueSaturation(in, hue, saturation);
  return PixelAlpha(got) == PixelAlpha(in) && RoundedFrom(PixelRed(got), want[0]) &&
         RoundedFrom(PixelGreen(got), want[1]) && RoundedFrom(PixelBlue(got), want[2]);
}

TEST(ColorEffects, HueSaturationRows) {
  struct Case {
    int hue, saturation;
    Pixel in, out;
  };
  const Case cases[] = {
      {-100, 0, MakePixel(0, 255, 0), MakePixel(255, 0, 0)},             // pure green turns red
      {-100, 0, MakePixel(20, 40, 200, 0x80), MakePixel(200, 20, 20, 0x80)},  // any hue turns red, alpha kept
      {0, -100, MakePixel(200, 100, 50), MakePixel(125, 125, 125)},      // grey at the same lightness
      {0, -100, MakePixel(200, 100, 55), MakePixel(128, 128, 128)},      // lightness 127.5 rounds to even
      {100, 0, MakePixel(255, 255, 0), MakePixel(0, 255, 0)},            // hue 1/6 doubled: green
      {100, 0, MakePixel(0, 0, 255), MakePixel(255, 0, 0)},              // hue 2/3 doubled, capped at 1: red
      {0, 100, MakePixel(150, 100, 100), MakePixel(175, 75, 75)},        // saturation 0.2 doubled
      {0, 100, MakePixel(90, 90, 90), MakePixel(90, 90, 90)},            // grey stays grey
      // Halves round to even: lightness 38.5, 15 x 0.7 = 10.5, 106 x 0.25 = 26.5.
      {0, -100, MakePixel(2, 75, 13), MakePixel(38, 38, 38)},
      {-35, 20, MakePixel(0, 15, 0), MakePixel(10, 15, 0)},
      {100, 100, MakePixel(1, 105, 14), MakePixel(26, 0, 106)},
      {37, -12, kOpaqueWhite, kOpaqueWhite},
      {37, -12, kOpaqueBlack, kOpaqueBlack},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HueSaturationPixel(c.in, c.hue, c.saturation), c.out) << c.hue << "/" << c.saturation;
    EXPECT_TRUE(MatchesReference(c.out, c.in, c.hue, c.saturation)) << "reference " << c.hue << "/" << c.saturation;
    // A flat area (worked out once per span) gives the same.
    Bitmap32 flat(200, 2, c.in);
    AdjustHueSaturation(flat, flat, c.hue, c.saturation);
    EXPECT_TRUE(flat.SameAs(Bitmap32(200, 2, c.out))) << "flat " << c.hue << "/" << c.saturation;
  }
}

TEST(ColorEffects, HueSaturationIsTheExactArithmeticRoundedAndZeroChangesNothing) {
  // Every colour on a grid of 18 steps a channel (and neighbours), under a range of settings.
  Bitmap32 colours(18 * 18 * 3, 18);
  for (int r = 0; r < 18; ++r)
    for (int g = 0; g < 18; ++g)
      for (int b = 0; b < 18; ++b)
        for (int k = 0; k < 3; ++k)
          colours.at((r * 18 + g) * 3 + k, b) =
              MakePixel(static_cast<uint8_t>(std::min(255, r * 15 + k)), static_cast<uint8_t>(g * 15),
                        static_cast<uint8_t>(std::max(0, b * 15 - k)), static_cast<uint8_t>(r * 14));
  for (const auto& [hue, saturation] : std::vector<std::pair<int, int>>{
           {0, 0}, {-100, 0}, {0, -100}, {100, 100}, {-35, 20}, {13, -77}, {50, 50}, {-1, 1}}) {
    Bitmap32 out;
    AdjustHueSaturation(out, colours, hue, saturation);
    int mismatches = 0;
    for (int y = 0; y < colours.height(); ++y)
      for (int x = 0; x < colours.width(); ++x) {
        const Pixel in = colours.at(x, y), got = out.at(x, y);
        const bool right = hue == 0 && saturation == 0 ? got == in : MatchesReference(got, in, hue, saturation);
        if (!right && ++mismatches <= 3)
          ADD_FAILURE() << hue << "/" << saturation << " at " << std::hex << in << ": " << got;
      }
    EXPECT_EQ(mismatches, 0) << hue << "/" << saturation;
  }
}

// ------------------------------------------------------------------------- convolution

// Straight from the description: every inner pixel from a copy, integer division.
Bitmap32 ReferenceConvolve(const Kernel3x3& k, int divisor, int bias, const Bitmap32& in) {
  Bitmap32 out = in.Clone();
  for (int y = 1; y + 1 < in.height(); ++y)
    for (int x = 1; x + 1 < in.width(); ++x) {
      Pixel result = in.at(x, y) & 0xFF000000u;
      for (int shift = 0; shift <= 16; shift += 8) {
        int s = 0;
        for (int i = 0; i < 9; ++i) s += k[static_cast<size_t>(i)] * int((in.at(x + i % 3 - 1, y + i / 3 - 1) >> shift) & 0xFF);
        const int v = (divisor == 1 ? s : s / divisor) + bias;
        result |= static_cast<Pixel>(std::clamp(v, 0, 255)) << shift;
      }
      out.at(x, y) = result;
    }
  return out;
}

TEST(Convolve3x3, BlurAndSharpenMatchTheReferenceAndKeepEdgesAndAlpha) {
  struct Case {
    const char* what;
    Kernel3x3 kernel;
    int divisor, bias;
  };
  const Case cases[] = {
      {"blur", kBlurKernel, kBlurDivisor, 0},
      {"sharpen (negative sums clamp at 0)", kSharpenKernel, kSharpenDivisor, 0},
      {"divisor 1 with a bias", {0, 0, 0, 0, 1, 0, 0, 0, -1}, 1, 128},
      {"negative quotients truncate towards zero", {-1, -2, -1, 0, 0, 0, 1, 2, 1}, 7, 100},
      {"weights too large for the fast paths", {100000, 0, 0, 0, 1, 0, 0, 0, -100000}, 3, 0},
  };
  Bitmap32 image = testing::ScreenshotImage(61, 47, 5);
  for (int i = 0; i < 61 * 47; i += 7) image.bits()[i] &= 0x3FFFFFFFu;  // varied alpha
  for (const Case& c : cases) {
    Bitmap32 b = image.Clone();
    Convolve3x3(c.kernel, c.divisor, c.bias, b);
    EXPECT_TRUE(b.SameAs(ReferenceConvolve(c.kernel, c.divisor, c.bias, image))) << c.what;
  }
}

TEST(Convolve3x3, ImagesWithoutInnerPixelsStayAsTheyAre) {
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{2, 50}, {50, 2}, {1, 1}, {0, 0}}) {
    Bitmap32 b = testing::NumberedImage(w, h);
    Convolve3x3(kBlurKernel, kBlurDivisor, 0, b);
    EXPECT_TRUE(b.SameAs(testing::NumberedImage(w, h))) << w << " x " << h;
  }
}

// ------------------------------------------------------------------------- pixelate

TEST(Pixelate, RadiusOneOnFourByFourMakesBlocksCutAtTheEdges) {
  // red = 16 y + x (0..15), alpha 255 except one pixel of the 3 x 3 block.
  Bitmap32 source(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) source.at(x, y) = MakePixel(static_cast<uint8_t>(16 * y + x), 7, 0);
  source.at(1, 1) = MakePixel(17, 7, 0, 0x0F);
  Bitmap32 target;
  Pixelate(target, source, 1);
  ASSERT_EQ(target.width(), 4);
  // 3 x 3 block: red (0+1+2+16+17+18+32+33+34)/9 = 17, alpha (8 x 255 + 15)/9 = 228.
  const Pixel block33 = MakePixel(17, 7, 0, 228);
  const Pixel block13 = MakePixel(19, 7, 0);  // (3 + 19 + 35) / 3
  const Pixel block31 = MakePixel(49, 7, 0);  // (48 + 49 + 50) / 3
  const Pixel block11 = MakePixel(51, 7, 0);
  const Bitmap32 want = FromRows(4, {block33, block33, block33, block13,  //
                                     block33, block33, block33, block13,  //
                                     block33, block33, block33, block13,  //
                                     block31, block31, block31, block11});
  EXPECT_TRUE(target.SameAs(want));
  Pixelate(source, source, 1);
  EXPECT_TRUE(source.SameAs(want)) << "in place";
}

TEST(Pixelate, RadiiThatGiveNoBlocksOrHugeBlocks) {
  const Bitmap32 image = testing::ScreenshotImage(90, 70, 2);
  for (int radius : {0, -1, -1000}) {
    Bitmap32 out;
    Pixelate(out, image, radius);
    EXPECT_TRUE(out.SameAs(image)) << radius;
  }
  // Blocks of 81 x 81 pixels (divided, not multiplied) and one block over everything.
  for (int radius : {40, 100, 1 << 30}) {
    Bitmap32 out;
    Pixelate(out, image, radius);
    const int block = static_cast<int>(std::min<int64_t>(2 * int64_t{radius} + 1, 90));
    uint64_t red = 0, count = 0;
    for (int y = 0; y < std::min(block, 70); ++y)
      for (int x = 0; x < block; ++x, ++count) red += PixelRed(image.at(x, y));
    EXPECT_EQ(PixelRed(out.at(0, 0)), red / count) << radius;
    EXPECT_EQ(out.at(block - 1, std::min(block, 70) - 1), out.at(0, 0)) << radius;
  }
}

// ------------------------------------------------------------------------- sizes and resampling

TEST(ResizeImage, ScaledSidesRoundHalvesToEvenAndNeverReachZero) {
  struct Case {
    int side, percent, want;
  };
  const Case cases[] = {{101, 50, 50}, {51, 50, 26}, {1, 1, 1}, {3, 50, 2}, {5, 50, 2}, {7, 50, 4},
                        {49, 1, 1},    {150, 1, 2},  {100, 999, 999}, {65535, 100, 65535}, {640, 33, 211}};
  for (const Case& c : cases) EXPECT_EQ(ScaledSide(c.side, c.percent), c.want) << c.side << " at " << c.percent << "%";
}

TEST(ResizeImage, SizeLimits) {
  EXPECT_TRUE(ImageSizeAllowed(65535, 1));
  EXPECT_TRUE(ImageSizeAllowed(16384, 16384));
  EXPECT_FALSE(ImageSizeAllowed(65536, 1));
  EXPECT_FALSE(ImageSizeAllowed(16385, 16384));
  EXPECT_FALSE(ImageSizeAllowed(0, 10));
}

TEST(ResizeImage, BilinearValuesAndSizes) {
  // Enlarging two pixels to four: the tent between them, edges held.
  Bitmap32 row = FromRows(2, {MakePixel(0, 0, 0, 0), MakePixel(200, 100, 40, 255)});
  ResizeImage(row, 4, 1);
  EXPECT_TRUE(row.SameAs(FromRows(4, {MakePixel(0, 0, 0, 0), MakePixel(50, 25, 10, 64), MakePixel(150, 75, 30, 191),
                                      MakePixel(200, 100, 40, 255)})));
  // Halving four pixels: the tent widened to weights 1/8, 3/8, 3/8, 1/8 around each pair, the
  // pixel beyond the edge taken from the edge: (0 + 0 + 3 x 80 + 160) / 8 = 50.
  Bitmap32 four = FromRows(4, {MakePixel(0, 0, 0), MakePixel(80, 0, 0), MakePixel(160, 0, 0), MakePixel(240, 0, 0)});
  ResizeImage(four, 2, 1);
  EXPECT_TRUE(four.SameAs(FromRows(2, {MakePixel(50, 0, 0), MakePixel(190, 0, 0)})));

  struct Case {
    int w, h, newW, newH;
  };
  const Case cases[] = {{101, 51, 50, 26}, {1, 1, 1, 1}, {1, 1, 300, 2}, {300, 200, 1, 1}, {37, 23, 500, 7}, {640, 480, 211, 158}};
  for (const Case& c : cases) {
    // A flat colour stays exactly that colour at any size: the weights add up to one.
    Bitmap32 flat(c.w, c.h, MakePixel(201, 13, 99, 0x7F));
    ResizeImage(flat, c.newW, c.newH);
    ASSERT_EQ(flat.width(), c.newW);
    ASSERT_EQ(flat.height(), c.newH);
    EXPECT_TRUE(flat.SameAs(Bitmap32(c.newW, c.newH, MakePixel(201, 13, 99, 0x7F)))) << c.newW << " x " << c.newH;
  }
  // The same size is the same picture.
  Bitmap32 same = testing::ScreenshotImage(40, 30);
  ResizeImage(same, 40, 30);
  EXPECT_TRUE(same.SameAs(testing::ScreenshotImage(40, 30)));
}

// ------------------------------------------------------------------------- flips and turns

TEST(FlipRotate, PixelsLandWhereTheyShould) {
  // 3 x 2:  a b c
  //         d e f
  const Pixel a = 1, b = 2, c = 3, d = 4, e = 5, f = 6;
  struct Case {
    const char* what;
    void (*turn)(Bitmap32&, int);
    int width;
    std::vector<Pixel> want;
  };
  const Case cases[] = {
      {"flip horizontal", FlipHorizontal, 3, {c, b, a, f, e, d}},
      {"flip vertical", FlipVertical, 3, {d, e, f, a, b, c}},
      {"rotate 180", Rotate180, 3, {f, e, d, c, b, a}},
      {"rotate 90: the top row becomes the right column", Rotate90, 2, {d, a, e, b, f, c}},
      {"rotate 270: the top row becomes the left column", Rotate270, 2, {c, f, b, e, a, d}},
  };
  for (const Case& k : cases) {
    Bitmap32 image = FromRows(3, {a, b, c, d, e, f});
    k.turn(image, 0);
    ASSERT_EQ(image.width(), k.width) << k.what;
    EXPECT_TRUE(std::equal(k.want.begin(), k.want.end(), image.bits())) << k.what;
  }
  // Odd heights keep their middle row in place (reversed by the half turn).
  Bitmap32 odd = FromRows(2, {a, b, c, d, e, f});
  Rotate180(odd, 0);
  EXPECT_TRUE(odd.SameAs(FromRows(2, {f, e, d, c, b, a})));
}

TEST(FlipRotate, FourQuarterTurnsAndTwoFlipsRestoreTheImage) {
  const Bitmap32 original = testing::NumberedImage(67, 41);
  Bitmap32 image = original.Clone();
  for (int i = 0; i < 4; ++i) Rotate90(image);
  EXPECT_TRUE(image.SameAs(original));
  Rotate90(image);
  Rotate270(image);
  EXPECT_TRUE(image.SameAs(original));
  FlipHorizontal(image);
  FlipVertical(image);
  Rotate180(image);
  EXPECT_TRUE(image.SameAs(original));
}

// ------------------------------------------------------------------------- threads

TEST(ImageEffects, OneThreadAndTwoThreadsGiveTheSamePixels) {
  // 700 x 900 is several bands of rows.
  const Bitmap32 image = testing::ScreenshotImage(700, 900, 9);
  struct Case {
    const char* what;
    std::function<void(Bitmap32&, int)> effect;
  };
  const Case cases[] = {
      {"invert", [](Bitmap32& b, int t) { InvertColors(b, t); }},
      {"grayscale", [](Bitmap32& b, int t) { Grayscale(b, t); }},
      {"brightness/contrast", [](Bitmap32& b, int t) { AdjustBrightnessContrast(b, 20, 35, t); }},
      {"hue/saturation", [](Bitmap32& b, int t) { AdjustHueSaturation(b, b, -40, 30, t); }},
      {"blur", [](Bitmap32& b, int t) { Convolve3x3(kBlurKernel, kBlurDivisor, 0, b, t); }},
      {"sharpen", [](Bitmap32& b, int t) { Convolve3x3(kSharpenKernel, kSharpenDivisor, 0, b, t); }},
      {"pixelate", [](Bitmap32& b, int t) { Pixelate(b, b, 3, t); }},
      {"resize", [](Bitmap32& b, int t) { ResizeImage(b, 351, 1203, t); }},
      {"flip horizontal", [](Bitmap32& b, int t) { FlipHorizontal(b, t); }},
      {"flip vertical", [](Bitmap32& b, int t) { FlipVertical(b, t); }},
      {"rotate 180", [](Bitmap32& b, int t) { Rotate180(b, t); }},
      {"rotate 90", [](Bitmap32& b, int t) { Rotate90(b, t); }},
      {"rotate 270", [](Bitmap32& b, int t) { Rotate270(b, t); }},
  };
  for (const Case& c : cases) {
    Bitmap32 one = image.Clone(), two = image.Clone();
    c.effect(one, 1);
    c.effect(two, 2);
    EXPECT_TRUE(one.SameAs(two)) << c.what;
    EXPECT_FALSE(one.SameAs(image)) << c.what << " changed nothing";
  }
  // Blur in bands against the plain reference.
  Bitmap32 blurred = image.Clone();
  Convolve3x3(kBlurKernel, kBlurDivisor, 0, blurred, 2);
  EXPECT_TRUE(blurred.SameAs(ReferenceConvolve(kBlurKernel, kBlurDivisor, 0, image)));
}

}  // namespace
}  // namespace snapzel
